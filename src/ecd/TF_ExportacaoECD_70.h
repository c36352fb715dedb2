#pragma once

#include "TF_ExportacaoECD_90.h"

namespace norva::ecd {

// The generator of the ECD file in layout 7, for the closings of its period: the layout-9
// screen writing layout 7.
class TF_ExportacaoECD_70 : public TF_ExportacaoECD_90
{
    Q_OBJECT

public:
    explicit TF_ExportacaoECD_70(db::Connection& connection, QWidget* parent = nullptr);

protected:
    void retranslate() override;
};

} // namespace norva::ecd
