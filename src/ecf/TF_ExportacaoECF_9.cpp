/*
 * Runs the ECF engine for one closing and reports the result in message boxes. The call's
 * arguments become engine parameters, and the engine's two error types are reworded and thrown on
 * as std::runtime_error. Only a normal return reaches the message hook, the warnings and the
 * success notice.
 */
#include "TF_ExportacaoECF_9.h"

#include "EcfGenerator.h"
#include "EcfMessages.h"
#include "platform/ui/MessageBox.h"

#include <QEvent>
#include <QStringList>
#include <cmath>
#include <stdexcept>

namespace norva::ecf {

// The connection and the layout are kept as references, so both must outlive this object.
TF_ExportacaoECF_9::TF_ExportacaoECF_9(db::Connection& connection, QWidget* parent,
                                       const EcfLayout& layout)
    : QDialog(parent), m_connection(connection), m_layout(layout)
{
    // Named as the generator of its layout was: F_ExportacaoECF for the first, F_ExportacaoECF_n
    // for the others.
    setObjectName(layout.number == 1 ? QStringLiteral("F_ExportacaoECF")
                                     : QStringLiteral("F_ExportacaoECF_%1").arg(layout.number));
    retranslate();
}

void TF_ExportacaoECF_9::retranslate()
{
    setWindowTitle(tr("Exportação ECF"));
}

void TF_ExportacaoECF_9::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // The base class gets every event, the language change included.
    QDialog::changeEvent(event);
}

EcfParameters TF_ExportacaoECF_9::Parametros(double idApuracao, double codigoEmpresa,
                                             const QString& arquivo) const
{
    EcfParameters p;
    // Rounded, not cut: an id arriving as 41.9999999 gives 42, where a cast would give 41.
    p.closingId = std::llround(idApuracao);
    p.company = static_cast<int>(std::lround(codigoEmpresa));
    p.target = arquivo.toStdString();
    // Without a hook storeFile stays empty and nothing is stored. The lambda holds its own copy of
    // the hook and drops the file name.
    if (m_gravaArquivoECF)
        p.storeFile = [hook = m_gravaArquivoECF](const std::string&) { hook(); };
    return p;
}

void TF_ExportacaoECF_9::GerarArquivoECF(double idApuracao, double codigoEmpresa,
                                         const QString& arquivo)
{
    const EcfParameters p = Parametros(idApuracao, codigoEmpresa, arquivo);
    EcfOutcome outcome;
    // Other exception types pass through unchanged.
    try {
        sped::NoProgress progress;
        outcome = EcfGenerator(m_connection, m_layout).generate(p, progress);
    } catch (const EcfError& refused) {
        throw std::runtime_error(EcfMessages::reason(refused).toStdString());
    } catch (const EcfGenerationError& failed) {
        throw std::runtime_error(EcfMessages::generationError(failed).toStdString());
    }
    // Skipped on failure, since both handlers throw.
    if (m_mostraMensagem)
        m_mostraMensagem(false, QString());
    if (!outcome.warnings.empty()) {
        QStringList texts;
        for (const auto& warning : outcome.warnings)
            texts << EcfMessages::warning(warning);
        // All warnings share one box, one per line, ahead of the success notice, which is shown
        // with or without them.
        ui::MessageBox::show(ui::MessageKind::Warning, texts.join(QLatin1Char('\r')),
                             ui::MessageButtons::Ok, parentWidget(), tr("Apuração Contábil"));
    }
    ui::MessageBox::show(ui::MessageKind::Information,
                         tr("O arquivo do SPED ECF foi gerado com sucesso!"),
                         ui::MessageButtons::Ok, parentWidget(), tr("Apuração Contábil"));
}

} // namespace norva::ecf
