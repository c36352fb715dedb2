/*
 * Runs the shared copy dialog on the Lalur book: the constructor picks that book, hands its other
 * arguments through and sets the window's object name.
 */
#include "TF_Copiar_Parametrizacao_M300.h"

namespace norva::taxbooks {

TF_Copiar_Parametrizacao_M300::TF_Copiar_Parametrizacao_M300(db::Connection& connection,
                                                             db::Dataset& closing, int sourceTab,
                                                             QWidget* parent)
    : CopyParametrizationDialog(CopiedBook::Lalur, connection, closing, sourceTab, parent)
{
    setObjectName(QStringLiteral("F_Copiar_Parametrizacao_M300"));
}

} // namespace norva::taxbooks
