/*
 * Lets the user pick a row of a statement's result and returns one of its columns. Open wraps the
 * caller's statement in a subquery, kept in m_sql as a list of lines with two marker comments, and
 * runs the dialog modally. A search replaces what stands between the markers with a WHERE, and a
 * click on a title replaces what follows the second with an ORDER BY. Both go through reopen,
 * which puts the former statement back when the new one fails. openQuery sends m_sql with the
 * caller's parameters and the search value.
 */
#include "TF_PesquisaGlobal5.h"

#include "platform/db/DataError.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/Statement.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/Guard.h"
#include "shared/VariantValue.h"
#include "ui_TF_PesquisaGlobal5.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <algorithm>

namespace norva::forms {

namespace {

// The searched text travels as this bind parameter and does not become part of the SQL. openQuery
// sets it after the caller's parameters, so the name is reserved: a value the caller gives under
// it is replaced.
const QString kValueParam = QStringLiteral("VALOR_PESQUISA");

// The QPointer turns null by itself when the dialog is destroyed, so F_PesquisaGlobal5 then
// returns null and not a dangling pointer.
QPointer<TF_PesquisaGlobal5>& libraryDialog()
{
    static QPointer<TF_PesquisaGlobal5> dialog;
    return dialog;
}

// The wait cursor while the database works.
class WaitCursor
{
public:
    // Qt stacks override cursors, so each set needs exactly one restore. The destructor gives it
    // on the exception path too, and copying is deleted because a copy would restore twice.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// Quoting keeps the identifier's case and special characters. A quote inside is doubled, so a"b
// becomes "a""b".
QString quoted(const QString& identifier)
{
    QString inner = identifier;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// Any case is accepted, since PostgreSQL returns unquoted names in lower case.
bool isRowId(const QString& name)
{
    return name.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0;
}

// The caller's statement as the body of the wrapper: a closing semicolon would end it early.
QString statementBody(const QString& statement)
{
    QString body = statement.trimmed();
    // Trimming after each cut lets "SELECT 1 ; ;" lose both semicolons and end as "SELECT 1".
    while (body.endsWith(QLatin1Char(';')))
        body = body.chopped(1).trimmed();
    return body;
}

// Gives exactly three entries, however many line breaks the statement has, so the markers Open
// appends land at 3 and 4; kFirstMarkerLine depends on this. The entries are later joined with
// line breaks, so a "--" comment ending the statement cannot swallow the closing parenthesis.
QStringList wrapped(const QString& statement)
{
    // PostgreSQL wants a name for a subquery in FROM.
    return {QStringLiteral("SELECT * FROM ("), statementBody(statement),
            QStringLiteral(") AS PESQUISA")};
}

// Lines at or after the caller's statement, so that a statement holding a marker's text
// cannot be mistaken for it.
constexpr qsizetype kFirstMarkerLine = 3;

} // namespace

TF_PesquisaGlobal5* F_PesquisaGlobal5()
{
    return libraryDialog().data();
}

void setF_PesquisaGlobal5(TF_PesquisaGlobal5* dialog)
{
    libraryDialog() = dialog;
}

// Both markers are SQL comments, so they can stay in the statement that is sent. They are found by
// comparing whole entries of m_sql and must therefore be entries of their own.
const QString& TF_PesquisaGlobal5::whereMarker()
{
    static const QString marker = QStringLiteral("/* Clausula WHERE */");
    return marker;
}

const QString& TF_PesquisaGlobal5::orderByMarker()
{
    static const QString marker = QStringLiteral("/* Clausula ORDER BY */");
    return marker;
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(db::Database& database, QWidget* parent)
    : TF_PesquisaGlobal5(&database, nullptr, parent)
{
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(db::Connection& connection, QWidget* parent)
    : TF_PesquisaGlobal5(nullptr, &connection, parent)
{
}

// Both public constructors end here with exactly one of the two pointers set, which connection()
// relies on. They point to the caller's object, which has to outlive the dialog's use of it.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(db::Database* database, db::Connection* connection,
                                       QWidget* parent)
    : ui::Retranslating<QDialog>(parent), m_ui(std::make_unique<Ui::TF_PesquisaGlobal5>()),
      m_database(database), m_connection(connection)
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setTabOrder(m_ui->RadioIdentico, m_ui->DBGrid1->view());
    setTabOrder(m_ui->DBGrid1->view(), m_ui->B_Localiza);

    // Return is the main key and Enter the one on the keypad; Qt tells them apart, so both are
    // listed.
    const QList<QKeySequence> enter{QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
    m_ui->OK1->setShortcuts(enter);
    // Enter in Word_Search searches instead; the edit claims the key (see eventFilter), and
    // the shortcut here is what the menu shows.
    m_ui->Localizar1->setShortcuts(enter);
    // Limited to Word_Search, these keys do not clash with OK1's in the rest of the dialog.
    m_ui->Localizar1->setShortcutContext(Qt::WidgetShortcut);

    m_dialogMenu = new QMenu(this);
    m_dialogMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_dialogMenu->addActions({m_ui->Pesquisar1, m_ui->OK1, m_ui->Cancela1});
    // Being in the pop-up menu does not make an item's shortcut work in the dialog; for that the
    // actions are added to the dialog itself.
    addActions({m_ui->Pesquisar1, m_ui->OK1, m_ui->Cancela1});
    m_searchMenu = new QMenu(this);
    m_searchMenu->setObjectName(QStringLiteral("PopupMenu2"));
    m_searchMenu->addAction(m_ui->Localizar1);
    m_ui->Word_Search->addAction(m_ui->Localizar1);
    m_ui->Word_Search->installEventFilter(this);

    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_dialogMenu->popup(mapToGlobal(at)); });
    connect(m_ui->Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_searchMenu->popup(m_ui->Word_Search->mapToGlobal(at)); });
    connect(m_ui->Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_ui->B_Localiza->setEnabled(!text.isEmpty()); });

    connect(m_ui->B_Localiza, &QPushButton::clicked, this,
            ui::guarded([this] { B_LocalizaClick(); }));
    connect(m_ui->Pesquisar1, &QAction::triggered, this,
            ui::guarded([this] { B_LocalizaClick(); }));
    connect(m_ui->Localizar1, &QAction::triggered, this,
            ui::guarded([this] { Localizar1Click(); }));
    connect(m_ui->B_OK, &QPushButton::clicked, this, [this] { B_OKClick(); });
    connect(m_ui->OK1, &QAction::triggered, this, [this] { B_OKClick(); });
    connect(m_ui->B_Cancela, &QPushButton::clicked, this, [this] { B_CancelaClick(); });
    connect(m_ui->Cancela1, &QAction::triggered, this, [this] { B_CancelaClick(); });
    connect(m_ui->DBGrid1, &ui::DatasetGrid::doubleClicked, this, [this] { B_OKClick(); });

    // The grid orders its rows in the client; here a title orders them in the database,
    // through the statement, so that the search stays in force.
    QHeaderView* header = m_ui->DBGrid1->view()->horizontalHeader();
    // The null method cuts every connection from this signal to the grid, so this has to stay
    // ahead of any that should be kept.
    QObject::disconnect(header, &QHeaderView::sectionClicked, m_ui->DBGrid1, nullptr);
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int column) { ui::guard([&] { DBGrid1TitleClick(column); }); });

    retranslate();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

ui::DatasetGrid* TF_PesquisaGlobal5::rowsGrid() const
{
    return m_ui->DBGrid1;
}

QLineEdit* TF_PesquisaGlobal5::Word_Search() const
{
    return m_ui->Word_Search;
}

QComboBox* TF_PesquisaGlobal5::columnCombo() const
{
    return m_ui->ComboBox1;
}

QComboBox* TF_PesquisaGlobal5::operatorCombo() const
{
    return m_ui->ComboBox2;
}

void TF_PesquisaGlobal5::retranslate()
{
    m_ui->retranslateUi(this);
}

// Returns the runner it replaces, so that a caller can put it back afterwards. With an empty
// runner Open uses exec().
TF_PesquisaGlobal5::ModalRunner TF_PesquisaGlobal5::setModalRunner(ModalRunner runner)
{
    return std::exchange(m_runModal, std::move(runner));
}

// The hook runs at each Open, after the columns are made and before their widths are fitted, so a
// width it sets is kept. It returns the former hook.
TF_PesquisaGlobal5::DisplayHook TF_PesquisaGlobal5::setDisplayHook(DisplayHook hook)
{
    return std::exchange(m_displayHook, std::move(hook));
}

// ---- a run

db::Connection& TF_PesquisaGlobal5::connection() const
{
    // The component logs in when it has no session yet: only once a run needs one.
    return m_connection != nullptr ? *m_connection : m_database->connection();
}

db::Dataset& TF_PesquisaGlobal5::query()
{
    // Made on first use: the dialog exists before the component has a session.
    if (!m_query) {
        m_query = std::make_unique<db::Dataset>(connection());
        m_query->setReadOnly(true);
        m_ui->DBGrid1->setDataset(m_query.get());
    }
    return *m_query;
}

void TF_PesquisaGlobal5::Open(const QString& statement, int resultColumn, QVariant& result,
                              const QString& orderColumn, Estilo style, int defaultOperator,
                              int defaultColumn)
{
    // The assignment happens only when Open returns: a cancelled search leaves an invalid QVariant
    // in `result`, while an exception leaves its old value.
    result = Open(statement, resultColumn, orderColumn, style, defaultOperator, defaultColumn);
}

QVariant TF_PesquisaGlobal5::Open(const QString& statement, int resultColumn,
                                  const QString& orderColumn, Estilo style, int defaultOperator,
                                  int defaultColumn)
{
    return Open(statement, Params(), resultColumn, orderColumn, style, defaultOperator,
                defaultColumn);
}

QVariant TF_PesquisaGlobal5::Open(const QString& statement, const Params& params, int resultColumn,
                                  const QString& orderColumn, Estilo style, int defaultOperator,
                                  int defaultColumn)
{
    // Kept for the whole run, because each search or reordering opens the statement again and
    // needs the caller's values again.
    m_params = params;
    db::Dataset& rows = query();
    rows.close();
    QVariant result;
    try {
        m_sql = wrapped(statement);
        m_searchValue.clear();
        // The markers go in at 3 and 4 with nothing between them, and an ORDER BY, if there is
        // one, at 5. Searches and title clicks rely on this order.
        m_sql << whereMarker() << orderByMarker();
        if (const QString order = orderColumn.trimmed(); !order.isEmpty())
            m_sql << QStringLiteral("ORDER BY ") + quoted(resolveOrderColumn(statement, order));
        openQuery();
        buildColumns();
        setUpSearchBar(style, defaultOperator, defaultColumn);
        // The dialog is reused, so a runner that only reads result() must not find the acceptance
        // of an earlier run. exec() resets it by itself.
        setResult(QDialog::Rejected);
        const int answer = m_runModal ? m_runModal(*this) : exec();
        // The value is read while the dataset is still open on the chosen row, so the close has to
        // come later. After a cancel the result stays invalid.
        if (answer == QDialog::Accepted)
            result = resultValue(resultColumn);
    } catch (...) {
        // A failure leaves the dialog as a normal end does, closed and without parameters, ready
        // for the next Open.
        rows.close();
        m_params.clear();
        throw;
    }
    rows.close();
    m_params.clear();
    return result;
}

// Names of columns the caller did not quote come back in lower case from PostgreSQL, where
// the suite's callers may name them in upper case: the order column is matched to the
// result's own name, in any case, when it is not one of them as given.
QString TF_PesquisaGlobal5::resolveOrderColumn(const QString& statement, const QString& column)
{
    QStringList probe = wrapped(statement);
    // LIMIT 0 has the server describe the columns without returning a row. The caller's parameters
    // are still in the text, so they are bound here too.
    probe << QStringLiteral("LIMIT 0");
    db::Statement describe(query().connection(), probe.join(QLatin1Char('\n')).toStdString());
    for (const auto& [name, value] : m_params)
        describe.setParam(name, value);
    const db::Result shape = describe.run();
    QString match;
    for (int c = 0; c < shape.columns(); ++c) {
        const QString name = QString::fromStdString(shape.columnName(c));
        // An exact match wins at once, even after a name differing only in case was seen. Without
        // one, "NOME" against a lone "nome" gives "nome"; against both "nome" and "Nome" it stays
        // "NOME".
        if (name == column)
            return column;
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            match = match.isEmpty() ? name : column; // two candidates: leave it as given
    }
    return match.isEmpty() ? column : match;
}

void TF_PesquisaGlobal5::openQuery()
{
    db::Dataset& rows = query();
    rows.close();
    rows.setSql(m_sql.join(QLatin1Char('\n')).toStdString());
    for (const auto& [name, value] : m_params)
        rows.setParam(name, value);
    // The parameter comes in with the WHERE of a search, so the first opening of a run normally
    // has nothing to set here.
    if (rows.hasParam(kValueParam.toStdString()))
        rows.setParam(kValueParam.toStdString(), m_searchValue.toStdString());
    rows.open();
    hideRowIdColumns();
}

void TF_PesquisaGlobal5::buildColumns()
{
    std::vector<ui::GridColumn> columns;
    m_columnTypes.clear();
    for (const db::Field* field : query().fields()) {
        const QString name = QString::fromStdString(field->name());
        // searchCondition looks the type up by column name to turn dates and numbers into the text
        // shown.
        m_columnTypes.insert(name, field->dataType());
        columns.push_back({.field = field->name(), .caption = name, .visible = !isRowId(name)});
    }
    ui::DatasetGrid& grid = *m_ui->DBGrid1;
    grid.setColumns(std::move(columns));
    // The indicator may still be on from a title clicked in an earlier run.
    grid.view()->horizontalHeader()->setSortIndicatorShown(false);
    if (m_displayHook)
        m_displayHook(grid);
    // Columns the caller gave no width fit their titles and the first rows' texts.
    for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.column(c).width <= 0)
            grid.view()->resizeColumnToContents(c);
    // Repeated because the hook may have made a ROWID column visible.
    hideRowIdColumns();
}

void TF_PesquisaGlobal5::hideRowIdColumns()
{
    ui::DatasetGrid& grid = *m_ui->DBGrid1;
    for (int c = 0; c < grid.columnCount(); ++c)
        if (isRowId(QString::fromStdString(grid.column(c).field)))
            grid.setColumnVisible(c, false);
}

void TF_PesquisaGlobal5::setUpSearchBar(Estilo style, int defaultOperator, int defaultColumn)
{
    const bool wordSearch = style == PesquisaPalavra;
    m_ui->B_Localiza->setVisible(wordSearch);
    m_ui->Panel1->setVisible(wordSearch);
    m_ui->Pesquisar1->setEnabled(wordSearch);
    // showEvent reads this to decide between the search text and the grid for the focus.
    m_tag = wordSearch ? PesquisaPalavra : Lista;
    // The text of an earlier run is still in the edit, and textChanged fires only on a change, so
    // the button is set here by hand.
    m_ui->B_Localiza->setEnabled(!m_ui->Word_Search->text().isEmpty());
    if (!wordSearch)
        return;

    QComboBox* columns = m_ui->ComboBox1;
    columns->clear();
    for (const db::Field* field : query().fields())
        columns->addItem(QString::fromStdString(field->name()));
    // The default column counts the result's columns, ROWID included; when it names ROWID,
    // the column after it (or else before it) is chosen.
    int chosen = defaultColumn - 1;
    // Column numbers start at 1, so 0 or a number past the last column falls back to the first.
    if (chosen < 0 || chosen >= columns->count())
        chosen = 0;
    // Going backwards keeps the indexes still to be visited valid after a removal. With ROWID,
    // CODIGO, NOME and a default of 2, `chosen` starts at 1 and drops to 0 when ROWID goes, which
    // is still CODIGO.
    for (int c = columns->count() - 1; c >= 0; --c) {
        if (!isRowId(columns->itemText(c)))
            continue;
        columns->removeItem(c);
        if (c < chosen)
            --chosen;
    }
    // When the chosen entry was itself removed, its index now names the next one, or is brought
    // back to the last. With no entry left the index is -1, and B_LocalizaClick then does nothing.
    columns->setCurrentIndex(columns->count() == 0 ? -1 : std::min(chosen, columns->count() - 1));

    int operatorIndex = defaultOperator - 1;
    if (operatorIndex < 0 || operatorIndex >= m_ui->ComboBox2->count())
        operatorIndex = 0;
    m_ui->ComboBox2->setCurrentIndex(operatorIndex);
}

QString TF_PesquisaGlobal5::displayFormat(const QString& column) const
{
    const ui::DatasetGrid& grid = *m_ui->DBGrid1;
    // The first grid column showing this field decides; without one the format is empty.
    for (int c = 0; c < grid.columnCount(); ++c)
        if (QString::fromStdString(grid.column(c).field) == column)
            return grid.column(c).format;
    return {};
}

QVariant TF_PesquisaGlobal5::resultValue(int resultColumn) const
{
    // Counts from 1 over the result's fields, a hidden ROWID included, so a caller can ask for it.
    // With three fields, 1 to 3 are valid, and 0 or 4 throws once the user has accepted.
    const std::vector<db::Field*>& fields = m_query->fields();
    if (resultColumn < 1 || resultColumn > static_cast<int>(fields.size()))
        throw db::DataError("the search has no column " + std::to_string(resultColumn) +
                            " to return");
    return shared::toVariant(fields[static_cast<size_t>(resultColumn - 1)]->value());
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* event)
{
    ui::Retranslating<QDialog>::showEvent(event);
    if (m_tag == PesquisaPalavra) {
        m_ui->Word_Search->setFocus();
        m_ui->Word_Search->selectAll();
        // Arms eventFilter to select the text one more time, when the activation of the window
        // brings the focus.
        m_selectSearchText = true;
    } else {
        m_ui->DBGrid1->view()->setFocus();
    }
}

// ---- searching and ordering

QString TF_PesquisaGlobal5::searchCondition(QString& value) const
{
    // Returns the condition with only the parameter's name in it and hands the text to bind back
    // through `value`; the two must be used together.
    const QString column = m_ui->ComboBox1->currentText();
    const QString name = quoted(column);
    // Dates and numbers are searched as text in the form the grid shows them ("15/03/2026",
    // "1234,5"), which is what the user reads and types, not the server's own text of them.
    const QString asText = ui::displayTextSql(
        name, m_columnTypes.value(column, db::ValueType::Text), displayFormat(column));
    QString expression;
    QString typed = m_ui->Word_Search->text();
    bool compareAsText = true;
    // Both sides are folded alike: with RadioMaiuscula, "Silva" is bound as "SILVA" and compared
    // with Upper of the column, so "silva" in a row is found too.
    if (m_ui->RadioMaiuscula->isChecked()) {
        expression = QStringLiteral("Upper(%1)").arg(asText);
        typed = typed.toUpper();
    } else if (m_ui->RadioMinuscula->isChecked()) {
        expression = QStringLiteral("Lower(%1)").arg(asText);
        typed = typed.toLower();
    } else {
        expression = asText;
        compareAsText = false;
    }
    // Text of spaces only becomes empty, and Iniciado then binds "%", which matches every row
    // whose column is not null.
    typed = typed.trimmed();

    const QString parameter = QLatin1Char(':') + kValueParam;
    // The combo's entries must follow the operator values, which start at 1. For "ana" the three
    // LIKE forms bind "ana%", "%ana" and "%ana%"; a % or _ the user types keeps its LIKE meaning.
    switch (m_ui->ComboBox2->currentIndex() + 1) {
    case Iniciado:
        value = typed + QLatin1Char('%');
        return expression + QStringLiteral(" LIKE ") + parameter;
    case Finalizado:
        value = QLatin1Char('%') + typed;
        return expression + QStringLiteral(" LIKE ") + parameter;
    case Contendo:
        value = QLatin1Char('%') + typed + QLatin1Char('%');
        return expression + QStringLiteral(" LIKE ") + parameter;
    default:
        break;
    }
    // Indexed by the distance from Igual, so the enumerators from Igual to Diferente must be
    // consecutive and in this order.
    static const char* const comparisons[] = {"=", "<", "<=", ">", ">=", "<>"}; // Igual on
    const int operador =
        std::clamp(m_ui->ComboBox2->currentIndex() + 1, int(Igual), int(Diferente));
    value = typed;
    // Compared exactly, the column keeps its type: the server reads the text as a value of it
    // and refuses one that does not fit.
    const QString left = compareAsText ? expression : name;
    return left + QLatin1Char(' ') + QLatin1String(comparisons[operador - Igual]) +
           QLatin1Char(' ') + parameter;
}

void TF_PesquisaGlobal5::reopen(const QStringList& lines, QString searchValue)
{
    // The lines and the value change together, as openQuery reads both: a WHERE with the value of
    // another search would give the wrong rows.
    const QStringList previous = std::exchange(m_sql, lines);
    const QString previousValue = std::exchange(m_searchValue, std::move(searchValue));
    try {
        WaitCursor wait;
        openQuery();
    } catch (...) {
        // The rows shown before stay, and the next search or ordering starts from them.
        const std::exception_ptr failure = std::current_exception();
        // Both are put back before the second opening, which reads them.
        m_sql = previous;
        m_searchValue = previousValue;
        try {
            openQuery();
        } catch (...) {
            // The first failure is the one to tell; the grid stays empty.
        }
        // Passing the failure on stops the callers: a search does not go on to count or accept
        // rows, and a title click leaves the sort indicator alone.
        std::rethrow_exception(failure);
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    if (!m_query || m_sql.isEmpty() || m_ui->ComboBox1->currentIndex() < 0)
        return;
    // Starting at kFirstMarkerLine skips the entries of the wrapped statement.
    const qsizetype where = m_sql.indexOf(whereMarker(), kFirstMarkerLine);
    const qsizetype orderBy = m_sql.indexOf(orderByMarker(), kFirstMarkerLine);
    // Also covers a missing second marker, whose -1 is below any valid position.
    if (where < 0 || orderBy < where)
        return;

    QString value;
    const QString condition = searchCondition(value);
    QStringList lines = m_sql;
    // Removes the first marker and an earlier WHERE, up to but not including the second marker, so
    // conditions do not pile up. The two inserts at the same place go in last first. After a first
    // search the marker is at 3, the WHERE at 4 and the second marker at 5; an ORDER BY behind it
    // is kept.
    lines.erase(lines.begin() + where, lines.begin() + orderBy);
    lines.insert(where, QStringLiteral("WHERE ") + condition);
    lines.insert(where, whereMarker());

    reopen(lines, value);

    // A single match is accepted at once, without a further key. With none, the dialog stays open
    // for another search.
    const int found = m_query->recordCount();
    if (found == 1)
        B_OKClick();
    else if (found > 1)
        m_query->first();
}

void TF_PesquisaGlobal5::Localizar1Click()
{
    B_LocalizaClick();
    // With the focus out of Word_Search, the next Enter reaches OK1 and accepts the row. When the
    // search throws, this line is skipped and the user can correct the text.
    m_ui->DBGrid1->view()->setFocus();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column)
{
    ui::DatasetGrid& grid = *m_ui->DBGrid1;
    if (!m_query || m_sql.isEmpty() || column < 0 || column >= grid.columnCount())
        return;
    const qsizetype orderBy = m_sql.lastIndexOf(orderByMarker());
    // Covers a missing marker too, as lastIndexOf then gives -1.
    if (orderBy < kFirstMarkerLine)
        return;
    // Keeps everything before the second marker, the WHERE of a search included, and drops the
    // former ORDER BY. The same search value is therefore passed on to reopen.
    QStringList lines = m_sql.mid(0, orderBy);
    lines << orderByMarker()
          << QStringLiteral("ORDER BY ") +
                 quoted(QString::fromStdString(grid.column(column).field));
    reopen(lines, m_searchValue);
    // Reached only when the new order was opened, so the arrow does not point at a column the rows
    // are not ordered by.
    QHeaderView* header = grid.view()->horizontalHeader();
    header->setSortIndicatorShown(true);
    // An ORDER BY without a direction is ascending, and clicking the same title again gives the
    // same order.
    header->setSortIndicator(column, Qt::AscendingOrder);
}

void TF_PesquisaGlobal5::B_OKClick()
{
    // Ends the modal run; Open then reads the value from the dataset's current row.
    done(QDialog::Accepted);
}

void TF_PesquisaGlobal5::B_CancelaClick()
{
    done(QDialog::Rejected);
}

bool TF_PesquisaGlobal5::eventFilter(QObject* watched, QEvent* event)
{
    // The edit drops its selection when the window is activated before it has the focus: the
    // text is selected again as the activation gives it the focus.
    if (watched == m_ui->Word_Search && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason &&
        std::exchange(m_selectSearchText, false))
        m_ui->Word_Search->selectAll();
    // Qt offers a key as ShortcutOverride before it looks for a shortcut. Accepting that brings
    // the key back as an ordinary KeyPress, so both events are handled here.
    if (watched == m_ui->Word_Search &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries KeypadModifier, which is masked out. With Ctrl, Shift or Alt
        // held the key is not taken here and goes its usual way.
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (enter) {
            // Claiming the key keeps OK1 (Enter anywhere else) from accepting the row.
            event->accept();
            // One stroke sends both events, so searching on each would run the query twice.
            if (event->type() == QEvent::KeyPress)
                m_ui->Localizar1->trigger();
            // Stopping the event here keeps it from going on to the dialog, where Enter could
            // press a default button.
            return true;
        }
    }
    return ui::Retranslating<QDialog>::eventFilter(watched, event);
}

} // namespace norva::forms
