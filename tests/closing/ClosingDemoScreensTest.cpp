// The closing screens over the demo suite, on a laptop's screen (1366 x 768), as an accountant
// meets them: opening and leaving a closing changes nothing, and every window fits.
#include "ModuleTestSupport.h"
#include "closing/ClosingGenerators.h"
#include "closing/TF_ApuracaoContabil.h"
#include "closing/TF_ApuracaoContabilDetalhe.h"
#include "closing/TF_MotivoLancamentoExtemporaneo.h"
#include "closing/TF_ProcessarContabilizacaoInconsistencia.h"
#include "demo/DemoGenerator.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ScopedMessageResponder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace norva::test {
namespace {

using closing::TF_ApuracaoContabil;
using closing::TF_ApuracaoContabilDetalhe;

const QSize laptop(1366, 768);
// What the window system takes around a window: its title bar and borders.
const QSize decoration(16, 40);

class ClosingDemoScreensTest : public ModuleDatabaseTest
{
protected:
    static void SetUpTestSuite()
    {
        ModuleDatabaseTest::SetUpTestSuite();
        demo::DemoGenerator generator(conn(), demo::DemoOptions{});
        ASSERT_TRUE(generator.generate());
        conn().exec("call norva.pkg_norva_set_empresa(1)");
    }

    void SetUp() override
    {
        m_previousHandler = ui::setErrorHandler(
            [this](std::exception_ptr error) { errors << ui::exceptionMessage(error); });
        list = std::make_unique<TF_ApuracaoContabil>(dataBaseComponent().connection());
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }

    void TearDown() override
    {
        list.reset();
        ui::setErrorHandler(m_previousHandler);
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }

    TF_ApuracaoContabilDetalhe& detail()
    {
        return dynamic_cast<TF_ApuracaoContabilDetalhe&>(*list->detail());
    }

    // Opens the closing in the detail from the list, runs `steps` and leaves by "Sair".
    void open(long long id, const std::function<void()>& steps)
    {
        ASSERT_TRUE(list->MainTable().locate("id_apuracao_contabil", db::Value(id))) << id;
        bool ran = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, list.get(), [&] {
            ran = true;
            steps();
            detail().B_Sair()->click();
            if (detail().isVisible())
                detail().done(QDialog::Rejected);
        });
        timer.start(0);
        list->B_Altera()->click();
        ASSERT_TRUE(ran) << "the detail's modal run never began";
    }

    // Everything a look at a closing could change: the closings and what hangs on them.
    static std::string digest()
    {
        return scalar("select md5(string_agg(t, '|' order by t)) from ("
                      " select c::text as t from norva_fis.apuracao_contabil c"
                      " union all select l::text from norva_fis.apuracao_lalur l"
                      " union all select l::text from norva_fis.apuracao_lacs l"
                      " union all select l::text from norva_fis.apuracao_l210 l"
                      " union all select e::text from norva_fis.lancamento_extemporaneo e"
                      " union all select e::text from norva_fis.ecd_empresa_consolidada e) rows");
    }

    static std::vector<long long> ids(const std::string& sql)
    {
        const db::Result result = conn().exec(sql, {});
        std::vector<long long> values;
        for (int r = 0; r < result.rows(); ++r)
            values.push_back(result.integer(r, 0));
        return values;
    }

    // A window fits when it and the window system's frame around it fit on the screen.
    static void expectFits(const QWidget& window, const QString& name)
    {
        const QSize wanted = window.sizeHint().expandedTo(window.minimumSize()) + decoration;
        EXPECT_LE(wanted.width(), laptop.width()) << name.toStdString();
        EXPECT_LE(wanted.height(), laptop.height()) << name.toStdString();
    }

    ui::ScopedMessageResponder messages;
    QStringList errors;
    std::unique_ptr<TF_ApuracaoContabil> list;

private:
    ui::ErrorHandler m_previousHandler;
};

TEST_F(ClosingDemoScreensTest, theScreenIsALaptops)
{
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(QGuiApplication::primaryScreen()->size(), laptop);
}

// Every closing of every demo company, open or closed, consolidated or not: shown and left as
// it was, no question is asked and nothing is written.
TEST_F(ClosingDemoScreensTest, openingAndLeavingAnUntouchedClosingAsksAndWritesNothing)
{
    const std::string before = digest();
    int shown = 0;
    for (const long long company :
         ids("select distinct codigo_empresa from norva_fis.apuracao_contabil order by 1")) {
        SCOPED_TRACE(company);
        // A plain branch's closings are reached from its owner's, which the list offers.
        if (!list->chooseCompany(static_cast<int>(company)))
            continue;
        for (const long long id : ids("select id_apuracao_contabil from norva_fis.apuracao_contabil"
                                      " where codigo_empresa = " +
                                      std::to_string(company) + " order by 1")) {
            SCOPED_TRACE(id);
            messages.answerNext(ui::MessageAnswer::No);
            open(id, [&] { ++shown; });
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
            messages.clear();
        }
    }
    EXPECT_GT(shown, 5);
    EXPECT_EQ(digest(), before);
}

// The list, the detail on each of its pages, the dialogs it makes for itself and the
// generators it opens fit the screen, and the detail's combos show their whole text.
TEST_F(ClosingDemoScreensTest, everyWindowFitsTheScreenAndTheDetailsChoicesAreReadWhole)
{
    expectFits(*list, QStringLiteral("F_ApuracaoContabil"));
    // The consolidated closing of 2022 shows every page.
    const long long consolidated = ids("select id_apuracao_contabil from norva_fis."
                                       "apuracao_contabil where escrituracao_consolidada = 1"
                                       " order by data_inicial desc limit 1")
                                       .front();
    ASSERT_TRUE(list->chooseCompany(std::stoi(scalar(
        "select codigo_empresa from norva_fis.apuracao_contabil where id_apuracao_contabil = " +
        std::to_string(consolidated)))));
    const QString pictures = QStringLiteral(SCREENSHOT_DIR);
    QDir().mkpath(pictures);
    messages.answerNext(ui::MessageAnswer::No);
    open(consolidated, [&] {
        TF_ApuracaoContabilDetalhe& form = detail();
        expectFits(form, QStringLiteral("F_ApuracaoContabilDetalhe"));
        EXPECT_LE(form.frameGeometry().width(), laptop.width());
        EXPECT_LE(form.frameGeometry().height(), laptop.height());
        const struct
        {
            int page;
            int subPage; // -1: none
            const char* picture;
        } pages[] = {{0, 0, "detalhe-gerais.png"},
                     {0, 3, "detalhe-questionario.png"},
                     {1, -1, "detalhe-fechamento.png"}};
        for (const auto& p : pages) {
            form.pgcApuracao()->setCurrentIndex(p.page);
            if (p.subPage >= 0)
                form.pgcParametros()->setCurrentIndex(p.subPage);
            QApplication::processEvents();
            EXPECT_TRUE(form.grab().save(QDir(pictures).filePath(QString::fromLatin1(p.picture))));
            for (QComboBox* combo : form.findChildren<QComboBox*>()) {
                if (!combo->isVisible() || combo->currentText().isEmpty())
                    continue;
                QStyleOptionComboBox option;
                option.initFrom(combo);
                const QRect field = combo->style()->subControlRect(
                    QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
                EXPECT_GE(field.width(),
                          combo->fontMetrics().horizontalAdvance(combo->currentText()))
                    << combo->objectName().toStdString() << ": "
                    << combo->currentText().toStdString();
            }
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(window) != nullptr)
                expectFits(*window, window->objectName());
        }
    });

    closing::TF_MotivoLancamentoExtemporaneo reason;
    expectFits(reason, reason.objectName());
    closing::TF_ProcessarContabilizacaoInconsistencia inconsistencies(
        dataBaseComponent().connection());
    expectFits(inconsistencies, inconsistencies.objectName());
    const auto generators = closing::ClosingGenerators::withKnownLayouts();
    for (const char* version : {"1.00", "3.00", "4.00", "5.00", "9.00"}) {
        closing::EcdHandover handover;
        handover.closingId = consolidated;
        handover.company = 1;
        handover.target = QStringLiteral("/tmp/ECD.txt");
        const auto screen = (*generators.ecd(QString::fromLatin1(version)))(
            dataBaseComponent().connection(), nullptr, handover);
        expectFits(*screen, QString::fromLatin1(version));
    }
}

} // namespace
} // namespace norva::test
