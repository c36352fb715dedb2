/*
 * Sets up the layout-9 screen to write layout 6.
 */
#include "TF_ExportacaoECD_60.h"

namespace norva::ecd {

TF_ExportacaoECD_60::TF_ExportacaoECD_60(db::Connection& connection, QWidget* parent)
    : TF_ExportacaoECD_90(connection, parent, *EcdLayout::byNumber(6))
{
    setObjectName(QStringLiteral("F_ExportacaoECD_60"));
    retranslate();
}

void TF_ExportacaoECD_60::retranslate()
{
    // The base runs first, so the title set after it is the one kept.
    TF_ExportacaoECD_90::retranslate();
    setWindowTitle(tr("Escrituração Contábil Digital Versão 6.0"));
}

} // namespace norva::ecd
