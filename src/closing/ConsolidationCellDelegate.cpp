/*
 * Edits a grid cell either as a combo of fixed choices or as a line edit with a search button;
 * whether the list of choices is empty decides which. The button and F3 both end in requestSearch,
 * which closes the editor and then emits the index of its cell. That index travels with the editor
 * as a property from createEditor on, so one delegate can serve several cells.
 */
#include "ConsolidationCellDelegate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QStyle>

namespace norva::closing {

namespace {

constexpr const char* kIndex = "consolidationCellIndex";

} // namespace

ConsolidationCellDelegate::ConsolidationCellDelegate(QStringList choices, QObject* parent)
    : ui::GridCellDelegate(parent), m_choices(std::move(choices))
{
}

ConsolidationCellDelegate* ConsolidationCellDelegate::search(QObject* parent)
{
    // The empty list is the whole mark of a search cell; choice() called with an empty list would
    // give one too.
    return new ConsolidationCellDelegate({}, parent);
}

ConsolidationCellDelegate* ConsolidationCellDelegate::choice(const QStringList& choices,
                                                             QObject* parent)
{
    return new ConsolidationCellDelegate(choices, parent);
}

QWidget* ConsolidationCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                 const QModelIndex& index) const
{
    if (!m_choices.isEmpty()) {
        auto* combo = new QComboBox(parent);
        combo->addItems(m_choices);
        return combo;
    }
    auto* edit = new QLineEdit(parent);
    // A persistent index follows its row when others are inserted or removed while the editor is
    // open, and turns invalid when the row goes. A plain index could point at the wrong cell.
    edit->setProperty(kIndex, QVariant::fromValue(QPersistentModelIndex(index)));
    QAction* button =
        edit->addAction(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView),
                        QLineEdit::TrailingPosition);
    button->setObjectName(QStringLiteral("search"));
    // createEditor is const by Qt's interface, but requestSearch emits signals and is not. As the
    // connection's context, self also ends the connection when the delegate is destroyed.
    auto* self = const_cast<ConsolidationCellDelegate*>(this);
    connect(button, &QAction::triggered, self, [self, edit] { self->requestSearch(edit); });
    return edit;
}

void ConsolidationCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // findText gives -1 for a text that is not among the choices, which leaves the combo with
        // nothing selected.
        combo->setCurrentIndex(combo->findText(text));
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(text);
}

void ConsolidationCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                             const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        model->setData(index, combo->currentText());
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text());
}

void ConsolidationCellDelegate::requestSearch(QWidget* editor)
{
    // Read before closeEditor, because the view releases the editor on that signal.
    const auto index = editor->property(kIndex).value<QPersistentModelIndex>();
    // What was typed is dropped: the search decides the value.
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (index.isValid())
        emit searchRequested(index);
}

bool ConsolidationCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(object);
    // F3 is taken here and does not reach the base filter; other keys, and F3 in a combo cell, go
    // on to it.
    if (editor != nullptr && m_choices.isEmpty() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        requestSearch(editor);
        return true;
    }
    return ui::GridCellDelegate::eventFilter(object, event);
}

} // namespace norva::closing
