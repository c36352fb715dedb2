#pragma once

#include <QStyledItemDelegate>

namespace norva::ui {

// The editor of a grid's cell: Enter writes what was typed and closes it at once (so that
// the grid can move on to the next column), Escape drops it.
class GridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

signals:
    // Enter closed an editor after writing it.
    void enterPressed();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

} // namespace norva::ui
