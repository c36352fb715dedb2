/*
 * Sets up the layout-9 screen to write layout 4, also with the controls of earlier layouts.
 */
#include "TF_ExportacaoECD_40.h"

namespace norva::ecd {

TF_ExportacaoECD_40::TF_ExportacaoECD_40(db::Connection& connection, QWidget* parent)
    : TF_ExportacaoECD_90(connection, parent, *EcdLayout::byNumber(4))
{
    setObjectName(QStringLiteral("F_ExportacaoECD_40"));
    useControlsOfEarlierLayouts();
    retranslate();
}

void TF_ExportacaoECD_40::retranslate()
{
    // The base texts come first, so this title stays.
    TF_ExportacaoECD_90::retranslate();
    setWindowTitle(tr("Escrituração Contábil Digital Versão 4.0"));
}

} // namespace norva::ecd
