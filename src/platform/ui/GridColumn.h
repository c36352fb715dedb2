#pragma once

#include <QString>
#include <Qt>
#include <string>

namespace norva::ui {

// One column of a dataset grid as the screen declares it (every member has a default, so
// designated initializers name only what differs), e.g.
//   {.field = "DATA_INICIAL", .caption = QT_TRANSLATE_NOOP("TF_X", "Data Inicial"),
//    .headerAlignment = Qt::AlignCenter, .name = "cxGridXDBTableView1DataInicial"}
struct GridColumn
{
    std::string field{}; // the dataset's field, in any case
    // The source text (Portuguese); the grid shows it translated in its translation context.
    QString caption{};
    // Display format (see DisplayFormat.h); empty: the field type's usual text.
    QString format{};
    // Of the cells; none: numbers to the right, everything else to the left.
    Qt::Alignment alignment = {};
    Qt::Alignment headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool visible = true;
    int width = 0; // pixels; 0 keeps the view's default
    // The column's component name, to find it by (columnIndex).
    QString name{};
    // false: the cells can be edited (unless the grid is read-only); what is typed is
    // written into the dataset's field, the record going to edit state.
    bool readOnly = true;
    // Long texts: the cell shows the beginning, and the whole text opens read-only in a pop-up
    // under the cell (a click on the current cell, F2 or Alt+Down).
    bool memoPopup = false;
};

} // namespace norva::ui
