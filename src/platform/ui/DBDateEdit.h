#pragma once

#include "FieldLink.h"

#include <QLineEdit>

namespace norva::ui {

// The data-aware date edit (of the editor pack): the field's date typed as dd/mm/yyyy, written
// back on focus out, Enter or the form's updateRecord. Empty stores null (never day zero); a
// date that does not exist ("31/02/2022") is refused with the message "Data inválida: ..."
// and nothing is stored.
class DBDateEdit : public QLineEdit, public FieldLink
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit DBDateEdit(QWidget* parent = nullptr);

    bool isReadOnly() const { return QLineEdit::isReadOnly(); }
    void setReadOnly(bool readOnly);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showField(const db::Field* field) override;
    db::Value typedValue() const override;
    bool controlReadOnly() const override { return isReadOnly(); }
};

} // namespace norva::ui
