/*
 * Selects the Lacs book for the shared copy dialog when it is constructed and sets the object
 * name; the rest of the behaviour is inherited.
 */
#include "TF_Copiar_Parametrizacao_M350.h"

namespace norva::taxbooks {

TF_Copiar_Parametrizacao_M350::TF_Copiar_Parametrizacao_M350(db::Connection& connection,
                                                             db::Dataset& closing, int sourceTab,
                                                             QWidget* parent)
    : CopyParametrizationDialog(CopiedBook::Lacs, connection, closing, sourceTab, parent)
{
    setObjectName(QStringLiteral("F_Copiar_Parametrizacao_M350"));
}

} // namespace norva::taxbooks
