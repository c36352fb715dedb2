#pragma once

#include <QString>
#include <Qt>

namespace norva::report {

// One column of a list report: its caption, its share of the page width (weights are
// relative to each other) and its alignment. Texts too long for the width wrap and the line
// grows.
struct ReportColumn
{
    QString caption;
    double weight = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
};

} // namespace norva::report
