#pragma once

#include "EditMask.h"
#include "FieldLink.h"

#include <QLineEdit>

namespace norva::ui {

// The data-aware edit: the field's value as text, written back on focus out, Enter or the
// form's updateRecord. Empty text stores null. A text field limits the length to its size;
// charCase turns what is typed to upper or lower case; an edit mask ("99.999.999/9999-99;0;_")
// shapes the typing and, with ";0", stores the typed characters without the literals.
// Escape puts the field's value back.
class DBEdit : public QLineEdit, public FieldLink
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(CharCase charCase READ charCase WRITE setCharCase)
    Q_PROPERTY(QString editMask READ editMask WRITE setEditMask)

public:
    enum class CharCase
    {
        Normal,
        Upper,
        Lower
    };
    Q_ENUM(CharCase)

    explicit DBEdit(QWidget* parent = nullptr);

    bool isReadOnly() const { return QLineEdit::isReadOnly(); }
    // Also gives the background HabilitaControle gives.
    void setReadOnly(bool readOnly);
    CharCase charCase() const { return m_charCase; }
    void setCharCase(CharCase charCase);
    QString editMask() const { return m_mask.mask(); }
    void setEditMask(const QString& mask);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showField(const db::Field* field) override;
    db::Value typedValue() const override;
    bool controlReadOnly() const override { return isReadOnly(); }
    void edited();
    QString cased(const QString& text) const;

    CharCase m_charCase = CharCase::Normal;
    EditMask m_mask;
};

} // namespace norva::ui
