#pragma once

#include <QString>

namespace norva::ui {

// A caption over a run of a grid's columns, in a header row above their titles:
//   {.caption = QT_TRANSLATE_NOOP("TF_X", "Saldo Anterior"), .firstColumn = 2, .span = 3}
// The caption is a source text, shown translated in the grid's translation context.
struct GridBand
{
    QString caption{};
    int firstColumn = 0; // the model's column
    int span = 1;        // columns, from firstColumn on
};

} // namespace norva::ui
