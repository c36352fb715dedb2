/*
 * Sends mouse and key events to a generator screen to check that a click is dropped while an
 * action runs, that text still pending in a field is stored before the action reads it, and that a
 * failed action leaves the buttons usable. The overridden click handlers call the base one and
 * then act(), which logs the run and the values it saw, and the tests compare those logs.
 * Exceptions from actions end up in the fixture's error handler, where tests can count them. Tests
 * that depend on focus call showActive() first.
 */
#include "forms/TF_Print_Form5.h"

#include "ModuleTestSupport.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <stdexcept>

using namespace norva;
using forms::TF_Print_Form5;
using norva::test::ModuleDatabaseTest;

namespace {

// An edit that, like a data-aware control, keeps what is typed until asked to store it.
class CampoDeDados : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;
    // Empty until updateRecord() runs, so an empty middle part in a read entry means the field had
    // not been stored yet.
    QString stored;

public slots:
    // The tests never call this themselves; text found here proves that the form asked for it.
    void updateRecord() { stored = text(); }
};

// A generator screen: a file name confirmed on leaving its edit, a field stored on request,
// a data-aware edit, and actions that record what they read, keep the window painted as a
// generation does (so that a second click arrives while they run) and may fail.
class Gerador : public TF_Print_Form5
{
public:
    // The query returns one constant row, so no table is needed and descricao starts as "antigo".
    // The edits are created before FormCreate() is called.
    Gerador()
        : m_query(test::dataBaseComponent().connection(),
                  "select 'antigo'::varchar(40) as descricao"),
          m_source(&m_query)
    {
        setWindowTitle(QStringLiteral("Gerador de teste"));
        auto* layout = new QFormLayout(clientArea());
        EDT_Arquivo = new QLineEdit(clientArea());
        EDT_Arquivo->setObjectName(QStringLiteral("EDT_Arquivo"));
        EDT_Campo = new CampoDeDados(clientArea());
        EDT_Campo->setObjectName(QStringLiteral("EDT_Campo"));
        EDT_Descricao = new ui::DBEdit(clientArea());
        EDT_Descricao->setObjectName(QStringLiteral("EDT_Descricao"));
        EDT_Descricao->setDataSource(&m_source, "descricao");
        layout->addRow(QStringLiteral("Arquivo"), EDT_Arquivo);
        layout->addRow(QStringLiteral("Campo"), EDT_Campo);
        layout->addRow(QStringLiteral("Descrição"), EDT_Descricao);
        // editingFinished comes with Return or loss of focus, not with each key, so confirmado
        // stays behind what is typed until one of them happens.
        connect(EDT_Arquivo, &QLineEdit::editingFinished, this,
                [this] { confirmado = EDT_Arquivo->text(); });
        m_query.open();
        FormCreate();
    }

    void B_VisualizaClick() override
    {
        // The base handler goes first: act() must read the values after the form has dealt with
        // pending input.
        TF_Print_Form5::B_VisualizaClick();
        act(QStringLiteral("visualiza"));
    }
    void B_ImprimeClick() override
    {
        TF_Print_Form5::B_ImprimeClick();
        act(QStringLiteral("imprime"));
    }

    // Reads the dataset and not the edit, so typed text shows up here after it has been written to
    // the record.
    QString descricao() { return QString::fromStdString(m_query.field("descricao").asText()); }

    QLineEdit* EDT_Arquivo;
    CampoDeDados* EDT_Campo;
    ui::DBEdit* EDT_Descricao;
    QString confirmado;
    QStringList runs;
    // What each run read: the confirmed file name, the stored field, the data-aware field.
    QStringList read;
    // Good for one failure: act() clears it as it throws, and the following run succeeds.
    bool failNext = false;

private:
    void act(const QString& name)
    {
        // Logged before anything can throw or nest, so a failed run counts too and a nested one
        // would appear as an extra entry.
        runs << name;
        read << confirmado + "|" + EDT_Campo->stored + "|" + descricao();
        QCoreApplication::processEvents(); // progress shown while generating
        if (std::exchange(failNext, false))
            throw std::runtime_error("falha na geração");
    }

    // Must stay declared before m_source, which is built with its address; members are constructed
    // in this order and destroyed in reverse.
    db::Dataset m_query;
    ui::DataSource m_source;
};

// Presses, as the window system sends a double click: press, release, second press as a
// double click, release. Posted, so that they arrive one by one through the event loop.
void postDoubleClick(QWidget* button)
{
    const QPointF at = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // A mouse event carries the buttons still down after it, hence none for a release.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        // The event queue takes ownership of a posted event, so it has to come from new and is not
        // deleted here.
        QCoreApplication::postEvent(
            button, new QMouseEvent(type, at, global, Qt::LeftButton, held, Qt::NoModifier));
    }
}

class TF_Print_Form5Test : public ModuleDatabaseTest
{
protected:
    TF_Print_Form5Test()
    {
        m_previousHandler =
            ui::setErrorHandler([this](std::exception_ptr error) { m_errors.push_back(error); });
    }
    // The handler captures this, so it is replaced here, while m_errors still exists.
    ~TF_Print_Form5Test() override { ui::setErrorHandler(m_previousHandler); }

    // QApplication::focusWidget() is null while no window of the application is active, so focus
    // checks need this wait.
    void showActive()
    {
        m_form.show();
        m_form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
    }

    // Delivered at once, not queued: the action has ended when this returns.
    static void click(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    Gerador m_form;
    std::vector<std::exception_ptr> m_errors;

private:
    ui::ErrorHandler m_previousHandler;
};

TEST_F(TF_Print_Form5Test, hasTheToolbarOfTheGeneratorScreens)
{
    // A plain form, because m_form has its own title and extra fields.
    TF_Print_Form5 base;
    EXPECT_EQ(base.windowTitle(), QStringLiteral("Relatorio"));
    base.show();
    struct Button
    {
        QToolButton* button;
        const char* name;
        QString text;
        QString hint;
        bool visible;
    };
    const std::vector<Button> buttons{
        {base.B_Visualiza(), "B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo", true},
        {base.B_Imprime(), "B_Imprime", "&Imprime", "Imprimir o relatório", true},
        {base.B_Exportar(), "B_Exportar", "E&xportar", "Exportar", false},
        {base.B_Envia(), "B_Envia", "&Envia", "Enviar E-mail", false},
        {base.B_Sair(), "B_Sair", "&Sair", "Fechar a janela", true},
    };
    // Starts at -1 so that a first button at x = 0 passes. Hidden buttons are left out of the
    // left-to-right check.
    int lastLeft = -1;
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(b.button->objectName(), b.name);
        EXPECT_EQ(b.button->text(), b.text);
        EXPECT_EQ(b.button->toolTip(), b.hint);
        EXPECT_EQ(b.button->isVisible(), b.visible);
        EXPECT_EQ(b.button->parentWidget(), base.toolBar());
        if (b.visible) {
            EXPECT_GT(b.button->x(), lastLeft);
            lastLeft = b.button->x();
        }
    }
    EXPECT_FALSE(base.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(base.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(base.hasFixedBorder());
    EXPECT_FALSE(base.BotaoClicado());
}

TEST_F(TF_Print_Form5Test, aDoubleClickStartsOneActionOnly)
{
    showActive();
    postDoubleClick(m_form.B_Visualiza());
    QCoreApplication::processEvents();
    // The first click starts a run, whose processEvents() delivers the remaining press and
    // release. Without the guard they would add a second "visualiza".
    EXPECT_EQ(m_form.runs, QStringList{"visualiza"});
    EXPECT_FALSE(m_form.BotaoClicado());

    click(m_form.B_Visualiza()); // once it ended, the next click starts it again
    EXPECT_EQ(m_form.runs.size(), 2);
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(TF_Print_Form5Test, aClickWhileAnActionRunsIsIgnoredWhicheverButtonItIs)
{
    showActive();
    postDoubleClick(m_form.B_Imprime());
    postDoubleClick(m_form.B_Visualiza());
    QCoreApplication::processEvents();
    // Eight events are queued. The first two start "imprime", and the other six are used up inside
    // that run, so nothing is left to start "visualiza" later.
    EXPECT_EQ(m_form.runs, QStringList{"imprime"});
}

TEST_F(TF_Print_Form5Test, theValueTypedAndNotYetConfirmedIsTheOneTheActionReads)
{
    showActive();
    struct Case
    {
        QToolButton* button;
        QLineEdit* field;
        QString typed;
        QString read;
    };
    // The cases share one form and build on each other: the first leaves the middle part empty,
    // the second still sees "saida.txt", the third sees both earlier values. Their order matters.
    const std::vector<Case> cases{
        {m_form.B_Visualiza(), m_form.EDT_Arquivo, "saida.txt", "saida.txt||antigo"},
        {m_form.B_Imprime(), m_form.EDT_Campo, "campo", "saida.txt|campo|antigo"},
        {m_form.B_Visualiza(), m_form.EDT_Descricao, "novo", "saida.txt|campo|novo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        c.field->setFocus();
        // Typing then replaces the old text; otherwise "novo" would be added to "antigo".
        c.field->selectAll();
        QTest::keyClicks(c.field, c.typed);
        ASSERT_EQ(QApplication::focusWidget(), c.field);
        click(c.button); // a speed button: the focus stays in the field
        EXPECT_EQ(m_form.read.last(), c.read);
        EXPECT_NE(QApplication::focusWidget(), c.field);
    }
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(TF_Print_Form5Test, theFocusedFieldIsWrittenAlsoWhenTheWindowIsNotTheActiveOne)
{
    // The window is never shown, so there is no application-wide focus widget; setFocus() just
    // records the field as the window's own.
    m_form.EDT_Campo->setFocus();
    m_form.EDT_Campo->setText("por código");
    m_form.B_ImprimeWrapper();
    // The first part is empty because EDT_Arquivo was never edited.
    EXPECT_EQ(m_form.read, QStringList{"|por código|antigo"});
}

TEST_F(TF_Print_Form5Test, afterAFailedActionTheButtonStartsItAgain)
{
    showActive();
    m_form.failNext = true;
    click(m_form.B_Visualiza());
    // Must stop the test on failure, since front() on an empty vector is undefined.
    ASSERT_EQ(m_errors.size(), 1u);
    try {
        std::rethrow_exception(m_errors.front());
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "falha na geração");
    }
    EXPECT_FALSE(m_form.BotaoClicado());

    click(m_form.B_Visualiza());
    // Two runs, as the failed one was logged before it threw, but still a single error.
    EXPECT_EQ(m_form.runs.size(), 2);
    EXPECT_EQ(m_errors.size(), 1u);
}

TEST_F(TF_Print_Form5Test, enterMovesToTheNextField)
{
    showActive();
    m_form.EDT_Arquivo->setFocus();
    QTest::keyClick(m_form.EDT_Arquivo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), m_form.EDT_Campo);
}

TEST_F(TF_Print_Form5Test, sairClosesTheScreen)
{
    showActive();
    click(m_form.B_Sair());
    // Closing hides the form without destroying it; it is a member of the fixture and is still
    // queried here.
    EXPECT_FALSE(m_form.isVisible());
}

} // namespace

#include "TF_Print_Form5Test.moc"
