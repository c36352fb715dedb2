/*
 * Drives the accounting inconsistencies screen against a test database and checks its captions,
 * its grid and its printed report. SetUp writes three rows for company 8 through the main
 * connection, and a test then builds the screen on a session and reads back its widgets, its grid
 * model or its report. Report checks go through a file: the report is written as a PDF, an
 * external reader turns it into text, and that text is searched. The session's company has to be
 * set before a screen is built, because the company name shown follows from it.
 */
#include "closing/TF_ProcessarContabilizacaoInconsistencia.h"

#include "ModuleTestSupport.h"
#include "TestDatabase.h"
#include "platform/report/ReportPrinter.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/ScopedMessageResponder.h"
#include "shared/U_NORVA.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>

using namespace norva;
using norva::closing::TF_ProcessarContabilizacaoInconsistencia;
using norva::test::ModuleDatabaseTest;

namespace {

// The dash makes the reader write to standard output instead of a file. A non-zero exit is
// recorded as a non-fatal failure with the reader's own message, and whatever text came out is
// still returned.
QString pdfText(const QString& path)
{
    QProcess reader;
    reader.start(PDFTOTEXT, {path, "-"});
    reader.waitForFinished(60000);
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// Lets a search match a phrase that a report column has wrapped: the line breaks vanish, provided
// the expected text is stripped the same way.
QString withoutBlanks(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// A description of 60 numbered words, 540 characters: well past the grid's 250.
QString longDescription()
{
    QStringList words;
    // Padding to three digits makes the words distinct and equally long, from erro001 to erro060,
    // so finding erro060 proves that the end of the text was printed.
    for (int n = 1; n <= 60; ++n)
        words << QStringLiteral("erro%1").arg(n, 3, 10, QLatin1Char('0'));
    return words.join(' ');
}

// Three inconsistencies of the session, recorded out of order, for the session company 8.
class InconsistencyScreenTest : public ModuleDatabaseTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static method hides the one of the base class, which would not run without this
        // call.
        ModuleDatabaseTest::SetUpTestSuite();
        // Nothing here removes the companies again, so the conflict clause lets the insert run
        // over rows that are already there.
        conn().exec("insert into norva_fis.empresa (codigo_empresa, razao_social) values"
                    " (8, 'Distribuidora Ômega Ltda'), (9, 'Atacado Sigma Ltda')"
                    " on conflict do nothing");
    }

    void SetUp() override
    {
        conn().exec("call norva.pkg_norva_set_empresa(8)");
        // The tests check exact row counts, so rows left in the table would break them.
        conn().exec("delete from norva_fis.inconsistencia_contabilizacao");
        // Keys 77, 75 and 76 are neither in date order nor in order of kind, so a grid that merely
        // followed insertion would fail. The long text travels as parameter $1.
        conn().exec("insert into norva_fis.inconsistencia_contabilizacao (codigo_empresa, data,"
                    " chave, especie, documento, descricao_erro) values"
                    " (8, date '2024-03-10', '77', 'Débito x Crédito', 'NF 10', 'Diferença.'),"
                    " (8, date '2024-03-02', '75', 'Conta inativa', 'NF 8', $1),"
                    " (8, date '2024-03-02', '76', 'Conta de outra empresa', 'NF 9', 'Outra.')",
                    {longDescription().toStdString()});
    }
    void TearDown() override
    {
        conn().exec("delete from norva_fis.inconsistencia_contabilizacao");
        // The connection outlives the test, so the company is taken off the session again.
        conn().exec("call norva.pkg_norva_set_empresa(null)");
    }

    // Takes the day from the database, in the session's time zone, rather than from the clock of
    // the machine running the test.
    static QString today()
    {
        return QString::fromStdString(scalar("select to_char(current_date, 'DD/MM/YYYY')"));
    }
};

TEST_F(InconsistencyScreenTest, hasItsCaptionAndThePrintButton)
{
    TF_ProcessarContabilizacaoInconsistencia screen(shared::dataBase());
    EXPECT_EQ(screen.windowTitle(), "Inconsistências Contábeis");
    auto* print = screen.findChild<QToolButton*>("B_Imprime");
    // A missing button ends the test here, before the pointer is used.
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text(), "&Imprime");
    EXPECT_EQ(print->toolTip(), "Imprimir o relatório");
}

TEST_F(InconsistencyScreenTest, listsTheSessionsInconsistenciesByDateAndKindWithTheirCount)
{
    TF_ProcessarContabilizacaoInconsistencia screen(shared::dataBase());
    ui::DatasetGrid& grid = *screen.inconsistenciesGrid();
    const ui::DatasetTableModel& model = grid.model();
    QStringList captions;
    for (int column = 0; column < model.columnCount(); ++column)
        captions << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(captions,
              QStringList({"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
    ASSERT_EQ(model.rowCount(), 3);
    // The two rows of 2 March come before the one of 10 March, and between them "Conta de outra
    // empresa" sorts before "Conta inativa". The keys therefore appear as 76, 75, 77.
    EXPECT_EQ(model.text(0, 1), "02/03/2024");
    EXPECT_EQ(model.text(0, 3), "Conta de outra empresa");
    EXPECT_EQ(model.text(1, 3), "Conta inativa");
    EXPECT_EQ(model.text(2, 2), "77");
    // The grid cuts the text at 250 characters, inside the 32nd word: 31 words with their blanks
    // take 248, which leaves "er". The report has to print it whole.
    EXPECT_EQ(model.text(1, 5), longDescription().left(250));
    EXPECT_EQ(grid.countText(), "Total:3");
}

TEST_F(InconsistencyScreenTest, namesTheSessionCompanyAndTheDayOfDisplay)
{
    TF_ProcessarContabilizacaoInconsistencia screen(shared::dataBase());
    EXPECT_EQ(screen.sEmpresaContabil(), "DISTRIBUIDORA ÔMEGA LTDA");
    // Both ends of the period are the current day, not the dates of the rows listed.
    EXPECT_EQ(screen.sPeriodoContabil(), today() + " a " + today());
}

TEST_F(InconsistencyScreenTest, readsEverythingInTheSessionItIsGiven)
{
    // Another session, with a company and an inconsistency of its own.
    db::Connection other = test::TestDatabase::instance().openSession();
    other.exec("call norva.pkg_norva_set_empresa(9)");
    other.exec("insert into norva_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave,"
               " especie, documento, descricao_erro)"
               " values (9, date '2024-05-01', '90', 'Conta inativa', 'NF 90', 'Da outra.')");
    {
        // Built on the second session, the screen must show company 9 and its single row, although
        // SetUp put three rows in through the main connection. The block destroys the screen
        // before its session is used for the clean-up.
        TF_ProcessarContabilizacaoInconsistencia screen(other);
        EXPECT_EQ(screen.sEmpresaContabil(), "ATACADO SIGMA LTDA");
        const ui::DatasetTableModel& model = screen.inconsistenciesGrid()->model();
        ASSERT_EQ(model.rowCount(), 1);
        EXPECT_EQ(model.text(0, 2), "90");
    }
    // TearDown deletes through the main connection, so the row added through this session is
    // removed through it too.
    other.exec("delete from norva_fis.inconsistencia_contabilizacao");
}

TEST_F(InconsistencyScreenTest, theReportPrintsEveryRowWithTheWholeDescription)
{
    TF_ProcessarContabilizacaoInconsistencia screen(shared::dataBase());
    const QString pdf = QDir(test::makeTemporaryFolder()).filePath("relatorio.pdf");
    report::ReportPrinter::writePdf(screen.Relatorio(), pdf);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Relação Inconsistências Contabilização")) << text.toStdString();
    EXPECT_TRUE(text.contains("Empresa: DISTRIBUIDORA ÔMEGA LTDA"));
    EXPECT_TRUE(text.contains("Período: " + today() + " a " + today()));
    for (const char* heading : {"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"})
        EXPECT_TRUE(text.contains(heading)) << heading;
    EXPECT_TRUE(text.contains("Emissão:"));
    EXPECT_TRUE(text.contains("Pag.: 1"));
    EXPECT_TRUE(withoutBlanks(text).contains("Contadeoutraempresa"));
    // Wrapped over several lines, yet whole: the last word is far past the 250th character.
    EXPECT_TRUE(withoutBlanks(text).contains(withoutBlanks(longDescription())));
    EXPECT_TRUE(text.contains("erro060"));
}

TEST_F(InconsistencyScreenTest, aDescriptionLongerThanAPageGoesOnOverTheNextPagesWhole)
{
    // One numbered line per failing item, as the server's package lists them.
    QStringList lines;
    for (int n = 1; n <= 300; ++n)
        lines << QStringLiteral("item%1 sem conta").arg(n, 4, 10, QLatin1Char('0'));
    // Key 76 is the first row in the listing, so the row with "Diferença." has to be printed after
    // the long text ends.
    conn().exec("update norva_fis.inconsistencia_contabilizacao set descricao_erro = $1"
                " where chave = '76'",
                {lines.join('\n').toStdString()});
    TF_ProcessarContabilizacaoInconsistencia screen(shared::dataBase());
    const QString pdf = QDir(test::makeTemporaryFolder()).filePath("relatorio.pdf");

    const int pages = report::ReportPrinter::writePdf(screen.Relatorio(), pdf);

    EXPECT_GE(pages, 3);
    const QString text = withoutBlanks(pdfText(pdf));
    // Each search starts where the previous line was found, so the lines must come in order as
    // well as be present.
    qsizetype at = 0;
    for (const QString& line : lines) {
        const qsizetype next = text.indexOf(withoutBlanks(line), at);
        EXPECT_GE(next, 0) << line.toStdString() << " lost";
        // A lost line gives -1; keeping the larger position lets the search for the following
        // lines go on from the last match.
        at = std::max(at, next);
    }
    EXPECT_TRUE(text.contains("Diferença.")); // the row after it
    // The blanks were stripped from the text, hence no space after the colon. The number of the
    // last page must equal the count that writePdf returned.
    EXPECT_TRUE(text.contains(QStringLiteral("Pag.:%1").arg(pages)));
}

TEST_F(InconsistencyScreenTest, withoutAPrinterTheReportIsSavedAndTheUserToldWhere)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed here";
    TF_ProcessarContabilizacaoInconsistencia screen(shared::dataBase());
    // Must be in place before the click, since it records the message that the click raises.
    ui::ScopedMessageResponder messages;
    screen.findChild<QToolButton*>("B_Imprime")->click();
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.requests()[0].kind, ui::MessageKind::Information);
    const QString told = messages.texts().at(0);
    const QString prefix = "Nenhuma impressora instalada. O relatório foi gravado em:\n";
    ASSERT_TRUE(told.startsWith(prefix)) << told.toStdString();
    // What follows the fixed wording is the path of the saved file, which is then opened to check
    // its content.
    const QString pdf = told.mid(prefix.size());
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    EXPECT_TRUE(pdfText(pdf).contains("erro060"));
    QFile::remove(pdf);
}

} // namespace
