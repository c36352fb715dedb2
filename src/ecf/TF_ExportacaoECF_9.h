#pragma once

#include "EcfLayout.h"
#include "EcfParameters.h"
#include "forms/EcfFileGenerator.h"

#include <QDialog>

namespace norva::db {
class Connection;
}

namespace norva::ecf {

// The generator of the ECF file in layout 9 ("0009"), or in the earlier layout it is given:
// never shown, it runs the one ECF engine for a closing when the closing detail calls
// GerarArquivoECF, and tells the user the file was written. Refusals and failures propagate,
// worded, to the caller's guard; the file is then neither replaced nor kept in the closing.
class TF_ExportacaoECF_9 : public QDialog, public forms::EcfFileGenerator
{
    Q_OBJECT

public:
    explicit TF_ExportacaoECF_9(db::Connection& connection, QWidget* parent = nullptr,
                                const EcfLayout& layout = EcfLayout::layout9());

    const EcfLayout& layout() const { return m_layout; }

    void GerarArquivoECF(double idApuracao, double codigoEmpresa, const QString& arquivo) override;

    // The engine's parameters for the call's arguments.
    EcfParameters Parametros(double idApuracao, double codigoEmpresa, const QString& arquivo) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    db::Connection& m_connection;
    const EcfLayout& m_layout;
};

} // namespace norva::ecf
