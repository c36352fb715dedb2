#pragma once

#include "FieldLink.h"

#include <QComboBox>
#include <QStringList>

namespace norva::ui {

// The data-aware combo box: a pick from its items stores the item's value (values, in the
// items' order) or, without values, the item's text, at once. The item whose value the field
// holds is shown; none when it holds another. Editable, what is typed is stored as text on
// focus out or Enter.
class DBComboBox : public QComboBox, public FieldLink
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(QStringList values READ values WRITE setValues)

public:
    explicit DBComboBox(QWidget* parent = nullptr);

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    QStringList items() const;
    void setItems(const QStringList& items);
    QStringList values() const { return m_values; }
    void setValues(const QStringList& values);

    // What a pick of the user's does: shows the item and stores it.
    void pick(int index);
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField(const db::Field* field) override;
    db::Value typedValue() const override;
    bool controlReadOnly() const override { return m_readOnly; }
    QString storedText(int index) const;

    QStringList m_values;
    bool m_readOnly = false;
};

} // namespace norva::ui
