#pragma once

#include "TF_ExportacaoECD_90.h"

namespace norva::ecd {

// The generator of the ECD file in layout 1, for the closings up to 2012 (2013's layout 2 is not
// written): the layout-9 screen with the controls of its time, writing layout 1.
class TF_exportacaoECD : public TF_ExportacaoECD_90
{
    Q_OBJECT

public:
    explicit TF_exportacaoECD(db::Connection& connection, QWidget* parent = nullptr);

protected:
    void retranslate() override;
};

} // namespace norva::ecd
