#pragma once

#include "FieldLink.h"
#include "TypedInput.h"
#include "platform/db/Field.h"

#include <QFocusEvent>
#include <QWidget>

namespace norva::ui {

// What the data-aware memos share over their Qt text edit: the field's text over several lines,
// written back on focus out or the form's updateRecord (Enter is a new line). Empty text
// stores null.
template <class TextEdit> class DataAwareMemo : public TextEdit, public FieldLink
{
public:
    bool isReadOnly() const { return TextEdit::isReadOnly(); }
    void setReadOnly(bool readOnly)
    {
        TextEdit::setReadOnly(readOnly);
        paintReadOnly(*this, readOnly);
    }

protected:
    explicit DataAwareMemo(QWidget* parent)
        : TextEdit(parent), FieldLink(static_cast<QWidget&>(*this))
    {
        paintReadOnly(*this, false);
        QObject::connect(this, &TextEdit::textChanged, this, [this] { userChanged(); });
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        commit();
        TextEdit::focusOutEvent(event);
    }

private:
    void showField(const db::Field* field) override
    {
        TextEdit::setPlainText(field ? TypedInput::editText(field->value()) : QString());
    }
    db::Value typedValue() const override
    {
        const QString text = TextEdit::toPlainText();
        if (text.isEmpty())
            return {};
        return db::Value(text.toStdString());
    }
    bool controlReadOnly() const override { return isReadOnly(); }
};

} // namespace norva::ui
