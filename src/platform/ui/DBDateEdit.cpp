/*
 * Edits a date through a fixed day, month and year mask. Typing is reported to the FieldLink base,
 * and Enter or the loss of focus commits what was typed.
 */
#include "DBDateEdit.h"

#include "DisplayFormat.h"
#include "TypedInput.h"
#include "platform/db/Field.h"

#include <QKeyEvent>

namespace norva::ui {

DBDateEdit::DBDateEdit(QWidget* parent) : QLineEdit(parent), FieldLink(static_cast<QWidget&>(*this))
{
    // Every digit optional: an empty date is a null one.
    setInputMask(QStringLiteral("00/00/0000;_"));
    paintReadOnly(*this, false);
    connect(this, &QLineEdit::textEdited, this, [this] { userChanged(); });
}

void DBDateEdit::setReadOnly(bool readOnly)
{
    QLineEdit::setReadOnly(readOnly);
    paintReadOnly(*this, readOnly);
}

void DBDateEdit::showField(const db::Field* field)
{
    // The ui:: below is needed: QLineEdit's own displayText() would otherwise hide the free
    // function.
    if (!field || field->isNull())
        clear();
    else
        setText(ui::displayText(db::Value(field->asDate())));
    setCursorPosition(0);
}

db::Value DBDateEdit::typedValue() const
{
    // displayText() keeps the mask's blanks, which text() strips: "1_/02/2022" would arrive as
    // "1/02/2022".
    if (const auto date = TypedInput::date(displayText()))
        return db::Value(*date);
    return {};
}

void DBDateEdit::focusOutEvent(QFocusEvent* event)
{
    // A refused date stays, selected for retyping.
    if (FieldLink::isModified() && !commit())
        selectAll();
    QLineEdit::focusOutEvent(event);
}

void DBDateEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        commit();
    QLineEdit::keyPressEvent(event);
}

} // namespace norva::ui
