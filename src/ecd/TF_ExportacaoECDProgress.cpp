/*
 * Opens the message window at the first report, refreshes it when the block changes or the
 * interval has passed, and hides it on destruction if it was shown.
 */
#include "TF_ExportacaoECDProgress.h"

#include "forms/TF_Mensagem.h"

#include <QLocale>

namespace norva::ecd {

TF_ExportacaoECDProgress::TF_ExportacaoECDProgress(forms::TF_Mensagem& mensagem,
                                                   QString tipoArquivo)
    : m_mensagem(mensagem), m_tipoArquivo(std::move(tipoArquivo))
{
}

TF_ExportacaoECDProgress::~TF_ExportacaoECDProgress()
{
    if (m_shown)
        m_mensagem.esconde();
}

QString TF_ExportacaoECDProgress::progressText(std::string_view block, long long records)
{
    return tr("Bloco %1: %2 registros")
        .arg(QString::fromUtf8(block.data(), static_cast<qsizetype>(block.size())),
             QLocale().toString(records));
}

void TF_ExportacaoECDProgress::advanced(std::string_view block, long long records)
{
    if (!m_shown) {
        // Set before the window is shown, so the destructor hides it even if mostra throws.
        m_shown = true;
        m_mensagem.mostra(m_tipoArquivo);
    } else if (block == m_block && !m_sinceRepaint.hasExpired(interval.count())) {
        return;
    }
    m_block.assign(block);
    m_mensagem.setProgresso(progressText(block, records));
    ++m_repaints;
    QCoreApplication::processEvents();
    // Restarted after the events are processed, so their time does not count towards the interval.
    m_sinceRepaint.start();
}

} // namespace norva::ecd
