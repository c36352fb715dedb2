/*
 * Binds the layout-9 screen to layout 1; the constructor calls retranslate itself because a
 * virtual call during base construction cannot reach this override.
 */
#include "TF_exportacaoECD.h"

namespace norva::ecd {

TF_exportacaoECD::TF_exportacaoECD(db::Connection& connection, QWidget* parent)
    : TF_ExportacaoECD_90(connection, parent, *EcdLayout::byNumber(1))
{
    setObjectName(QStringLiteral("F_exportacaoECD"));
    useControlsOfEarlierLayouts();
    retranslate();
}

void TF_exportacaoECD::retranslate()
{
    TF_ExportacaoECD_90::retranslate();
    setWindowTitle(tr("Escrituração Contábil Digital"));
}

} // namespace norva::ecd
