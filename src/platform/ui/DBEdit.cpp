/*
 * Edits a field as text, with an optional letter case and input mask. The case is applied when the
 * field is shown, while the user types and again when the typed value is read. Enter or the loss
 * of focus commits, and Escape drops a pending edit. A new case or mask shows the field again
 * under the new rule.
 */
#include "DBEdit.h"

#include "TypedInput.h"
#include "platform/db/Field.h"

#include <QKeyEvent>

namespace norva::ui {

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), FieldLink(static_cast<QWidget&>(*this))
{
    paintReadOnly(*this, false);
    connect(this, &QLineEdit::textEdited, this, &DBEdit::edited);
}

void DBEdit::setReadOnly(bool readOnly)
{
    QLineEdit::setReadOnly(readOnly);
    paintReadOnly(*this, readOnly);
}

void DBEdit::setCharCase(CharCase charCase)
{
    m_charCase = charCase;
    reset();
}

void DBEdit::setEditMask(const QString& mask)
{
    m_mask = EditMask(mask);
    setInputMask(m_mask.qtInputMask());
    reset();
}

QString DBEdit::cased(const QString& text) const
{
    switch (m_charCase) {
    case CharCase::Upper:
        return text.toUpper();
    case CharCase::Lower:
        return text.toLower();
    case CharCase::Normal:
        break;
    }
    return text;
}

void DBEdit::showField(const db::Field* field)
{
    // The mask decides the length; without one a text field's size does.
    setMaxLength(field && m_mask.isEmpty() && field->size() > 0 ? field->size() : 32767);
    // The limit has to be set first, since setText cuts the text to it and the previous field may
    // have been shorter.
    setText(field ? cased(TypedInput::editText(field->value())) : QString());
    setCursorPosition(0);
}

db::Value DBEdit::typedValue() const
{
    const db::Field* f = field();
    // The mask works on displayText(), which still has the blanks and so keeps each character in
    // its position.
    const QString text = cased(m_mask.isEmpty() ? this->text() : m_mask.storedText(displayText()));
    return TypedInput::value(text, f ? f->dataType() : db::ValueType::Text);
}

void DBEdit::edited()
{
    if (!userChanged())
        return;
    const QString shown = cased(text());
    // setText moves the cursor to the end, so it runs only when the case changed something and the
    // position is put back. It does not emit textEdited, so this slot is not entered again.
    if (shown != text()) {
        const int cursor = cursorPosition();
        setText(shown);
        setCursorPosition(cursor);
    }
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    if (FieldLink::isModified() && !commit())
        selectAll();
    QLineEdit::focusOutEvent(event);
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commit();
        break;
    case Qt::Key_Escape:
        // With an edit pending, Escape is used up here; otherwise it goes on to the base class.
        if (FieldLink::isModified()) {
            reset();
            selectAll();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace norva::ui
