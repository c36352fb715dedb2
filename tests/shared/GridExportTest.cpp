/*
 * Exports a small grid to Excel files, reads them back, and checks the cells together with the
 * messages the user gets. The fixture replaces the file dialog with a function that returns
 * m_answer at the moment of the call, so a test sets m_answer first and then calls
 * ExportaGridExcel. Messages are caught by a responder, which also gives the answers queued with
 * answerNext. The chooser is shared state outside the fixture, which therefore puts the previous
 * one back at the end. The last test goes through the real dialog.
 */
#include "ModuleTestSupport.h"
#include "SheetReader.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScopedMessageResponder.h"
#include "shared/U_NORVA.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

using namespace norva;
using namespace norva::shared;
using norva::test::cellText;
using norva::test::ModuleDatabaseTest;
using norva::test::readSheet;

namespace {

// Row 0 holds the captions, so data starts at row 1. A missing or non-numeric value reads as 0, so
// comparing with 0 would prove nothing.
double cellNumber(const QJsonArray& rows, int row, int column)
{
    return rows[row].toArray()[column].toObject()["v"].toDouble();
}

// A grid of three rows with a code, a name, an amount and a date; the file dialog answered
// by the test.
class GridExportTest : public ModuleDatabaseTest
{
protected:
    // The rows come from a values list, so no table is needed. The casts in the first row settle
    // the column types for the bare -0.75, 0 and null below, and the order by fixes the row
    // positions that expectTheGridIn counts on.
    GridExportTest()
        : m_query(conn(), "select codigo, nome, valor, dia from (values"
                          " (1, 'Ágata', 1234.50::numeric(12, 2), date '2024-01-31'),"
                          " (2, 'Bento', -0.75, date '2024-02-29'),"
                          " (3, 'Cecília', 0, null)) v (codigo, nome, valor, dia) order by codigo"),
          m_folder(test::makeTemporaryFolder())
    {
        m_query.setReadOnly(true);
        m_query.open();
        // The columns name their fields in capitals while the query returns lower case, so the
        // match has to ignore case.
        m_grid.setColumns({
            {.field = "CODIGO", .caption = "Código"},
            {.field = "NOME", .caption = "Nome"},
            {.field = "VALOR", .caption = "Valor", .format = "###,###,##0.00"},
            {.field = "DIA", .caption = "Dia"},
        });
        m_grid.setDataset(&m_query);
        // The function reads m_answer when called, not when installed, and it holds a pointer to
        // this fixture.
        m_previousChooser = setExcelFileChooser([this](QWidget*) { return m_answer; });
    }
    ~GridExportTest() override
    {
        // Must happen before the members go, since the installed function uses this fixture's
        // m_answer.
        setExcelFileChooser(std::move(m_previousChooser));
        m_grid.setDataset(nullptr);
    }

    QString path(const QString& name) const { return QDir(m_folder).filePath(name); }

    // A failed assertion in here ends this helper, not the test that called it.
    void expectTheGridIn(const QString& file)
    {
        const QJsonArray rows = readSheet(file);
        // One caption row and three data rows.
        ASSERT_EQ(rows.size(), 4);
        EXPECT_EQ(cellText(rows, 0, 0), "Código");
        EXPECT_EQ(cellText(rows, 0, 3), "Dia");
        EXPECT_EQ(cellNumber(rows, 1, 0), 1);
        EXPECT_EQ(cellText(rows, 1, 1), "Ágata");
        EXPECT_EQ(cellNumber(rows, 1, 2), 1234.5);
        // Serial 45292 is 1 January 2024, and 30 days more make 45322. The cell must hold a
        // number, not the date as text.
        EXPECT_EQ(cellNumber(rows, 1, 3), 45322); // 31/01/2024 as a serial date
        EXPECT_EQ(cellText(rows, 3, 1), "Cecília");
        EXPECT_EQ(cellNumber(rows, 2, 2), -0.75);
    }

    // Declared before the grid, so it is destroyed after the grid that shows it.
    db::Dataset m_query;
    ui::DatasetGrid m_grid;
    QString m_folder;
    QString m_answer;
    ExcelFileChooser m_previousChooser;
    ui::ScopedMessageResponder m_messages;
};

TEST_F(GridExportTest, aLowerCaseXlsxNameIsWrittenWithEveryRowAndTheUserIsTold)
{
    m_answer = path("grade.xlsx");
    ExportaGridExcel(m_grid);
    expectTheGridIn(m_answer);
    EXPECT_EQ(m_messages.texts(), QStringList{"Exportação do grid concluída."});
    EXPECT_EQ(m_messages.requests().at(0).kind, ui::MessageKind::Information);
}

// The extension is recognised whatever its case. The content is checked by its first bytes as
// well, because a file in the newer format under an .XLS name could still be read back correctly.
TEST_F(GridExportTest, anUpperCaseXlsNameIsWrittenInTheLegacyFormat)
{
    m_answer = path("GRADE.XLS");
    ExportaGridExcel(m_grid);
    expectTheGridIn(m_answer);
    QFile file(m_answer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An OLE2 compound file, as the legacy format is.
    EXPECT_EQ(file.read(4).toHex(), "d0cf11e0");
}

TEST_F(GridExportTest, otherExtensionsAreRefusedAndNothingIsWritten)
{
    // The last name shows that only the final extension counts: .xlsx in the middle does not help.
    for (const QString name : {"grade.csv", "grade", "grade.xlsx.bak"}) {
        m_answer = path(name);
        // Caught by hand rather than with EXPECT_THROW, so the wording of the message can be
        // checked too.
        try {
            ExportaGridExcel(m_grid);
            ADD_FAILURE() << name.toStdString() << " was accepted";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Extensão de arquivo não suportada!");
        }
        EXPECT_FALSE(QFile::exists(m_answer)) << name.toStdString();
    }
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(GridExportTest, cancellingTheFileChoiceWritesNothingAndSaysNothing)
{
    // An empty path is how the chooser reports that the user gave up.
    m_answer.clear();
    ExportaGridExcel(m_grid);
    EXPECT_TRUE(QDir(m_folder).isEmpty());
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(GridExportTest, anExistingFileIsReplacedOnlyWhenTheUserSaysYes)
{
    m_answer = path("existente.xlsx");
    {
        // The inner block closes the file, so its content is on disk before the export looks at
        // it.
        QFile old(m_answer);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("conteudo anterior");
    }
    // Two answers are queued because the question comes twice: once from EscolheArquivoExcel
    // called directly, and once from the export, which asks again.
    m_messages.answerNext(ui::MessageAnswer::No);
    m_messages.answerNext(ui::MessageAnswer::No);
    EXPECT_EQ(EscolheArquivoExcel(), "");
    ExportaGridExcel(m_grid);
    QFile kept(m_answer);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "conteudo anterior");
    EXPECT_EQ(m_messages.texts(), QStringList({"Arquivo já existe. Deseja substituí-lo?",
                                               "Arquivo já existe. Deseja substituí-lo?"}));
    EXPECT_EQ(m_messages.requests().at(0).kind, ui::MessageKind::Confirmation);
    EXPECT_EQ(m_messages.requests().at(0).buttons, ui::MessageButtons::YesNo);

    // Forgets the two earlier questions, so the list below holds just the messages of the accepted
    // export.
    m_messages.clear();
    m_messages.answerNext(ui::MessageAnswer::Yes);
    ExportaGridExcel(m_grid);
    expectTheGridIn(m_answer);
    EXPECT_EQ(m_messages.texts(), QStringList({"Arquivo já existe. Deseja substituí-lo?",
                                               "Exportação do grid concluída."}));
}

TEST_F(GridExportTest, theFileDialogOffersBothFormatsAndANameWithoutExtensionIsRefused)
{
    // An empty function brings back the real file dialog.
    setExcelFileChooser({});
    QStringList filters;
    QString title;
    // EscolheArquivoExcel blocks while the dialog is open, so the timer is set beforehand and
    // fires inside the dialog's own event loop. The captured locals are still alive then.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        dialog->setDirectory(m_folder);
        dialog->selectFile("dados");
        // QFileDialog::accept is protected, but as a slot it can be called by name.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const QString chosen = EscolheArquivoExcel();
    EXPECT_EQ(title, "Exportar dados do grid");
    EXPECT_EQ(filters, QStringList({"Excel XLSX (*.xlsx)", "Excel XLS (*.xls)"}));
    // A name typed without an extension comes back with .Null added, and the export then refuses
    // it like other unknown extensions.
    EXPECT_EQ(chosen, path("dados.Null"));

    setExcelFileChooser([&](QWidget*) { return chosen; });
    EXPECT_THROW(ExportaGridExcel(m_grid), std::runtime_error);
    EXPECT_TRUE(QDir(m_folder).isEmpty());
}

} // namespace
