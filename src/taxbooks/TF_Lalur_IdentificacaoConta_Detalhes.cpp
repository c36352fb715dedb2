/*
 * Edits one Part B account, the current row of the data source it is given, and keeps the fields
 * that depend on others in step. Two edits carry exit rules: the creation date decides whether an
 * opening balance may be typed, and the standard code is checked and turned into the id and
 * description of one of its versions. The rules run when an edit loses focus, and also before the
 * new and save buttons act, with m_exitDone keeping the two routes from repeating each other. The
 * closing's dates drive both the balance rule and the choice of version.
 */
#include "TF_Lalur_IdentificacaoConta_Detalhes.h"

#include "forms/TF_PesquisaGlobal5.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/DBCalcEdit.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "ui_TF_Lalur_IdentificacaoConta_Detalhes.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace norva::taxbooks {

namespace {

// The codes valid on the closing's end date, an open validity running on; the tribute is
// shown, not filtered on.
constexpr const char* kStandardCodes =
    "select rfb.codigo_tabela_rfb \"Código\", substr(rfb.descricao, 1, 100) \"Descricão\","
    "       case rfb.tributo when 'I' then 'IRPJ' when 'C' then 'CSLL' when 'A' then 'Ambos'"
    "       end \"Tributo\""
    "  from norva_fis.apuracao_lalur_tabela_rfb rfb"
    " where cast(:data_final as date) between rfb.data_inicio_vigencia"
    "       and coalesce(rfb.data_fim_vigencia, cast(:data_final as date))"
    " order by rfb.codigo_tabela_rfb";

// The version of a code valid on the day, else the one that began last.
constexpr const char* kCodeVersion =
    "select id_apuracao_lalur_tabela_rfb, descricao"
    "  from norva_fis.apuracao_lalur_tabela_rfb"
    " where codigo_tabela_rfb = $1"
    " order by ($2::date is not null and $2::date between data_inicio_vigencia"
    "           and coalesce(data_fim_vigencia, $2::date)) desc,"
    "          data_inicio_vigencia desc"
    " limit 1";

} // namespace

// The controls are bound to the fields of the accounts source, so the rules below can write to the
// dataset instead of the widgets. Only the creation date and the standard code get the event
// filter, as only they have an exit rule.
TF_Lalur_IdentificacaoConta_Detalhes::TF_Lalur_IdentificacaoConta_Detalhes(
    db::Connection& connection, ui::DataSource* accounts, db::Dataset& closing, QWidget* parent)
    : forms::TF_DetailGrid5(parent),
      m_ui(std::make_unique<Ui::TF_Lalur_IdentificacaoConta_Detalhes>()), m_connection(connection),
      m_accounts(accounts), m_closing(closing)
{
    setObjectName(QStringLiteral("F_Lalur_IdentificacaoConta_Detalhes"));
    m_ui->setupUi(clientArea());
    Ui::TF_Lalur_IdentificacaoConta_Detalhes& u = *m_ui;
    u.DBE_CodigoConta->setDataSource(accounts, "codigo_conta");
    u.DBE_Descricao->setDataSource(accounts, "descricao");
    u.DTEDT_Criacao->setDataSource(accounts, "data_criacao");
    u.DBE_CodigoPadraoParteB->setDataSource(accounts, "codigo_tabela_rfb");
    u.DTEDT_DataLimite->setDataSource(accounts, "data_limite");
    u.DBE_SaldoInicial->setDataSource(accounts, "saldo_inicial");
    u.DBC_Tipo->setDataSource(accounts, "tipo");
    u.DBE_CNPJ->setDataSource(accounts, "cnpj");
    u.rgTipoTributo->setDataSource(accounts, "tipo_tributo");
    u.DTEDT_Criacao->installEventFilter(this);
    u.DBE_CodigoPadraoParteB->installEventFilter(this);
    connect(u.B_CodPadraoParteB, &QToolButton::clicked, this,
            ui::guarded([this] { B_CodPadraoParteBClick(); }));
    connect(u.DBC_Tipo, &QComboBox::currentIndexChanged, this,
            ui::guarded([this] { typeExplanation(); }));
    setFirstTabField(u.DBE_CodigoConta);
    retranslate();
}

// Defaulted here and not inline because the unique_ptr to the Ui class needs the complete type to
// delete it, which the generated header included above supplies.
TF_Lalur_IdentificacaoConta_Detalhes::~TF_Lalur_IdentificacaoConta_Detalhes() = default;

// Must not run before setupUi, since retranslateUi writes into the widgets it creates; the
// constructor therefore calls it last.
void TF_Lalur_IdentificacaoConta_Detalhes::retranslate()
{
    forms::TF_DetailGrid5::retranslate();
    m_ui->retranslateUi(clientArea());
    setWindowTitle(tr("Detalhes Identificação da Conta na parte B do e-Lalur e do e-Lacs"));
}

db::Dataset& TF_Lalur_IdentificacaoConta_Detalhes::account() const
{
    return *m_accounts->dataset();
}

// Guards each write to the account made by the rules: outside edit mode they may still refresh
// labels and the enabled state, but leave the row alone.
bool TF_Lalur_IdentificacaoConta_Detalhes::editing() const
{
    return m_accounts != nullptr && m_accounts->isEditing();
}

// Takes the description from the account row itself, without a query. The balance rule is passed
// false so that merely opening an account never alters its stored balance.
void TF_Lalur_IdentificacaoConta_Detalhes::FormShow()
{
    forms::TF_DetailGrid5::FormShow();
    m_ui->LblDescCodigoPadraoParteB->clear();
    if (!m_ui->DBE_CodigoPadraoParteB->text().trimmed().isEmpty())
        m_ui->LblDescCodigoPadraoParteB->setText(
            QString::fromStdString(account().field("descricao_rfb").asText()));
    // An account created inside the period opens with its balance shut, as leaving its
    // creation date would leave it.
    balanceRule(false);
}

// The explanation otherwise follows index changes of the combo box, so it is brought up to date
// here for a type that was already selected.
void TF_Lalur_IdentificacaoConta_Detalhes::FormActivate()
{
    forms::TF_DetailGrid5::FormActivate();
    typeExplanation();
}

void TF_Lalur_IdentificacaoConta_Detalhes::typeExplanation()
{
    const QString choice = m_ui->DBC_Tipo->currentText();
    if (choice == QLatin1String("C"))
        m_ui->LBLDescTipo->setText(
            tr("Para valores que aumentam o lucro real em períodos subsequentes"));
    else if (choice == QLatin1String("D"))
        m_ui->LBLDescTipo->setText(tr("Para prejuízos ou valores que reduzam o lucro real em "
                                      "períodos subsequentes."));
}

// An account created within the closing's period, both end dates included, has no earlier balance
// to carry in. For a period from 2023-01-01 to 2023-12-31, a creation date of 2023-12-31 shuts the
// field and, with setBalance, stores 0; 2022-12-31 leaves it open with its value kept. If any of
// the three dates is null the account counts as outside, and the field stays open.
void TF_Lalur_IdentificacaoConta_Detalhes::balanceRule(bool setBalance)
{
    const db::Field& created = account().field("data_criacao");
    const db::Field& start = m_closing.field("data_inicial");
    const db::Field& end = m_closing.field("data_final");
    const bool inside = !created.isNull() && !start.isNull() && !end.isNull() &&
                        start.asDate() <= created.asDate() && created.asDate() <= end.asDate();
    if (inside && setBalance && editing())
        account().field("saldo_inicial").setValue(db::Value(0));
    m_ui->DBE_SaldoInicial->setEnabled(!inside);
}

// Reads the date from the dataset through balanceRule, so callers must run updateRecord on the
// edit first or the rule would judge the previous date.
void TF_Lalur_IdentificacaoConta_Detalhes::DTEDT_CriacaoExit()
{
    balanceRule(true);
}

void TF_Lalur_IdentificacaoConta_Detalhes::B_CodPadraoParteBClick()
{
    if (!editing())
        return;
    forms::TF_PesquisaGlobal5* pesquisa = forms::F_PesquisaGlobal5();
    // Declared outside the if so that a search window created here lives until Open has returned;
    // it is used only when there is no shared one.
    std::unique_ptr<forms::TF_PesquisaGlobal5> own;
    if (pesquisa == nullptr) {
        own = std::make_unique<forms::TF_PesquisaGlobal5>(m_connection, this);
        pesquisa = own.get();
    }
    const QVariant code = pesquisa->Open(QString::fromUtf8(kStandardCodes),
                                         {{"data_final", m_closing.field("data_final").value()}}, 1,
                                         QString(), forms::TF_PesquisaGlobal5::PesquisaPalavra,
                                         forms::TF_PesquisaGlobal5::Contendo, 2);
    // No code came back from the search, so the account keeps the code it had.
    if (code.isNull() || !code.isValid())
        return;
    // The field is stored before the exit rule runs because that rule takes the code from the
    // bound edit's text, not from the search result.
    account().field("codigo_tabela_rfb").setValue(db::Value(code.toString().toStdString()));
    takeCode(code.toString());
    DBE_CodigoPadraoParteBExit();
}

// Stores the version id and shows its description. The query puts a version valid on the closing's
// end date first, then the latest start: with versions for 2019 to 2021 and from 2022 on, an end
// date of 2021-12-31 takes the first, while 2018-12-31, covered by neither, takes the second. A
// null end date also gives the latest start. An unknown code changes nothing.
void TF_Lalur_IdentificacaoConta_Detalhes::takeCode(const QString& code)
{
    const db::Field& end = m_closing.field("data_final");
    const db::Result version = m_connection.exec(
        kCodeVersion,
        {code.toStdString(), end.isNull() ? db::Param() : db::Param(end.asDate().toIso())});
    if (version.rows() == 0)
        return;
    if (editing())
        account().field("id_apuracao_lalur_tabela_rfb").setValue(db::Value(version.integer(0, 0)));
    m_ui->LblDescCodigoPadraoParteB->setText(QString::fromStdString(version.text(0, 1)));
}

// The label is cleared first so that an empty or rejected code never keeps the description of the
// one before it.
void TF_Lalur_IdentificacaoConta_Detalhes::DBE_CodigoPadraoParteBExit()
{
    m_ui->LblDescCodigoPadraoParteB->clear();
    const QString code = m_ui->DBE_CodigoPadraoParteB->text().trimmed();
    if (code.isEmpty()) {
        // Without a code the account has no standard code: the save asks for one.
        if (editing())
            account().field("id_apuracao_lalur_tabela_rfb").clear();
        return;
    }
    // Only the existence of the code is tested, whatever its validity dates; choosing among its
    // versions is left to takeCode.
    const db::Result found = m_connection.exec("select 1 from norva_fis.apuracao_lalur_tabela_rfb"
                                               " where codigo_tabela_rfb = $1",
                                               {code.toStdString()});
    if (found.rows() == 0) {
        ui::MessageBox::error(tr("Código não encontrado, por favor, verifique!"), this);
        // Focus is given back through a zero timer, once control returns to the event loop,
        // because a focus change may still be in progress here. With the edit as context object,
        // the call is dropped if the edit is destroyed first.
        if (m_ui->DBE_CodigoPadraoParteB->isEnabled())
            QTimer::singleShot(
                0, m_ui->DBE_CodigoPadraoParteB,
                [edit = m_ui->DBE_CodigoPadraoParteB] { edit->setFocus(Qt::OtherFocusReason); });
        // The exception is what stops a save or a new record started with an unknown code: it
        // leaves through leaveFocusedEdit before the inherited action is reached.
        throw db::SilentAbort();
    }
    takeCode(code);
}

// Runs the exit rule of the edit that still has the focus, as a button can act without taking it
// away. The flag is set only after the rule has passed, so a rejected code leaves it false and the
// next loss of focus checks again.
void TF_Lalur_IdentificacaoConta_Detalhes::leaveFocusedEdit()
{
    if (!editing())
        return;
    QWidget* focused = focusWidget();
    if (focused == m_ui->DBE_CodigoPadraoParteB) {
        m_ui->DBE_CodigoPadraoParteB->updateRecord();
        DBE_CodigoPadraoParteBExit();
        m_exitDone = true;
    } else if (focused == m_ui->DTEDT_Criacao) {
        m_ui->DTEDT_Criacao->updateRecord();
        DTEDT_CriacaoExit();
        m_exitDone = true;
    }
}

// The flag must go back to false on both ways out, or later focus losses would skip their rules;
// the exception itself is passed on to the caller.
void TF_Lalur_IdentificacaoConta_Detalhes::B_NovoClick()
{
    leaveFocusedEdit();
    try {
        forms::TF_DetailGrid5::B_NovoClick();
    } catch (...) {
        m_exitDone = false;
        throw;
    }
    m_exitDone = false;
}

// Same order as for a new record: the pending rule first, so that the id and balance it sets are
// in the row when the inherited save runs.
void TF_Lalur_IdentificacaoConta_Detalhes::B_GravaClick()
{
    leaveFocusedEdit();
    try {
        forms::TF_DetailGrid5::B_GravaClick();
    } catch (...) {
        m_exitDone = false;
        throw;
    }
    m_exitDone = false;
}

// Qt calls the filter before the edit handles the event itself, and the event is then passed on to
// the base class whether or not a rule ran.
bool TF_Lalur_IdentificacaoConta_Detalhes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !m_exitDone && editing()) {
        if (watched == m_ui->DBE_CodigoPadraoParteB) {
            // What was typed is stored first, as the edit's own exit would, then the rule.
            ui::guard([this] {
                m_ui->DBE_CodigoPadraoParteB->updateRecord();
                DBE_CodigoPadraoParteBExit();
            });
        } else if (watched == m_ui->DTEDT_Criacao) {
            ui::guard([this] {
                m_ui->DTEDT_Criacao->updateRecord();
                DTEDT_CriacaoExit();
            });
        }
    }
    return forms::TF_DetailGrid5::eventFilter(watched, event);
}

// The accessors from here on return widgets that belong to the form, so callers must not delete
// them or keep them beyond this window's life.
ui::DBEdit* TF_Lalur_IdentificacaoConta_Detalhes::DBE_CodigoConta() const
{
    return m_ui->DBE_CodigoConta;
}
ui::DBEdit* TF_Lalur_IdentificacaoConta_Detalhes::DBE_Descricao() const
{
    return m_ui->DBE_Descricao;
}
ui::DBDateEdit* TF_Lalur_IdentificacaoConta_Detalhes::DTEDT_Criacao() const
{
    return m_ui->DTEDT_Criacao;
}
ui::DBEdit* TF_Lalur_IdentificacaoConta_Detalhes::DBE_CodigoPadraoParteB() const
{
    return m_ui->DBE_CodigoPadraoParteB;
}
QToolButton* TF_Lalur_IdentificacaoConta_Detalhes::B_CodPadraoParteB() const
{
    return m_ui->B_CodPadraoParteB;
}
// Filled from the row when the window shows and from the chosen version after that; empty while
// the code is empty.
QLabel* TF_Lalur_IdentificacaoConta_Detalhes::LblDescCodigoPadraoParteB() const
{
    return m_ui->LblDescCodigoPadraoParteB;
}
ui::DBDateEdit* TF_Lalur_IdentificacaoConta_Detalhes::DTEDT_DataLimite() const
{
    return m_ui->DTEDT_DataLimite;
}
// Disabled while the creation date falls within the closing's period.
ui::DBCalcEdit* TF_Lalur_IdentificacaoConta_Detalhes::DBE_SaldoInicial() const
{
    return m_ui->DBE_SaldoInicial;
}
// Its text, C or D, selects the explanation shown beside it.
ui::DBComboBox* TF_Lalur_IdentificacaoConta_Detalhes::DBC_Tipo() const
{
    return m_ui->DBC_Tipo;
}
QLabel* TF_Lalur_IdentificacaoConta_Detalhes::LBLDescTipo() const
{
    return m_ui->LBLDescTipo;
}
ui::DBEdit* TF_Lalur_IdentificacaoConta_Detalhes::DBE_CNPJ() const
{
    return m_ui->DBE_CNPJ;
}
ui::DBRadioGroup* TF_Lalur_IdentificacaoConta_Detalhes::rgTipoTributo() const
{
    return m_ui->rgTipoTributo;
}

} // namespace norva::taxbooks
