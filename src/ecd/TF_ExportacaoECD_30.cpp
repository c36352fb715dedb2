/*
 * Sets up the layout-9 screen to write layout 3, with the controls of earlier layouts and its own
 * window title.
 */
#include "TF_ExportacaoECD_30.h"

namespace norva::ecd {

TF_ExportacaoECD_30::TF_ExportacaoECD_30(db::Connection& connection, QWidget* parent)
    : TF_ExportacaoECD_90(connection, parent, *EcdLayout::byNumber(3))
{
    setObjectName(QStringLiteral("F_ExportacaoECD_30"));
    useControlsOfEarlierLayouts();
    retranslate();
}

void TF_ExportacaoECD_30::retranslate()
{
    TF_ExportacaoECD_90::retranslate();
    setWindowTitle(tr("Escrituração Contábil Digital Versão 3.0"));
}

} // namespace norva::ecd
