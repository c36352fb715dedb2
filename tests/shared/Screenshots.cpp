// Pictures of the error dialog, the posting-inconsistency screen and its report, drawn with
// sample data into <build>/screenshots, for people to look at.
#include "ModuleTestSupport.h"
#include "closing/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/DatabaseError.h"
#include "platform/report/ReportPrinter.h"
#include "shared/TF_Erro.h"
#include "shared/U_NORVA.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QTest>

using namespace norva;
using norva::test::ModuleDatabaseTest;

namespace {

// The pictures are meant for people, so the tests check that files come out, not what they look
// like.
class Screenshots : public ModuleDatabaseTest
{
protected:
    // Hides the function of the same name in the base class, so the base set-up has to be called
    // by hand, and first, since conn() is used below.
    static void SetUpTestSuite()
    {
        ModuleDatabaseTest::SetUpTestSuite();
        QDir().mkpath(SCREENSHOT_DIR);
        // The conflict clause lets the set-up run again on a database that already has company 1.
        // The sample rows further down belong to that company.
        conn().exec("insert into norva_fis.empresa (codigo_empresa, razao_social)"
                    " values (1, 'Comércio Norva Ltda') on conflict do nothing");
        conn().exec("call norva.pkg_norva_set_empresa(1)");
    }

    static QString file(const QString& name) { return QDir(SCREENSHOT_DIR).filePath(name); }

    // The window must be exposed before it is grabbed, and the short wait gives pending layout and
    // painting time to finish. A failed assertion only leaves this helper.
    static void save(QWidget& widget, const QString& name)
    {
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        QTest::qWait(50);
        const QString path = file(name);
        ASSERT_TRUE(widget.grab().save(path)) << path.toStdString();
        EXPECT_GT(QFile(path).size(), 0);
    }
};

TEST_F(Screenshots, errorDialog)
{
    shared::TF_Erro erro(test::dataBaseComponent());
    // Takes the place of the modal loop, which would wait for a user. The picture is taken at the
    // moment the dialog would open, and the result is the one OK gives.
    erro.setModalRunner([](QDialog& dialog) {
        save(dialog, "TF_Erro.png");
        dialog.hide();
        return int(QDialog::Accepted);
    });
    try {
        // The null name makes the server refuse the row, so a real error is translated and company
        // 2 is never stored.
        conn().exec(
            "insert into norva_fis.empresa (codigo_empresa, razao_social) values (2, null)");
    } catch (...) {
        erro.Translate(std::current_exception());
    }
    EXPECT_TRUE(QFile::exists(file("TF_Erro.png")));
}

TEST_F(Screenshots, postingInconsistenciesAndTheirReport)
{
    // Four kinds of inconsistency with texts of different lengths, the second long enough to show
    // how the screen and the report deal with a long description.
    conn().exec(
        "insert into norva_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave,"
        " especie, documento, descricao_erro) values"
        " (1, date '2024-03-01', '1201', 'Débito x Crédito', 'NF 1520',"
        "  'Lançamento com débitos de 1.250,00 e créditos de 1.200,00: diferença de 50,00.'),"
        " (1, date '2024-03-04', '1207', 'Conta sintética', 'NF 1533',"
        "  'Item de débito de 980,40 na conta sintética 1.1.2 - Clientes (1.1.2): lançamentos"
        " só movimentam contas analíticas.'),"
        " (1, date '2024-03-04', '1209', 'Conta inativa', 'REC 88',"
        "  'Item de crédito de 75,10 na conta inativa 2.1.5 - Fornecedores antigos (2.1.5).'),"
        " (1, date '2024-03-07', '1215', 'Lançamento sem itens', 'AJ 3',"
        "  'Lançamento sem itens de débito e crédito.')");
    {
        // The inner block destroys the screen before the rows it lists are deleted.
        closing::TF_ProcessarContabilizacaoInconsistencia screen(shared::dataBase());
        screen.resize(980, 360);
        save(screen, "TF_ProcessarContabilizacaoInconsistencia.png");

        const QString pdf = file("Relatorio_Inconsistencias.pdf");
        report::ReportPrinter::writePdf(screen.Relatorio(), pdf);
        if (QString(PDFTOPPM).isEmpty())
            return;
        // With -singlefile the converter adds no page number to the name, so the picture is
        // exactly the .png checked below. The output name is passed without its extension.
        QProcess::execute(
            PDFTOPPM, {"-png", "-r", "70", "-singlefile", pdf, file("Relatorio_Inconsistencias")});
        EXPECT_TRUE(QFile::exists(file("Relatorio_Inconsistencias.png")));
    }
    conn().exec("delete from norva_fis.inconsistencia_contabilizacao");
}

} // namespace
