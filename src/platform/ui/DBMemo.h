#pragma once

#include "FieldLink.h"

#include <QPlainTextEdit>

namespace norva::ui {

// The data-aware memo: the field's text over several lines, written back on focus out or the
// form's updateRecord (Enter is a new line). Empty text stores null.
class DBMemo : public QPlainTextEdit, public FieldLink
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit DBMemo(QWidget* parent = nullptr);

    bool isReadOnly() const { return QPlainTextEdit::isReadOnly(); }
    void setReadOnly(bool readOnly);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField(const db::Field* field) override;
    db::Value typedValue() const override;
    bool controlReadOnly() const override { return isReadOnly(); }
};

} // namespace norva::ui
