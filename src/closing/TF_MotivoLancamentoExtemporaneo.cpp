/*
 * Lets the user type a free text and closes with accept or reject. The constructor builds the memo
 * and the confirm button and wires the clicks; the text lives only in the memo, so a caller reads
 * motivo() while the dialog object still exists.
 */
#include "TF_MotivoLancamentoExtemporaneo.h"

#include "platform/ui/Guard.h"

#include <QIcon>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace norva::closing {

TF_MotivoLancamentoExtemporaneo::TF_MotivoLancamentoExtemporaneo(QWidget* parent)
    : forms::TF_Single_Form5(parent), m_btnConfirmar(new QToolButton), m_Memo1(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("F_MotivoLancamentoExtemporaneo"));
    resize(520, 300);
    m_btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    m_btnConfirmar->setIcon(QIcon::fromTheme(QStringLiteral("dialog-ok")));
    addToolButton(m_btnConfirmar, B_Sair());

    m_Memo1->setObjectName(QStringLiteral("Memo1"));
    // Tab leaves the reason for the confirmation instead of going into the text; the toolbar's
    // other buttons take no focus.
    m_Memo1->setTabChangesFocus(true);
    // Tab focus makes this button the stop after the memo, so the keyboard alone can finish the
    // text and confirm it.
    m_btnConfirmar->setFocusPolicy(Qt::TabFocus);
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_Memo1);

    connect(m_btnConfirmar, &QToolButton::clicked, this,
            ui::guarded([this] { btnConfirmarClick(); }));
    // Has to come after both buttons are in place, because it sets their texts.
    retranslate();
    m_Memo1->setFocus();
}

TF_MotivoLancamentoExtemporaneo::~TF_MotivoLancamentoExtemporaneo() = default;

// Gives the text as it stands, after a cancel too: only the dialog's result tells the two apart.
QString TF_MotivoLancamentoExtemporaneo::motivo() const
{
    return m_Memo1->toPlainText();
}

void TF_MotivoLancamentoExtemporaneo::B_SairClick()
{
    reject();
}

void TF_MotivoLancamentoExtemporaneo::btnConfirmarClick()
{
    accept();
}

void TF_MotivoLancamentoExtemporaneo::retranslate()
{
    TF_Single_Form5::retranslate();
    setWindowTitle(tr("Motivo Lançamento Extemporaneo"));
    B_Sair()->setText(tr("&Cancelar"));
    m_btnConfirmar->setText(tr("&Confirmar"));
}

} // namespace norva::closing
