#pragma once

#include "ListReport.h"

#include <QCoreApplication>

class QPagedPaintDevice;

namespace norva::report {

// Lays a list report out on pages of the device (its page size and margins) and paints it.
class ReportRenderer
{
    Q_DECLARE_TR_FUNCTIONS(norva::report::ReportRenderer)

public:
    // Paints every page; returns how many. Throws std::runtime_error when the device cannot
    // be painted on.
    static int render(const ListReport& report, QPagedPaintDevice& device);
    // The reports one after the other, each from a new page, the pages numbered through.
    static int render(const QList<ListReport>& reports, QPagedPaintDevice& device);
};

} // namespace norva::report
