/*
 * Runs a page with two linked read-only grids: the entries attached to a closing, and the items of
 * the attachment under the cursor. The attachments' scroll event reopens the items for the row
 * reached, and closing the attachments closes the items. Inserting checks the closing and the
 * search dates, lets the user pick an entry and give a reason, writes one row and reads the list
 * again; deleting also writes first and then reads. The closing's id, company and start date are
 * taken from the shared closing row whenever they are needed.
 */
#include "ClosingExtemporaneousPage.h"

#include "TF_MotivoLancamentoExtemporaneo.h"
#include "domain/Closings.h"
#include "domain/Session.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "platform/db/Connection.h"
#include "platform/db/Date.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TypedInput.h"
#include "ui_ClosingExtemporaneousPage.h"

#include <QFocusEvent>
#include <QPlainTextEdit>

namespace norva::closing {

namespace {

// The reason is kept whole; the grid shows its beginning.
constexpr const char* attachmentsSql =
    "select le.id_lancamento_extemporaneo, l.data, l.origem, l.sequencial_dia as sequencia,"
    "       h.codigo_historico as historico, h.descricao, l.documento, l.complemento, l.valor,"
    "       substr(le.motivo, 1, 500) as motivo, le.id_lancamento_contabil"
    "  from norva_fis.lancamento_extemporaneo le"
    "  join norva_fis.lancamento_contabil l"
    "    on l.id_lancamento_contabil = le.id_lancamento_contabil"
    "  left join norva_fis.historico h on h.id_historico = l.id_historico"
    " where le.id_apuracao_contabil = :id_apuracao"
    " order by l.data, le.id_lancamento_extemporaneo";

// The inner join leaves out an item whose account code has no row in conta_contabil, whereas the
// query above keeps an entry without a historico through its left join.
constexpr const char* itemsSql =
    "select i.tipo, i.id_filial as filial, i.codigo_objeto_custo, c.conta,"
    "       c.descricao as descricao_conta, i.origem_analitica, i.codigo_analitico, i.valor"
    "  from norva_fis.item_lancamento_contabil i"
    "  join norva_fis.conta_contabil c on c.codigo_conta_contabil = i.codigo_conta_contabil"
    " where i.id_lancamento_contabil = :id_lancamento_contabil";

// The key is a parameter because the caller draws it from the sequence beforehand.
constexpr const char* insertSql =
    "insert into norva_fis.lancamento_extemporaneo"
    " (id_lancamento_extemporaneo, id_apuracao_contabil, id_lancamento_contabil, motivo)"
    " values (:v_id_lancamento_extemporaneo, :v_id_apuracao_contabil,"
    "         :v_id_lancamento_contabil, :motivo)";

constexpr const char* valueFormat = "###,###,##0.00";

// The column's name joins view and field, so "cxGridLancamentosDBTableView1" and "DATA" give
// "cxGridLancamentosDBTableView1DATA". That keeps VALOR, which both grids show, under two
// different names. The caption is read as UTF-8 because captions carry accents; the other texts
// are plain ASCII.
ui::GridColumn column(const char* view, const char* field, const char* caption, int width,
                      const char* format = "")
{
    ui::GridColumn c;
    c.field = field;
    c.caption = QString::fromUtf8(caption);
    c.width = width;
    c.format = QString::fromLatin1(format);
    c.name = QString::fromLatin1(view) + QString::fromLatin1(field);
    return c;
}

ui::GridColumn memo(ui::GridColumn c)
{
    c.memoPopup = true;
    return c;
}

// Pads day and month to two digits, so 5 March 2024 gives "05/03/2024". This has to match the
// 'DD/MM/YYYY' pattern that searchStatement() writes into its to_date calls.
QString shortDate(const db::Date& date)
{
    return QString::asprintf("%02d/%02d/%04d", date.day(), date.month(), date.year());
}

// An empty result counts as no date: the insertion refuses to search without both dates, while the
// rules on leaving an edit let a missing one pass.
std::optional<db::Date> dateOf(const QLineEdit& edit)
{
    return ui::TypedInput::date(edit.text());
}

} // namespace

// Sets up both grids and their link but reads nothing; data comes with reload() or showClosing().
// The connection and the closing row are not owned and are used on later calls, so both must
// outlive the page's use.
ClosingExtemporaneousPage::ClosingExtemporaneousPage(db::Connection& connection,
                                                     ui::DataSource* closingRow, QWidget* parent)
    : Retranslating<QWidget>(parent), m_ui(std::make_unique<Ui::ClosingExtemporaneousPage>()),
      m_connection(connection), m_closingRow(closingRow), m_attachments(connection, attachmentsSql),
      m_items(connection, itemsSql)
{
    m_ui->setupUi(this);
    m_attachments.setReadOnly(true);
    m_items.setReadOnly(true);

    for (QLineEdit* edit : {m_ui->edtDataIniExtemporaneo, m_ui->edtDataFimExtemporaneo}) {
        // With a mask the separators belong to the text, so a cleared edit returns "//" and not an
        // empty string. Test for a missing date through dateOf(), not with isEmpty().
        edit->setInputMask(QStringLiteral("99/99/9999;_"));
        edit->clear();
        // This brings the edits' FocusOut to eventFilter(), which runs the rules on leaving a
        // date.
        edit->installEventFilter(this);
    }

    // QT_TR_NOOP only marks the captions for translation, with this class as their context. The
    // grids need the same class name to look the translations up.
    const QByteArray context = staticMetaObject.className();
    ui::DatasetGrid& entries = *m_ui->cxGridLancamentos;
    entries.setTranslationContext(context);
    entries.setReadOnly(true);
    entries.setColumns({
        column("cxGridLancamentosDBTableView1", "DATA", QT_TR_NOOP("Data"), 80),
        column("cxGridLancamentosDBTableView1", "ORIGEM", QT_TR_NOOP("O"), 30),
        column("cxGridLancamentosDBTableView1", "SEQUENCIA", QT_TR_NOOP("Sequencia"), 70),
        column("cxGridLancamentosDBTableView1", "HISTORICO", QT_TR_NOOP("Histórico"), 70),
        column("cxGridLancamentosDBTableView1", "DESCRICAO", QT_TR_NOOP("Descrição"), 200),
        column("cxGridLancamentosDBTableView1", "DOCUMENTO", QT_TR_NOOP("Documento"), 90),
        column("cxGridLancamentosDBTableView1", "COMPLEMENTO", QT_TR_NOOP("Complemento"), 200),
        column("cxGridLancamentosDBTableView1", "VALOR", QT_TR_NOOP("Valor"), 100, valueFormat),
        memo(column("cxGridLancamentosDBTableView1", "MOTIVO", QT_TR_NOOP("Motivo"), 200)),
    });
    entries.setDataset(&m_attachments);

    ui::DatasetGrid& items = *m_ui->cxGridItemLancamento;
    items.setTranslationContext(context);
    items.setReadOnly(true);
    items.setColumns({
        column("cxGridItemLancamentoDBTableView1", "TIPO", QT_TR_NOOP("Tipo"), 40),
        column("cxGridItemLancamentoDBTableView1", "FILIAL", QT_TR_NOOP("Filial"), 50),
        column("cxGridItemLancamentoDBTableView1", "CODIGO_OBJETO_CUSTO",
               QT_TR_NOOP("Objeto de Custo"), 100),
        column("cxGridItemLancamentoDBTableView1", "CONTA", QT_TR_NOOP("Conta"), 70),
        column("cxGridItemLancamentoDBTableView1", "DESCRICAO_CONTA", QT_TR_NOOP("Descrição"), 250),
        column("cxGridItemLancamentoDBTableView1", "ORIGEM_ANALITICA", QT_TR_NOOP("O. Analítica"),
               80),
        column("cxGridItemLancamentoDBTableView1", "CODIGO_ANALITICO",
               QT_TR_NOOP("Código Analítico"), 100),
        column("cxGridItemLancamentoDBTableView1", "VALOR", QT_TR_NOOP("Valor"), 100, valueFormat),
    });
    items.setDataset(&m_items);

    // The items follow the attachment under the cursor, and go with the attachments.
    m_attachments.events().afterScroll = [this](db::Dataset&) { reopenItems(); };
    m_attachments.events().afterClose = [this](db::Dataset&) { m_items.close(); };

    // Qt does not support an exception leaving a slot, and both handlers reach the database, so
    // each runs inside ui::guarded.
    connect(m_ui->B_InserirLancaExtemporaneo, &QPushButton::clicked, this,
            ui::guarded([this] { B_InserirLancaExtemporaneoClick(); }));
    connect(m_ui->B_ExcluirLancaExtemporaneo, &QPushButton::clicked, this,
            ui::guarded([this] { B_ExcluirLancaExtemporaneoClick(); }));

    // Called from a constructor, this runs the version of this class, even if a derived class
    // overrides it.
    retranslate();
}

// The grids are child widgets and are destroyed by the QWidget base, after the datasets, which are
// members; detaching them keeps them from holding a dangling pointer. The events are emptied first
// because m_items is destroyed before m_attachments, and the handlers on m_attachments use
// m_items.
ClosingExtemporaneousPage::~ClosingExtemporaneousPage()
{
    // The grids go before the datasets they show.
    m_attachments.events() = {};
    m_ui->cxGridLancamentos->setDataset(nullptr);
    m_ui->cxGridItemLancamento->setDataset(nullptr);
}

void ClosingExtemporaneousPage::retranslate()
{
    m_ui->retranslateUi(this);
}

QLineEdit* ClosingExtemporaneousPage::edtDataIniExtemporaneo() const
{
    return m_ui->edtDataIniExtemporaneo;
}

QLineEdit* ClosingExtemporaneousPage::edtDataFimExtemporaneo() const
{
    return m_ui->edtDataFimExtemporaneo;
}

QPushButton* ClosingExtemporaneousPage::B_InserirLancaExtemporaneo() const
{
    return m_ui->B_InserirLancaExtemporaneo;
}

QPushButton* ClosingExtemporaneousPage::B_ExcluirLancaExtemporaneo() const
{
    return m_ui->B_ExcluirLancaExtemporaneo;
}

ui::DatasetGrid* ClosingExtemporaneousPage::cxGridLancamentos() const
{
    return m_ui->cxGridLancamentos;
}

ui::DatasetGrid* ClosingExtemporaneousPage::cxGridItemLancamento() const
{
    return m_ui->cxGridItemLancamento;
}

ClosingExtemporaneousPage::ReasonRunner
ClosingExtemporaneousPage::setReasonRunner(ReasonRunner runner)
{
    return std::exchange(m_runReason, std::move(runner));
}

// Gives nothing when there is no closing row, when the row lacks the field, or when the field is
// null. Callers treat the three cases alike, as no current closing.
std::optional<long long> ClosingExtemporaneousPage::closingId() const
{
    const db::Field* id = m_closingRow ? m_closingRow->findField("ID_APURACAO_CONTABIL") : nullptr;
    if (!id || id->isNull())
        return std::nullopt;
    return id->asInteger();
}

// Without a start date the rules on leaving an edit skip their comparison with the closing's
// period.
std::optional<db::Date> ClosingExtemporaneousPage::closingStart() const
{
    const db::Field* start = m_closingRow ? m_closingRow->findField("DATA_INICIAL") : nullptr;
    if (!start || start->isNull())
        return std::nullopt;
    return start->asDate();
}

// Asked afresh on each insertion or deletion, because the buttons only reflect what the last
// applyEnabling() call was told.
bool ClosingExtemporaneousPage::closingIsClosed(long long id) const
{
    return domain::Closings(m_connection).isClosed(id);
}

// Closing comes before the check for an id, so that without a closing both grids end up empty, the
// items through the afterClose event. The place of the cursor is not kept; a caller that wants a
// certain row has to locate it afterwards.
void ClosingExtemporaneousPage::reload()
{
    m_attachments.close();
    const std::optional<long long> id = closingId();
    if (!id)
        return;
    m_attachments.setParam("id_apuracao", db::Value(*id));
    m_attachments.open();
}

// Clearing an edit from code is no loss of focus, so the rules on leaving a date do not run here.
void ClosingExtemporaneousPage::showClosing()
{
    for (QLineEdit* edit : {m_ui->edtDataIniExtemporaneo, m_ui->edtDataFimExtemporaneo})
        edit->clear();
    reload();
}

// An id in the closing row does not prove that the closing is in the table, as a closing being
// inserted can have its id before it is posted. Only a row found by this query counts as stored.
bool ClosingExtemporaneousPage::closingIsStored(long long id) const
{
    return m_connection
               .exec("select 1 from norva_fis.apuracao_contabil where id_apuracao_contabil = "
                     "$1::bigint",
                     {std::to_string(id)})
               .rows() > 0;
}

// Runs on each scroll of the attachments. The items are closed first, so an empty list of
// attachments leaves no items of an earlier row on show. The parameter is the id of the accounting
// entry, not that of the attachment.
void ClosingExtemporaneousPage::reopenItems()
{
    m_items.close();
    if (!m_attachments.isActive() || m_attachments.isEmpty())
        return;
    m_items.setParam("id_lancamento_contabil",
                     m_attachments.field("id_lancamento_contabil").value());
    m_items.open();
}

void ClosingExtemporaneousPage::applyEnabling(bool closed)
{
    m_ui->B_InserirLancaExtemporaneo->setEnabled(!closed);
    m_ui->B_ExcluirLancaExtemporaneo->setEnabled(!closed);
}

// Both dates are included in the range. The NOT EXISTS does not look at the closing, so an entry
// attached to one closing is not offered for another either. The first arg call fills %1 and %2
// together and the second fills %3: company 7 with 1 to 31 January 2024 gives
// to_date('01/01/2024', ...), to_date('31/01/2024', ...) and codigo_empresa = 7.
QString ClosingExtemporaneousPage::searchStatement(long long company, const db::Date& from,
                                                   const db::Date& to)
{
    // The dates are read with their own pattern, whatever date style the session has.
    return QStringLiteral("SELECT l.id_lancamento_contabil \"ID\", l.data \"Data\","
                          " l.documento \"Documento\", l.complemento \"Complemento\","
                          " l.valor \"Valor\"  FROM norva_fis.lancamento_contabil l"
                          " WHERE l.data BETWEEN to_date('%1', 'DD/MM/YYYY')"
                          " AND to_date('%2', 'DD/MM/YYYY')"
                          " AND l.codigo_empresa = %3"
                          " AND NOT EXISTS (SELECT 1 FROM norva_fis.lancamento_extemporaneo le"
                          " WHERE le.id_lancamento_contabil = l.id_lancamento_contabil)")
        .arg(shortDate(from), shortDate(to))
        .arg(company);
}

// Each check or dialog that ends without an answer returns before the insert, so giving up at any
// point leaves the attachments as they were.
void ClosingExtemporaneousPage::B_InserirLancaExtemporaneoClick()
{
    const std::optional<long long> id = closingId();
    if (!id || closingIsClosed(*id))
        return;
    // Before the user picks an entry and types its reason, not after.
    if (!closingIsStored(*id)) {
        ui::MessageBox::warning(tr("Operação não permitida! A apuração ainda não foi gravada. "
                                   "Grave-a antes de anexar lançamentos extemporâneos."),
                                this);
        return;
    }
    const std::optional<db::Date> from = dateOf(*m_ui->edtDataIniExtemporaneo);
    const std::optional<db::Date> to = dateOf(*m_ui->edtDataFimExtemporaneo);
    if (!from || !to) {
        ui::MessageBox::warning(tr("Atenção! É necessário preencher a Data Início e Data Fim da "
                                   "pesquisa. Por favor, verifique!"),
                                this);
        return;
    }
    // A value from closingId() means that m_closingRow is not null here. The row has to carry
    // CODIGO_EMPRESA as well, since the field is used directly.
    const long long company = m_closingRow->findField("CODIGO_EMPRESA")->asInteger();

    forms::TF_PesquisaGlobal5* search = forms::F_PesquisaGlobal5();
    std::unique_ptr<forms::TF_PesquisaGlobal5> own;
    // The shared search dialog is used when there is one. Otherwise a local one serves this call,
    // and the unique_ptr destroys it on every way out.
    if (search == nullptr) {
        own = std::make_unique<forms::TF_PesquisaGlobal5>(m_connection, this);
        search = own.get();
    }
    const QVariant entry =
        search->Open(searchStatement(company, *from, *to), 1, QStringLiteral("Data"),
                     forms::TF_PesquisaGlobal5::PesquisaPalavra);
    // A null or invalid value is taken as no entry picked.
    if (entry.isNull() || !entry.isValid())
        return;

    // Not parented to the page: the dialog stands on its own, and goes whatever happens next.
    const auto dialog = std::make_unique<TF_MotivoLancamentoExtemporaneo>();
    // A runner that replaces exec() must return QDialog::Accepted for the insertion to go on, and
    // must leave the dialog alive, because the reason is read from it below.
    const int result = m_runReason ? m_runReason(*dialog) : dialog->exec();
    if (result != QDialog::Accepted)
        return;

    // The sequence number is drawn only after the reason is accepted, so a cancelled dialog uses
    // none up.
    db::Statement insert(m_connection, insertSql);
    insert.setParam(
        "v_id_lancamento_extemporaneo",
        db::Value(domain::Session(m_connection).nextValue("norva_fis.sq_lancamento_extemporaneo")));
    insert.setParam("v_id_apuracao_contabil", db::Value(*id));
    insert.setParam("v_id_lancamento_contabil", db::Value(entry.toLongLong()));
    insert.setParam("motivo", db::Value(dialog->motivo().toStdString()));
    insert.execute();
    reload();
    // Reading the list again loses the cursor's place, so the new attachment is found by its
    // entry. The search offers only entries without an attachment, which makes the entry's id
    // enough to find it.
    m_attachments.locate("id_lancamento_contabil", db::Value(entry.toLongLong()));
}

void ClosingExtemporaneousPage::B_ExcluirLancaExtemporaneoClick()
{
    const std::optional<long long> id = closingId();
    if (!id || closingIsClosed(*id))
        return;
    // Without a current row there is no key to delete by, so the user is not asked to confirm
    // anything.
    if (!m_attachments.isActive() || m_attachments.isEmpty())
        return;
    if (!ui::MessageBox::confirm(
            tr("Atenção! Tem certeza que deseja excluir o registro selecionado?"), this))
        return;
    // Only the attachment goes; the entry itself stays as it is.
    db::Statement remove(m_connection, "delete from norva_fis.lancamento_extemporaneo"
                                       " where id_lancamento_extemporaneo = :id");
    // The key must be read before reload(), which closes the dataset it comes from.
    remove.setParam("id", m_attachments.field("id_lancamento_extemporaneo").value());
    remove.execute();
    reload();
}

// The date must lie strictly before the closing's start: for a closing from 01/01/2024, 31/12/2023
// passes and 01/01/2024 is refused. A missing date or a missing start passes. The order of the two
// search dates is checked on leaving the end date.
bool ClosingExtemporaneousPage::edtDataIniExtemporaneoExit()
{
    const std::optional<db::Date> from = dateOf(*m_ui->edtDataIniExtemporaneo);
    const std::optional<db::Date> start = closingStart();
    if (from && start && *from >= *start) {
        ui::MessageBox::error(tr("Atenção! A Data Inicial deve ser menor que a Data Inicial da "
                                 "Apuração. Por favor, verifique!"),
                              this);
        return false;
    }
    return true;
}

// Compares with the start date first and then with the closing's start, so a date that breaks both
// rules gives only the first message. Equal dates pass as a search of one day: 15/12/2023 in both
// edits is accepted for a closing from 01/01/2024.
bool ClosingExtemporaneousPage::edtDataFimExtemporaneoExit()
{
    const std::optional<db::Date> to = dateOf(*m_ui->edtDataFimExtemporaneo);
    if (!to)
        return true;
    const std::optional<db::Date> from = dateOf(*m_ui->edtDataIniExtemporaneo);
    const std::optional<db::Date> start = closingStart();
    if (from && *from > *to) {
        ui::MessageBox::error(tr("Atenção! A Data Final não pode ser menor que a Data Inicial. Por "
                                 "favor, verifique!"),
                              this);
        return false;
    }
    if (start && *to >= *start) {
        ui::MessageBox::error(tr("Atenção! A Data Final deve ser menor que a Data Inicial da "
                                 "Apuração. Por favor, verifique!"),
                              this);
        return false;
    }
    return true;
}

bool ClosingExtemporaneousPage::eventFilter(QObject* watched, QEvent* event)
{
    const bool isStart = watched == m_ui->edtDataIniExtemporaneo;
    const bool isEnd = watched == m_ui->edtDataFimExtemporaneo;
    if ((isStart || isEnd) && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window or a pop-up taking the focus is no leaving of the edit.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return Retranslating<QWidget>::eventFilter(watched, event);
        auto* edit = static_cast<QLineEdit*>(watched);
        // The edit handles its own loss of focus before the rule can open a message box or move
        // the focus. Returning true below then keeps Qt from delivering the same event to it a
        // second time.
        edit->event(event);
        // Starts as true so that a rule that throws before it answers does not hold the user in
        // the edit.
        bool accepted = true;
        ui::guard([&] {
            accepted = isStart ? edtDataIniExtemporaneoExit() : edtDataFimExtemporaneoExit();
        });
        if (!accepted)
            edit->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return Retranslating<QWidget>::eventFilter(watched, event);
}

} // namespace norva::closing
