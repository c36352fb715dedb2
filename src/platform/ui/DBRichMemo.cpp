/*
 * Ties a QTextEdit to a field as plain text: changes are reported through userChanged, losing the
 * focus commits, and an empty text becomes a null value.
 */
#include "DBRichMemo.h"

#include "TypedInput.h"
#include "platform/db/Field.h"

namespace norva::ui {

DBRichMemo::DBRichMemo(QWidget* parent) : QTextEdit(parent), FieldLink(static_cast<QWidget&>(*this))
{
    // Pasted text loses its formatting, so the edit shows no styling that toPlainText would drop
    // on storing.
    setAcceptRichText(false);
    paintReadOnly(*this, false);
    connect(this, &QTextEdit::textChanged, this, [this] { userChanged(); });
}

void DBRichMemo::setReadOnly(bool readOnly)
{
    QTextEdit::setReadOnly(readOnly);
    paintReadOnly(*this, readOnly);
}

void DBRichMemo::showField(const db::Field* field)
{
    setPlainText(field ? TypedInput::editText(field->value()) : QString());
}

db::Value DBRichMemo::typedValue() const
{
    const QString text = toPlainText();
    if (text.isEmpty())
        return {};
    return db::Value(text.toStdString());
}

void DBRichMemo::focusOutEvent(QFocusEvent* event)
{
    commit();
    QTextEdit::focusOutEvent(event);
}

} // namespace norva::ui
