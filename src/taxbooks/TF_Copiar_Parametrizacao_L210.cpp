/*
 * Fixes the copied book of the shared copy dialog to L210 and names the window, with connection,
 * closing, source tab and parent passed on unchanged.
 */
#include "TF_Copiar_Parametrizacao_L210.h"

namespace norva::taxbooks {

TF_Copiar_Parametrizacao_L210::TF_Copiar_Parametrizacao_L210(db::Connection& connection,
                                                             db::Dataset& closing, int sourceTab,
                                                             QWidget* parent)
    : CopyParametrizationDialog(CopiedBook::L210, connection, closing, sourceTab, parent)
{
    setObjectName(QStringLiteral("F_Copiar_Parametrizacao_L210"));
}

} // namespace norva::taxbooks
