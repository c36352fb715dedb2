/*
 * Ties a control to one field of a data source, in both directions. Source signals lead through
 * fieldChanged() or directly to reset(), which has the control show the field; a user's change
 * goes through userChanged(), which starts the edit, and later through updateRecord(), which
 * stores the value. Two flags keep these paths apart: m_showing marks changes made by the display
 * itself, and m_starting holds back redisplays while an edit begins.
 */
#include "FieldLink.h"

#include "DataSource.h"
#include "Guard.h"
#include "TypedInput.h"
#include "platform/db/DataError.h"
#include "platform/db/Dataset.h"
#include "platform/db/Value.h"

#include <QApplication>
#include <QPalette>
#include <QScopedValueRollback>
#include <QWidget>

namespace norva::ui {

FieldLink::FieldLink(QWidget& control) : m_control(control) {}

FieldLink::~FieldLink()
{
    // The control is not shown again here: the derived part that implements showField() is already
    // destroyed.
    unbind();
}

void FieldLink::unbind()
{
    // The handlers capture `this` but are tied to the control's lifetime, so they must be cut here
    // in case the control outlives the link.
    for (const QMetaObject::Connection& c : m_connections)
        QObject::disconnect(c);
    m_connections.clear();
    // The QPointer is null once the source has been destroyed, and then there is no list to leave.
    if (m_source)
        m_source->removeLink(this);
    m_source = nullptr;
}

void FieldLink::setDataSource(DataSource* source, const std::string& fieldName)
{
    unbind();
    m_fieldName = fieldName;
    if (source && !fieldName.empty()) {
        m_source = source;
        source->addLink(this);
        m_connections.push_back(QObject::connect(source, &DataSource::dataChanged, &m_control,
                                                 [this](const db::Field* f) { fieldChanged(f); }));
        m_connections.push_back(
            QObject::connect(source, &DataSource::stateChanged, &m_control, [this] {
                // Leaving the edit state, by a save or a cancel, drops the typed text and shows
                // what the record holds.
                if (!m_starting && !m_source->isEditing())
                    reset();
            }));
    }
    reset();
}

db::Field* FieldLink::field() const
{
    if (!m_source || !m_source->isActive())
        return nullptr;
    // The field is looked up at each call rather than kept, so no pointer has to outlive a change
    // of the dataset.
    db::Field* f = m_source->findField(m_fieldName);
    return f && f->index() >= 0 ? f : nullptr;
}

void FieldLink::fieldChanged(const db::Field* changed)
{
    // The edit this control starts may make a new record; the typed text must survive it.
    if (m_starting)
        return;
    // A null `changed` stands for the whole record and concerns every control.
    if (!changed || changed == field())
        reset();
}

void FieldLink::reset()
{
    // Setting the control may raise its own change signals; this flag makes userChanged() ignore
    // them. The rollback restores it even if showField() throws.
    QScopedValueRollback<bool> showing(m_showing, true);
    m_modified = false;
    showField(field());
}

bool FieldLink::canModify() const
{
    if (controlReadOnly())
        return false;
    db::Field* f = field();
    if (!f || f->dataset().isReadOnly())
        return false;
    return m_source->isEditing() || m_source->autoEdit();
}

bool FieldLink::userChanged()
{
    if (m_showing)
        return true;
    // Stays false if edit() throws inside the guard, so an error counts as a refusal.
    bool allowed = false;
    {
        QScopedValueRollback<bool> starting(m_starting, true);
        guard([&] { allowed = canModify() && m_source->edit(); });
    }
    if (!allowed) {
        reset();
        return false;
    }
    m_modified = true;
    return true;
}

void FieldLink::updateRecord()
{
    if (!m_modified)
        return;
    db::Field* f = field();
    if (!f) {
        reset();
        return;
    }
    // The value is read before edit(), whose signals could show the field again over the typed
    // text. If reading it throws, nothing is written and m_modified stays set, so the text is
    // kept.
    const db::Value value = typedValue();
    if (!m_source->edit()) { // the record was put back meanwhile: nothing to write into
        reset();
        return;
    }
    f->setValue(value);
    reset(); // as stored: upper case, a mask's digits, the display format
}

bool FieldLink::commit()
{
    return guard([&] { updateRecord(); });
}

void FieldLink::storeChoice()
{
    if (userChanged() && !commit())
        reset();
}

db::Value FieldLink::valueOf(const QString& text, const db::Field& field)
{
    // An empty choice is null, not false.
    if (field.dataType() == db::ValueType::Boolean)
        return text.isEmpty() ? db::Value()
                              : db::Value(text.toStdString()).convertedTo(db::ValueType::Boolean);
    return TypedInput::value(text, field.dataType());
}

bool FieldLink::holds(const db::Field& field, const QString& text)
{
    try {
        const db::Value value = valueOf(text, field);
        // An empty choice does not match a null field, and text that cannot be read as the field's
        // type counts as not held instead of raising an error.
        return !value.isNull() && value == field.value();
    } catch (const db::DataError&) {
        return false;
    }
}

void FieldLink::paintReadOnly(QWidget& control, bool readOnly)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base, readOnly
                                         ? QApplication::palette("QMenu").color(QPalette::Window)
                                         : QColor(Qt::white));
    control.setPalette(palette);
}

} // namespace norva::ui
