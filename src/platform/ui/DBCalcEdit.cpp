/*
 * Edits a number in a line edit and ties Qt's events to the FieldLink base. Typing is reported
 * through userChanged, and Enter or the loss of focus commits it. While no edit is pending, a
 * change of focus shows the field again, which switches between the bare number and the display
 * format.
 */
#include "DBCalcEdit.h"

#include "DisplayFormat.h"
#include "TypedInput.h"
#include "platform/db/Field.h"

#include <QKeyEvent>

namespace norva::ui {

DBCalcEdit::DBCalcEdit(QWidget* parent) : QLineEdit(parent), FieldLink(static_cast<QWidget&>(*this))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    paintReadOnly(*this, false);
    // textEdited is not emitted by setText, so showing a field does not count as typing.
    connect(this, &QLineEdit::textEdited, this, [this] { userChanged(); });
}

void DBCalcEdit::setReadOnly(bool readOnly)
{
    QLineEdit::setReadOnly(readOnly);
    paintReadOnly(*this, readOnly);
}

void DBCalcEdit::setDisplayFormat(const QString& format)
{
    m_displayFormat = format;
    // A pending edit is left alone; the new format appears the next time the field is shown.
    if (!FieldLink::isModified())
        reset();
}

void DBCalcEdit::showField(const db::Field* field)
{
    if (!field || field->isNull()) {
        clear();
        return;
    }
    const db::Value& value = field->value();
    if (hasFocus() || m_displayFormat.isEmpty())
        setText(TypedInput::editText(value));
    else
        setText(formatNumber(value.toDecimal(), m_displayFormat));
}

db::Value DBCalcEdit::typedValue() const
{
    if (const auto number = TypedInput::number(text()))
        return db::Value(*number);
    return {};
}

void DBCalcEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (!FieldLink::isModified())
        reset();
}

void DBCalcEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // After a refused commit the text stays, selected for retyping.
    if (!FieldLink::isModified())
        reset(); // the display format again
    else if (!commit())
        selectAll();
}

void DBCalcEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        commit();
    QLineEdit::keyPressEvent(event);
}

} // namespace norva::ui
