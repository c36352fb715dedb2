/*
 * Shows a field as one checked radio button and stores a click back into it. The item's position
 * links everything: it is the button's id in m_group and the index into m_items and m_values.
 * showField looks for the position whose text the field holds, and typedValue goes from the
 * checked position to its text and then to a value.
 */
#include "DBRadioGroup.h"

#include "platform/db/Field.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace norva::ui {

DBRadioGroup::DBRadioGroup(QWidget* parent)
    : QGroupBox(parent), FieldLink(static_cast<QWidget&>(*this)), m_group(new QButtonGroup(this)),
      m_layout(new QGridLayout(this))
{
    connect(m_group, &QButtonGroup::idClicked, this, &DBRadioGroup::pick);
}

void DBRadioGroup::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // The buttons stay readable and focusable; a click is refused and undone (pick).
    paintReadOnly(*this, readOnly);
}

void DBRadioGroup::setItems(const QStringList& items)
{
    m_items = items;
    buildButtons();
}

void DBRadioGroup::setValues(const QStringList& values)
{
    m_values = values;
    reset();
}

void DBRadioGroup::setColumns(int columns)
{
    // At least 1, because buildButtons divides by it.
    m_columns = std::max(columns, 1);
    buildButtons();
}

void DBRadioGroup::buildButtons()
{
    for (QAbstractButton* b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    const auto count = static_cast<int>(m_items.size());
    // Rounded up so that the columns suffice: 7 items in 3 columns give 3 to a column, and item 4
    // lands in row 1, column 1.
    const int perColumn = (count + m_columns - 1) / m_columns;
    for (int i = 0; i < count; ++i) {
        auto* b = new QRadioButton(m_items[i], this);
        b->setObjectName(QStringLiteral("item%1").arg(i));
        m_group->addButton(b, i);
        m_layout->addWidget(b, i % std::max(perColumn, 1), i / std::max(perColumn, 1));
    }
    reset();
}

QRadioButton* DBRadioGroup::button(int index) const
{
    return qobject_cast<QRadioButton*>(m_group->button(index));
}

int DBRadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void DBRadioGroup::check(int index)
{
    if (QAbstractButton* b = m_group->button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked: let go of it to show none.
    m_group->setExclusive(false);
    for (QAbstractButton* b : m_group->buttons())
        b->setChecked(false);
    m_group->setExclusive(true);
}

QString DBRadioGroup::storedText(int index) const
{
    if (index < 0)
        return {};
    // Captions stand in only when there are no values at all; an item beyond a shorter list of
    // values gets an empty text.
    return m_values.isEmpty() ? m_items.value(index) : m_values.value(index);
}

void DBRadioGroup::pick(int index)
{
    // The check comes first because typedValue reads the checked button.
    check(index);
    storeChoice();
}

void DBRadioGroup::showField(const db::Field* field)
{
    int found = -1;
    if (field && !field->isNull())
        for (int i = 0; i < m_items.size() && found < 0; ++i)
            if (holds(*field, storedText(i)))
                found = i;
    check(found);
}

db::Value DBRadioGroup::typedValue() const
{
    const db::Field* f = field();
    return f ? valueOf(storedText(itemIndex()), *f) : db::Value();
}

} // namespace norva::ui
