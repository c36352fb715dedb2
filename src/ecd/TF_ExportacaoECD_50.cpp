/*
 * Sets up the layout-9 screen to write layout 5.
 */
#include "TF_ExportacaoECD_50.h"

namespace norva::ecd {

TF_ExportacaoECD_50::TF_ExportacaoECD_50(db::Connection& connection, QWidget* parent)
    : TF_ExportacaoECD_90(connection, parent, *EcdLayout::byNumber(5))
{
    setObjectName(QStringLiteral("F_ExportacaoECD_50"));
    // A virtual call made in the base constructor would not reach this override.
    retranslate();
}

void TF_ExportacaoECD_50::retranslate()
{
    TF_ExportacaoECD_90::retranslate();
    setWindowTitle(tr("Escrituração Contábil Digital Versão 5.0"));
}

} // namespace norva::ecd
