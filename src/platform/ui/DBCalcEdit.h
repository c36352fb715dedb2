#pragma once

#include "FieldLink.h"

#include <QLineEdit>

namespace norva::ui {

// The data-aware calculator edit: a number typed the Brazilian way ("1.234,56"), stored as an
// exact decimal, written back on focus out, Enter or the form's updateRecord. Without the
// focus it shows the display format (",0.00", "##,###,##0.00%"; see DisplayFormat.h); with it,
// the bare number. Empty stores null; anything that is not a number ("12a") is refused with
// the message "Valor inválido: ..." and nothing is stored.
class DBCalcEdit : public QLineEdit, public FieldLink
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(QString displayFormat READ displayFormat WRITE setDisplayFormat)

public:
    explicit DBCalcEdit(QWidget* parent = nullptr);

    bool isReadOnly() const { return QLineEdit::isReadOnly(); }
    void setReadOnly(bool readOnly);
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& format);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showField(const db::Field* field) override;
    db::Value typedValue() const override;
    bool controlReadOnly() const override { return isReadOnly(); }

    QString m_displayFormat;
};

} // namespace norva::ui
