/*
 * Shows which companies enter a consolidated closing and how far each account of the chart has
 * been mapped for them. The closing row belongs to the caller and is reached through a data
 * source, while the page owns two datasets, one for companies and one for the chart, both bound to
 * that closing's id. Edits go through two dialogs, and the chart is reread afterwards because its
 * status depends on the number of companies. Procedures in the database generate the stored rows,
 * so the closing is saved before they run. Enabling rests on three things: the consolidation flag,
 * whether the closing is closed, and whether the current account has children.
 */
#include "ClosingConsolidationPage.h"

#include "ConsolidationLookups.h"
#include "TF_ApuracaoContabilEmpresaConsolidada.h"
#include "TF_ApuracaoContabilPlanoContasConsolidado.h"
#include "domain/Closings.h"
#include "domain/Session.h"
#include "forms/GridMenu.h"
#include "platform/db/Dataset.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "ui_ClosingConsolidationPage.h"

#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

namespace norva::closing {

namespace {

// Must stay equal to the literal repeated in the QT_TRANSLATE_NOOP calls of setUpGrids. Those
// calls only mark the captions for extraction, and the grids look them up under this context at
// run time.
constexpr const char* kContext = "norva::closing::ClosingConsolidationPage";
constexpr const char* kPercent = "##,###,##0.00%";
constexpr const char* kAmount = "#,0.00";

// The left join keeps a consolidated company in the list even when its code has no match in
// empresa; its name and CNPJ are then null. The id in the order clause makes the order stable when
// a company appears more than once.
constexpr const char* kCompaniesSql =
    "select ec.id_ecd_empresa_consolidada, ec.id_apuracao_contabil, ec.codigo_empresa,"
    "       ec.data_inicial, ec.data_final, ec.participacao, ec.percentual_consolidacao,"
    "       e.razao_social, substr(norva.formata_cnpj(e.cgc), 1, 20) as cgc"
    "  from norva_fis.ecd_empresa_consolidada ec"
    "  left join norva_fis.empresa e on e.codigo_empresa = ec.codigo_empresa"
    " where ec.id_apuracao_contabil = :id_apuracao_contabil"
    " order by ec.codigo_empresa, ec.id_ecd_empresa_consolidada";

// Every figure of an account in one pass: its mappings and eliminated values are counted and
// summed per account before they meet the chart.
constexpr const char* kChartSql =
    "with empresas as (select count(*) as qtde from norva_fis.ecd_empresa_consolidada"
    "                   where id_apuracao_contabil = :id_apuracao_contabil),"
    "     mapeadas as (select codigo_conta_contabil, count(*) as qtde"
    "                    from norva_fis.ecd_conta_consolidada"
    "                   where id_apuracao_contabil = :id_apuracao_contabil"
    "                   group by codigo_conta_contabil),"
    "     eliminadas as (select codigo_conta_contabil,"
    "                           sum(valor) filter (where tipo = 'C') as credito,"
    "                           sum(valor) filter (where tipo = 'D') as debito"
    "                      from norva_fis.ecd_valor_eliminado"
    "                     where id_apuracao_contabil = :id_apuracao_contabil"
    "                     group by codigo_conta_contabil),"
    "     contas as (select c.*,"
    "                       norva_fis.pkg_conta_contabil_possui_filhos(c.codigo_conta_contabil)"
    "                           as possui_filhos"
    "                  from norva_fis.conta_contabil c"
    "                 where c.codigo_empresa = :codigo_empresa and c.ativa = 1),"
    "     linhas as (select c.codigo_empresa, c.codigo_conta_contabil, c.conta, c.descricao,"
    "                       c.classificacao,"
    "                       substr(repeat(' ', 4 * coalesce(norva_fis.pkg_conta_contabil_nivel("
    "                                  c.classificacao), 0)::int) || c.descricao, 1, 120)"
    "                           as descricao_conta,"
    "                       case when c.possui_filhos = 0 then coalesce(m.qtde, 0) + 1 end"
    "                           as mapeamento,"
    "                       v.credito as eliminado_c, v.debito as eliminado_d,"
    "                       e.qtde as qtde_empresas_consolidadas, c.possui_filhos"
    "                  from contas c"
    "                 cross join empresas e"
    "                  left join mapeadas m on m.codigo_conta_contabil = c.codigo_conta_contabil"
    "                  left join eliminadas v"
    "                         on v.codigo_conta_contabil = c.codigo_conta_contabil)"
    "select l.*,"
    "       case when l.mapeamento < l.qtde_empresas_consolidadas then 'I' else 'C' end"
    "           as situacao"
    "  from linhas l"
    " order by l.classificacao";

// True while the row holds input that has not been posted, whether it is new or already stored.
bool editing(const db::Dataset& dataset)
{
    return dataset.state() == db::DatasetState::Edit || dataset.state() == db::DatasetState::Insert;
}

// A null date stays an empty optional, so the procedure argument is passed as absent and not as
// some made-up date text.
std::optional<std::string> isoDate(const db::Field& field)
{
    if (field.isNull())
        return std::nullopt;
    return field.asDate().toIso();
}

// The "Mapeamento" cell in red bold type while the account has fewer mappings than there are
// consolidated companies.
class MappingMarkDelegate : public QStyledItemDelegate
{
public:
    MappingMarkDelegate(ui::DatasetGrid& grid, QObject* parent)
        : QStyledItemDelegate(parent), m_grid(grid)
    {
    }

    // Builds the style a cell would be painted with, without painting it. It starts from the
    // view's own palette and font and then runs the same initStyleOption as the painting does.
    QStyleOptionViewItem optionFor(const QModelIndex& index) const
    {
        QStyleOptionViewItem option;
        option.initFrom(m_grid.view());
        initStyleOption(&option, index);
        return option;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class fills the option from the model first; called later, it could overwrite
        // the colour and weight set below.
        QStyledItemDelegate::initStyleOption(option, index);
        const bool incomplete = this->incomplete(index.row());
        const QColor colour = incomplete ? QColor(Qt::red) : QColor(Qt::black);
        option->palette.setColor(QPalette::Text, colour);
        // The selected row is drawn with HighlightedText, so without this the red mark would
        // vanish on selection.
        option->palette.setColor(QPalette::HighlightedText, colour);
        option->font.setBold(incomplete);
    }

private:
    // Follows the query's situacao. An account without children counts its mappings plus one: with
    // 3 companies, 1 mapping gives 2, and 2 < 3 yields 'I'; 2 mappings give 3 and yield 'C'. An
    // account with children has a null count, the comparison is not true, and it yields 'C'.
    bool incomplete(int row) const
    {
        const db::Dataset* chart = m_grid.dataset();
        // The row of the view is translated to a record of the dataset, and a negative result
        // means there is no record behind it.
        const int record = m_grid.model().record(row);
        if (chart == nullptr || !chart->isActive() || record < 0)
            return false;
        const db::Field* situation = chart->findField("situacao");
        // Reads the record of the row being styled, which is usually not the dataset's current
        // one.
        return situation != nullptr && chart->valueAt(record, situation->index()).toText() == "I";
    }

    ui::DatasetGrid& m_grid;
};

} // namespace

// The datasets are members, whereas the source, menus and dialogs are Qt children of the page.
// Everything starts disabled and no query is opened here; reload or applyEnabling brings the page
// to the state of its closing.
ClosingConsolidationPage::ClosingConsolidationPage(db::Connection& connection,
                                                   ui::DataSource* closingRow, QWidget* parent)
    : Retranslating<QWidget>(parent), m_ui(std::make_unique<Ui::ClosingConsolidationPage>()),
      m_connection(connection), m_closingRow(closingRow),
      m_companies(std::make_unique<db::Dataset>(connection, kCompaniesSql)),
      m_chart(std::make_unique<db::Dataset>(connection, kChartSql)),
      m_companiesSource(new ui::DataSource(m_companies.get(), this)),
      m_companiesMenu(new QMenu(this)), m_chartMenu(new QMenu(this))
{
    m_ui->setupUi(this);
    m_companiesSource->setObjectName(QStringLiteral("DS_EmpresaConsolidada"));
    m_companiesMenu->setObjectName(QStringLiteral("PopupMenuEmpresaConsolidada"));
    m_chartMenu->setObjectName(QStringLiteral("PopupMenuPlanoContasConsolidado"));
    m_ui->DBCheckBox1->setDataSource(closingRow, "escrituracao_consolidada");

    // The company's name and CNPJ come from the join and are left out of these statements. The
    // update also leaves id_apuracao_contabil alone, so a row cannot move to another closing. The
    // OLD_ parameters address the row by the key it was read with.
    m_companies->setUpdateSql(db::UpdateSql(
        "insert into norva_fis.ecd_empresa_consolidada (id_ecd_empresa_consolidada,"
        " id_apuracao_contabil, codigo_empresa, data_inicial, data_final, participacao,"
        " percentual_consolidacao) values (:id_ecd_empresa_consolidada, :id_apuracao_contabil,"
        " :codigo_empresa, :data_inicial, :data_final, :participacao, :percentual_consolidacao)",
        "update norva_fis.ecd_empresa_consolidada set codigo_empresa = :codigo_empresa,"
        " data_inicial = :data_inicial, data_final = :data_final, participacao = :participacao,"
        " percentual_consolidacao = :percentual_consolidacao"
        " where id_ecd_empresa_consolidada = :OLD_ID_ECD_EMPRESA_CONSOLIDADA",
        "delete from norva_fis.ecd_empresa_consolidada"
        " where id_ecd_empresa_consolidada = :OLD_ID_ECD_EMPRESA_CONSOLIDADA"));
    m_companies->events().afterInsert = [this](db::Dataset&) { afterCompanyInsert(); };
    m_companies->events().beforePost = [this](db::Dataset&) { beforeCompanyPost(); };
    m_chart->setReadOnly(true);
    // The chart button depends on the current account, so it is decided again on each move through
    // the chart.
    m_chart->events().afterScroll = [this](db::Dataset&) { chartButtonRule(); };

    setUpGrids();

    m_companiesMenu->addActions({m_ui->Adiciona1, m_ui->Modifica1, m_ui->Exclui1});
    m_chartMenu->addAction(m_ui->Modifica2);
    forms::GridMenu::attach(m_ui->cxGridEmpresaConsolidada, m_companiesMenu);
    forms::GridMenu::attach(m_ui->cxGridPlanoContasConsolidado, m_chartMenu);

    // Wraps each slot in ui::guarded and ties the connection to the page's lifetime by using the
    // page as context object.
    const auto on = [this](auto* sender, auto signal, auto action) {
        connect(sender, signal, this, ui::guarded(std::move(action)));
    };
    // After the box's own connection: the click has stored its value by then.
    on(m_ui->DBCheckBox1, &QCheckBox::clicked, [this] { DBCheckBox1Click(); });
    on(m_ui->B_InserirEmpresa, &QToolButton::clicked, [this] { insertCompanyClick(); });
    on(m_ui->B_AlterarEmpresa, &QToolButton::clicked, [this] { changeCompanyClick(); });
    on(m_ui->B_ExcluirEmpresa, &QToolButton::clicked, [this] { deleteCompanyClick(); });
    on(m_ui->B_AlterarPlanoContas, &QPushButton::clicked, [this] { B_AlterarPlanoContasClick(); });
    // Menu entries share the buttons' handlers, so the checks inside those handlers cover both
    // ways in.
    on(m_ui->Adiciona1, &QAction::triggered, [this] { insertCompanyClick(); });
    on(m_ui->Modifica1, &QAction::triggered, [this] { changeCompanyClick(); });
    on(m_ui->Exclui1, &QAction::triggered, [this] { deleteCompanyClick(); });
    on(m_ui->Modifica2, &QAction::triggered, [this] { B_AlterarPlanoContasClick(); });
    // A double click on a grid has no enabled state of its own. This is why the handlers test the
    // matching button before doing anything.
    on(m_ui->cxGridEmpresaConsolidada, &ui::DatasetGrid::doubleClicked,
       [this] { changeCompanyClick(); });
    on(m_ui->cxGridPlanoContasConsolidado, &ui::DatasetGrid::doubleClicked,
       [this] { B_AlterarPlanoContasClick(); });

    // The dialog works on the same data source as the page, so it has to be created after
    // m_companiesSource.
    m_companyDialog =
        new TF_ApuracaoContabilEmpresaConsolidada(connection, m_companiesSource, this);
    m_chartDialog = new TF_ApuracaoContabilPlanoContasConsolidado(connection, this);

    setCompanyActions(false);
    m_ui->B_AlterarPlanoContas->setEnabled(false);
    retranslate();
}

ClosingConsolidationPage::~ClosingConsolidationPage()
{
    // The handlers capture this and reach into m_ui and the datasets. Clearing them first means
    // that no event raised while the members are being destroyed can call back into a
    // half-destroyed page.
    m_companies->events() = {};
    m_chart->events() = {};
}

// Columns are set before the dataset is attached, and in the chart also before the delegate, which
// is placed by looking up the column's index.
void ClosingConsolidationPage::setUpGrids()
{
    ui::DatasetGrid& companies = *m_ui->cxGridEmpresaConsolidada;
    companies.setTranslationContext(kContext);
    companies.setReadOnly(true);
    companies.setColumns({
        {.field = "codigo_empresa",
         .caption = QT_TRANSLATE_NOOP("norva::closing::ClosingConsolidationPage", "Código"),
         .width = 60},
        {.field = "razao_social",
         .caption = QT_TRANSLATE_NOOP("norva::closing::ClosingConsolidationPage", "Razão Social"),
         .width = 260},
        {.field = "cgc",
         .caption = QT_TRANSLATE_NOOP("norva::closing::ClosingConsolidationPage", "CNPJ"),
         .width = 130},
        {.field = "participacao",
         .caption = QT_TRANSLATE_NOOP("norva::closing::ClosingConsolidationPage", "Participação"),
         .format = QString::fromLatin1(kPercent)},
        {.field = "data_inicial",
         .caption = QT_TRANSLATE_NOOP("norva::closing::ClosingConsolidationPage", "Data Inicial")},
        {.field = "data_final",
         .caption = QT_TRANSLATE_NOOP("norva::closing::ClosingConsolidationPage", "Data Final")},
        {.field = "percentual_consolidacao",
         .caption = QT_TRANSLATE_NOOP("norva::closing::ClosingConsolidationPage", "Consolidação"),
         .format = QString::fromLatin1(kPercent)},
    });
    companies.setDataset(m_companies.get());

    ui::DatasetGrid& chart = *m_ui->cxGridPlanoContasConsolidado;
    chart.setTranslationContext(kContext);
    chart.setReadOnly(true);
    chart.setColumns({
        {.field = "conta",
         .caption = QT_TRANSLATE_NOOP("norva::closing::ClosingConsolidationPage", "Código"),
         .width = 70},
        {.field = "classificacao",
         .caption = QT_TRANSLATE_NOOP("norva::closing::ClosingConsolidationPage", "Classificação"),
         .width = 130},
        {.field = "descricao_conta",
         .caption =
             QT_TRANSLATE_NOOP("norva::closing::ClosingConsolidationPage", "Descrição Conta"),
         .width = 320},
        {.field = "mapeamento",
         .caption = QT_TRANSLATE_NOOP("norva::closing::ClosingConsolidationPage", "Mapeamento"),
         .name = QStringLiteral("cxGridPlanoContasConsolidadoDBTableView1MAPEAMENTO")},
        {.field = "eliminado_c",
         .caption = QT_TRANSLATE_NOOP("norva::closing::ClosingConsolidationPage", "Crédito"),
         .format = QString::fromLatin1(kAmount)},
        {.field = "eliminado_d",
         .caption = QT_TRANSLATE_NOOP("norva::closing::ClosingConsolidationPage", "Débito"),
         .format = QString::fromLatin1(kAmount)},
    });
    // Bands address columns by position: the first covers columns 0 to 3, and "Eliminado" covers 4
    // and 5, the credit and debit. Adding or moving a column means adjusting these numbers.
    chart.setBands(
        {{.caption = QString(), .firstColumn = 0, .span = 4},
         {.caption = QT_TRANSLATE_NOOP("norva::closing::ClosingConsolidationPage", "Eliminado"),
          .firstColumn = 4,
          .span = 2}});
    chart.setDataset(m_chart.get());
    // The delegate is a child of the view, so it lives as long as the view that uses it.
    chart.view()->setItemDelegateForColumn(chart.columnIndex(QStringLiteral("mapeamento")),
                                           new MappingMarkDelegate(chart, chart.view()));
}

void ClosingConsolidationPage::retranslate()
{
    m_ui->retranslateUi(this);
}

// Supplies the closing id that pageEntered passes as first argument when it generates the rows of
// a new closing. With no function set, 0 is passed.
void ClosingConsolidationPage::setLatestClosing(std::function<long long()> latestClosing)
{
    m_latestClosing = std::move(latestClosing);
}

// Replaces the page's own way of saving the closing. The function takes over the whole of
// saveClosingAndEdit, so it also has to leave the row in editing.
void ClosingConsolidationPage::setClosingSaver(std::function<void()> saveAndEdit)
{
    m_saveAndEdit = std::move(saveAndEdit);
}

// --- The closing

db::Dataset& ClosingConsolidationPage::closing() const
{
    db::Dataset* row = m_closingRow != nullptr ? m_closingRow->dataset() : nullptr;
    // A page without a closing is a programming error, not a user's mistake, hence the
    // logic_error. Code that may run before a closing is there, such as chartButtonRule, checks
    // the source itself.
    if (row == nullptr)
        throw std::logic_error("the consolidation page has no closing");
    return *row;
}

// A null id, as on a row not yet numbered, becomes 0.
long long ClosingConsolidationPage::closingId() const
{
    const db::Field& id = closing().field("id_apuracao_contabil");
    return id.isNull() ? 0 : id.asInteger();
}

int ClosingConsolidationPage::closingCompany() const
{
    const db::Field& company = closing().field("codigo_empresa");
    return company.isNull() ? 0 : static_cast<int>(company.asInteger());
}

// Reads the field of the closing row and not the check box; null counts as not consolidated.
bool ClosingConsolidationPage::consolidated() const
{
    const db::Field& flag = closing().field("escrituracao_consolidada");
    return !flag.isNull() && flag.asInteger() == 1;
}

void ClosingConsolidationPage::saveClosingAndEdit()
{
    if (m_saveAndEdit) {
        m_saveAndEdit();
        return;
    }
    // Without a saver, the row is posted and written in a transaction of its own.
    db::Dataset& row = closing();
    {
        db::Transaction transaction(m_connection);
        row.post();
        row.applyUpdates();
        transaction.commit();
    }
    // Comes after the commit, so an exception while saving skips it and the pending changes are
    // not marked as stored. The row then returns to editing so that the user can go on.
    row.commitUpdates();
    row.edit();
}

// Each call is one transaction; if exec throws, the commit is not reached.
void ClosingConsolidationPage::runProcedure(const std::string& sql,
                                            const std::vector<std::optional<std::string>>& args)
{
    db::Transaction transaction(m_connection);
    m_connection.exec(sql, args);
    transaction.commit();
}

// --- Opening and enabling

void ClosingConsolidationPage::openData()
{
    // Both queries are closed before their parameters change and reopened for the current closing.
    m_companies->close();
    m_companies->setParam("id_apuracao_contabil", db::Value(closingId()));
    m_companies->open();
    m_chart->close();
    // With no consolidated company the count in the query is 0, so the chart still lists the
    // accounts and marks none of them incomplete.
    m_chart->setParam("id_apuracao_contabil", db::Value(closingId()));
    m_chart->setParam("codigo_empresa", db::Value(closingCompany()));
    m_chart->open();
}

void ClosingConsolidationPage::closeData()
{
    m_companies->close();
    m_chart->close();
}

void ClosingConsolidationPage::setCompanyActions(bool enabled)
{
    for (QToolButton* button :
         {m_ui->B_InserirEmpresa, m_ui->B_AlterarEmpresa, m_ui->B_ExcluirEmpresa})
        button->setEnabled(enabled);
    // Modifica2 belongs to the chart but is switched with the company entries. On an account with
    // children it can therefore look enabled, and its handler does nothing because the chart
    // button is disabled.
    for (QAction* entry : {m_ui->Adiciona1, m_ui->Modifica1, m_ui->Exclui1, m_ui->Modifica2})
        entry->setEnabled(enabled);
}

// An account can be mapped when it has no children, the closing is flagged as consolidated and the
// closing is not closed. A null possui_filhos or an empty chart counts as not mappable.
void ClosingConsolidationPage::chartButtonRule()
{
    bool analytic = false;
    if (m_chart->isActive() && !m_chart->isEmpty()) {
        const db::Field& children = m_chart->field("possui_filhos");
        analytic = !children.isNull() && children.asInteger() == 0;
    }
    // The order of the tests matters: consolidated() throws without a dataset, so the source, its
    // dataset and its active state are tested first.
    const bool checked = m_closingRow != nullptr && m_closingRow->dataset() != nullptr &&
                         m_closingRow->dataset()->isActive() && consolidated();
    m_ui->B_AlterarPlanoContas->setEnabled(checked && !m_closed && analytic);
}

void ClosingConsolidationPage::reload()
{
    // Set before openData, because the chart's scroll handler reads m_closed through
    // chartButtonRule.
    m_closed = domain::Closings(m_connection).isClosed(closingId());
    if (!consolidated()) {
        closeData();
        setCompanyActions(false);
        m_ui->B_AlterarPlanoContas->setEnabled(false);
        return;
    }
    openData();
    // While the box is disabled the company actions keep the state they had.
    if (m_ui->DBCheckBox1->isEnabled()) {
        setCompanyActions(true);
        chartButtonRule();
    }
}

// Takes the closed state from the caller, where reload asks the database. For a closed closing the
// flag is not read for the company actions, since the first test already decides.
void ClosingConsolidationPage::applyEnabling(bool closed)
{
    m_closed = closed;
    m_ui->DBCheckBox1->setEnabled(!closed);
    setCompanyActions(!closed && consolidated());
    chartButtonRule();
}

// Acts on a closing still being inserted and already flagged. Saving takes the row out of the
// insert state, so entering the page again does not generate a second time.
void ClosingConsolidationPage::pageEntered()
{
    if (closing().state() != db::DatasetState::Insert || !consolidated())
        return;
    // The procedure works in the database and is given the closing's id, so the row has to be
    // stored first.
    saveClosingAndEdit();
    const long long latest = m_latestClosing ? m_latestClosing() : 0;
    db::Dataset& row = closing();
    runProcedure("call norva_fis.pkg_apuracao_contabil_geranovoregistro($1::bigint, $2::bigint,"
                 " $3::date, $4::date)",
                 {std::to_string(latest), std::to_string(closingId()),
                  isoDate(row.field("data_inicial")), isoDate(row.field("data_final"))});
    openData();
    setCompanyActions(true);
    chartButtonRule();
}

// --- The check box

void ClosingConsolidationPage::DBCheckBox1Click()
{
    // Clicks that arrive while the page is hidden must not save the closing or generate rows.
    if (!isVisible())
        return;
    // Stores the new flag before the procedure runs or the page's data is closed.
    if (editing(closing()))
        saveClosingAndEdit();
    // Both the stored field and the box have to be off; if either is still on, the click is
    // handled as switching on.
    if (!consolidated() && !m_ui->DBCheckBox1->isChecked()) {
        // Switching off only closes the page's data: what is stored stays.
        closeData();
        setCompanyActions(false);
        m_ui->B_AlterarPlanoContas->setEnabled(false);
        return;
    }
    db::Dataset& row = closing();
    // Since switching off keeps what is stored, switching on again makes this call with the
    // earlier rows still in place.
    runProcedure("call norva_fis.pkg_apuracao_contabil_geraempresaconsolidada($1::bigint,"
                 " $2::integer, $3::date, $4::date)",
                 {std::to_string(closingId()), std::to_string(closingCompany()),
                  isoDate(row.field("data_inicial")), isoDate(row.field("data_final"))});
    openData();
    if (m_ui->DBCheckBox1->isEnabled()) {
        setCompanyActions(true);
        chartButtonRule();
    }
}

// --- Consolidated companies

void ClosingConsolidationPage::afterCompanyInsert()
{
    db::Dataset& companies = *m_companies;
    db::Dataset& row = closing();
    // The key is drawn from the sequence at insert and not at post, so a cancelled insert leaves a
    // gap in the numbers.
    companies.field("id_ecd_empresa_consolidada")
        .setValue(db::Value(
            domain::Session(m_connection).nextValue("norva_fis.sq_ecd_empresa_consolidada")));
    companies.field("id_apuracao_contabil").setValue(db::Value(closingId()));
    // The new row starts with the closing's full period, which the check in beforeCompanyPost
    // accepts as long as both dates are filled.
    companies.field("data_inicial").setValue(row.field("data_inicial").value());
    companies.field("data_final").setValue(row.field("data_final").value());
    companies.field("participacao").setValue(db::Value(0));
    companies.field("percentual_consolidacao").setValue(db::Value(0));
}

// Refuses a row by showing the reason and then throwing SilentAbort, which stops the post. A
// positive company code must be found by headCompany, and both dates must lie in the closing's
// period.
void ClosingConsolidationPage::beforeCompanyPost()
{
    db::Dataset& companies = *m_companies;
    const db::Field& code = companies.field("codigo_empresa");
    if (!code.isNull() && code.asInteger() > 0) {
        const auto company = ConsolidationLookups(m_connection).headCompany(code.asInteger());
        if (!company) {
            ui::MessageBox::error(tr("Empresa não encontrada ou não é uma Empresa Matriz!"),
                                  window());
            throw db::SilentAbort();
        }
        // Neither column is written by the update statements. They are filled here so that the
        // grid shows the chosen company without rereading the query.
        companies.field("razao_social").setValue(db::Value(company->name));
        // Cut to 20 characters, the same length the query gives this column.
        companies.field("cgc").setValue(db::Value(company->document.substr(0, 20)));
    }
    // A period left empty lies nowhere, so it is refused like one outside the closing's.
    db::Dataset& row = closing();
    const db::Field& start = row.field("data_inicial");
    const db::Field& end = row.field("data_final");
    // Both ends belong to the period. For a closing from 2022-01-01 to 2022-12-31, the day
    // 2022-12-31 passes and 2023-01-01 is refused. If the closing lacks either date, no day
    // passes.
    const auto inside = [&](const db::Field& day) {
        return !day.isNull() && !start.isNull() && !end.isNull() &&
               start.asDate() <= day.asDate() && day.asDate() <= end.asDate();
    };
    if (!inside(companies.field("data_inicial")) || !inside(companies.field("data_final"))) {
        ui::MessageBox::error(tr("O Período de Consolidação deverá pertencer ao Período da "
                                 "Apuração! Por favor, verifique! "),
                              window());
        throw db::SilentAbort();
    }
}

void ClosingConsolidationPage::insertCompanyClick()
{
    if (!m_ui->B_InserirEmpresa->isEnabled())
        return;
    m_companyDialog->NovoRegistro(*m_companies);
    // A further company can make complete accounts incomplete: with 2 companies and 1 mapping the
    // count is 2 and the account is complete, but with 3 companies 2 < 3 marks it. The same holds
    // in reverse after a deletion.
    refreshChart();
}

void ClosingConsolidationPage::changeCompanyClick()
{
    // Unlike inserting, changing needs a current row, so an empty list ends here.
    if (!m_ui->B_AlterarEmpresa->isEnabled() || m_companies->isEmpty())
        return;
    m_companyDialog->AlteraRegistro(*m_companies);
    refreshChart();
}

void ClosingConsolidationPage::deleteCompanyClick()
{
    if (!m_ui->B_ExcluirEmpresa->isEnabled() || m_companies->isEmpty())
        return;
    m_companyDialog->ExcluiRegistro(*m_companies, true);
    refreshChart();
}

// --- Consolidated chart

void ClosingConsolidationPage::refreshChart()
{
    // A closed chart means the closing is not being shown as consolidated, so there is nothing to
    // reread.
    if (!m_chart->isActive())
        return;
    // The key is taken before closing, while the current record can still be read, and serves to
    // return to the same account afterwards.
    const db::Value account =
        m_chart->isEmpty() ? db::Value() : m_chart->field("codigo_conta_contabil").value();
    // The parameters set by openData are kept, so reopening reads the same closing and company
    // with fresh counts.
    m_chart->close();
    m_chart->open();
    if (!account.isNull())
        m_chart->locate("codigo_conta_contabil", account);
    // Called explicitly so that the button matches the account reached, whether or not the old one
    // was found again.
    chartButtonRule();
}

void ClosingConsolidationPage::B_AlterarPlanoContasClick()
{
    // An enabled button also means the chart is open and stands on an account without children,
    // since chartButtonRule grants it on those terms. The fields below are read on that basis.
    if (!m_ui->B_AlterarPlanoContas->isEnabled())
        return;
    db::Dataset& chart = *m_chart;
    ConsolidatedAccount account;
    account.id = chart.field("codigo_conta_contabil").asInteger();
    account.code = QString::fromStdString(chart.field("conta").asText());
    account.classification = QString::fromStdString(chart.field("classificacao").asText());
    // Uses descricao and not descricao_conta, which is indented with 4 spaces per level for the
    // grid and cut to 120 characters.
    account.description = QString::fromStdString(chart.field("descricao").asText());
    m_chartDialog->showForAccount(closingId(), closingCompany(), account);
    refreshChart();
}

// --- Controls

db::Dataset& ClosingConsolidationPage::Q_EmpresaConsolidada() const
{
    // The page keeps ownership of both datasets, so references handed out here are valid only as
    // long as the page exists.
    return *m_companies;
}
db::Dataset& ClosingConsolidationPage::Q_PlanoContasConsolidado() const
{
    return *m_chart;
}
ui::DataSource* ClosingConsolidationPage::DS_EmpresaConsolidada() const
{
    return m_companiesSource;
}
ui::DBCheckBox* ClosingConsolidationPage::DBCheckBox1() const
{
    return m_ui->DBCheckBox1;
}
QToolButton* ClosingConsolidationPage::insertCompanyButton() const
{
    return m_ui->B_InserirEmpresa;
}
QToolButton* ClosingConsolidationPage::changeCompanyButton() const
{
    return m_ui->B_AlterarEmpresa;
}
QToolButton* ClosingConsolidationPage::deleteCompanyButton() const
{
    return m_ui->B_ExcluirEmpresa;
}
QPushButton* ClosingConsolidationPage::B_AlterarPlanoContas() const
{
    return m_ui->B_AlterarPlanoContas;
}
ui::DatasetGrid* ClosingConsolidationPage::companiesGrid() const
{
    return m_ui->cxGridEmpresaConsolidada;
}
ui::DatasetGrid* ClosingConsolidationPage::chartGrid() const
{
    return m_ui->cxGridPlanoContasConsolidado;
}
QAction* ClosingConsolidationPage::companyAddEntry() const
{
    return m_ui->Adiciona1;
}
QAction* ClosingConsolidationPage::companyChangeEntry() const
{
    return m_ui->Modifica1;
}
QAction* ClosingConsolidationPage::companyDeleteEntry() const
{
    return m_ui->Exclui1;
}
QAction* ClosingConsolidationPage::chartChangeEntry() const
{
    return m_ui->Modifica2;
}

// Gives the style of the "Mapeamento" cell in a view row as the delegate would paint it, so the
// red bold mark can be examined without drawing.
QStyleOptionViewItem ClosingConsolidationPage::mappingCellStyle(int row) const
{
    ui::DatasetGrid& chart = *m_ui->cxGridPlanoContasConsolidado;
    const int column = chart.columnIndex(QStringLiteral("mapeamento"));
    // The cast relies on setUpGrids having placed a MappingMarkDelegate on this column; putting
    // another delegate there would make it invalid.
    const auto* delegate =
        static_cast<const MappingMarkDelegate*>(chart.view()->itemDelegateForColumn(column));
    return delegate->optionFor(chart.model().index(row, column));
}

} // namespace norva::closing
