#pragma once

#include "sped/Progress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <chrono>
#include <string>

namespace norva::forms {
class TF_Mensagem;
}

namespace norva::ecd {

// How far an ECD generation is, shown in the progress window of the generator screens: the
// window appears ("Gerando arquivo ECD") when the engine reports its first step, so that
// parameters refused before writing never flash it, and hides when this object goes, whatever
// the outcome. The window's progress line and the screen are repainted at most every
// `interval`, and at once when a new block starts: the generation runs on the user-interface
// thread and would otherwise leave the windows unpainted.
class TF_ExportacaoECDProgress final : public sped::Progress
{
    Q_DECLARE_TR_FUNCTIONS(norva::ecd::TF_ExportacaoECDProgress)

public:
    static constexpr std::chrono::milliseconds interval{100};

    TF_ExportacaoECDProgress(forms::TF_Mensagem& mensagem, QString tipoArquivo);
    TF_ExportacaoECDProgress(const TF_ExportacaoECDProgress&) = delete;
    TF_ExportacaoECDProgress& operator=(const TF_ExportacaoECDProgress&) = delete;
    ~TF_ExportacaoECDProgress() override;

    void advanced(std::string_view block, long long records) override;

    // The progress line for a block and the lines written so far.
    static QString progressText(std::string_view block, long long records);
    // How many times the window was brought up to date.
    int repaints() const { return m_repaints; }

private:
    forms::TF_Mensagem& m_mensagem;
    QString m_tipoArquivo;
    QElapsedTimer m_sinceRepaint;
    std::string m_block;
    bool m_shown = false;
    int m_repaints = 0;
};

} // namespace norva::ecd
