/*
 * Fills a combo box from one dataset and ties the choice to a field through FieldLink. m_keys runs
 * parallel to the items, entry i being the key of item i, so loadList rebuilds both together.
 * showField goes from the field's key to a position, typedValue from the position back to a key,
 * and a user's choice passes through pick, which stores it at once.
 */
#include "DBLookupComboBox.h"

#include "DataSource.h"
#include "DisplayFormat.h"
#include "platform/db/Dataset.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace norva::ui {

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent), FieldLink(static_cast<QWidget&>(*this)), m_list(new DataSource(this))
{
    paintReadOnly(*this, false);
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::pick);
    // Moving through the list is no change of its rows: only a new reading or an edit is.
    connect(m_list, &DataSource::dataChanged, this, [this](const db::Field* changed) {
        // A null field also comes with each move of the list's current record, so the items are
        // then rebuilt only when the counts differ: 5 items against 6 records reload, 5 against 5
        // do not.
        if (changed || !m_list->dataset() || m_list->dataset()->recordCount() != count())
            loadList();
    });
    connect(m_list, &DataSource::stateChanged, this, &DBLookupComboBox::loadList);
}

void DBLookupComboBox::setReadOnly(bool readOnly)
{
    // The base combo box has no such state, so showPopup, keyPressEvent and wheelEvent each test
    // this flag.
    m_readOnly = readOnly;
    paintReadOnly(*this, readOnly);
}

void DBLookupComboBox::setListSource(db::Dataset* list, const std::string& keyField,
                                     const std::string& listField)
{
    m_keyField = keyField;
    m_listField = listField;
    m_list->setDataset(list);
    loadList();
}

db::Dataset* DBLookupComboBox::listDataset() const
{
    return m_list->dataset();
}

void DBLookupComboBox::loadList()
{
    m_keys.clear();
    {
        // Clearing and refilling move the current index; listeners must not take these steps for
        // changes.
        const QSignalBlocker quiet(this);
        clear();
        const db::Field* key = m_list->isActive() ? m_list->findField(m_keyField) : nullptr;
        const db::Field* shown = m_list->isActive() ? m_list->findField(m_listField) : nullptr;
        if (key && shown && key->index() >= 0 && shown->index() >= 0) {
            db::Dataset& list = *m_list->dataset();
            for (int r = 0; r < list.recordCount(); ++r) {
                m_keys.push_back(list.valueAt(r, key->index()));
                addItem(displayText(list.valueAt(r, shown->index())));
            }
        }
    }
    reset();
}

db::Value DBLookupComboBox::keyAt(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_keys.size())
        return {};
    return m_keys[static_cast<size_t>(index)];
}

void DBLookupComboBox::pick(int index)
{
    // -1 passes and clears the choice, making typedValue null; with 3 items, 3 or -2 is ignored.
    if (index < -1 || index >= count())
        return;
    setCurrentIndex(index);
    storeChoice();
}

void DBLookupComboBox::showField(const db::Field* field)
{
    int found = -1;
    // With duplicate keys the first match wins.
    if (field && !field->isNull())
        for (size_t i = 0; i < m_keys.size() && found < 0; ++i)
            if (m_keys[i] == field->value())
                found = static_cast<int>(i);
    setCurrentIndex(found);
}

db::Value DBLookupComboBox::typedValue() const
{
    return keyAt(currentIndex());
}

void DBLookupComboBox::showPopup()
{
    if (!m_readOnly)
        QComboBox::showPopup();
}

void DBLookupComboBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Enter is left to the parent widget, and Tab still leaves a read-only box.
    if (key == Qt::Key_Return || key == Qt::Key_Enter ||
        (m_readOnly && key != Qt::Key_Tab && key != Qt::Key_Backtab)) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DBLookupComboBox::wheelEvent(QWheelEvent* event)
{
    if (m_readOnly)
        event->ignore();
    else
        QComboBox::wheelEvent(event);
}

} // namespace norva::ui
