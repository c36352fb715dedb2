/*
 * Links a combo box to a field. Items and values are parallel lists: storedText maps an index to
 * the text kept in the field, and showField searches that mapping for the item to show. In a fixed
 * list a pick is stored at once, while typing in an editable box waits for Enter or the loss of
 * focus.
 */
#include "DBComboBox.h"

#include "platform/db/Field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace norva::ui {

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent), FieldLink(static_cast<QWidget&>(*this))
{
    paintReadOnly(*this, false);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!isEditable())
            pick(index);
    });
    // editTextChanged is also emitted when code sets the text, so a change counts only while the
    // line edit has the focus.
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (isEditable() && lineEdit() && lineEdit()->hasFocus())
            userChanged();
    });
}

void DBComboBox::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (lineEdit())
        lineEdit()->setReadOnly(readOnly);
    paintReadOnly(*this, readOnly);
}

QStringList DBComboBox::items() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << itemText(i);
    return texts;
}

void DBComboBox::setItems(const QStringList& items)
{
    clear();
    addItems(items);
    // The new list has lost the old selection, so the field is matched again.
    reset();
}

void DBComboBox::setValues(const QStringList& values)
{
    m_values = values;
    reset();
}

QString DBComboBox::storedText(int index) const
{
    // A negative index means no item: the typed text counts if the box is editable, otherwise an
    // empty one.
    if (index < 0)
        return isEditable() ? currentText() : QString();
    // When there are fewer values than items, value() gives an empty text for the rest.
    return m_values.isEmpty() ? itemText(index) : m_values.value(index);
}

void DBComboBox::pick(int index)
{
    // -1 is accepted and clears the selection.
    if (index < -1 || index >= count())
        return;
    setCurrentIndex(index);
    storeChoice();
}

void DBComboBox::showField(const db::Field* field)
{
    // The search stops at the first match, so of two items with the same stored text the earlier
    // one is shown.
    int found = -1;
    if (field && !field->isNull())
        for (int i = 0; i < count() && found < 0; ++i)
            if (holds(*field, storedText(i)))
                found = i;
    setCurrentIndex(found);
    if (isEditable())
        setEditText(found >= 0 || !field ? currentText() : QString::fromStdString(field->asText()));
}

db::Value DBComboBox::typedValue() const
{
    const db::Field* f = field();
    // Typed text that matches no item turns the index into -1, so the text itself is stored and
    // not the value of an earlier pick.
    const int index = isEditable() && findText(currentText()) < 0 ? -1 : currentIndex();
    const QString text = storedText(index);
    return f ? valueOf(text, *f) : db::Value();
}

void DBComboBox::showPopup()
{
    if (!m_readOnly)
        QComboBox::showPopup();
}

void DBComboBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (FieldLink::isModified())
            commit();
        event->ignore(); // the form moves on to the next control
        return;
    }
    // Tab and Backtab pass, so the focus can still leave a read-only box.
    if (m_readOnly && key != Qt::Key_Tab && key != Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DBComboBox::wheelEvent(QWheelEvent* event)
{
    if (m_readOnly)
        event->ignore();
    else
        QComboBox::wheelEvent(event);
}

void DBComboBox::focusOutEvent(QFocusEvent* event)
{
    if (FieldLink::isModified())
        commit();
    QComboBox::focusOutEvent(event);
}

} // namespace norva::ui
