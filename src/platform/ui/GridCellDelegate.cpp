/*
 * Turns Enter in a cell's editor into commit, close and enterPressed, and leaves other events to
 * QStyledItemDelegate.
 */
#include "GridCellDelegate.h"

#include <QKeyEvent>

namespace norva::ui {

bool GridCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The commit comes first, while the editor still holds what was typed. NoHint keeps
            // the view from choosing the next cell itself.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit enterPressed();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace norva::ui
