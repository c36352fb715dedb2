/*
 * Sets up the layout-9 screen to write layout 7.
 */
#include "TF_ExportacaoECD_70.h"

namespace norva::ecd {

TF_ExportacaoECD_70::TF_ExportacaoECD_70(db::Connection& connection, QWidget* parent)
    : TF_ExportacaoECD_90(connection, parent, *EcdLayout::byNumber(7))
{
    setObjectName(QStringLiteral("F_ExportacaoECD_70"));
    // Called here because the base constructor cannot dispatch to this class's override.
    retranslate();
}

void TF_ExportacaoECD_70::retranslate()
{
    TF_ExportacaoECD_90::retranslate();
    setWindowTitle(tr("Escrituração Contábil Digital Versão 7.0"));
}

} // namespace norva::ecd
