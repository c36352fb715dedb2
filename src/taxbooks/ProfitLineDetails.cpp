#include "ProfitLineDetails.h"

#include "BookSearch.h"
#include "LineSupports.h"
#include "TF_Detalhes_ParteB.h"
#include "TF_Detalhes_ParteB_Lacs.h"
#include "domain/TaxBooks.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DBCalcEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "ui_ProfitLineDetails.h"

#include <QApplication>
#include <QLayout>
#include <QPalette>
#include <QTabWidget>
#include <QToolButton>

namespace norva::taxbooks {

namespace {

constexpr const char* kContext = "norva::taxbooks::ProfitLineDetails";
constexpr const char* kAmount = ",0.00";
constexpr int kHistoryLength = 200;

bool editing(const db::Dataset& dataset)
{
    return dataset.state() == db::DatasetState::Edit || dataset.state() == db::DatasetState::Insert;
}

bool hasRows(const db::Dataset& dataset)
{
    return dataset.isActive() && !dataset.isEmpty();
}

void paintInactive(QWidget* control, bool inactive)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, inactive ? QApplication::palette().color(QPalette::Button)
                                              : QColor(Qt::white));
    control->setPalette(palette);
}

} // namespace

ProfitLineDetails::ProfitLineDetails(db::Connection& connection, db::Dataset& closing,
                                     domain::TaxBook book, QWidget* parent)
    : forms::TF_DetailGrid5(parent), m_ui(std::make_unique<Ui::ProfitLineDetails>()),
      m_connection(connection), m_closing(closing), m_book(book),
      m_supports(std::make_unique<LineSupports>(book)),
      m_taxBooks(std::make_unique<domain::TaxBooks>(connection)),
      m_partBEntries(std::make_unique<db::Dataset>(connection)),
      m_accounts(std::make_unique<db::Dataset>(connection)),
      m_journalEntries(std::make_unique<db::Dataset>(connection)), m_line(new ui::DataSource(this)),
      m_journalEntriesSource(new ui::DataSource(this))
{
    m_ui->setupUi(clientArea());
    Ui::ProfitLineDetails& u = *m_ui;
    u.DBTCodigo->setDataSource(m_line, "codigo_lancamento");
    u.DBTDescricao->setDataSource(m_line, "descricao_lancamento");
    u.DBM_Historico->setDataSource(m_line, "historico");
    u.DBE_Valor->setDataSource(m_line, "valor");
    u.DBE_ValorTotal->setDataSource(m_journalEntriesSource, "valor_total");
    u.DBE_TipoTotal->setDataSource(m_journalEntriesSource, "tipo_total");
    m_journalEntriesSource->setDataset(m_journalEntries.get());
    m_journalEntriesSource->setAutoEdit(false);

    m_supports->configurePartBEntries(*m_partBEntries);
    m_supports->configureAccounts(*m_accounts);
    m_supports->configureJournalEntries(*m_journalEntries);
    setUpGrids();
    setUpEvents();

    connect(u.DBM_Historico, &QPlainTextEdit::textChanged, this, [memo = u.DBM_Historico] {
        // The text is reported with the line in the ECF, which takes no more than this.
        if (memo->toPlainText().size() > kHistoryLength) {
            QString text = memo->toPlainText().left(kHistoryLength);
            memo->setPlainText(text);
            memo->moveCursor(QTextCursor::End);
        }
    });
    connect(u.PageControl1, &QTabWidget::currentChanged, this,
            ui::guarded([this] { PageControl1Change(); }));
    connect(u.btnAdd, &QToolButton::clicked, this, ui::guarded([this] { btnAddClick(); }));
    connect(u.B_ModM3002T, &QToolButton::clicked, this,
            ui::guarded([this] { B_ModM3002TClick(); }));
    connect(u.btnExcluir, &QToolButton::clicked, this, ui::guarded([this] { btnExcluirClick(); }));
    connect(u.B_Add, &QToolButton::clicked, this, ui::guarded([this] { B_AddClick(); }));
    connect(u.B_Exclui, &QToolButton::clicked, this, ui::guarded([this] { B_ExcluiClick(); }));
    connect(u.btnExcluiLanc, &QToolButton::clicked, this,
            ui::guarded([this] { btnExcluiLancClick(); }));
    connect(u.cxGridParteB, &ui::DatasetGrid::doubleClicked, this, ui::guarded([this] {
                if (m_ui->B_ModM3002T->isEnabled())
                    B_ModM3002TClick();
            }));

    setFirstTabField(u.DBM_Historico);
    updateButtons();
    retranslate();
}

ProfitLineDetails::~ProfitLineDetails()
{
    // The lists go before the controls bound to them.
    m_journalEntriesSource->setDataset(nullptr);
    m_line->setDataset(nullptr);
    for (db::Dataset* list : {m_partBEntries.get(), m_accounts.get(), m_journalEntries.get()})
        list->events() = {};
}

void ProfitLineDetails::retranslate()
{
    forms::TF_DetailGrid5::retranslate();
    m_ui->retranslateUi(clientArea());
    const bool lalur = book() == domain::TaxBook::Lalur;
    setWindowTitle(lalur ? tr("Detalhes Demonstração do Lucro Real")
                         : tr("Detalhes Demonstração da Base de Cálculo da CSLL"));
    m_ui->PageControl1->setTabText(0, lalur ? tr("M305 - Parte B") : tr("M355 - Parte B"));
    m_ui->PageControl1->setTabText(1, lalur ? tr("M310 - Contas Contábeis")
                                            : tr("M360 - Contas Contábeis"));
    m_ui->GB_Lancamentos->setTitle(lalur ? tr("M312 - Número de Lançamentos")
                                         : tr("M362 - Número de Lançamentos"));
}

void ProfitLineDetails::setUpGrids()
{
    const bool lalur = book() == domain::TaxBook::Lalur;
    ui::DatasetGrid& partB = *m_ui->cxGridParteB;
    partB.setTranslationContext(kContext);
    partB.setReadOnly(true);
    partB.setColumns({
        {.field = "codigo_conta",
         .caption = lalur
                        ? QT_TRANSLATE_NOOP("norva::taxbooks::ProfitLineDetails", "Conta Parte B")
                        : QT_TRANSLATE_NOOP("norva::taxbooks::ProfitLineDetails", "Código Parte B"),
         .width = 110},
        {.field = "descricao",
         .caption = QT_TRANSLATE_NOOP("norva::taxbooks::ProfitLineDetails", "Descrição"),
         .width = 260},
        {.field = "valor",
         .caption = QT_TRANSLATE_NOOP("norva::taxbooks::ProfitLineDetails",
                                      "Valor do Lançamento na Parte B"),
         .format = QString::fromLatin1(kAmount),
         .width = 170},
        {.field = "tipo",
         .caption = QT_TRANSLATE_NOOP("norva::taxbooks::ProfitLineDetails", "D/C"),
         .alignment = Qt::AlignCenter,
         .width = 40},
    });
    partB.setDataset(m_partBEntries.get());

    ui::DatasetGrid& accounts = *m_ui->cxGridContas;
    accounts.setTranslationContext(kContext);
    accounts.setReadOnly(true);
    accounts.setColumns({
        {.field = "conta_contabil",
         .caption = QT_TRANSLATE_NOOP("norva::taxbooks::ProfitLineDetails", "Conta"),
         .width = 70},
        {.field = "classificacao",
         .caption = QT_TRANSLATE_NOOP("norva::taxbooks::ProfitLineDetails", "Classificação"),
         .width = 120},
        {.field = "descricao",
         .caption = QT_TRANSLATE_NOOP("norva::taxbooks::ProfitLineDetails", "Descrição"),
         .width = 240},
        {.field = "valor",
         .caption = QT_TRANSLATE_NOOP("norva::taxbooks::ProfitLineDetails", "Saldo Final"),
         .format = QString::fromLatin1(kAmount),
         .width = 120},
        {.field = "tipo",
         .caption = QT_TRANSLATE_NOOP("norva::taxbooks::ProfitLineDetails", "D/C"),
         .alignment = Qt::AlignCenter,
         .width = 40},
    });
    accounts.setDataset(m_accounts.get());

    ui::DatasetGrid& entries = *m_ui->cxGridLancamentos;
    entries.setTranslationContext(kContext);
    entries.setReadOnly(true);
    entries.setColumns({
        {.field = "numero_lancamento",
         .caption = QT_TRANSLATE_NOOP("norva::taxbooks::ProfitLineDetails",
                                      "Número do Lançamento Contábil"),
         .width = 180},
        {.field = "documento",
         .caption = QT_TRANSLATE_NOOP("norva::taxbooks::ProfitLineDetails", "Documento"),
         .width = 100},
        {.field = "complemento",
         .caption = QT_TRANSLATE_NOOP("norva::taxbooks::ProfitLineDetails", "Complemento"),
         .width = 200},
        {.field = "valor",
         .caption = QT_TRANSLATE_NOOP("norva::taxbooks::ProfitLineDetails", "Valor"),
         .format = QString::fromLatin1(kAmount),
         .width = 110},
        {.field = "tipo",
         .caption = QT_TRANSLATE_NOOP("norva::taxbooks::ProfitLineDetails", "D/C"),
         .alignment = Qt::AlignCenter,
         .width = 40},
    });
    entries.setDataset(m_journalEntries.get());
}

void ProfitLineDetails::setUpEvents()
{
    const std::string lineKey = m_supports->lineKey();
    const std::string entryKey = m_supports->partBEntryKey();
    m_partBEntries->events().afterOpen = [this](db::Dataset&) { updateButtons(); };
    m_partBEntries->events().beforePost = [this, lineKey, entryKey](db::Dataset& entries) {
        if (!entries.field(entryKey).isNull())
            return;
        entries.field(lineKey).setValue(db::Value(lineId()));
        entries.field(entryKey).setValue(db::Value(m_supports->nextPartBEntryId(m_connection)));
    };
    m_accounts->events().afterOpen = [this](db::Dataset&) { updateButtons(); };
    m_accounts->events().afterScroll = [this](db::Dataset&) {
        // The journal entries follow the current account.
        openJournalEntries();
    };
    m_journalEntries->events().afterOpen = [this](db::Dataset&) { updateButtons(); };
    m_journalEntries->events().afterScroll = [this](db::Dataset&) { updateButtons(); };
}

// ---- the line and the lists

long long ProfitLineDetails::lineId() const
{
    return MainTable()->field(m_supports->lineKey()).asInteger();
}

int ProfitLineDetails::company() const
{
    return static_cast<int>(m_closing.field("CODIGO_EMPRESA").asInteger());
}

domain::BookPeriod ProfitLineDetails::period() const
{
    return domain::BookPeriod{MainTable()->field("DATA_INICIAL").asDate(),
                              MainTable()->field("DATA_FINAL").asDate()};
}

void ProfitLineDetails::FormShow()
{
    m_line->setDataset(MainTable());
    openAccounts();
    openPartBEntries();
    openJournalEntries();
    m_ui->PageControl1->setCurrentWidget(m_ui->TS_ParteB);
    PageControl1Change();
    forms::TF_DetailGrid5::FormShow();
}

void ProfitLineDetails::openPartBEntries()
{
    m_partBEntries->close();
    m_partBEntries->setParam("ID_LINHA", db::Value(lineId()));
    m_partBEntries->open();
}

void ProfitLineDetails::openAccounts()
{
    m_accounts->close();
    m_accounts->setParam("ID_LINHA", db::Value(lineId()));
    m_accounts->open();
}

void ProfitLineDetails::openJournalEntries()
{
    m_journalEntries->close();
    // A row being added has no entries yet.
    if (!hasRows(*m_accounts) || m_accounts->field(m_supports->accountKey()).isNull()) {
        updateButtons();
        return;
    }
    m_journalEntries->setParam("ID_CONTA_LINHA",
                               m_accounts->field(m_supports->accountKey()).value());
    m_journalEntries->setParam("CODIGO_CONTA_CONTABIL",
                               m_accounts->field("CODIGO_CONTA_CONTABIL").value());
    m_journalEntries->open();
}

void ProfitLineDetails::updateButtons()
{
    const bool partB = hasRows(*m_partBEntries);
    const bool accounts = hasRows(*m_accounts);
    m_ui->btnExcluir->setEnabled(partB);
    m_ui->B_ModM3002T->setEnabled(partB);
    m_ui->B_Exclui->setEnabled(accounts);
    m_ui->btnExcluiLanc->setEnabled(hasRows(*m_journalEntries));
    // A value built from supports is not typed.
    const bool typed = m_partBEntries->isActive() && m_partBEntries->isEmpty() &&
                       m_accounts->isActive() && m_accounts->isEmpty();
    m_ui->DBE_Valor->setEnabled(typed);
    paintInactive(m_ui->DBE_Valor, !typed);
}

void ProfitLineDetails::PageControl1Change()
{
    // The window's layout has a fixed size: it grows and shrinks with the box.
    const bool accounts = m_ui->PageControl1->currentWidget() == m_ui->TS_Contas;
    m_ui->GB_Lancamentos->setVisible(accounts);
    // At once, each container up to the window, not at the next turn of the event loop.
    for (QWidget* w = m_ui->GB_Lancamentos->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (w->layout() != nullptr)
            w->layout()->activate();
        if (w == this)
            break;
        w->updateGeometry();
    }
}

bool ProfitLineDetails::confirmDeletion()
{
    return ui::MessageBox::show(ui::MessageKind::Confirmation, tr("Deseja Excluir o Registro?"),
                                ui::MessageButtons::YesNo, this) == ui::MessageAnswer::Yes;
}

// ---- writing the supports with the line's value

void ProfitLineDetails::storeLineValue()
{
    db::Dataset& line = *MainTable();
    try {
        const db::Decimal value =
            m_taxBooks->lineValueFromLinks(book(), lineId()).value_or(db::Decimal());
        if (!editing(line))
            line.edit();
        line.field("VALOR").setValue(db::Value(value));
        line.post();
        line.applyUpdates();
        line.commitUpdates();
        line.edit();
    } catch (...) {
        // What was typed into the line stays, still to be saved.
        if (!editing(line))
            line.edit();
        throw;
    }
}

void ProfitLineDetails::saveWithLineValue(const std::vector<db::Dataset*>& lists,
                                          const std::function<void()>& within)
{
    try {
        db::Transaction transaction(m_connection);
        for (db::Dataset* list : lists)
            list->applyUpdates();
        if (within)
            within();
        storeLineValue();
        transaction.commit();
    } catch (...) {
        for (db::Dataset* list : lists)
            if (list->updatesPending())
                list->cancelUpdates();
        throw;
    }
    for (db::Dataset* list : lists)
        list->commitUpdates();
}

// ---- Part B entries

void ProfitLineDetails::editPartBEntry(const std::function<void(PartBEntryDetails&)>& open)
{
    std::unique_ptr<PartBEntryDetails> dialog;
    if (book() == domain::TaxBook::Lalur)
        dialog = std::make_unique<TF_Detalhes_ParteB>(m_connection, m_closing, *MainTable(), this);
    else
        dialog =
            std::make_unique<TF_Detalhes_ParteB_Lacs>(m_connection, m_closing, *MainTable(), this);
    // The entry and the line's value it changes are saved in the same transaction.
    dialog->setOnCommit([this](bool) { storeLineValue(); });
    open(*dialog);
    dialog.reset();
    openPartBEntries();
}

void ProfitLineDetails::btnAddClick()
{
    editPartBEntry([this](PartBEntryDetails& dialog) { dialog.NovoRegistro(*m_partBEntries); });
}

void ProfitLineDetails::B_ModM3002TClick()
{
    if (!hasRows(*m_partBEntries))
        return;
    editPartBEntry([this](PartBEntryDetails& dialog) { dialog.AlteraRegistro(*m_partBEntries); });
}

void ProfitLineDetails::btnExcluirClick()
{
    if (!hasRows(*m_partBEntries) || !confirmDeletion())
        return;
    m_partBEntries->deleteRecord();
    try {
        saveWithLineValue({m_partBEntries.get()});
    } catch (...) {
        openPartBEntries();
        throw;
    }
    openPartBEntries();
}

// ---- accounts and their journal entries

void ProfitLineDetails::B_AddClick()
{
    const domain::BookPeriod bounds = period();
    const QVariant picked =
        BookSearch{.statement = QString::fromStdString(m_supports->accountSearch()),
                   .params = {{"DATA_INICIAL", db::Value(bounds.start)},
                              {"DATA_FINAL", db::Value(bounds.end)},
                              {"CODIGO_EMPRESA", db::Value(company())}},
                   .resultColumn = 1,
                   .defaultOperator = forms::TF_PesquisaGlobal5::Iniciado,
                   .defaultColumn = 3,
                   .amountColumn = QStringLiteral("Saldo")}
            .run(m_connection, this);
    // A synthetic account of the LACS search comes back empty: it cannot be taken.
    if (picked.isNull() || !picked.isValid())
        return;
    const int account = picked.toInt();
    if (m_accounts->locate("CODIGO_CONTA_CONTABIL", db::Value(account)))
        return;

    const domain::AccountMovement movement =
        m_taxBooks->accountMovement(company(), account, bounds);
    const long long link = m_supports->nextAccountId(m_connection);
    m_accounts->append();
    m_accounts->field(m_supports->accountKey()).setValue(db::Value(link));
    m_accounts->field(m_supports->lineKey()).setValue(db::Value(lineId()));
    m_accounts->field("CODIGO_CONTA_CONTABIL").setValue(db::Value(account));
    m_accounts->field("VALOR").setValue(db::Value(movement.value));
    m_accounts->field("TIPO").setValue(db::Value(std::string(1, movement.side)));
    m_accounts->post();
    try {
        saveWithLineValue({m_accounts.get()}, [&] {
            m_taxBooks->insertAccountEntries(book(), company(), account, bounds, link);
        });
    } catch (...) {
        openAccounts();
        throw;
    }
    openAccounts();
    m_accounts->locate(m_supports->accountKey(), db::Value(link));
}

void ProfitLineDetails::B_ExcluiClick()
{
    if (!hasRows(*m_accounts) || !confirmDeletion())
        return;
    // The account's journal entries go with it (the database cascades).
    m_accounts->deleteRecord();
    try {
        saveWithLineValue({m_accounts.get()});
    } catch (...) {
        openAccounts();
        throw;
    }
    openAccounts();
}

void ProfitLineDetails::btnExcluiLancClick()
{
    if (!hasRows(*m_journalEntries) || !confirmDeletion())
        return;
    const long long link = m_accounts->field(m_supports->accountKey()).asInteger();
    const int account = static_cast<int>(m_accounts->field("CODIGO_CONTA_CONTABIL").asInteger());
    m_journalEntries->deleteRecord();
    try {
        // RecalculaValorConta: the account is worth what its remaining entries moved it.
        saveWithLineValue({m_journalEntries.get(), m_accounts.get()}, [&] {
            const domain::AccountMovement movement =
                m_taxBooks->accountLinkMovement(book(), company(), account, period(), link);
            m_accounts->edit();
            m_accounts->field("VALOR").setValue(db::Value(movement.value));
            m_accounts->field("TIPO").setValue(db::Value(std::string(1, movement.side)));
            m_accounts->post();
            m_accounts->applyUpdates();
        });
    } catch (...) {
        openAccounts();
        m_accounts->locate(m_supports->accountKey(), db::Value(link));
        throw;
    }
    openAccounts();
    m_accounts->locate(m_supports->accountKey(), db::Value(link));
}

// ---- controls

ui::DBEdit* ProfitLineDetails::DBTCodigo() const
{
    return m_ui->DBTCodigo;
}
ui::DBEdit* ProfitLineDetails::DBTDescricao() const
{
    return m_ui->DBTDescricao;
}
ui::DBMemo* ProfitLineDetails::DBM_Historico() const
{
    return m_ui->DBM_Historico;
}
ui::DBCalcEdit* ProfitLineDetails::DBE_Valor() const
{
    return m_ui->DBE_Valor;
}
QTabWidget* ProfitLineDetails::PageControl1() const
{
    return m_ui->PageControl1;
}
QWidget* ProfitLineDetails::TS_ParteB() const
{
    return m_ui->TS_ParteB;
}
QWidget* ProfitLineDetails::TS_Contas() const
{
    return m_ui->TS_Contas;
}
QToolButton* ProfitLineDetails::btnAdd() const
{
    return m_ui->btnAdd;
}
QToolButton* ProfitLineDetails::B_ModM3002T() const
{
    return m_ui->B_ModM3002T;
}
QToolButton* ProfitLineDetails::btnExcluir() const
{
    return m_ui->btnExcluir;
}
QToolButton* ProfitLineDetails::B_Add() const
{
    return m_ui->B_Add;
}
QToolButton* ProfitLineDetails::B_Exclui() const
{
    return m_ui->B_Exclui;
}
QToolButton* ProfitLineDetails::btnExcluiLanc() const
{
    return m_ui->btnExcluiLanc;
}
QGroupBox* ProfitLineDetails::GB_Lancamentos() const
{
    return m_ui->GB_Lancamentos;
}
ui::DatasetGrid* ProfitLineDetails::partBGrid() const
{
    return m_ui->cxGridParteB;
}
ui::DatasetGrid* ProfitLineDetails::accountsGrid() const
{
    return m_ui->cxGridContas;
}
ui::DatasetGrid* ProfitLineDetails::journalEntriesGrid() const
{
    return m_ui->cxGridLancamentos;
}

} // namespace norva::taxbooks
