#pragma once

#include "TF_ExportacaoECD_90.h"

namespace norva::ecd {

// The generator of the ECD file in layout 3, for the closings of 2014: the layout-9 screen with the
// controls of its time, writing layout 3.
class TF_ExportacaoECD_30 : public TF_ExportacaoECD_90
{
    Q_OBJECT

public:
    explicit TF_ExportacaoECD_30(db::Connection& connection, QWidget* parent = nullptr);

protected:
    void retranslate() override;
};

} // namespace norva::ecd
