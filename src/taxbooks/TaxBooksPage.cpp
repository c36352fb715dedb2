/*
 * Shows and edits the tax books of one closing: its Part B accounts, the LALUR and LACS lines of a
 * year or of four quarters, and the L210 values. The closing row comes from outside through a data
 * source; its id, its form (yearly or quarterly) and its dates pick the rows each query opens.
 * LALUR and LACS lines are read-only in the grids and changed through a separate one-line query,
 * while an L210 value is typed straight into its grid. When an amount changes, the totals of its
 * period are computed again in the database and the rows are read back. refreshBook() saves the
 * closing before loading and creates the period rows if there are none; reload() only loads. The
 * enabling rules all read m_closed, so it must be set before they run.
 */
#include "TaxBooksPage.h"

#include "TF_Copiar_Parametrizacao_L210.h"
#include "TF_Copiar_Parametrizacao_M300.h"
#include "TF_Copiar_Parametrizacao_M350.h"
#include "TF_Lacs_DemonstracaoLucro_Detalhes.h"
#include "TF_Lalur_DemonstracaoLucro_Detalhes.h"
#include "TF_Lalur_IdentificacaoConta_Detalhes.h"
#include "domain/Closings.h"
#include "platform/db/Dataset.h"
#include "platform/db/SqlText.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Guard.h"
#include "ui_TaxBooksPage.h"

#include <QCoreApplication>
#include <QFont>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <stdexcept>
#include <utility>

namespace norva::taxbooks {

using domain::TaxBook;

namespace {

// Must be the same text as the context in the QT_TRANSLATE_NOOP marks below: the grids get it
// through setTranslationContext(), and a caption marked under another context would not find its
// translation.
constexpr const char* kContext = "norva::taxbooks::TaxBooksPage";
constexpr const char* kAmount = ",0.00";

// The rows of a LALUR or LACS period in the order of their line numbers ({b} the book; a LACS
// line without a role reads as an exclusion).
std::string periodSql(TaxBook book)
{
    const bool lalur = book == TaxBook::Lalur;
    // The inner call fills {b} throughout, the outer one then puts in the role expression. The id
    // has to stay the first selected column, because openPeriod() takes the first field as the key
    // by which it finds the current line again.
    return db::replacedAll(
        db::replacedAll(
            "select a.id_apuracao_{b}, t.codigo_lancamento,"
            "       substr(t.descricao_lancamento, 1, 200) as descricao_lancamento, t.tipo,"
            "       {role} as tipo_lancamento, a.valor, a.data_inicial, a.data_final"
            "  from norva_fis.apuracao_{b} a"
            "  join norva_fis.tipo_lancamento_{b} t"
            "    on t.id_tipo_lancamento_{b} = a.id_tipo_lancamento_{b}"
            " where a.id_apuracao_contabil = :id_apuracao_contabil"
            "   and a.data_inicial = :data_inicial and a.data_final = :data_final"
            " order by norva_fis.safe_to_number(replace(t.codigo_lancamento, '.', ',')),"
            "          a.id_apuracao_{b}",
            "{b}", lalur ? "lalur" : "lacs"),
        "{role}", lalur ? "t.tipo_lancamento" : "coalesce(t.tipo_lancamento, 'E')");
}

constexpr const char* kL210Sql =
    "select a.id_apuracao_l210, t.codigo_lancamento,"
    "       substr(t.descricao_lancamento, 1, 200) as descricao_lancamento, t.tipo, a.valor,"
    "       a.data_inicial, a.data_final"
    "  from norva_fis.apuracao_l210 a"
    "  join norva_fis.tipo_lancamento_l210 t"
    "    on t.id_tipo_lancamento_l210 = a.id_tipo_lancamento_l210"
    " where a.id_apuracao_contabil = :id_apuracao_contabil"
    "   and a.data_inicial = :data_inicial and a.data_final = :data_final"
    " order by norva_fis.safe_to_number(replace(t.codigo_lancamento, '.', ',')),"
    "          a.id_apuracao_l210";

// Names the id column periodSql() selects for the book; modifyLine() uses it to hand the chosen
// line over to the one-line query.
const char* lineKey(TaxBook book)
{
    return book == TaxBook::Lalur ? "id_apuracao_lalur" : "id_apuracao_lacs";
}

bool editing(const db::Dataset& dataset)
{
    return dataset.state() == db::DatasetState::Edit || dataset.state() == db::DatasetState::Insert;
}

// Reads a column of a given record without moving the dataset's current row, so it can be used
// while painting. An unknown column, a negative record or a closed dataset gives an empty text,
// which makes comparisons such as == "E" simply false.
std::string textAt(const db::Dataset& dataset, int record, const char* column)
{
    const db::Field* field = dataset.findField(column);
    if (field == nullptr || record < 0 || !dataset.isActive())
        return {};
    return dataset.valueAt(record, field->index()).toText();
}

// Columns are read-only unless told otherwise; the L210 amount is the one column that passes
// false. The caption is kept as marked in the source, in UTF-8, hence fromUtf8 for the accented
// letters.
ui::GridColumn column(const char* field, const char* caption, int width = 0,
                      const char* format = "", bool readOnly = true)
{
    return {.field = field,
            .caption = QString::fromUtf8(caption),
            .format = QString::fromLatin1(format),
            .width = width,
            .readOnly = readOnly};
}

bool sameAmount(const db::Value& before, const db::Value& after)
{
    // Null and zero are different amounts: null to 0.00 counts as a change and makes modifyLine()
    // compute the totals again, null to null does not.
    if (before.isNull() || after.isNull())
        return before.isNull() == after.isNull();
    return before.toDecimal() == after.toDecimal();
}

} // namespace

// The controls and the period rows of one book's demonstration.
struct TaxBooksPage::Book
{
    TaxBook kind;
    QTabWidget* bookPages = nullptr; // M010 and the demonstration
    QTabWidget* periodPages = nullptr;
    // The four arrays share one index, the tab: 0 to 3 stand for the quarters, and a yearly
    // closing uses only 0.
    std::array<QToolButton*, 4> modify{};
    std::array<QToolButton*, 4> copy{};
    std::array<ui::DatasetGrid*, 4> grids{};
    // Owned here; the grids and the event handlers only refer to these datasets.
    std::array<std::unique_ptr<db::Dataset>, 4> periods;
};

TaxBooksPage::TaxBooksPage(db::Connection& connection, ui::DataSource* closingRow, QWidget* parent)
    : Retranslating<QWidget>(parent), m_ui(std::make_unique<Ui::TaxBooksPage>()),
      m_connection(connection), m_closingRow(closingRow), m_partB(connection, this),
      m_lalur(std::make_unique<Book>()), m_lacs(std::make_unique<Book>()),
      m_l210(std::make_unique<db::Dataset>(connection, kL210Sql)),
      m_atualizaM300(std::make_unique<db::Dataset>(connection)),
      m_atualizaM350(std::make_unique<db::Dataset>(connection)),
      m_partBSource(new ui::DataSource(&m_partB.dataset(), this))
{
    m_ui->setupUi(this);
    Ui::TaxBooksPage& u = *m_ui;
    m_partBSource->setObjectName(QStringLiteral("DS_M010"));
    // Each book has its own one-line query, set up once here; modifyLine() only fills in its
    // parameters and reopens it.
    domain::TaxBooks::configureLineQuery(TaxBook::Lalur, *m_atualizaM300);
    domain::TaxBooks::configureLineQuery(TaxBook::Lacs, *m_atualizaM350);
    // The default editor is the book's modal dialog. setLineEditor() can replace it, so
    // modifyLine() must not assume that a dialog was shown.
    m_lineEditor = [this](TaxBook kind, db::Dataset& line) { openLineDialog(kind, line); };
    // Only the update statement is given, with the insert and delete texts left empty, and it
    // writes nothing but the amount. The row is found by the id it was loaded with.
    m_l210->setUpdateSql(db::UpdateSql({},
                                       "update norva_fis.apuracao_l210 set valor = :valor"
                                       " where id_apuracao_l210 = :OLD_ID_APURACAO_L210",
                                       {}));

    *m_lalur =
        Book{.kind = TaxBook::Lalur,
             .bookPages = u.pgcLALUR,
             .periodPages = u.pgcM300,
             .modify = {u.B_ModM300T1, u.B_ModM3002T, u.B_ModM3003T, u.B_ModM3004T},
             .copy = {u.SPB_CopyM300T1, u.SPB_CopyM300T2, u.SPB_CopyM300T3, u.SPB_CopyM300T4},
             .grids = {u.cxGridM300T1, u.cxGridM300T2, u.cxGridM300T3, u.cxGridM300T4},
             .periods = {}};
    *m_lacs = Book{.kind = TaxBook::Lacs,
                   .bookPages = u.pgcLACS,
                   .periodPages = u.pgcM350,
                   .modify = {u.B_ModM350T1, u.B_ModM350T2, u.B_ModM350T3, u.B_ModM350T4},
                   .copy = {u.SPB_CopyM350T1, u.SPB_CopyM350T2, u.SPB_CopyM350T3, u.SPB_CopyM350T4},
                   .grids = {u.cxGridM350T1, u.cxGridM350T2, u.cxGridM350T3, u.cxGridM350T4},
                   .periods = {}};
    for (Book* b : {m_lalur.get(), m_lacs.get()}) {
        for (int tab = 0; tab < 4; ++tab) {
            auto& rows = b->periods[static_cast<size_t>(tab)];
            rows = std::make_unique<db::Dataset>(connection, periodSql(b->kind));
            // The listed lines are never edited in place; a change goes through modifyLine() and
            // its own query.
            rows->setReadOnly(true);
            const TaxBook kind = b->kind;
            // Captures the kind and the tab by value: the handler runs long after this loop, when
            // its variables are gone. It is needed on opening and on scrolling because the modify
            // button depends on the type of the current line.
            const auto rule = [this, kind, tab](db::Dataset&) { lineButtonRule(kind, tab); };
            rows->events().afterOpen = rule;
            rows->events().afterScroll = rule;
        }
    }
    db::DatasetEvents& partB = m_partB.dataset().events();
    // One handler for all three events, since opening, storing and deleting can each change
    // whether there is an account to modify or delete.
    partB.afterOpen = partB.afterPost =
        partB.afterDelete = [this](db::Dataset&) { partBButtonsRule(); };
    m_l210->events().afterScroll = [this](db::Dataset&) { l210EditRule(); };
    // A value typed into the grid is stored once the cell's edit is over.
    m_l210->field("valor").setOnChange([this](db::Field&) {
        // The flag is set and its former value tested in one step, so several changes before the
        // event loop runs again queue a single store.
        if (std::exchange(m_l210StorePending, true))
            return;
        // The flag is tested again when the timer fires: if a tab change has already written the
        // value, writeL210Value() has cleared it and nothing is left to do. With the page as
        // context object, the timer's call is dropped if the page is destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (m_l210StorePending)
                ui::guard([this] { storeL210Value(); });
        });
    });

    // Comes after the datasets are created, because the grids are bound to them here.
    setUpGrids();
    connectControls();
    u.pgcIRPJCSLL->setCurrentIndex(0);
    retranslate();
    applyEnabling(false);
}

TaxBooksPage::~TaxBooksPage()
{
    // The handlers capture this page and use its controls and m_closed. They are taken off before
    // the members are destroyed, so that a dataset event raised during teardown cannot reach a
    // half-destroyed page.
    m_partB.dataset().events().afterOpen = {};
    m_partB.dataset().events().afterPost = {};
    m_partB.dataset().events().afterDelete = {};
    m_l210->events() = {};
    for (Book* b : {m_lalur.get(), m_lacs.get()})
        for (auto& rows : b->periods)
            rows->events() = {};
}

void TaxBooksPage::retranslate()
{
    // retranslateUi() puts the form's own tab texts back, so the caption of the first period tab,
    // which depends on the closing, has to be set after it.
    m_ui->retranslateUi(this);
    loadTabCaptions();
}

void TaxBooksPage::setUpGrids()
{
    const auto setUp = [](ui::DatasetGrid* grid, std::vector<ui::GridColumn> columns,
                          db::Dataset* dataset) {
        grid->setTranslationContext(kContext);
        grid->setReadOnly(true);
        grid->setColumns(std::move(columns));
        grid->setDataset(dataset);
    };
    // Both Part B grids show the same dataset, which holds the accounts of one tribute at a time;
    // refreshBook() reloads it when the user moves between the two books. Only the caption of the
    // code column differs.
    for (Tribute tribute : {Tribute::Irpj, Tribute::Csll}) {
        setUp(partBGrid(tribute),
              {column("codigo_conta",
                      tribute == Tribute::Irpj ? QT_TRANSLATE_NOOP("norva::taxbooks::TaxBooksPage",
                                                                   "Código Conta no e-Lalur")
                                               : QT_TRANSLATE_NOOP("norva::taxbooks::TaxBooksPage",
                                                                   "Código Conta no e-Lacs"),
                      150),
               column("descricao", QT_TRANSLATE_NOOP("norva::taxbooks::TaxBooksPage", "Descrição"),
                      220),
               column("data_criacao",
                      QT_TRANSLATE_NOOP("norva::taxbooks::TaxBooksPage", "Data Criação"), 90),
               column("codigo_tabela_rfb",
                      QT_TRANSLATE_NOOP("norva::taxbooks::TaxBooksPage", "Código Parte B"), 90),
               column("descricao_rfb",
                      QT_TRANSLATE_NOOP("norva::taxbooks::TaxBooksPage", "Descrição"), 200),
               column("saldo_inicial",
                      QT_TRANSLATE_NOOP("norva::taxbooks::TaxBooksPage", "Saldo Inicial"), 100,
                      kAmount),
               column("tipo", QT_TRANSLATE_NOOP("norva::taxbooks::TaxBooksPage", "D/C"), 40)},
              &m_partB.dataset());
    }
    // Labels and profit lines stand out in the demonstrations.
    const auto boldRole = [](const db::Dataset& rows, int record) {
        const std::string role = textAt(rows, record, "tipo_lancamento");
        return role == "R" || role == "L";
    };
    for (Book* b : {m_lalur.get(), m_lacs.get()}) {
        for (int tab = 0; tab < 4; ++tab) {
            ui::DatasetGrid* grid = b->grids[static_cast<size_t>(tab)];
            setUp(grid,
                  {column("codigo_lancamento",
                          QT_TRANSLATE_NOOP("norva::taxbooks::TaxBooksPage", "Código"), 70),
                   column("descricao_lancamento",
                          QT_TRANSLATE_NOOP("norva::taxbooks::TaxBooksPage", "Descrição"), 560),
                   column("valor", QT_TRANSLATE_NOOP("norva::taxbooks::TaxBooksPage", "Valor"), 130,
                          kAmount),
                   column("tipo_lancamento", "TIPO_LANCAMENTO")},
                  b->periods[static_cast<size_t>(tab)].get());
            // The role is hidden from the user but still decides the bold lines; boldRole reads it
            // from the dataset, not from the grid.
            grid->setColumnVisible(grid->columnIndex(QStringLiteral("tipo_lancamento")), false);
            grid->setRowBold(boldRole);
        }
    }
    ui::DatasetGrid* l210 = m_ui->cxGridL210;
    setUp(l210,
          {column("codigo_lancamento", QT_TRANSLATE_NOOP("norva::taxbooks::TaxBooksPage", "Código"),
                  70),
           column("descricao_lancamento",
                  QT_TRANSLATE_NOOP("norva::taxbooks::TaxBooksPage", "Descrição"), 560),
           column("valor", QT_TRANSLATE_NOOP("norva::taxbooks::TaxBooksPage", "Valor"), 130,
                  kAmount, false),
           column("tipo", "TIPO")},
          m_l210.get());
    l210->setColumnVisible(l210->columnIndex(QStringLiteral("tipo")), false);
    l210->setRowBold(
        [](const db::Dataset& rows, int record) { return textAt(rows, record, "tipo") == "R"; });
    // The value a user may type is marked where it may be typed.
    l210->setCellHighlight(
        [this](const db::Dataset& rows, int record, const ui::GridColumn& column) {
            // m_closed is read at each painting, not captured, so a change of it shows once the
            // grid is repainted; l210EditRule() asks for that.
            return !m_closed && column.field == "valor" && textAt(rows, record, "tipo") == "E";
        });
}

void TaxBooksPage::connectControls()
{
    Ui::TaxBooksPage& u = *m_ui;
    // Wraps each action in ui::guarded, so the slots below need no error handling of their own.
    const auto on = [this](auto* sender, auto signal, auto action) {
        connect(sender, signal, this, ui::guarded(std::move(action)));
    };
    connect(u.pgcIRPJCSLL, &QTabWidget::currentChanged, this,
            [this] { ui::guard([this] { refreshBook(); }); });
    for (Tribute tribute : {Tribute::Irpj, Tribute::Csll}) {
        const bool irpj = tribute == Tribute::Irpj;
        on(irpj ? u.B_AddM010 : u.B_AddM010_Lacs, &QToolButton::clicked,
           [this, tribute] { addPartBAccount(tribute); });
        on(irpj ? u.B_ModM010 : u.B_ModM010_Lacs, &QToolButton::clicked,
           [this, tribute] { modifyPartBAccount(tribute); });
        on(irpj ? u.B_ExcluiM010 : u.B_ExcluiM010_Lacs, &QToolButton::clicked,
           [this, tribute] { deletePartBAccount(tribute); });
        // A double click takes the same path as the button. It arrives even while the button is
        // disabled, which is why the called method tests the button's state itself.
        on(partBGrid(tribute), &ui::DatasetGrid::doubleClicked,
           [this, tribute] { modifyPartBAccount(tribute); });
    }
    for (Book* b : {m_lalur.get(), m_lacs.get()}) {
        const TaxBook kind = b->kind;
        for (int tab = 0; tab < 4; ++tab) {
            const auto index = static_cast<size_t>(tab);
            on(b->modify[index], &QToolButton::clicked,
               [this, kind, tab] { modifyLine(kind, tab); });
            on(b->grids[index], &ui::DatasetGrid::doubleClicked,
               [this, kind, tab] { modifyLine(kind, tab); });
            // The tab is not passed on: copyBook() takes the period page showing as its source.
            on(b->copy[index], &QToolButton::clicked, [this, kind] { copyBook(kind); });
        }
    }
    on(u.SPB_CopyL210, &QToolButton::clicked, [this] { copyL210(); });
    connect(u.TbC_L210, &QTabBar::currentChanged, this,
            [this](int index) { ui::guard([this, index] { TbC_L210Change(index); }); });
    // The grid's read-only state follows the current row, so it is set again whenever that row
    // changes in the grid's model, besides the dataset's own scroll event.
    connect(&m_ui->cxGridL210->model(), &ui::DatasetTableModel::currentRowChanged, this,
            [this] { l210EditRule(); });
}

void TaxBooksPage::setClosingSaver(std::function<void()> saveAndEdit)
{
    // An empty function brings back the page's own way of storing the closing; see saveClosing().
    m_saveAndEdit = std::move(saveAndEdit);
}

void TaxBooksPage::setLineEditor(LineEditor editor)
{
    m_lineEditor = std::move(editor);
}

// --- The closing

db::Dataset& TaxBooksPage::closing() const
{
    // Most methods rely on this throwing instead of returning null. Those that may run before a
    // closing is set, such as loadTabCaptions() and refreshBook(), test the source themselves
    // first.
    db::Dataset* row = m_closingRow != nullptr ? m_closingRow->dataset() : nullptr;
    if (row == nullptr)
        throw std::logic_error("the tax-book page has no closing");
    return *row;
}

long long TaxBooksPage::closingId() const
{
    // Returns 0 for a closed dataset and for a row whose id is still null; callers take 0 as "no
    // stored closing" and load or create nothing.
    db::Dataset& row = closing();
    if (!row.isActive())
        return 0;
    const db::Field& id = row.field("id_apuracao_contabil");
    return id.isNull() ? 0 : id.asInteger();
}

int TaxBooksPage::closingCompany() const
{
    const db::Field& company = closing().field("codigo_empresa");
    return company.isNull() ? 0 : static_cast<int>(company.asInteger());
}

// A closing without a form is yearly, as the stored column's default and the totals read it.
bool TaxBooksPage::yearly() const
{
    const db::Field& form = closing().field("ecf_forma_apuracao");
    return form.isNull() || form.asText() == "A";
}

std::optional<domain::BookPeriod> TaxBooksPage::period(int tab) const
{
    // Gives the days of a period tab. In a quarterly closing, tabs 0 to 3 become calendar quarters
    // of the start date's year, whatever its month. A yearly closing, or a tab outside 0 to 3 such
    // as the -1 of an empty tab bar, gives the closing's own dates. With no row or a needed date
    // missing there is no period.
    db::Dataset& row = closing();
    if (!row.isActive() || row.isEmpty())
        return std::nullopt;
    const db::Field& start = row.field("data_inicial");
    const db::Field& end = row.field("data_final");
    if (!yearly() && tab >= 0 && tab <= 3) {
        if (start.isNull())
            return std::nullopt;
        const int year = start.asDate().year();
        // Tab 1 gives month 4, so the quarter runs from 1 April to 30 June; tab 3 gives month 10
        // and ends on 31 December.
        const int firstMonth = 3 * tab + 1;
        return domain::BookPeriod{
            db::Date(year, firstMonth, 1),
            db::Date(year, firstMonth + 2, db::Date::daysInMonth(year, firstMonth + 2))};
    }
    if (start.isNull() || end.isNull())
        return std::nullopt;
    return domain::BookPeriod{start.asDate(), end.asDate()};
}

TaxBooksPage::Book& TaxBooksPage::book(TaxBook kind) const
{
    return kind == TaxBook::Lalur ? *m_lalur : *m_lacs;
}

void TaxBooksPage::saveClosing()
{
    db::Dataset& row = closing();
    // A row that is not being edited has nothing to save, and leaving here also avoids putting it
    // into edit state for no reason.
    if (!editing(row))
        return;
    // A saver set from outside replaces the whole sequence below, including the return to edit
    // state.
    if (m_saveAndEdit) {
        m_saveAndEdit();
        return;
    }
    {
        db::Transaction transaction(m_connection);
        row.post();
        row.applyUpdates();
        transaction.commit();
    }
    // Runs only after the database has committed: if storing throws, the row's changes are not
    // marked as stored. The row then goes back into edit state, as the user was still working on
    // it.
    row.commitUpdates();
    row.edit();
}

// --- Loading

void TaxBooksPage::openPeriod(db::Dataset& query, const std::optional<domain::BookPeriod>& days)
{
    // The grid comes back to the line it was on.
    const db::Field* key = query.isActive() && !query.isEmpty() ? query.fields().front() : nullptr;
    // The value and the name of the key are copied before close(), since the field refers to the
    // open row. A query that was closed or empty has no line to return to, and the null value
    // skips the search at the end.
    const db::Value current = key != nullptr ? key->value() : db::Value();
    const std::string keyName = key != nullptr ? key->name() : std::string();
    query.close();
    const long long id = closingId();
    // Without a period or a stored closing the query stays closed, so no rows of an earlier
    // closing remain in the grid.
    if (!days || id == 0)
        return;
    // Rows match only if both dates are equal to the period's; a row lying merely inside the range
    // is not shown.
    query.setParam("id_apuracao_contabil", db::Value(id));
    query.setParam("data_inicial", db::Value(days->start));
    query.setParam("data_final", db::Value(days->end));
    query.open();
    if (!current.isNull())
        query.locate(keyName, current);
}

void TaxBooksPage::loadTabCaptions()
{
    // The constructor gets here through retranslate(), possibly before there is a closing, so each
    // step is tested before yearly() reads the row. Without a closing the captions are those of a
    // quarterly one.
    const bool year = m_closingRow != nullptr && m_closingRow->dataset() != nullptr &&
                      closing().isActive() && !closing().isEmpty() && yearly();
    for (Book* b : {m_lalur.get(), m_lacs.get()}) {
        // The first tab serves both forms, as the whole year or as the first quarter; the other
        // three are hidden for a year.
        b->periodPages->setTabText(0, year ? tr("Anual") : tr("1º Trimestre"));
        for (int tab = 1; tab < 4; ++tab)
            b->periodPages->setTabVisible(tab, !year);
    }
}

void TaxBooksPage::loadPeriods(TaxBook kind)
{
    Book& b = book(kind);
    loadTabCaptions();
    const bool year = yearly();
    for (int tab = 0; tab < 4; ++tab) {
        db::Dataset& rows = *b.periods[static_cast<size_t>(tab)];
        // Closing the unused quarters drops rows left from a quarterly closing shown before.
        if (year && tab > 0)
            rows.close();
        else
            openPeriod(rows, period(tab));
        // Called directly because only opening and scrolling are hooked: a query that stays closed
        // would otherwise leave its button as it was.
        lineButtonRule(kind, tab);
    }
}

void TaxBooksPage::loadL210Tabs()
{
    QTabBar* tabs = m_ui->TbC_L210;
    {
        // Removing and adding tabs changes the current one, and each such signal would run
        // TbC_L210Change(), which stores values and computes totals.
        const QSignalBlocker blocker(tabs);
        while (tabs->count() > 0)
            tabs->removeTab(0);
        const long long id = closingId();
        if (id != 0 && !yearly()) {
            // One tab for each start date stored, numbered in date order. A yearly closing gets no
            // tabs, and the current index of -1 then makes period() return the closing's own
            // dates.
            const db::Result periods =
                m_connection.exec("select distinct data_inicial from norva_fis.apuracao_l210"
                                  " where id_apuracao_contabil = $1::bigint order by data_inicial",
                                  {std::to_string(id)});
            for (int r = 0; r < periods.rows(); ++r)
                tabs->addTab(tr("%1º Trimestre").arg(r + 1));
            if (tabs->count() > 0)
                tabs->setCurrentIndex(0);
        }
    }
    // A tab bar off the page showing does not ask for its new height by itself.
    tabs->updateGeometry();
    showL210Period();
}

void TaxBooksPage::showL210Period()
{
    // Reads the period of the current tab again, keeping the line. The edit rule follows
    // explicitly, since a query left closed raises no scroll event.
    openPeriod(*m_l210, period(m_ui->TbC_L210->currentIndex()));
    l210EditRule();
}

void TaxBooksPage::reloadPartB(Tribute tribute)
{
    const long long id = closingId();
    // Closing the dataset raises none of the three hooked events, so the buttons are set by hand.
    if (id == 0) {
        m_partB.dataset().close();
        partBButtonsRule();
        return;
    }
    m_partB.reload(id, tribute);
}

void TaxBooksPage::reload()
{
    // Read before anything is loaded, because opening the queries already runs the button rules,
    // which depend on m_closed.
    m_closed = domain::Closings(m_connection).isClosed(closingId());
    {
        // Going back to the first page must not trigger refreshBook(), which would save the
        // closing and could create periods.
        const QSignalBlocker blocker(m_ui->pgcIRPJCSLL);
        m_ui->pgcIRPJCSLL->setCurrentWidget(m_ui->tsLALUR);
        for (Book* b : {m_lalur.get(), m_lacs.get()}) {
            b->bookPages->setCurrentIndex(0);
            b->periodPages->setCurrentIndex(0);
        }
    }
    // Only the accounts of the page now showing are loaded; those for CSLL are read when the user
    // goes to the LACS page.
    reloadPartB(Tribute::Irpj);
    loadPeriods(TaxBook::Lalur);
    loadPeriods(TaxBook::Lacs);
    loadL210Tabs();
    applyEnabling(m_closed);
}

void TaxBooksPage::pageEntered()
{
    {
        // With the signal blocked, the refresh below runs exactly once, whether or not the LALUR
        // page was already the current one.
        const QSignalBlocker blocker(m_ui->pgcIRPJCSLL);
        m_ui->pgcIRPJCSLL->setCurrentWidget(m_ui->tsLALUR);
        for (Book* b : {m_lalur.get(), m_lacs.get()}) {
            b->bookPages->setCurrentIndex(0);
            b->periodPages->setCurrentIndex(0);
        }
    }
    refreshBook();
}

void TaxBooksPage::createPeriods(const char* procedure)
{
    const db::Field& start = closing().field("data_inicial");
    db::Transaction transaction(m_connection);
    // The arguments are the closing's id, 0 for yearly or 1 for quarterly, and the start date, or
    // null if there is none. The three procedures used with this method take them in this order.
    m_connection.exec(procedure,
                      {std::to_string(closingId()), yearly() ? "0" : "1",
                       start.isNull() ? db::Param() : db::Param(start.asDate().toIso())});
    transaction.commit();
}

void TaxBooksPage::refreshBook()
{
    if (m_closingRow == nullptr || m_closingRow->dataset() == nullptr || !closing().isActive())
        return;
    // The periods are read by the closing's stored id, form and dates, so pending changes go to
    // the database first. If there is still no id afterwards, nothing can be loaded.
    saveClosing();
    if (closingId() == 0)
        return;
    QWidget* page = m_ui->pgcIRPJCSLL->currentWidget();
    if (page == m_ui->tsLALUR || page == m_ui->tsLACS) {
        const bool lalur = page == m_ui->tsLALUR;
        const TaxBook kind = lalur ? TaxBook::Lalur : TaxBook::Lacs;
        const Tribute tribute = lalur ? Tribute::Irpj : Tribute::Csll;
        reloadPartB(tribute);
        db::Dataset& first = *book(kind).periods[0];
        openPeriod(first, period(0));
        // The first period exists in both forms, so its being empty stands for the whole book not
        // having been created yet.
        if (first.isEmpty()) {
            createPeriods(lalur ? "call norva_fis.pkg_apuracao_contabil_insereperiodoslalur("
                                  "$1::bigint, $2::integer, $3::date)"
                                : "call norva_fis.pkg_apuracao_contabil_insereperiodoslacs("
                                  "$1::bigint, $2::integer, $3::date)");
            // The accounts are read again after the procedure has run, so the grid shows them as
            // they are stored by then.
            reloadPartB(tribute);
        }
        // Opens the first period a second time, which brings in rows that were just created.
        loadPeriods(kind);
        return;
    }
    // Tabs already there are kept, so the selected quarter stays selected. A yearly closing has
    // none and takes the first branch each time.
    if (m_ui->TbC_L210->count() == 0)
        loadL210Tabs();
    else
        showL210Period();
    if (m_l210->isEmpty()) {
        createPeriods("call norva_fis.pkg_apuracao_contabil_insere_periodos_l210($1::bigint,"
                      " $2::integer, $3::date)");
        // New rows can mean new quarters, so the tabs are built again and not just the current
        // period.
        loadL210Tabs();
    }
}

// --- Enabling

void TaxBooksPage::applyEnabling(bool closed)
{
    // Stored first, since each rule called below reads it.
    m_closed = closed;
    partBButtonsRule();
    for (Book* b : {m_lalur.get(), m_lacs.get()}) {
        for (int tab = 0; tab < 4; ++tab) {
            b->copy[static_cast<size_t>(tab)]->setEnabled(!closed);
            lineButtonRule(b->kind, tab);
        }
    }
    // The L210 copy takes from a closed closing as well; the destination decides.
    m_ui->SPB_CopyL210->setEnabled(true);
    l210EditRule();
}

void TaxBooksPage::partBButtonsRule()
{
    const db::Dataset& accounts = m_partB.dataset();
    // Both pairs of buttons look at the one shared dataset, so they are always enabled or disabled
    // together.
    const bool rows = accounts.isActive() && !accounts.isEmpty();
    for (QToolButton* add : {m_ui->B_AddM010, m_ui->B_AddM010_Lacs})
        add->setEnabled(!m_closed);
    for (QToolButton* change :
         {m_ui->B_ModM010, m_ui->B_ExcluiM010, m_ui->B_ModM010_Lacs, m_ui->B_ExcluiM010_Lacs})
        change->setEnabled(!m_closed && rows);
}

void TaxBooksPage::lineButtonRule(TaxBook kind, int tab)
{
    Book& b = book(kind);
    const db::Dataset& rows = *b.periods[static_cast<size_t>(tab)];
    // Only a line of type "E" can be modified. The tests before it cover a closed or empty query
    // and the lack of a current row.
    const bool editable = rows.isActive() && !rows.isEmpty() && rows.recNo() >= 0 &&
                          textAt(rows, rows.recNo(), "tipo") == "E";
    b.modify[static_cast<size_t>(tab)]->setEnabled(!m_closed && editable);
}

void TaxBooksPage::l210EditRule()
{
    const db::Dataset& rows = *m_l210;
    const bool editable = !m_closed && rows.isActive() && !rows.isEmpty() && rows.recNo() >= 0 &&
                          textAt(rows, rows.recNo(), "tipo") == "E";
    // Read-only is switched for the whole grid according to its current row; the amount column's
    // own setting takes effect only on a line of type "E". The repaint renews the marked cells,
    // which depend on m_closed.
    m_ui->cxGridL210->setReadOnly(!editable);
    m_ui->cxGridL210->update();
}

// --- Part B accounts

void TaxBooksPage::addPartBAccount(Tribute tribute)
{
    QToolButton* button = tribute == Tribute::Irpj ? m_ui->B_AddM010 : m_ui->B_AddM010_Lacs;
    // The button's state stands for the rule that a closed closing takes no new accounts; see
    // partBButtonsRule().
    if (!button->isEnabled() || closingId() == 0)
        return;
    db::Dataset& accounts = m_partB.dataset();
    if (!accounts.isActive())
        reloadPartB(tribute);
    // Set before the dialog starts the new record, so that the account is created for this closing
    // and tribute.
    m_partB.setNewAccountOwner(closingId(), tribute);
    TF_Lalur_IdentificacaoConta_Detalhes dialog(m_connection, m_partBSource, closing(), this);
    dialog.NovoRegistro(accounts);
    // Read again however the dialog ended, so the grid shows what is stored.
    reloadPartB(tribute);
}

void TaxBooksPage::modifyPartBAccount(Tribute tribute)
{
    QToolButton* button = tribute == Tribute::Irpj ? m_ui->B_ModM010 : m_ui->B_ModM010_Lacs;
    db::Dataset& accounts = m_partB.dataset();
    if (!button->isEnabled() || !accounts.isActive() || accounts.isEmpty())
        return;
    // Copied before the dialog, because the reload afterwards loses the current row; the id brings
    // the grid back to the same account.
    const db::Value id = accounts.field("id_lalur_contas_parteb").value();
    TF_Lalur_IdentificacaoConta_Detalhes dialog(m_connection, m_partBSource, closing(), this);
    dialog.AlteraRegistro(accounts);
    reloadPartB(tribute);
    accounts.locate("id_lalur_contas_parteb", id);
}

void TaxBooksPage::deletePartBAccount(Tribute tribute)
{
    QToolButton* button = tribute == Tribute::Irpj ? m_ui->B_ExcluiM010 : m_ui->B_ExcluiM010_Lacs;
    db::Dataset& accounts = m_partB.dataset();
    if (!button->isEnabled() || !accounts.isActive() || accounts.isEmpty())
        return;
    TF_Lalur_IdentificacaoConta_Detalhes dialog(m_connection, m_partBSource, closing(), this);
    dialog.ExcluiRegistro(accounts, true);
    // The list is not read again here, so the buttons are set directly: deleting the last account
    // has to disable modify and delete.
    partBButtonsRule();
}

// --- Lines of a period

void TaxBooksPage::openLineDialog(TaxBook kind, db::Dataset& line)
{
    if (kind == TaxBook::Lalur) {
        TF_Lalur_DemonstracaoLucro_Detalhes dialog(m_connection, closing(), this);
        dialog.AlteraRegistro(line);
    } else {
        TF_Lacs_DemonstracaoLucro_Detalhes dialog(m_connection, closing(), this);
        dialog.AlteraRegistro(line);
    }
}

void TaxBooksPage::modifyLine(TaxBook kind, int tab)
{
    Book& b = book(kind);
    const auto index = static_cast<size_t>(tab);
    db::Dataset& rows = *b.periods[index];
    if (m_closed || !b.modify[index]->isEnabled() || !rows.isActive() || rows.isEmpty())
        return;
    // The chosen line is loaded alone into the book's one-line query, keyed by closing and line
    // id, and the editor works on that copy while the grid's rows stay read-only.
    db::Dataset& line = kind == TaxBook::Lalur ? *m_atualizaM300 : *m_atualizaM350;
    line.close();
    line.setParam("ID_APURACAO_CONTABIL", db::Value(closingId()));
    line.setParam(kind == TaxBook::Lalur ? "ID_APURACAO_LALUR" : "ID_APURACAO_LACS",
                  db::Value(rows.field(lineKey(kind)).asInteger()));
    line.open();
    if (line.isEmpty())
        return;
    // Taken before the editor runs, to tell afterwards whether the amount really changed.
    const db::Value before = line.field("valor").value();
    if (m_lineEditor)
        m_lineEditor(kind, line);
    // An editor that leaves the query closed or empty counts as no change of the amount, so no
    // totals are computed.
    const db::Value after =
        line.isActive() && !line.isEmpty() ? line.field("valor").value() : before;
    if (!sameAmount(before, after)) {
        // For a yearly closing the -1 leads to the closing's own dates; otherwise the quarter
        // showing is used. Totals are computed only for that period.
        const auto days = period(yearly() ? -1 : b.periodPages->currentIndex());
        if (days)
            domain::TaxBooks(m_connection)
                .recomputeTotals(kind, closingCompany(), *days, closingId());
        // Waiting events are handled here, before the rows are opened again, so handlers of this
        // page may run in the middle of this method.
        QCoreApplication::processEvents();
    }
    // Runs even if the amount is the same, as the editor may have changed something else;
    // openPeriod() returns to the line.
    openPeriod(rows, period(tab));
}

// --- Copies

void TaxBooksPage::copyBook(TaxBook kind)
{
    Book& b = book(kind);
    if (m_closed || closingId() == 0)
        return;
    // The page index, 0 to 3, tells the dialog which period the user was looking at.
    const int source = b.periodPages->currentIndex();
    if (kind == TaxBook::Lalur) {
        TF_Copiar_Parametrizacao_M300 dialog(m_connection, closing(), source, this);
        dialog.exec();
    } else {
        TF_Copiar_Parametrizacao_M350 dialog(m_connection, closing(), source, this);
        dialog.exec();
    }
    // Reads all the periods of the book again, not just the source, and does so even if the dialog
    // was cancelled.
    loadPeriods(kind);
}

void TaxBooksPage::copyL210()
{
    // Only a stored closing is required; unlike copyBook(), m_closed is not tested. The index
    // passed on is -1 when there are no tabs.
    if (closingId() == 0)
        return;
    TF_Copiar_Parametrizacao_L210 dialog(m_connection, closing(), m_ui->TbC_L210->currentIndex(),
                                         this);
    dialog.exec();
    showL210Period();
}

// --- L210 values

std::optional<domain::BookPeriod> TaxBooksPage::writeL210Value()
{
    // Cleared first, so that a store still waiting on the timer finds nothing to do, whatever
    // happens below.
    m_l210StorePending = false;
    db::Dataset& rows = *m_l210;
    // A value may still be in the row being edited or already posted but not yet sent to the
    // database; with neither, the empty result tells the caller that no totals are due.
    if (!editing(rows) && !rows.updatesPending())
        return std::nullopt;
    // The value belongs to the period shown when it was typed.
    const std::optional<domain::BookPeriod> days =
        rows.isEmpty()
            ? std::nullopt
            : std::optional<domain::BookPeriod>(domain::BookPeriod{
                  rows.field("data_inicial").asDate(), rows.field("data_final").asDate()});
    try {
        db::Transaction transaction(m_connection);
        // The row may have been posted already, for instance on moving to another line; then only
        // the pending updates are sent.
        if (editing(rows))
            rows.post();
        rows.applyUpdates();
        transaction.commit();
    } catch (...) {
        // The grid shows what is stored.
        if (editing(rows))
            rows.cancel();
        rows.cancelUpdates();
        throw;
    }
    // Only after the commit are the changes counted as stored; in the failing case the handler
    // above has already thrown.
    rows.commitUpdates();
    return days;
}

void TaxBooksPage::storeL210Value()
{
    // Kept from before the write, so the grid can go back to the line typed in after the rows are
    // read again.
    const db::Value id = m_l210->isActive() && !m_l210->isEmpty()
                             ? m_l210->field("id_apuracao_l210").value()
                             : db::Value();
    const auto days = writeL210Value();
    if (!days)
        return;
    // The totals are computed in the database from the amount just committed, so this must follow
    // the write and come before the rows are shown again.
    domain::TaxBooks(m_connection).recomputeL210Totals(closingId(), *days);
    showL210Period();
    if (!id.isNull())
        m_l210->locate("id_apuracao_l210", id);
}

void TaxBooksPage::TbC_L210Change(int index)
{
    domain::TaxBooks books(m_connection);
    try {
        // The tab bar has already moved, but the dataset still holds the quarter left behind; its
        // value is stored and its totals computed before the rows are replaced.
        if (const auto days = writeL210Value())
            books.recomputeL210Totals(closingId(), *days);
    } catch (...) {
        // Even on failure the rows must match the tab now selected; the error is reported
        // afterwards.
        showL210Period();
        throw;
    }
    // A closed closing's values do not change.
    if (index >= 0 && !m_closed && closingId() != 0) {
        // All four quarters are computed in calendar order, not just the one selected. An index of
        // -1, when there are no tabs, skips this.
        for (int quarter = 0; quarter < 4; ++quarter)
            if (const auto days = period(quarter))
                books.recomputeL210Totals(closingId(), *days);
    }
    showL210Period();
}

// --- Data and controls

db::Dataset& TaxBooksPage::Q_M010() const
{
    return m_partB.dataset();
}
db::Dataset& TaxBooksPage::periodQuery(TaxBook kind, int tab) const
{
    // at() checks the tab: a number outside 0 to 3 throws std::out_of_range instead of reading
    // past the array. The button and grid accessors below do the same.
    return *book(kind).periods.at(static_cast<size_t>(tab));
}
db::Dataset& TaxBooksPage::Q_Movimentos_L210() const
{
    return *m_l210;
}
db::Dataset& TaxBooksPage::Q_AtualizaM300() const
{
    return *m_atualizaM300;
}
db::Dataset& TaxBooksPage::Q_AtualizaM350() const
{
    return *m_atualizaM350;
}
QTabWidget* TaxBooksPage::pgcIRPJCSLL() const
{
    return m_ui->pgcIRPJCSLL;
}
QTabWidget* TaxBooksPage::periodPages(TaxBook kind) const
{
    return book(kind).periodPages;
}
QToolButton* TaxBooksPage::modifyLineButton(TaxBook kind, int tab) const
{
    return book(kind).modify.at(static_cast<size_t>(tab));
}
QToolButton* TaxBooksPage::copyButton(TaxBook kind, int tab) const
{
    return book(kind).copy.at(static_cast<size_t>(tab));
}
ui::DatasetGrid* TaxBooksPage::periodGrid(TaxBook kind, int tab) const
{
    return book(kind).grids.at(static_cast<size_t>(tab));
}
ui::DatasetGrid* TaxBooksPage::partBGrid(Tribute tribute) const
{
    return tribute == Tribute::Irpj ? m_ui->cxGridM010 : m_ui->cxGridM010_Lacs;
}
ui::DatasetGrid* TaxBooksPage::l210Grid() const
{
    return m_ui->cxGridL210;
}
QTabBar* TaxBooksPage::TbC_L210() const
{
    return m_ui->TbC_L210;
}

bool TaxBooksPage::rowIsBold(ui::DatasetGrid* grid, int row) const
{
    // Asks the model for the font of the first column, as the view does when painting; a row
    // without a font of its own gives a default QFont, which is not bold.
    return grid->model().data(grid->model().index(row, 0), Qt::FontRole).value<QFont>().bold();
}

bool TaxBooksPage::l210ValueHighlighted(int row) const
{
    ui::DatasetTableModel& model = m_ui->cxGridL210->model();
    const int valor = m_ui->cxGridL210->columnIndex(QStringLiteral("valor"));
    // A cell counts as marked if the model gives it a background at all; the colour itself is not
    // compared.
    return model.data(model.index(row, valor), Qt::BackgroundRole).isValid();
}

} // namespace norva::taxbooks
