/*
 * Checks the printing of list reports by writing real PDF files and reading them back with
 * external tools for page count and page text. A helper builds a report with fixed dates and
 * numbered rows, ReportPrinter turns it into a PDF, and the tests look for the rows, headers and
 * page numbers in the extracted text. The later tests cover file names and the fallback to a saved
 * PDF when there is no printer, with the user's folders redirected to temporary ones. Files go to
 * temporary folders that disappear with each test.
 */
#include "platform/report/ReportPrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace norva::report;

namespace {

// A timeout or a nonzero exit code marks the test as failed but still returns whatever was
// printed, so the comparisons that follow fail as well. The output is decoded as UTF-8 because the
// expected texts have accents.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPages(const QString& path)
{
    const auto match = QRegularExpression(R"(Pages:\s+(\d+))").match(run(PDFINFO, {path}));
    // -1 cannot equal a real page count, so unreadable output fails the comparison.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString pageText(const QString& path, int page)
{
    const QString number = QString::number(page);
    // Giving the same page as first and last extracts just that one, and the final dash sends the
    // text to standard output.
    return run(PDFTOTEXT, {"-f", number, "-l", number, path, "-"});
}

// Line wrapping puts breaks in the middle of a text, so long passages are compared with all
// whitespace removed on both sides.
QString withoutSpaces(QString text)
{
    return text.remove(QRegularExpression(R"(\s+)"));
}

// Row 12 gives R0012X. The fixed width and the closing X keep one key from being found inside
// another, as 1 would be in 12.
QString rowKey(int row)
{
    return QString("R%1X").arg(row, 4, 10, QChar('0'));
}

// Builds the report most tests share. The issue date is fixed so that the printed footer can be
// predicted, and each row carries its own key so that its place can be found in the extracted
// text.
ListReport inconsistencies(int rows, const QString& description = "Conta sem saldo")
{
    ListReport report("Relação Inconsistências Contabilização");
    report.addHeaderLine("Empresa: EMPRESA DEMONSTRAÇÃO LTDA");
    report.addHeaderLine("Período: 31/01/2024 a 31/01/2024");
    report.addColumn({"Empresa", 1, Qt::AlignRight});
    report.addColumn({"Data", 1.3, Qt::AlignLeft});
    report.addColumn({"Chave", 1.5, Qt::AlignLeft});
    report.addColumn({"Espécie", 1, Qt::AlignLeft});
    report.addColumn({"Documento", 1.5, Qt::AlignLeft});
    report.addColumn({"Descrição", 5, Qt::AlignLeft});
    for (int r = 1; r <= rows; ++r)
        report.addRow({"1", "31/01/2024", rowKey(r), "NF", QString::number(1000 + r), description});
    report.setSignature("NORVA");
    report.setSummary(QString("Total: %1").arg(rows));
    report.setIssueDate(QDate(2024, 1, 31));
    return report;
}

TEST(ReportPdf, ALongListFillsPagesInOrderWithHeaderFooterAndEveryRowOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lista.pdf");
    const int rows = 400;

    const int pages = ReportPrinter::writePdf(inconsistencies(rows), path);

    ASSERT_GT(pages, 1);
    // The count the printer reports is checked against the one read from the file itself.
    EXPECT_EQ(pdfPages(path), pages);
    int nextRow = 1;
    std::vector<int> rowsPerPage;
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const QString text = pageText(path, page);
        EXPECT_TRUE(text.contains("Relação Inconsistências Contabilização"));
        EXPECT_TRUE(text.contains("Empresa: EMPRESA DEMONSTRAÇÃO LTDA"));
        EXPECT_TRUE(text.contains("Descrição"));
        EXPECT_TRUE(text.contains("Emissão: 31/01/2024"));
        EXPECT_TRUE(text.contains(QString("Pag.: %1").arg(page)));
        // Both sides must agree: the summary appears on the last page and on no other.
        EXPECT_EQ(text.contains(QString("Total: %1").arg(rows)), page == pages);
        const int first = nextRow;
        // Moves on for as long as the next expected key is on this page, so nextRow carries the
        // position from page to page. The difference from first is the number of rows on the page.
        while (nextRow <= rows && text.contains(rowKey(nextRow)))
            ++nextRow;
        rowsPerPage.push_back(nextRow - first);
        EXPECT_GT(rowsPerPage.back(), 0);
        if (nextRow <= rows) {
            // The loop stopped because nextRow is missing here. Finding its successor would mean
            // that a row was skipped or printed out of order.
            EXPECT_FALSE(text.contains(rowKey(nextRow + 1))) << "rows out of order";
        }
    }
    EXPECT_EQ(nextRow, rows + 1) << "every row printed, in order";
    // Lines of equal height: every page but the last holds as many.
    for (std::size_t p = 1; p + 1 < rowsPerPage.size(); ++p)
        EXPECT_EQ(rowsPerPage[p], rowsPerPage[0]);
}

TEST(ReportPdf, ALongDescriptionIsPrintedWholeOnAGrowingLine)
{
    QString description;
    for (int word = 1; word <= 90; ++word)
        description += QString("palavra%1 ").arg(word, 3, 10, QChar('0'));
    // The 90 words of 11 characters make 990, far more than one line of the column holds.
    ASSERT_GT(description.size(), 250);
    QTemporaryDir dir;
    const QString path = dir.filePath("longa.pdf");

    ReportPrinter::writePdf(inconsistencies(3, description), path);

    const QString text = withoutSpaces(pageText(path, 1));
    // The last word occurs once in each of the three rows, so a count of 3 shows that no row was
    // cut short.
    EXPECT_EQ(text.count("palavra090"), 3);
    EXPECT_TRUE(text.contains(withoutSpaces(description)));
}

TEST(ReportPdf, ADescriptionTallerThanThePageGoesOnOverTheNextPagesWithoutLosingALine)
{
    // Words of one line each (no "fi", which the PDF writes as one glyph), after a few short
    // rows so that the tall one starts low on the first page.
    QString description;
    const int words = 400;
    for (int word = 1; word <= words; ++word)
        description += QString("linha%1ok\n").arg(word, 4, 10, QChar('0'));
    ListReport report = inconsistencies(5);
    report.addRow({"1", "31/01/2024", "ALTA", "NF", "9999", description});
    report.addRow({"1", "31/01/2024", "DEPOIS", "NF", "9998", "Conta sem saldo"});
    QTemporaryDir dir;
    const QString path = dir.filePath("alta.pdf");

    const int pages = ReportPrinter::writePdf(report, path);

    // At least three pages means the tall row fills one whole page and goes on after it, not just
    // over a single break.
    ASSERT_GE(pages, 3);
    QString text;
    for (int page = 1; page <= pages; ++page) {
        const QString content = withoutSpaces(pageText(path, page));
        EXPECT_TRUE(content.contains(QString("Pag.:%1").arg(page)));
        text += content;
    }
    // The search starts at the tall row's key, and each line is looked for from the place of the
    // one before, which proves the order as well as the presence.
    qsizetype at = text.indexOf("ALTA");
    for (int word = 1; word <= words && at >= 0; ++word) {
        const qsizetype next = text.indexOf(QString("linha%1ok").arg(word, 4, 10, QChar('0')), at);
        EXPECT_GE(next, 0) << "line " << word << " lost";
        // After a missing line the old position is kept, so one loss does not make all later lines
        // count as lost.
        at = next >= 0 ? next : at;
    }
    // The row after the tall one must follow its last line and not be printed over or before it.
    EXPECT_GT(text.indexOf("DEPOIS"), at);
    // The summary is text fixed when the report was built with 5 rows; the two rows added later do
    // not change it.
    EXPECT_TRUE(text.contains("Total:5"));
}

// Statements of several periods in one document: each report from a page of its own, the
// pages numbered through; a deep row indented and still printed whole.
TEST(ReportPdf, ReportsInOneDocumentEachBeginAPageAndThePagesAreNumberedThrough)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("demonstracoes.pdf");
    QList<ListReport> reports;
    for (const char* period : {"T01", "T02"}) {
        ListReport report(QString("Balanço Patrimonial %1").arg(period));
        report.addColumn({"Código", 1});
        report.addColumn({"Descrição", 2});
        report.addColumn({"Saldo final", 1, Qt::AlignRight});
        report.setIndentedColumn(1);
        report.addRow({"1", "ATIVO", "1.500,00 D"}, {0, true});
        report.addRow({"1.01.01.01.001",
                       "APLICAÇÃO FINANCEIRA DE LIQUIDEZ IMEDIATA EM FUNDO "
                       "DE RENDA FIXA DE LONGO PRAZO",
                       "1.500,00 D"},
                      {12, false});
        reports << report;
    }

    // Each report fits on a page, so two reports give exactly two pages. If the second followed on
    // the same page, the count would be 1.
    EXPECT_EQ(ReportPrinter::writePdf(reports, path), 2);
    EXPECT_EQ(pdfPages(path), 2);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const QString text = pageText(path, page);
        EXPECT_TRUE(
            text.contains(page == 1 ? "Balanço Patrimonial T01" : "Balanço Patrimonial T02"));
        // The title of the other report must be absent, which shows that the two do not share a
        // page.
        EXPECT_FALSE(text.contains(page == 1 ? "T02" : "T01"));
        EXPECT_TRUE(text.contains(QString("Pag.: %1").arg(page)));
        // The long description wraps within its column, so it is compared without spaces to show
        // that nothing was cut.
        EXPECT_TRUE(withoutSpaces(text).contains(
            "APLICAÇÃOFINANCEIRADELIQUIDEZIMEDIATAEMFUNDODERENDAFIXADELONGOPRAZO"));
    }
}

TEST(ReportPdf, AReportWithoutRowsIsOnePage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("vazia.pdf");
    // An empty list still gives a page, not an empty document or an error.
    EXPECT_EQ(ReportPrinter::writePdf(inconsistencies(0), path), 1);
    EXPECT_EQ(pdfPages(path), 1);
}

TEST(ReportPdf, AFileThatCannotBeWrittenRaisesAnErrorAndLeavesNothing)
{
    QTemporaryDir dir;
    // The folder nenhuma does not exist in the new temporary folder, so the file cannot be
    // created. The error must reach the caller, and no file may remain.
    const QString path = dir.filePath("nenhuma/lista.pdf");
    EXPECT_THROW(ReportPrinter::writePdf(inconsistencies(5), path), std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(ReportPdfName, IsTheTitleWithoutAccentsFollowedByDateAndTime)
{
    // The time is passed in, which makes the name predictable. Accents are removed, and a run of
    // blanks and slashes becomes one underscore, so Lançamentos / 2024 gives Lancamentos_2024 with
    // nothing left of the outer blanks. An empty title falls back to Relatorio.
    const QDateTime when(QDate(2024, 1, 31), QTime(15, 30, 12));
    EXPECT_EQ(ReportPrinter::pdfFileName(inconsistencies(0), when),
              "Relacao_Inconsistencias_Contabilizacao_20240131_153012.pdf");
    EXPECT_EQ(ReportPrinter::pdfFileName(ListReport("  Lançamentos / 2024 "), when),
              "Lancamentos_2024_20240131_153012.pdf");
    EXPECT_EQ(ReportPrinter::pdfFileName(ListReport(), when), "Relatorio_20240131_153012.pdf");
}

// Points the user's folders at temporary ones for the length of a test.
class NoPrinter : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            GTEST_SKIP() << "a printer is installed here";
        m_home = qgetenv("HOME");
        m_temp = qgetenv("TMPDIR");
        m_xdg = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", m_homeDir.path().toUtf8());
        qputenv("TMPDIR", m_tempDir.path().toUtf8());
        // On Linux, Qt looks in this folder for the user's own choice of documents folder. Without
        // the redirection that setting could lead the PDF out of the temporary home.
        qputenv("XDG_CONFIG_HOME", m_homeDir.filePath(".config").toUtf8());
    }
    void TearDown() override
    {
        qputenv("HOME", m_home);
        qputenv("TMPDIR", m_temp);
        qputenv("XDG_CONFIG_HOME", m_xdg);
    }

    QTemporaryDir m_homeDir;
    QTemporaryDir m_tempDir;
    QByteArray m_home;
    QByteArray m_temp;
    QByteArray m_xdg;
};

TEST_F(NoPrinter, PrintingWritesAPdfInTheDocumentsFolderAndTellsWhere)
{
    // The folder has to exist before printing; the next test shows that without it the PDF goes
    // elsewhere.
    ASSERT_TRUE(QDir(m_homeDir.path()).mkpath("Documents"));

    const PrintOutcome outcome = ReportPrinter::print(inconsistencies(120));

    EXPECT_FALSE(outcome.printed);
    EXPECT_EQ(QFileInfo(outcome.pdfPath).absolutePath(), m_homeDir.filePath("Documents"));
    EXPECT_TRUE(QFileInfo(outcome.pdfPath)
                    .fileName()
                    .startsWith("Relacao_Inconsistencias_Contabilizacao_"));
    // The page count in the outcome must describe the saved file too, not just a printed copy.
    EXPECT_EQ(pdfPages(outcome.pdfPath), outcome.pages);
    EXPECT_TRUE(ReportPrinter::savedMessage(outcome.pdfPath).contains(outcome.pdfPath));
}

TEST_F(NoPrinter, WithoutADocumentsFolderThePdfGoesToTheTemporaryFolder)
{
    // The two calls usually fall within the same second with the same title, so a name made from
    // title and time alone would be the same for both.
    const PrintOutcome first = ReportPrinter::print(inconsistencies(3));
    const PrintOutcome second = ReportPrinter::print(inconsistencies(3));

    // The home folder here has no Documents folder, so the PDF is expected in the folder that
    // TMPDIR names.
    EXPECT_EQ(QFileInfo(first.pdfPath).absolutePath(), QDir(m_tempDir.path()).absolutePath());
    EXPECT_NE(first.pdfPath, second.pdfPath) << "a second report never overwrites the first";
    EXPECT_TRUE(QFileInfo::exists(first.pdfPath));
    EXPECT_TRUE(QFileInfo::exists(second.pdfPath));
}

} // namespace
