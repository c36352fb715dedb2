/*
 * Runs the modal detail dialog of one account in a closing, with two grids edited in place: the
 * account's mappings to accounts of other companies, and the values eliminated against it.
 * showForAccount keeps the closing, its company and the account, and FormShow then binds them as
 * parameters and opens both datasets. Buttons, menu actions and double clicks put a dataset in
 * insert or edit state, field events check typed codes through ConsolidationLookups and fill the
 * dependent columns, and a post or delete goes to the database at once in its own transaction. A
 * check that fails throws SilentAbort to stop the operation.
 */
#include "TF_ApuracaoContabilPlanoContasConsolidado.h"

#include "ConsolidationCellDelegate.h"
#include "ConsolidationLookups.h"
#include "domain/Session.h"
#include "forms/GridMenu.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "platform/db/Dataset.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "ui_TF_ApuracaoContabilPlanoContasConsolidado.h"

#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace norva::closing {

namespace {

// Must stay equal to the context literal repeated in the QT_TRANSLATE_NOOP captions below: the
// macro needs a literal, and Qt finds a translation by context and text together.
constexpr const char* kContext = "norva::closing::TF_ApuracaoContabilPlanoContasConsolidado";
// isManual compares this text with the origem column, so it has to match the literal in the first
// half of kMappingsSql as well as what afterInsert writes.
constexpr const char* kManual = "Manual";

// The account's mappings to other companies and, under key 0, the account itself as its own
// company's mapping, which is never stored.
constexpr const char* kMappingsSql =
    "select m.id_ecd_conta_consolidada, m.id_apuracao_contabil, m.codigo_conta_contabil,"
    "       m.codigo_empresa, e.razao_social, m.conta_consolidada, c.conta,"
    "       cast('Manual' as varchar(20)) as origem"
    "  from norva_fis.ecd_conta_consolidada m"
    "  left join norva_fis.empresa e on e.codigo_empresa = m.codigo_empresa"
    "  left join norva_fis.conta_contabil c on c.codigo_conta_contabil = m.conta_consolidada"
    " where m.id_apuracao_contabil = :id_apuracao_contabil"
    "   and m.codigo_conta_contabil = :codigo_conta_contabil"
    " union all "
    "select 0, cast(:id_apuracao_contabil as bigint), a.codigo_conta_contabil, a.codigo_empresa,"
    "       e.razao_social, a.codigo_conta_contabil, a.conta,"
    "       cast('Automático' as varchar(20))"
    "  from norva_fis.conta_contabil a"
    "  left join norva_fis.empresa e on e.codigo_empresa = a.codigo_empresa"
    " where a.codigo_conta_contabil = :codigo_conta_contabil"
    " order by codigo_empresa, id_ecd_conta_consolidada";

// The left joins keep an eliminated value on screen even when its participant or counter account
// has no matching row; the joined names are then null. contra_partida is the stored account id,
// while conta is the code the user sees and types.
constexpr const char* kEliminatedSql =
    "select v.id_ecd_valor_eliminado, v.id_apuracao_contabil, v.codigo_conta_contabil,"
    "       v.empresa_participante, e.razao_social, v.contra_partida, c.conta,"
    "       c.descricao as descricao_contra_partida, v.valor, v.tipo"
    "  from norva_fis.ecd_valor_eliminado v"
    "  left join norva_fis.empresa e on e.codigo_empresa = v.empresa_participante"
    "  left join norva_fis.conta_contabil c on c.codigo_conta_contabil = v.contra_partida"
    " where v.id_apuracao_contabil = :id_apuracao_contabil"
    "   and v.codigo_conta_contabil = :codigo_conta_contabil"
    " order by v.id_ecd_valor_eliminado";

// Insert counts too: a new row that is not yet posted is as much under change as an existing one
// in edit.
bool editing(const db::Dataset& dataset)
{
    return dataset.state() == db::DatasetState::Edit || dataset.state() == db::DatasetState::Insert;
}

// A closed or empty dataset counts as not manual, which keeps the change and delete buttons off
// when there is no row to act on.
bool isManual(const db::Dataset& dataset)
{
    if (!dataset.isActive() || dataset.isEmpty())
        return false;
    const db::Field* origin = dataset.findField("origem");
    return origin != nullptr && origin->asText() == kManual;
}

// A code typed or chosen that is worth looking up: above 0.
bool positive(const db::Value& value)
{
    // Null, 0 and negative codes skip the lookups, so clearing a cell shows no "not found"
    // message.
    return !value.isNull() && value.toInteger() > 0;
}

} // namespace

// Both datasets are created here but stay closed until FormShow, because their parameters are
// known only once showForAccount has run.
TF_ApuracaoContabilPlanoContasConsolidado::TF_ApuracaoContabilPlanoContasConsolidado(
    db::Connection& connection, QWidget* parent)
    : forms::TF_DetailGrid5(parent),
      m_ui(std::make_unique<Ui::TF_ApuracaoContabilPlanoContasConsolidado>()),
      m_connection(connection), m_mappings(std::make_unique<db::Dataset>(connection, kMappingsSql)),
      m_eliminated(std::make_unique<db::Dataset>(connection, kEliminatedSql)),
      m_eliminatedMenu(new QMenu(this))
{
    setObjectName(QStringLiteral("F_ApuracaoContabilPlanoContasConsolidado"));
    setFixedBorder(false);
    // Has to come before setUpMappings, setUpEliminated and the connections, which all use the
    // widgets and actions it creates.
    m_ui->setupUi(clientArea());
    // Rows are written as they are stored: the form has nothing to save.
    for (QWidget* button : {static_cast<QWidget*>(B_Novo()), static_cast<QWidget*>(B_Grava())})
        button->hide();
    // Hiding the two buttons does not take away the matching menu actions, so these are hidden and
    // disabled as well.
    Novo1()->setVisible(false);
    Novo1()->setEnabled(false);
    Grava1()->setVisible(false);
    Grava1()->setEnabled(false);
    m_eliminatedMenu->setObjectName(QStringLiteral("PopupMenuValoresEliminados"));
    // The same three actions are connected below to the handlers of the value buttons, so menu and
    // buttons follow the same checks.
    m_eliminatedMenu->addActions({m_ui->Adiciona2, m_ui->Modifica2, m_ui->Exclui2});

    setUpMappings();
    setUpEliminated();

    // Each handler is wrapped in ui::guarded because posting and validation report a refusal by
    // throwing, and Qt does not support exceptions that leave a slot through its event loop.
    const auto on = [this](auto* sender, auto signal, auto action) {
        connect(sender, signal, this, ui::guarded(std::move(action)));
    };
    on(m_ui->btnInserirMapeamento, &QToolButton::clicked, [this] { btnInserirMapeamentoClick(); });
    on(m_ui->btnAlterarMapeamento, &QToolButton::clicked, [this] { btnAlterarMapeamentoClick(); });
    on(m_ui->btnExcluirMapeamento, &QToolButton::clicked, [this] { btnExcluirMapeamentoClick(); });
    on(Adiciona1(), &QAction::triggered, [this] { btnInserirMapeamentoClick(); });
    on(Modifica1(), &QAction::triggered, [this] { btnAlterarMapeamentoClick(); });
    on(Exclui1(), &QAction::triggered, [this] { btnExcluirMapeamentoClick(); });
    // A double click goes through the button's handler, whose enabled test makes it do nothing on
    // the automatic row.
    on(m_ui->cxGridMapeamento, &ui::DatasetGrid::doubleClicked,
       [this] { btnAlterarMapeamentoClick(); });
    on(m_ui->btnInserirValor, &QToolButton::clicked, [this] { btnInserirValorClick(); });
    on(m_ui->btnAlterarValor, &QToolButton::clicked, [this] { btnAlterarValorClick(); });
    on(m_ui->btnExcluirValor, &QToolButton::clicked, [this] { btnExcluirValorClick(); });
    on(m_ui->Adiciona2, &QAction::triggered, [this] { btnInserirValorClick(); });
    on(m_ui->Modifica2, &QAction::triggered, [this] { btnAlterarValorClick(); });
    on(m_ui->Exclui2, &QAction::triggered, [this] { btnExcluirValorClick(); });
    on(m_ui->cxGridValoresEliminados, &ui::DatasetGrid::doubleClicked,
       [this] { btnAlterarValorClick(); });

    resize(760, 560);
    retranslate();
}

TF_ApuracaoContabilPlanoContasConsolidado::~TF_ApuracaoContabilPlanoContasConsolidado()
{
    // The handlers capture this and use m_ui. Clearing them first means that nothing the datasets
    // do while they are being destroyed can call into a form that is already partly gone.
    m_mappings->events() = {};
    m_eliminated->events() = {};
}

void TF_ApuracaoContabilPlanoContasConsolidado::retranslate()
{
    forms::TF_DetailGrid5::retranslate();
    m_ui->retranslateUi(clientArea());
    setWindowTitle(tr("Detalhes - Plano de Contas Consolidado"));
}

// --- Set-up

void TF_ApuracaoContabilPlanoContasConsolidado::setUpMappings()
{
    db::Dataset& mappings = *m_mappings;
    // The dataset reads a union of joins, so the table and columns to write are spelled out here.
    // The update leaves out the closing and the account, which are fixed at insert; razao_social,
    // conta and origem are for display only. The OLD_ parameter finds the row by its key.
    mappings.setUpdateSql(db::UpdateSql(
        "insert into norva_fis.ecd_conta_consolidada (id_ecd_conta_consolidada,"
        " id_apuracao_contabil, codigo_conta_contabil, codigo_empresa, conta_consolidada)"
        " values (:id_ecd_conta_consolidada, :id_apuracao_contabil, :codigo_conta_contabil,"
        " :codigo_empresa, :conta_consolidada)",
        "update norva_fis.ecd_conta_consolidada set codigo_empresa = :codigo_empresa,"
        " conta_consolidada = :conta_consolidada"
        " where id_ecd_conta_consolidada = :OLD_ID_ECD_CONTA_CONSOLIDADA",
        "delete from norva_fis.ecd_conta_consolidada"
        " where id_ecd_conta_consolidada = :OLD_ID_ECD_CONTA_CONSOLIDADA"));
    db::DatasetEvents& events = mappings.events();
    // The key is drawn from the sequence as soon as the row is opened, so a cancelled insert
    // leaves a gap in the numbers. origem must be set here, since the query's literal reaches a
    // row only when it is read; without it isManual would refuse later changes to the new row.
    events.afterInsert = [this](db::Dataset& d) {
        d.field("id_ecd_conta_consolidada")
            .setValue(db::Value(
                domain::Session(m_connection).nextValue("norva_fis.sq_ecd_conta_consolidada")));
        d.field("id_apuracao_contabil").setValue(db::Value(m_closingId));
        d.field("codigo_conta_contabil").setValue(db::Value(m_account.id));
        d.field("origem").setValue(db::Value(kManual));
    };
    // The automatic row is the account itself: nothing of it can be changed or deleted.
    const auto onlyManual = [](db::Dataset& d) {
        // The buttons are already disabled on the automatic row; this check also stops an edit or
        // delete that reaches the dataset by another way, and does so without a message.
        if (!isManual(d))
            throw db::SilentAbort();
    };
    events.beforeEdit = onlyManual;
    events.beforeDelete = onlyManual;
    events.beforePost = [this](db::Dataset& d) {
        // conta is the code typed, conta_consolidada the account id its change event found, and
        // only the id is stored. Both are needed: a 0 typed in a new row fills conta but skips the
        // lookup, so conta_consolidada stays null and the post is refused here.
        if (d.field("conta").isNull() || d.field("conta_consolidada").isNull()) {
            ui::MessageBox::error(
                tr("É necessário informar a Conta Contábil para o Mapeamento de Contas! "), this);
            throw db::SilentAbort();
        }
        const db::Field& company = d.field("codigo_empresa");
        // A mapping leads to another company. With m_closingCompany 3, a new row for company 3 is
        // refused and one for company 5 goes on to be written.
        if (d.state() == db::DatasetState::Insert && !company.isNull() &&
            company.asInteger() == m_closingCompany) {
            ui::MessageBox::error(tr("A Empresa informada deverá ser diferente da Empresa da "
                                     "Apuração! Por favor, verifique! "),
                                  this);
            throw db::SilentAbort();
        }
    };
    // The post alone leaves the change pending in the dataset; writeAtOnce sends it. When that
    // fails the exception passes on through the post to whoever called it.
    events.afterPost = [this](db::Dataset& d) { writeAtOnce(d); };
    events.afterDelete = [this](db::Dataset& d) { writeAtOnce(d); };
    // The current row may be the automatic one or a manual one, so the buttons are set again at
    // each move.
    events.afterScroll = [this](db::Dataset&) { mappingButtonsRule(); };

    db::Field& company = mappings.field("codigo_empresa");
    // Runs on the proposed value, before the change event. A throw refuses the code, so the name
    // is looked up only for a company that passed.
    company.setOnValidate([this](const db::Field&, const db::Value& proposed) {
        if (positive(proposed) &&
            !ConsolidationLookups(m_connection).headCompany(proposed.toInteger())) {
            ui::MessageBox::error(tr("Empresa não encontrada ou não é uma Empresa Matriz!"), this);
            throw db::SilentAbort();
        }
    });
    company.setOnChange([this](db::Field& field) {
        if (!positive(field.value()))
            return;
        // The validator does not hand on what it found, so the company is looked up once more for
        // its name.
        if (const auto found = ConsolidationLookups(m_connection).headCompany(field.asInteger()))
            field.dataset().field("razao_social").setValue(db::Value(found->name));
    });
    db::Field& account = mappings.field("conta");
    // An account code is searched within the chart of the row's company, so the company should be
    // filled in first; with none, the lookup is made for company 0.
    account.setOnValidate([this](const db::Field& field, const db::Value& proposed) {
        if (!positive(proposed))
            return;
        const db::Field& owner = field.dataset().field("codigo_empresa");
        const auto found =
            ConsolidationLookups(m_connection)
                .activeAccount(owner.isNull() ? 0 : owner.asInteger(), proposed.toInteger());
        if (!found) {
            ui::MessageBox::error(tr("Conta Contábil não encontrada!"), this);
            throw db::SilentAbort();
        }
        // A synthetic account only groups and totals other accounts, so it exists in the chart but
        // cannot be the target of a mapping.
        if (found->synthetic) {
            ui::MessageBox::error(
                tr("Não é permitido informar Contas Sintéticas! Por favor, verifique!"), this);
            throw db::SilentAbort();
        }
    });
    // Turns the typed code into the account id. This id is what the insert and update statements
    // store; the code itself comes back through the join at the next read.
    account.setOnChange([this](db::Field& field) {
        if (!positive(field.value()))
            return;
        db::Dataset& d = field.dataset();
        const db::Field& owner = d.field("codigo_empresa");
        if (const auto found =
                ConsolidationLookups(m_connection)
                    .activeAccount(owner.isNull() ? 0 : owner.asInteger(), field.asInteger()))
            d.field("conta_consolidada").setValue(db::Value(found->id));
    });

    ui::DatasetGrid& grid = *m_ui->cxGridMapeamento;
    grid.setTranslationContext(kContext);
    // Only the two codes are opened for input. The name is filled by the company's change event
    // and the origin by afterInsert.
    grid.setColumns({
        {.field = "codigo_empresa",
         .caption = QT_TRANSLATE_NOOP("norva::closing::TF_ApuracaoContabilPlanoContasConsolidado",
                                      "Código"),
         .width = 70,
         .readOnly = false},
        {.field = "razao_social",
         .caption = QT_TRANSLATE_NOOP("norva::closing::TF_ApuracaoContabilPlanoContasConsolidado",
                                      "Razão Social"),
         .width = 280},
        {.field = "conta",
         .caption = QT_TRANSLATE_NOOP("norva::closing::TF_ApuracaoContabilPlanoContasConsolidado",
                                      "Conta"),
         .readOnly = false},
        {.field = "origem",
         .caption = QT_TRANSLATE_NOOP("norva::closing::TF_ApuracaoContabilPlanoContasConsolidado",
                                      "Origem")},
    });
    grid.setDataset(m_mappings.get());
    // Comes after setColumns, because it asks the grid for column positions by field name to place
    // the cell delegates.
    followEditing(mappings, grid);
    attachGridMenu(&grid);
}

void TF_ApuracaoContabilPlanoContasConsolidado::setUpEliminated()
{
    db::Dataset& eliminated = *m_eliminated;
    // As with the mappings, the closing and the account are written only at insert. The company
    // name, the counter account's code and its description are joined columns and are not stored.
    eliminated.setUpdateSql(db::UpdateSql(
        "insert into norva_fis.ecd_valor_eliminado (id_ecd_valor_eliminado, id_apuracao_contabil,"
        " codigo_conta_contabil, empresa_participante, contra_partida, valor, tipo)"
        " values (:id_ecd_valor_eliminado, :id_apuracao_contabil, :codigo_conta_contabil,"
        " :empresa_participante, :contra_partida, :valor, :tipo)",
        "update norva_fis.ecd_valor_eliminado set empresa_participante = :empresa_participante,"
        " contra_partida = :contra_partida, valor = :valor, tipo = :tipo"
        " where id_ecd_valor_eliminado = :OLD_ID_ECD_VALOR_ELIMINADO",
        "delete from norva_fis.ecd_valor_eliminado"
        " where id_ecd_valor_eliminado = :OLD_ID_ECD_VALOR_ELIMINADO"));
    db::DatasetEvents& events = eliminated.events();
    // Gives the new row its key and ties it to the closing and account on show; without these two
    // it would not be found again by the query's where clause.
    events.afterInsert = [this](db::Dataset& d) {
        d.field("id_ecd_valor_eliminado")
            .setValue(db::Value(
                domain::Session(m_connection).nextValue("norva_fis.sq_ecd_valor_eliminado")));
        d.field("id_apuracao_contabil").setValue(db::Value(m_closingId));
        d.field("codigo_conta_contabil").setValue(db::Value(m_account.id));
    };
    // All rows here are stored ones, so there is no before-edit or before-delete rule as for the
    // automatic mapping.
    events.afterPost = [this](db::Dataset& d) { writeAtOnce(d); };
    events.afterDelete = [this](db::Dataset& d) { writeAtOnce(d); };

    db::Field& participant = eliminated.field("empresa_participante");
    // The same test as for a mapping's company, but with no rule here against the closing's own
    // company.
    participant.setOnValidate([this](const db::Field&, const db::Value& proposed) {
        if (positive(proposed) &&
            !ConsolidationLookups(m_connection).headCompany(proposed.toInteger())) {
            ui::MessageBox::error(tr("Empresa não encontrada ou não é uma Empresa Matriz!"), this);
            throw db::SilentAbort();
        }
    });
    participant.setOnChange([this](db::Field& field) {
        if (!positive(field.value()))
            return;
        if (const auto found = ConsolidationLookups(m_connection).headCompany(field.asInteger()))
            field.dataset().field("razao_social").setValue(db::Value(found->name));
    });
    // The counter account is one of the closing's own chart, whoever the participant is.
    db::Field& counter = eliminated.field("conta");
    // Checks against m_closingCompany, where the mappings grid uses the company of the row; the
    // two validators otherwise give the same refusals.
    counter.setOnValidate([this](const db::Field&, const db::Value& proposed) {
        if (!positive(proposed))
            return;
        const auto found = ConsolidationLookups(m_connection)
                               .activeAccount(m_closingCompany, proposed.toInteger());
        if (!found) {
            ui::MessageBox::error(tr("Conta Contábil não encontrada!"), this);
            throw db::SilentAbort();
        }
        if (found->synthetic) {
            ui::MessageBox::error(
                tr("Não é permitido informar Contas Sintéticas! Por favor, verifique!"), this);
            throw db::SilentAbort();
        }
    });
    counter.setOnChange([this](db::Field& field) {
        if (!positive(field.value()))
            return;
        db::Dataset& d = field.dataset();
        if (const auto found = ConsolidationLookups(m_connection)
                                   .activeAccount(m_closingCompany, field.asInteger())) {
            // The id goes to the column that is stored; the description below is only shown.
            d.field("contra_partida").setValue(db::Value(found->id));
            d.field("descricao_contra_partida").setValue(db::Value(found->description));
        }
    });

    ui::DatasetGrid& grid = *m_ui->cxGridValoresEliminados;
    grid.setTranslationContext(kContext);
    // The two codes, the amount and the side take input. The name and description follow from the
    // codes, and followEditing gives tipo a list of choices.
    grid.setColumns({
        {.field = "empresa_participante",
         .caption = QT_TRANSLATE_NOOP("norva::closing::TF_ApuracaoContabilPlanoContasConsolidado",
                                      "Empresa Participante"),
         .width = 80,
         .readOnly = false},
        {.field = "razao_social",
         .caption = QT_TRANSLATE_NOOP("norva::closing::TF_ApuracaoContabilPlanoContasConsolidado",
                                      "Razão Social"),
         .width = 200},
        {.field = "conta",
         .caption = QT_TRANSLATE_NOOP("norva::closing::TF_ApuracaoContabilPlanoContasConsolidado",
                                      "Contra Partida"),
         .readOnly = false},
        {.field = "descricao_contra_partida",
         .caption = QT_TRANSLATE_NOOP("norva::closing::TF_ApuracaoContabilPlanoContasConsolidado",
                                      "Descrição"),
         .width = 200},
        {.field = "valor",
         .caption = QT_TRANSLATE_NOOP("norva::closing::TF_ApuracaoContabilPlanoContasConsolidado",
                                      "Valor"),
         .format = QStringLiteral("#,0.00"),
         .readOnly = false},
        {.field = "tipo",
         .caption =
             QT_TRANSLATE_NOOP("norva::closing::TF_ApuracaoContabilPlanoContasConsolidado", "D/C"),
         .width = 40,
         .readOnly = false},
    });
    grid.setDataset(m_eliminated.get());
    followEditing(eliminated, grid);
    // This grid needs its own menu: the form's inherited Adiciona1, Modifica1 and Exclui1 act on
    // the mappings.
    forms::GridMenu::attach(&grid, m_eliminatedMenu);
}

void TF_ApuracaoContabilPlanoContasConsolidado::followEditing(db::Dataset& dataset,
                                                              ui::DatasetGrid& grid)
{
    // Cells take input only while their row is being changed through the buttons.
    auto* source = new ui::DataSource(&dataset, this);
    // Set by hand for the start, since stateChanged reports only later changes. Without it the
    // cells would take input before a row is put in edit.
    grid.setReadOnly(true);
    // The grid is the context object of the connection, so the connection ends with it. A post or
    // cancel takes the dataset out of edit and insert, and the cells close again.
    connect(source, &ui::DataSource::stateChanged, &grid,
            [&grid, &dataset] { grid.setReadOnly(!editing(dataset)); });

    // The two datasets name their company column differently, so the address of the dataset
    // decides which pair of columns gets the search delegate.
    const std::vector<std::string> searched =
        &dataset == m_mappings.get() ? std::vector<std::string>{"codigo_empresa", "conta"}
                                     : std::vector<std::string>{"empresa_participante", "conta"};
    QTableView* view = grid.view();
    auto* search = ConsolidationCellDelegate::search(view);
    for (const std::string& field : searched)
        view->setItemDelegateForColumn(grid.columnIndex(QString::fromStdString(field)), search);
    // Guarded, because a chosen code is set in the field and its validator may throw.
    connect(
        search, &ConsolidationCellDelegate::searchRequested, this,
        [this, &grid](const QModelIndex& index) { ui::guard([&] { searchCell(index, grid); }); });
    // Enter in a cell moves on to the next column, so that a row can be typed straight through.
    connect(search, &ui::GridCellDelegate::enterPressed, &grid, &ui::DatasetGrid::nextColumn);
    if (&dataset == m_eliminated.get()) {
        // The side is picked from two fixed letters, D or C, which is why tipo has no validator of
        // its own.
        auto* side =
            ConsolidationCellDelegate::choice({QStringLiteral("D"), QStringLiteral("C")}, view);
        view->setItemDelegateForColumn(grid.columnIndex(QStringLiteral("tipo")), side);
        connect(side, &ui::GridCellDelegate::enterPressed, &grid, &ui::DatasetGrid::nextColumn);
    }
    // Lets eventFilter see F3 when the view itself has the focus and no cell is open for typing.
    view->installEventFilter(this);
}

// --- Show and close

void TF_ApuracaoContabilPlanoContasConsolidado::showForAccount(long long closingId,
                                                               int closingCompany,
                                                               const ConsolidatedAccount& account)
{
    // These must be stored before exec: FormShow binds the closing and account to the queries,
    // afterInsert writes them to new rows, and the validators use the closing's company.
    m_closingId = closingId;
    m_closingCompany = closingCompany;
    m_account = account;
    m_ui->edtCodigo->setText(account.code);
    m_ui->edtClassificacao->setText(account.classification);
    m_ui->edtDescricao->setText(account.description);
    // Blocks until the dialog is closed. The datasets are closed only afterwards, since FormClose
    // may still post a row, and the same form can then be shown for another account.
    exec();
    m_mappings->close();
    m_eliminated->close();
}

void TF_ApuracaoContabilPlanoContasConsolidado::FormShow()
{
    forms::TF_DetailGrid5::FormShow();
    for (db::Dataset* dataset : {m_mappings.get(), m_eliminated.get()}) {
        // Closed first so that the new parameters take effect with a fresh query. The mappings
        // statement names each parameter in both halves of its union, and one setParam by name
        // serves both.
        dataset->close();
        dataset->setParam("id_apuracao_contabil", db::Value(m_closingId));
        dataset->setParam("codigo_conta_contabil", db::Value(m_account.id));
        dataset->open();
    }
    // Called directly so that the buttons are right from the start, whether or not opening the
    // dataset moved its cursor.
    mappingButtonsRule();
    m_ui->cxGridMapeamento->view()->setFocus(Qt::OtherFocusReason);
}

bool TF_ApuracaoContabilPlanoContasConsolidado::FormClose()
{
    // When the base form refuses to close, nothing is posted and the rows stay in edit.
    if (!forms::TF_DetailGrid5::FormClose())
        return false;
    ExecutaOnExit();
    // A row still being typed is saved on closing, not dropped. If a before-post rule or the write
    // refuses it, the exception leaves before true is returned. The mappings go first, so a
    // refusal there also keeps the eliminated values from being posted.
    for (db::Dataset* dataset : {m_mappings.get(), m_eliminated.get()})
        if (editing(*dataset))
            dataset->post();
    return true;
}

// --- Mappings

void TF_ApuracaoContabilPlanoContasConsolidado::mappingButtonsRule()
{
    // The handlers read the enabled state of these buttons as their permission to act, so this
    // rule governs double clicks and menu actions too.
    const bool manual = isManual(*m_mappings);
    m_ui->btnAlterarMapeamento->setEnabled(manual);
    m_ui->btnExcluirMapeamento->setEnabled(manual);
    Modifica1()->setEnabled(manual);
    Exclui1()->setEnabled(manual);
}

void TF_ApuracaoContabilPlanoContasConsolidado::writeAtOnce(db::Dataset& dataset)
{
    // The transaction lives inside the try block, so when the catch runs it has already been
    // destroyed without a commit. The rethrow lets the post or delete fail for its caller.
    try {
        db::Transaction transaction(m_connection);
        dataset.applyUpdates();
        transaction.commit();
    } catch (...) {
        // What could not be written does not stay on screen as if it were stored.
        dataset.cancelUpdates();
        throw;
    }
    // Only after the database commit may the dataset forget its pending changes; until then
    // cancelUpdates needs them to put the old values back.
    dataset.commitUpdates();
}

void TF_ApuracaoContabilPlanoContasConsolidado::btnInserirMapeamentoClick()
{
    // A second click while a row is open does nothing, so what is being typed there is left alone.
    if (editing(*m_mappings))
        return;
    // Fires afterInsert, which fills the keys, and the change of state opens the grid's cells.
    m_mappings->insert();
    m_ui->cxGridMapeamento->view()->setFocus(Qt::OtherFocusReason);
}

void TF_ApuracaoContabilPlanoContasConsolidado::btnAlterarMapeamentoClick()
{
    // The enabled test matters because a double click on the grid gets here even while the button
    // is disabled.
    if (editing(*m_mappings) || !m_ui->btnAlterarMapeamento->isEnabled())
        return;
    m_mappings->edit();
    m_ui->cxGridMapeamento->view()->setFocus(Qt::OtherFocusReason);
}

void TF_ApuracaoContabilPlanoContasConsolidado::btnExcluirMapeamentoClick()
{
    if (!m_ui->btnExcluirMapeamento->isEnabled() || m_mappings->isEmpty())
        return;
    // Once confirmed, deleteRecord runs the manual-only check and then afterDelete, which writes
    // the deletion to the database at once; there is no later save at which to give it up.
    if (ui::MessageBox::confirm(tr("Deseja excluir registro?"), this))
        m_mappings->deleteRecord();
}

QVariant TF_ApuracaoContabilPlanoContasConsolidado::lookUp(const QString& statement,
                                                           const QString& orderColumn,
                                                           int searchColumn)
{
    // Uses the application's shared search form when there is one. Otherwise a temporary form is
    // made, and own keeps it alive until the chosen value has been returned.
    forms::TF_PesquisaGlobal5* pesquisa = forms::F_PesquisaGlobal5();
    std::unique_ptr<forms::TF_PesquisaGlobal5> own;
    if (pesquisa == nullptr) {
        own = std::make_unique<forms::TF_PesquisaGlobal5>(m_connection, this);
        pesquisa = own.get();
    }
    const QVariant value =
        pesquisa->Open(statement, 1, orderColumn, forms::TF_PesquisaGlobal5::PesquisaPalavra,
                       forms::TF_PesquisaGlobal5::Contendo, searchColumn);
    // An invalid and a null result both become an invalid QVariant, so the callers need only test
    // isValid.
    return value.isValid() && !value.isNull() ? value : QVariant();
}

void TF_ApuracaoContabilPlanoContasConsolidado::searchMappingCompany()
{
    // F3 reaches this even while the grid is read-only, so the state is tested again before
    // offering a choice that could not be stored.
    if (!editing(*m_mappings))
        return;
    const QVariant code = lookUp(ConsolidationLookups::headCompaniesSearch(m_closingCompany),
                                 QStringLiteral("Empresa"), 2);
    // Setting the field runs the same validation and change events as typing, which also fills in
    // the company name.
    if (code.isValid())
        m_mappings->field("codigo_empresa").setValue(db::Value(code.toLongLong()));
}

void TF_ApuracaoContabilPlanoContasConsolidado::searchMappingAccount()
{
    if (!editing(*m_mappings))
        return;
    // The list is limited by the row's company, as in the validator of conta; an empty company is
    // passed as 0.
    const db::Field& company = m_mappings->field("codigo_empresa");
    const QVariant code = lookUp(
        ConsolidationLookups::activeAccountsSearch(company.isNull() ? 0 : company.asInteger()),
        QStringLiteral("Classificação"), 2);
    // The code goes into conta and not into conta_consolidada, so that the change event checks it
    // and finds the id.
    if (code.isValid())
        m_mappings->field("conta").setValue(db::Value(code.toLongLong()));
}

// --- Eliminated values

void TF_ApuracaoContabilPlanoContasConsolidado::btnInserirValorClick()
{
    if (editing(*m_eliminated))
        return;
    m_eliminated->insert();
    m_ui->cxGridValoresEliminados->view()->setFocus(Qt::OtherFocusReason);
}

void TF_ApuracaoContabilPlanoContasConsolidado::btnAlterarValorClick()
{
    // Any existing row may be changed here, so being empty or already in edit are the only reasons
    // to refuse.
    if (editing(*m_eliminated) || m_eliminated->isEmpty())
        return;
    m_eliminated->edit();
    m_ui->cxGridValoresEliminados->view()->setFocus(Qt::OtherFocusReason);
}

void TF_ApuracaoContabilPlanoContasConsolidado::btnExcluirValorClick()
{
    if (m_eliminated->isEmpty())
        return;
    // As with the mappings, the deletion is written at once through afterDelete.
    if (ui::MessageBox::confirm(tr("Deseja excluir registro?"), this))
        m_eliminated->deleteRecord();
}

void TF_ApuracaoContabilPlanoContasConsolidado::searchParticipant()
{
    if (!editing(*m_eliminated))
        return;
    // Unlike the mappings search, this passes no company, in line with the participant's
    // validator, which has no rule against the closing's own.
    const QVariant code =
        lookUp(ConsolidationLookups::headCompaniesSearch(), QStringLiteral("Empresa"), 2);
    if (code.isValid())
        m_eliminated->field("empresa_participante").setValue(db::Value(code.toLongLong()));
}

void TF_ApuracaoContabilPlanoContasConsolidado::searchCounterAccount()
{
    if (!editing(*m_eliminated))
        return;
    // Searches the chart of the same company that the counter account is validated against.
    const QVariant code = lookUp(ConsolidationLookups::activeAccountsSearch(m_closingCompany),
                                 QStringLiteral("Classificação"), 2);
    if (code.isValid())
        m_eliminated->field("conta").setValue(db::Value(code.toLongLong()));
}

void TF_ApuracaoContabilPlanoContasConsolidado::searchCell(const QModelIndex& index,
                                                           ui::DatasetGrid& grid)
{
    // There is no current cell when F3 is pressed in an empty grid.
    if (!index.isValid())
        return;
    const std::string field = grid.column(index.column()).field;
    // The grid has to be told apart first, because both have a column named conta with a different
    // search behind it. Columns without a search fall through and do nothing.
    if (&grid == m_ui->cxGridMapeamento) {
        if (field == "codigo_empresa")
            searchMappingCompany();
        else if (field == "conta")
            searchMappingAccount();
    } else if (field == "empresa_participante") {
        searchParticipant();
    } else if (field == "conta") {
        searchCounterAccount();
    }
}

bool TF_ApuracaoContabilPlanoContasConsolidado::eventFilter(QObject* watched, QEvent* event)
{
    // F3 on a grid's view searches for its current cell; the delegate's searchRequested signal is
    // the other way into searchCell.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        for (ui::DatasetGrid* grid : {m_ui->cxGridMapeamento, m_ui->cxGridValoresEliminados}) {
            if (watched == grid->view()) {
                // The guard keeps a refusal thrown by a validator from passing out of the event
                // filter into Qt.
                ui::guard([&] { searchCell(grid->view()->currentIndex(), *grid); });
                // The key is consumed even when the cell has no search, so F3 in these grids does
                // not reach the base form.
                return true;
            }
        }
    }
    return forms::TF_DetailGrid5::eventFilter(watched, event);
}

// --- Controls

ui::DatasetGrid* TF_ApuracaoContabilPlanoContasConsolidado::mappingsGrid() const
{
    // This and the accessors below hand out widgets that belong to the form: callers must not
    // delete them or use them after the form is gone.
    return m_ui->cxGridMapeamento;
}
ui::DatasetGrid* TF_ApuracaoContabilPlanoContasConsolidado::eliminatedGrid() const
{
    return m_ui->cxGridValoresEliminados;
}
QToolButton* TF_ApuracaoContabilPlanoContasConsolidado::btnInserirMapeamento() const
{
    return m_ui->btnInserirMapeamento;
}
QToolButton* TF_ApuracaoContabilPlanoContasConsolidado::btnAlterarMapeamento() const
{
    return m_ui->btnAlterarMapeamento;
}
QToolButton* TF_ApuracaoContabilPlanoContasConsolidado::btnExcluirMapeamento() const
{
    return m_ui->btnExcluirMapeamento;
}
QToolButton* TF_ApuracaoContabilPlanoContasConsolidado::btnInserirValor() const
{
    return m_ui->btnInserirValor;
}
QToolButton* TF_ApuracaoContabilPlanoContasConsolidado::btnAlterarValor() const
{
    return m_ui->btnAlterarValor;
}
QToolButton* TF_ApuracaoContabilPlanoContasConsolidado::btnExcluirValor() const
{
    return m_ui->btnExcluirValor;
}
// The three edits only show what showForAccount wrote to them; the queries work from the stored
// account, so changing their text would not change which rows are read.
QLineEdit* TF_ApuracaoContabilPlanoContasConsolidado::edtCodigo() const
{
    return m_ui->edtCodigo;
}
QLineEdit* TF_ApuracaoContabilPlanoContasConsolidado::edtClassificacao() const
{
    return m_ui->edtClassificacao;
}
QLineEdit* TF_ApuracaoContabilPlanoContasConsolidado::edtDescricao() const
{
    return m_ui->edtDescricao;
}

} // namespace norva::closing
