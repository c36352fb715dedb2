/*
 * Ties a multi-line plain text edit to a field: each text change is reported through userChanged,
 * losing the focus commits, and typedValue turns the text into the value to store.
 */
#include "DBMemo.h"

#include "TypedInput.h"
#include "platform/db/Field.h"

namespace norva::ui {

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), FieldLink(static_cast<QWidget&>(*this))
{
    paintReadOnly(*this, false);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { userChanged(); });
}

void DBMemo::setReadOnly(bool readOnly)
{
    QPlainTextEdit::setReadOnly(readOnly);
    paintReadOnly(*this, readOnly);
}

void DBMemo::showField(const db::Field* field)
{
    setPlainText(field ? TypedInput::editText(field->value()) : QString());
}

db::Value DBMemo::typedValue() const
{
    const QString text = toPlainText();
    // Only text without a single character is null; one space is stored as a string.
    if (text.isEmpty())
        return {};
    return db::Value(text.toStdString());
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    commit();
    QPlainTextEdit::focusOutEvent(event);
}

} // namespace norva::ui
