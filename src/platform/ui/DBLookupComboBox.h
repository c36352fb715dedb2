#pragma once

#include "FieldLink.h"

#include <QComboBox>
#include <string>
#include <vector>

namespace norva::db {
class Dataset;
}

namespace norva::ui {

class DataSource;

// The data-aware lookup combo box: lists the records of another dataset by one field
// (listField) and stores the picked record's key (keyField) into its own field, at once. The
// record whose key the field holds is shown; none for null or a key not in the list. The list
// follows its dataset as it opens, closes and changes.
class DBLookupComboBox : public QComboBox, public FieldLink
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    void setListSource(db::Dataset* list, const std::string& keyField,
                       const std::string& listField);
    db::Dataset* listDataset() const;
    // The key of an item (null when out of range).
    db::Value keyAt(int index) const;

    // What a pick of the user's does: shows the item and stores its key.
    void pick(int index);
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void showField(const db::Field* field) override;
    db::Value typedValue() const override;
    bool controlReadOnly() const override { return m_readOnly; }
    void loadList();

    DataSource* m_list;
    std::string m_keyField;
    std::string m_listField;
    std::vector<db::Value> m_keys;
    bool m_readOnly = false;
};

} // namespace norva::ui
