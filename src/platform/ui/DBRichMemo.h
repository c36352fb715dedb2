#pragma once

#include "FieldLink.h"

#include <QTextEdit>

namespace norva::ui {

// The memo of the editor pack: as DBMemo, over a text edit that keeps plain text only.
class DBRichMemo : public QTextEdit, public FieldLink
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit DBRichMemo(QWidget* parent = nullptr);

    bool isReadOnly() const { return QTextEdit::isReadOnly(); }
    void setReadOnly(bool readOnly);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField(const db::Field* field) override;
    db::Value typedValue() const override;
    bool controlReadOnly() const override { return isReadOnly(); }
};

} // namespace norva::ui
