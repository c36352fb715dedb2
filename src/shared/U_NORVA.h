#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

namespace norva::db {
class Connection;
class Dataset;
} // namespace norva::db

namespace norva::ui {
class DatasetGrid;
}

// The small database and screen services every screen of the module uses, with the Qt types
// the screens work in. The database routines are thin wrappers over the domain's services on
// the connection component "Data_Base" and keep nothing between calls. Database errors
// propagate unchanged unless a routine says otherwise.
namespace norva::shared {

// The session of the component "Data_Base" (domain::dataBase()).
db::Connection& dataBase();

// "<Todas>" for a code of zero or less, without touching the database; otherwise the company's
// name in upper case, empty when there is no such company.
QString NomeEmpresa(long long codigoEmpresa);
// The same in a screen's session.
QString NomeEmpresa(db::Connection& connection, long long codigoEmpresa);

// The logo of the session's company; a null image when it has none, when it is not a picture,
// or when anything fails. Never throws.
QImage LogotipoEmpresa() noexcept;

// The database user of the session.
QString UsuarioBanco();

// The session's company, as an int (0 when the session has none).
QVariant EmpresaAtual();
QVariant EmpresaAtual(db::Connection& connection);

// The next value of a sequence named with its schema ("norva_fis.sq_apuracao_contabil");
// blanks around the name are ignored. Every failure becomes the error
// "Sequence <name> não existe!".
long long ProximoSequencial(const QString& nomeSequencia);

// The server's clock, to the second, as the session's local time.
QDateTime DataServidor();
QDateTime DataServidor(db::Connection& connection);

// The first column of the first row of "select <coluna> from <tabela> where <colunaChave> =
// :chave [and (<condicao>)]"; a null QVariant when there is no row. The names and the
// condition come from the module's own code: table and columns must be plain identifiers
// (the table may be schema-qualified), otherwise DataError. The key is bound as text.
QVariant BuscaCampo(const QString& tabela, const QString& coluna, const QString& colunaChave,
                    const QVariant& chave, const QString& condicao = {});

// The company that owns a branch; a company that is not a branch maps to itself; 0 when the
// code is neither.
int EmpresaDaFilial(long long codigo);

// Empties one list of the session's scratch table norva.clausula_in.
void LimpaClausulaIn(int chave);

// Adds one value to a list of norva.clausula_in, in the column its type asks for: numbers
// (integers of any width and sign, float, double, db::Decimal) in NUMERO, QDate and QDateTime
// in DATA, QString and QByteArray in CARACTER. Any other type (null, bool, ...) is refused with
// "Tipo de dado inválido!" and nothing is written.
void InsereClausulaIn(int chave, const QVariant& valor);

// Whether the current record has changes not yet posted: in insert state any field that is not
// null, in edit state any field whose text differs from the text it was read with (null reads
// as empty), and in any state a large text or bytes field changed in the current edit. False
// without a dataset, when it is closed or has no current record.
bool RegistroAlterado(const db::Dataset* dataset);

// The kinds of data-entry controls HabilitaControle acts on, named after the original ones.
enum class ControlKind
{
    Edit,             // plain edit: QLineEdit
    DBEdit,           // data-aware edit
    Memo,             // plain memo: QPlainTextEdit, QTextEdit
    DBMemo,           // data-aware memo
    DateEdit,         // date edit of the editor pack: QDateEdit
    PackDBDateEdit,   // data-aware date edit of the editor pack
    DBLookupComboBox, // data-aware lookup combo box
    DBDateEdit,       // the other data-aware date edit, not of the editor pack
    DBCalcEdit,       // data-aware calculator edit
    DBComboBox,       // data-aware combo box
    PackDBMemo,       // data-aware memo of the editor pack
};

// Maps a widget class, by its exact meta-object class name, to a kind; returns the kind it had.
// Known from the start: QLineEdit (Edit), QPlainTextEdit and QTextEdit (Memo), QDateEdit
// (DateEdit), and the data-aware controls by the names norva::ui::DBEdit, DBMemo, DBDateEdit
// (PackDBDateEdit), DBLookupComboBox, DBPlainDateEdit (DBDateEdit), DBCalcEdit, DBComboBox and
// DBRichMemo (PackDBMemo).
std::optional<ControlKind> registerControlClass(QByteArrayView className, ControlKind kind);
// The kind of exactly this widget's class (a subclass of a known class is not known).
std::optional<ControlKind> controlKindOf(const QWidget* control);

// Switches a data-entry control between editable (white, with tab stop) and read-only (menu
// colour); widgets of any class not registered above are left alone. A control's readOnly
// property is what "writable" sets, so data-aware combos must declare one.
void HabilitaControle(QWidget* control, bool habilitar);

// Asks for a spreadsheet file and writes every row of the grid to it with the grid's display
// formats, then tells "Exportação do grid concluída."; nothing when the user cancels. Other
// extensions than .xls and .xlsx are refused with "Extensão de arquivo não suportada!".
void ExportaGridExcel(ui::DatasetGrid& grid);

// The save dialog of the grid export; an empty text when cancelled, or when the chosen file
// exists and the user does not want it replaced.
QString EscolheArquivoExcel(QWidget* parent = nullptr);

// Replaces the file dialog of EscolheArquivoExcel (scripted runs, tests): the chooser returns
// the chosen name or an empty text. An empty chooser brings the dialog back. Returns the one
// replaced.
using ExcelFileChooser = std::function<QString(QWidget* parent)>;
ExcelFileChooser setExcelFileChooser(ExcelFileChooser chooser);

} // namespace norva::shared
