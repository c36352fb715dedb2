#pragma once

#include "DataLink.h"
#include "DataSource.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace norva::db {
class Field;
class Value;
} // namespace norva::db

namespace norva::ui {

// What every data-aware control does with its field: shows the current record's value,
// starts an edit when the user changes it (the source's autoEdit), refuses the change when
// the record may not be changed, and writes the value back on updateRecord. The control
// decides how a value is shown and read (showField, typedValue) and when it writes (focus
// out, Enter, a pick). A change of record or a cancel shows the field again and drops what
// was typed.
class FieldLink : public DataLink
{
public:
    FieldLink(const FieldLink&) = delete;
    FieldLink& operator=(const FieldLink&) = delete;
    ~FieldLink() override;

    // Binds the control to the field of that name (any case); nullptr or an empty name
    // unbinds it.
    void setDataSource(DataSource* source, const std::string& fieldName);
    DataSource* dataSource() const { return m_source; }
    const std::string& dataField() const { return m_fieldName; }
    // The bound field while the source is active and its dataset has it; else nullptr.
    db::Field* field() const;

    bool isModified() const override { return m_modified; }
    // Writes the typed value when there is one: throws on garbage (db::DataError with the
    // message for the user) or when the field refuses it; the control then keeps its text.
    void updateRecord() override;
    // Shows the field's value again, forgetting what was typed.
    void reset();
    // Whether a change of the user's may now be stored: the control is not read-only, the
    // field is there and the record is being changed or may be (autoEdit).
    bool canModify() const;

protected:
    explicit FieldLink(QWidget& control);

    // Shows the value; nullptr when there is nothing to show (no field, inactive source).
    virtual void showField(const db::Field* field) = 0;
    // What the control holds, as the value to store; throws db::DataError on garbage.
    virtual db::Value typedValue() const = 0;
    virtual bool controlReadOnly() const = 0;

    // The user changed the control: starts the edit. False when the change is refused (the
    // field's value is shown again). Changes made while the field is shown are ignored.
    bool userChanged();
    // Writes now, inside the guard; false when refused (the message was shown).
    bool commit();
    // A choice the user made (a pick, a click) is stored at once; refused, the field's value
    // is shown again.
    void storeChoice();
    bool showingField() const { return m_showing; }

    // A choice's text (a combo's value, a check box's "S") read as a value of the field's
    // type, and whether the field holds it.
    static db::Value valueOf(const QString& text, const db::Field& field);
    static bool holds(const db::Field& field, const QString& text);

    // The background HabilitaControle gives: the system menu colour read-only, else white.
    static void paintReadOnly(QWidget& control, bool readOnly);

private:
    void unbind();
    void fieldChanged(const db::Field* field);

    QWidget& m_control;
    QPointer<DataSource> m_source;
    std::string m_fieldName;
    std::vector<QMetaObject::Connection> m_connections;
    bool m_modified = false;
    bool m_starting = false; // the edit this control asked for is beginning
    bool m_showing = false;  // the control is being set from the field
};

} // namespace norva::ui
