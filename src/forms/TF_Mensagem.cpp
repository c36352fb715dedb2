/*
 * Shows a message window while other code keeps the event loop waiting. Each mostra stores either
 * a kind of file or a caption and text and clears the other, and retranslate builds the labels
 * from what is stored, so a change of language keeps the current message. esconde empties the
 * stored texts, which brings the defaults back.
 */
#include "TF_Mensagem.h"

#include "ui_TF_Mensagem.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace norva::forms {

TF_Mensagem::TF_Mensagem(QWidget* parent)
    : ui::Retranslating<QDialog>(parent,
                                 Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_ui(std::make_unique<Ui::TF_Mensagem>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("F_Mensagem"));
    retranslate();
}

TF_Mensagem::~TF_Mensagem() = default;

QLabel* TF_Mensagem::waitLabel() const
{
    return m_ui->Label1;
}

QLabel* TF_Mensagem::taskLabel() const
{
    return m_ui->Label2;
}

QLabel* TF_Mensagem::LabelProgresso() const
{
    return m_ui->LabelProgresso;
}

void TF_Mensagem::mostra(const QString& tipoArquivo)
{
    m_tipoArquivo = tipoArquivo;
    m_caption.clear();
    m_texto.clear();
    showNow();
}

void TF_Mensagem::mostra(const QString& caption, const QString& texto)
{
    m_tipoArquivo.clear();
    m_caption = caption;
    m_texto = texto;
    showNow();
}

void TF_Mensagem::showNow()
{
    m_ui->LabelProgresso->clear();
    retranslate();
    show();
    raise();
    // The action that follows keeps the event loop waiting: the window is painted now.
    QCoreApplication::processEvents();
}

void TF_Mensagem::esconde()
{
    m_tipoArquivo.clear();
    m_caption.clear();
    m_texto.clear();
    retranslate();
    if (isVisible())
        hide();
}

void TF_Mensagem::setProgresso(const QString& texto)
{
    m_ui->LabelProgresso->setText(texto);
}

void TF_Mensagem::retranslate()
{
    // This writes the default texts over whatever an earlier message left, so the stored ones must
    // be set after it.
    m_ui->retranslateUi(this);
    if (!m_tipoArquivo.isEmpty())
        m_ui->Label2->setText(tr("Gerando arquivo ") + m_tipoArquivo);
    if (!m_caption.isEmpty())
        setWindowTitle(m_caption);
    if (!m_texto.isEmpty())
        m_ui->Label2->setText(m_texto);
}

void TF_Mensagem::closeEvent(QCloseEvent* event)
{
    // Refuses the close; esconde is not affected, because hide() sends no close event.
    event->ignore();
}

} // namespace norva::forms
