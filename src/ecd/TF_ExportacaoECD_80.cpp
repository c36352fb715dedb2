/*
 * The layout 9 screen run with layout 8; the constructor calls retranslate again because the base
 * constructor cannot reach this class's override.
 */
#include "TF_ExportacaoECD_80.h"

namespace norva::ecd {

TF_ExportacaoECD_80::TF_ExportacaoECD_80(db::Connection& connection, QWidget* parent)
    : TF_ExportacaoECD_90(connection, parent, *EcdLayout::byNumber(8))
{
    setObjectName(QStringLiteral("F_ExportacaoECD_80"));
    retranslate();
}

void TF_ExportacaoECD_80::retranslate()
{
    TF_ExportacaoECD_90::retranslate();
    setWindowTitle(tr("Escrituração Contábil Digital Versão 8.0"));
}

} // namespace norva::ecd
