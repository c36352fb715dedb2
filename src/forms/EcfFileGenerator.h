#pragma once

#include <QString>
#include <functional>
#include <utility>

namespace norva::forms {

// An ECF generator of one layout: writes a closing's file without a screen of its own. The
// screen that starts it hands over its services: hiding its progress window and keeping the
// written file in the closing.
class EcfFileGenerator
{
public:
    using MostraMensagem = std::function<void(bool ativa, const QString& tipoArquivo)>;
    using GravaArquivo = std::function<void()>;

    virtual ~EcfFileGenerator() = default;
    virtual void GerarArquivoECF(double idApuracao, double codigoEmpresa,
                                 const QString& arquivo) = 0;

    void setMostraMensagem(MostraMensagem hook) { m_mostraMensagem = std::move(hook); }
    // Called once the file is complete at its name, never after a failure.
    void setGravaArquivoECF(GravaArquivo hook) { m_gravaArquivoECF = std::move(hook); }

protected:
    MostraMensagem m_mostraMensagem;
    GravaArquivo m_gravaArquivoECF;
};

} // namespace norva::forms
