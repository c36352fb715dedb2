#pragma once

#include "FieldLink.h"

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace norva::ui {

// The data-aware radio group: one button per item, laid out down `columns` columns; a click
// stores the item's value (values, in the items' order) or, without values, its caption, at
// once. The button whose value the field holds is checked; none when it holds another.
class DBRadioGroup : public QGroupBox, public FieldLink
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(QStringList values READ values WRITE setValues)
    Q_PROPERTY(int columns READ columns WRITE setColumns)

public:
    explicit DBRadioGroup(QWidget* parent = nullptr);

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    QStringList items() const { return m_items; }
    void setItems(const QStringList& items);
    QStringList values() const { return m_values; }
    void setValues(const QStringList& values);
    int columns() const { return m_columns; }
    void setColumns(int columns);

    // The checked item; -1 for none.
    int itemIndex() const;
    QRadioButton* button(int index) const;
    // What a click of the user's does: checks the item and stores it.
    void pick(int index);

private:
    void showField(const db::Field* field) override;
    db::Value typedValue() const override;
    bool controlReadOnly() const override { return m_readOnly; }
    void buildButtons();
    void check(int index);
    QString storedText(int index) const;

    QStringList m_items;
    QStringList m_values;
    int m_columns = 1;
    bool m_readOnly = false;
    QButtonGroup* m_group;
    QGridLayout* m_layout;
};

} // namespace norva::ui
