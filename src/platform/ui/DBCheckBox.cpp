/*
 * Ties a check box to a field in both directions: a click stores the new state at once, and
 * showing the field compares its value with the checked texts.
 */
#include "DBCheckBox.h"

#include "platform/db/Field.h"

namespace norva::ui {

DBCheckBox::DBCheckBox(QWidget* parent) : QCheckBox(parent), FieldLink(static_cast<QWidget&>(*this))
{
    // setChecked does not emit clicked, so showing a field never stores anything.
    connect(this, &QAbstractButton::clicked, this, &DBCheckBox::clickedByUser);
}

void DBCheckBox::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
}

void DBCheckBox::setValueChecked(const QString& value)
{
    m_checked = value;
    reset();
}

void DBCheckBox::setValueUnchecked(const QString& value)
{
    m_unchecked = value;
    reset();
}

void DBCheckBox::nextCheckState()
{
    // Qt calls this on a click to change the mark; without the base call the mark stays.
    if (!m_readOnly)
        QCheckBox::nextCheckState();
}

void DBCheckBox::clickedByUser()
{
    storeChoice();
}

void DBCheckBox::showField(const db::Field* field)
{
    bool checked = false;
    if (field && !field->isNull())
        for (const QString& text : m_checked.split(u';'))
            checked = checked || holds(*field, text);
    setChecked(checked);
}

db::Value DBCheckBox::typedValue() const
{
    const db::Field* f = field();
    if (!f)
        return {};
    if (f->dataType() == db::ValueType::Boolean)
        return db::Value(isChecked());
    // With "S;1" a check stores "S", though a field holding "1" shows checked too.
    return valueOf((isChecked() ? m_checked : m_unchecked).section(u';', 0, 0), *f);
}

} // namespace norva::ui
