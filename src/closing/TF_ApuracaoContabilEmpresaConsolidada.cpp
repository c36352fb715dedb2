/*
 * Edits one consolidated company row through the data source it is given, to which the edits for
 * code, name, tax number, dates and percentages are bound. The user types the code or picks it in
 * a search, and both ways end in the same rule, which looks the company up and copies its name and
 * tax number into the row. That rule runs when the code edit loses the focus, and also at the
 * start of the save and new buttons if the edit still has it. A flag shared by the buttons and the
 * event filter keeps it from running twice for one action.
 */
#include "TF_ApuracaoContabilEmpresaConsolidada.h"

#include "ConsolidationLookups.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "platform/db/Dataset.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/DBCalcEdit.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "ui_TF_ApuracaoContabilEmpresaConsolidada.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QTimer>
#include <QToolButton>

namespace norva::closing {

namespace {

// Changes only the background colour: inactive edits take the window colour of menus, others plain
// white. Whether the control accepts input has to be set separately.
void paintInactive(QWidget* control, bool inactive)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, inactive
                                         ? QApplication::palette("QMenu").color(QPalette::Window)
                                         : QColor(Qt::white));
    control->setPalette(palette);
}

} // namespace

TF_ApuracaoContabilEmpresaConsolidada::TF_ApuracaoContabilEmpresaConsolidada(
    db::Connection& connection, ui::DataSource* companies, QWidget* parent)
    : forms::TF_DetailGrid5(parent),
      m_ui(std::make_unique<Ui::TF_ApuracaoContabilEmpresaConsolidada>()), m_connection(connection),
      m_companies(companies)
{
    setObjectName(QStringLiteral("F_ApuracaoContabilEmpresaConsolidada"));
    m_ui->setupUi(clientArea());
    Ui::TF_ApuracaoContabilEmpresaConsolidada& u = *m_ui;
    u.edtCodigoEmpresa->setDataSource(companies, "codigo_empresa");
    u.edtRazaoSocial->setDataSource(companies, "razao_social");
    u.edtCNPJ->setDataSource(companies, "cgc");
    u.edtDataInicial->setDataSource(companies, "data_inicial");
    u.edtDataFinal->setDataSource(companies, "data_final");
    u.edtParticipacao->setDataSource(companies, "participacao");
    u.edtConsolidacao->setDataSource(companies, "percentual_consolidacao");
    paintInactive(u.edtRazaoSocial, true);
    paintInactive(u.edtCNPJ, true);
    // The filter catches F3 and the loss of focus on the code edit; both are handled in
    // eventFilter.
    u.edtCodigoEmpresa->installEventFilter(this);
    connect(u.btnPesquisaEmpresa, &QToolButton::clicked, this,
            ui::guarded([this] { btnPesquisaEmpresaClick(); }));
    setFirstTabField(u.edtCodigoEmpresa);
    retranslate();
}

TF_ApuracaoContabilEmpresaConsolidada::~TF_ApuracaoContabilEmpresaConsolidada() = default;

void TF_ApuracaoContabilEmpresaConsolidada::retranslate()
{
    forms::TF_DetailGrid5::retranslate();
    m_ui->retranslateUi(clientArea());
    setWindowTitle(tr("Detalhes da Empresa Consolidada"));
}

bool TF_ApuracaoContabilEmpresaConsolidada::editing() const
{
    // A missing source counts as not editing, so the handlers that test this first can use
    // m_companies without a null check of their own.
    return m_companies != nullptr && m_companies->isEditing();
}

void TF_ApuracaoContabilEmpresaConsolidada::FormShow()
{
    forms::TF_DetailGrid5::FormShow();
    // An existing row keeps its company.
    const bool inserting =
        m_companies != nullptr && m_companies->state() == db::DatasetState::Insert;
    m_ui->edtCodigoEmpresa->setEnabled(inserting);
    m_ui->btnPesquisaEmpresa->setEnabled(inserting);
    paintInactive(m_ui->edtCodigoEmpresa, !inserting);
    // A disabled edit cannot hold the focus, so for an existing row it goes to the start date,
    // unless another control is the first tab field.
    if (!inserting && FirstTabField() == m_ui->edtCodigoEmpresa)
        m_ui->edtDataInicial->setFocus(Qt::OtherFocusReason);
}

void TF_ApuracaoContabilEmpresaConsolidada::btnPesquisaEmpresaClick()
{
    if (!editing())
        return;
    m_ui->edtCodigoEmpresa->setFocus(Qt::OtherFocusReason);
    forms::TF_PesquisaGlobal5* pesquisa = forms::F_PesquisaGlobal5();
    std::unique_ptr<forms::TF_PesquisaGlobal5> own;
    // Without a shared search window, a temporary one is created, which lives until this method
    // returns.
    if (pesquisa == nullptr) {
        own = std::make_unique<forms::TF_PesquisaGlobal5>(m_connection, this);
        pesquisa = own.get();
    }
    const QVariant code = pesquisa->Open(
        ConsolidationLookups::headCompaniesSearch(), 1, QStringLiteral("Empresa"),
        forms::TF_PesquisaGlobal5::PesquisaPalavra, forms::TF_PesquisaGlobal5::Contendo, 2);
    // A search that yields no code leaves the row as it was.
    if (code.isNull() || !code.isValid())
        return;
    // Setting the field does not depend on a focus change, so the rule is called directly below to
    // fill in the name and tax number.
    m_companies->dataset()->field("codigo_empresa").setValue(db::Value(code.toLongLong()));
    m_ui->edtCodigoEmpresa->reset();
    edtCodigoEmpresaExit();
}

// Reads the code from the field, not from the edit, so typed text must be stored with updateRecord
// first. An empty, zero or negative code ends the rule without a lookup or message.
void TF_ApuracaoContabilEmpresaConsolidada::edtCodigoEmpresaExit()
{
    if (!editing())
        return;
    db::Dataset& row = *m_companies->dataset();
    const db::Field& code = row.field("codigo_empresa");
    if (code.isNull() || code.asInteger() <= 0)
        return;
    const auto company = ConsolidationLookups(m_connection).headCompany(code.asInteger());
    if (!company) {
        ui::MessageBox::error(tr("Empresa não encontrada ou não é uma Empresa Matiz!"), this);
        // The user has already been told, so the exception only stops the caller: a save or new
        // never reaches its base step, and the focus handler sees a refusal.
        throw db::SilentAbort();
    }
    row.field("razao_social").setValue(db::Value(company->name));
    // Keeps at most 20 characters: a text of 18 is stored whole, one of 25 loses its last five.
    row.field("cgc").setValue(db::Value(company->document.substr(0, 20)));
}

// Runs the code rule ahead of a button's action when the edit still has the focus. If the rule
// refuses, the exception leaves m_exitDone false and the button's action does not start.
void TF_ApuracaoContabilEmpresaConsolidada::leaveCodeEdit()
{
    if (focusWidget() != m_ui->edtCodigoEmpresa || !editing())
        return;
    m_ui->edtCodigoEmpresa->updateRecord();
    edtCodigoEmpresaExit();
    m_exitDone = true;
}

void TF_ApuracaoContabilEmpresaConsolidada::B_NovoClick()
{
    leaveCodeEdit();
    try {
        forms::TF_DetailGrid5::B_NovoClick();
    } catch (...) {
        // The flag must be cleared on failure too, or later focus losses would skip the company
        // lookup.
        m_exitDone = false;
        throw;
    }
    m_exitDone = false;
}

void TF_ApuracaoContabilEmpresaConsolidada::B_GravaClick()
{
    leaveCodeEdit();
    try {
        forms::TF_DetailGrid5::B_GravaClick();
    } catch (...) {
        m_exitDone = false;
        throw;
    }
    m_exitDone = false;
}

bool TF_ApuracaoContabilEmpresaConsolidada::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->edtCodigoEmpresa) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
            ui::guard([this] { btnPesquisaEmpresaClick(); });
            return true;
        }
        // m_exitDone is true while a button's base action runs after the rule has passed, so a
        // focus loss caused by that action does not repeat the lookup.
        if (event->type() == QEvent::FocusOut && !m_exitDone && editing()) {
            // The edit stores what was typed first, as its own exit would, then the rule runs;
            // a refusal keeps the focus in the edit.
            const bool accepted = ui::guard([this] {
                m_ui->edtCodigoEmpresa->updateRecord();
                edtCodigoEmpresaExit();
            });
            if (!accepted)
                QTimer::singleShot(0, m_ui->edtCodigoEmpresa, [edit = m_ui->edtCodigoEmpresa] {
                    edit->setFocus(Qt::OtherFocusReason);
                });
        }
    }
    return forms::TF_DetailGrid5::eventFilter(watched, event);
}

ui::DBEdit* TF_ApuracaoContabilEmpresaConsolidada::edtCodigoEmpresa() const
{
    return m_ui->edtCodigoEmpresa;
}
QToolButton* TF_ApuracaoContabilEmpresaConsolidada::btnPesquisaEmpresa() const
{
    return m_ui->btnPesquisaEmpresa;
}
ui::DBEdit* TF_ApuracaoContabilEmpresaConsolidada::edtRazaoSocial() const
{
    return m_ui->edtRazaoSocial;
}
ui::DBEdit* TF_ApuracaoContabilEmpresaConsolidada::edtCNPJ() const
{
    return m_ui->edtCNPJ;
}
ui::DBDateEdit* TF_ApuracaoContabilEmpresaConsolidada::edtDataInicial() const
{
    return m_ui->edtDataInicial;
}
ui::DBDateEdit* TF_ApuracaoContabilEmpresaConsolidada::edtDataFinal() const
{
    return m_ui->edtDataFinal;
}
ui::DBCalcEdit* TF_ApuracaoContabilEmpresaConsolidada::edtParticipacao() const
{
    return m_ui->edtParticipacao;
}
ui::DBCalcEdit* TF_ApuracaoContabilEmpresaConsolidada::edtConsolidacao() const
{
    return m_ui->edtConsolidacao;
}

} // namespace norva::closing
