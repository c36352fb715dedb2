#include "PartBEntryDetails.h"

#include "BookSearch.h"
#include "LineSupports.h"
#include "domain/TaxBooks.h"
#include "platform/db/Dataset.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/DBCalcEdit.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "shared/U_NORVA.h"
#include "ui_PartBEntryDetails.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace norva::taxbooks {

namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

PartBEntryDetails::PartBEntryDetails(db::Connection& connection, db::Dataset& closing,
                                     db::Dataset& line, domain::TaxBook book, QWidget* parent)
    : forms::TF_DetailGrid5(parent), m_ui(std::make_unique<Ui::PartBEntryDetails>()),
      m_connection(connection), m_closing(closing), m_line(line), m_book(book),
      m_supports(std::make_unique<LineSupports>(book)),
      m_account(std::make_unique<db::Dataset>(connection)),
      m_balance(std::make_unique<db::Dataset>(connection)), m_entry(new ui::DataSource(this)),
      m_accountSource(new ui::DataSource(this)), m_balanceSource(new ui::DataSource(this))
{
    m_ui->setupUi(clientArea());
    Ui::PartBEntryDetails& u = *m_ui;
    m_supports->configurePartBAccount(*m_account);
    m_supports->configurePartBBalance(*m_balance);
    m_accountSource->setDataset(m_account.get());
    m_accountSource->setAutoEdit(false);
    m_balanceSource->setDataset(m_balance.get());
    m_balanceSource->setAutoEdit(false);

    u.edtCodigo->setDataSource(m_entry, "codigo_conta");
    u.edtCodigo->setCharCase(ui::DBEdit::CharCase::Upper);
    u.DBTCodigo->setDataSource(m_entry, "descricao");
    u.edtValorLancamento->setDataSource(m_entry, "valor");
    u.cxTipoLancamento->setDataSource(m_entry, "tipo");
    u.edtSaldoInicial->setDataSource(m_accountSource, "saldo_inicial");
    u.edtTipo->setDataSource(m_accountSource, "tipo");
    u.edtLancamento->setDataSource(m_balanceSource, "lancamento");
    u.edtTipoLanc->setDataSource(m_balanceSource, "tipo");
    u.edtSaldoDisp->setDataSource(m_balanceSource, "disponivel");
    u.lbTipo->hide();

    u.edtCodigo->installEventFilter(this);
    connect(u.B_CodPadraoParteB, &QToolButton::clicked, this,
            ui::guarded([this] { B_CodPadraoParteBClick(); }));
    setFirstTabField(u.edtCodigo);
    retranslate();
}

PartBEntryDetails::~PartBEntryDetails()
{
    m_entry->setDataset(nullptr);
    m_accountSource->setDataset(nullptr);
    m_balanceSource->setDataset(nullptr);
}

void PartBEntryDetails::retranslate()
{
    forms::TF_DetailGrid5::retranslate();
    m_ui->retranslateUi(clientArea());
    setWindowTitle(book() == domain::TaxBook::Lalur ? tr("Detalhes Parte B - LALUR")
                                                    : tr("Detalhes Parte B - LACS"));
}

bool PartBEntryDetails::editing() const
{
    return m_entry->isEditing();
}

bool PartBEntryDetails::inserting() const
{
    return m_entry->state() == db::DatasetState::Insert;
}

long long PartBEntryDetails::entryId() const
{
    const db::Field& id = MainTable()->field(m_supports->partBEntryKey());
    return id.isNull() ? 0 : id.asInteger();
}

long long PartBEntryDetails::closingId() const
{
    return m_closing.field("ID_APURACAO_CONTABIL").asInteger();
}

void PartBEntryDetails::FormShow()
{
    m_entry->setDataset(MainTable());
    AtualizaSaldoParteB();
    // An entry keeps its account: only a new one takes one.
    shared::HabilitaControle(m_ui->edtCodigo, inserting());
    m_ui->B_CodPadraoParteB->setEnabled(inserting());
    if (!inserting())
        setFirstTabField(m_ui->edtValorLancamento);
    forms::TF_DetailGrid5::FormShow();
}

void PartBEntryDetails::AtualizaSaldoParteB()
{
    db::Dataset& entry = *MainTable();
    const std::string code = trimmed(entry.field("CODIGO_CONTA").asText());
    if (m_closing.field("ID_APURACAO_CONTABIL").isNull() || code.empty())
        return;
    m_account->close();
    m_account->setParam("ID_APURACAO_CONTABIL", db::Value(closingId()));
    m_account->setParam("CODIGO_CONTA", db::Value(code));
    m_account->setParam("TIPO_TRIBUTO", db::Value(m_supports->tribute()));
    m_account->open();
    const bool found = !m_account->isEmpty();
    if (found && editing())
        entry.field(m_supports->partBAccountLink())
            .setValue(m_account->field("ID_LALUR_CONTAS_PARTEB").value());

    m_balance->close();
    m_balance->setParam("ID_APURACAO_CONTABIL", db::Value(closingId()));
    m_balance->setParam("DATA_INICIAL", m_line.field("DATA_INICIAL").value());
    m_balance->setParam("DATA_FINAL", m_line.field("DATA_FINAL").value());
    m_balance->setParam(
        "ID_CONTA_PARTEB",
        db::Value(found ? m_account->field("ID_LALUR_CONTAS_PARTEB").asInteger() : 0LL));
    m_balance->setParam("ID_LANC", db::Value(entryId()));
    m_balance->open();

    // The side of what is left: the period's own when its entries moved the account, else the
    // account's; nothing when nothing is left.
    QString side;
    if (m_balance->field("DISPONIVEL").asDecimal().sign() != 0) {
        const db::Field& moved = m_balance->field("TIPO");
        side = QString::fromStdString(
            moved.isNull() ? (found ? m_account->field("TIPO").asText() : std::string())
                           : moved.asText());
    }
    m_ui->lbTipo->setText(side);
    m_ui->lbTipo->show();
}

void PartBEntryDetails::B_CodPadraoParteBClick()
{
    if (!inserting())
        return;
    m_ui->edtCodigo->setFocus(Qt::OtherFocusReason);
    const QVariant code =
        BookSearch{.statement = QString::fromStdString(m_supports->partBAccountSearch()),
                   .params = {{"ID_APURACAO_CONTABIL", db::Value(closingId())},
                              {"TIPO_TRIBUTO", db::Value(m_supports->tribute())},
                              {"ID_LINHA", m_line.field(m_supports->lineKey()).value()},
                              {"ID_LANC", db::Value(entryId())}},
                   .resultColumn = 1,
                   .defaultOperator = forms::TF_PesquisaGlobal5::Contendo,
                   .defaultColumn = 2,
                   .amountColumn = QStringLiteral("Saldo Inicial")}
            .run(m_connection, this);
    if (code.isNull() || !code.isValid())
        return;
    MainTable()->field("CODIGO_CONTA").setValue(db::Value(code.toString().toStdString()));
    m_ui->edtCodigo->reset();
    edtCodigoExit();
}

void PartBEntryDetails::edtCodigoExit()
{
    if (!editing())
        return;
    db::Dataset& entry = *MainTable();
    const std::string code = trimmed(entry.field("CODIGO_CONTA").asText());
    if (code.empty())
        return;
    const std::optional<PartBAccount> account =
        m_supports->usablePartBAccount(m_connection, closingId(), code,
                                       m_line.field(m_supports->lineKey()).asInteger(), entryId());
    if (!account) {
        ui::MessageBox::warning(tr("Código de Conta Inválido"), this);
        entry.field("CODIGO_CONTA").clear();
        m_ui->edtCodigo->setFocus(Qt::OtherFocusReason);
        throw db::SilentAbort();
    }
    entry.field("DESCRICAO").setValue(db::Value(account->description));
    entry.field(m_supports->partBAccountLink()).setValue(db::Value(account->id));
    AtualizaSaldoParteB();
}

void PartBEntryDetails::checkBeforeSaving()
{
    if (!editing())
        return;
    // The code is checked whichever way it was typed, the focus still in it or not.
    m_ui->edtCodigo->updateRecord();
    edtCodigoExit();
    m_exitDone = true;
    m_entry->updateRecord();
    AtualizaSaldoParteB();
    m_ui->edtValorLancamento->setFocus(Qt::OtherFocusReason);
    db::Dataset& entry = *MainTable();
    if (entry.field("VALOR").isNull()) {
        ui::MessageBox::error(tr("Obrigatório informar o valor!"), this);
        throw db::SilentAbort();
    }
    if (trimmed(entry.field("TIPO").asText()).empty()) {
        ui::MessageBox::error(tr("Obrigatório informar se é crédito ou débito!"), this);
        throw db::SilentAbort();
    }
    // An entry moves an account: without one the database would refuse the row.
    if (entry.field(m_supports->partBAccountLink()).isNull()) {
        ui::MessageBox::warning(tr("Código de Conta Inválido"), this);
        m_ui->edtCodigo->setFocus(Qt::OtherFocusReason);
        throw db::SilentAbort();
    }
}

void PartBEntryDetails::B_NovoClick()
{
    try {
        checkBeforeSaving();
        forms::TF_DetailGrid5::B_NovoClick();
    } catch (...) {
        m_exitDone = false;
        throw;
    }
    m_exitDone = false;
}

void PartBEntryDetails::B_GravaClick()
{
    try {
        checkBeforeSaving();
        forms::TF_DetailGrid5::B_GravaClick();
    } catch (...) {
        m_exitDone = false;
        throw;
    }
    m_exitDone = false;
}

bool PartBEntryDetails::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->edtCodigo) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
            ui::guard([this] { B_CodPadraoParteBClick(); });
            return true;
        }
        if (event->type() == QEvent::FocusOut && !m_exitDone && editing()) {
            // The edit stores what was typed first, as its own exit would, then the check
            // runs; a refusal keeps the focus in the edit.
            const bool accepted = ui::guard([this] {
                m_ui->edtCodigo->updateRecord();
                edtCodigoExit();
            });
            if (!accepted)
                QTimer::singleShot(0, m_ui->edtCodigo, [edit = m_ui->edtCodigo] {
                    edit->setFocus(Qt::OtherFocusReason);
                });
        }
    }
    return forms::TF_DetailGrid5::eventFilter(watched, event);
}

ui::DBEdit* PartBEntryDetails::edtCodigo() const
{
    return m_ui->edtCodigo;
}
QToolButton* PartBEntryDetails::B_CodPadraoParteB() const
{
    return m_ui->B_CodPadraoParteB;
}
ui::DBEdit* PartBEntryDetails::DBTCodigo() const
{
    return m_ui->DBTCodigo;
}
ui::DBCalcEdit* PartBEntryDetails::edtSaldoInicial() const
{
    return m_ui->edtSaldoInicial;
}
ui::DBEdit* PartBEntryDetails::edtTipo() const
{
    return m_ui->edtTipo;
}
ui::DBCalcEdit* PartBEntryDetails::edtLancamento() const
{
    return m_ui->edtLancamento;
}
ui::DBEdit* PartBEntryDetails::edtTipoLanc() const
{
    return m_ui->edtTipoLanc;
}
ui::DBCalcEdit* PartBEntryDetails::edtSaldoDisp() const
{
    return m_ui->edtSaldoDisp;
}
QLabel* PartBEntryDetails::lbTipo() const
{
    return m_ui->lbTipo;
}
ui::DBCalcEdit* PartBEntryDetails::edtValorLancamento() const
{
    return m_ui->edtValorLancamento;
}
ui::DBComboBox* PartBEntryDetails::cxTipoLancamento() const
{
    return m_ui->cxTipoLancamento;
}

} // namespace norva::taxbooks
