#pragma once

#include <QPointer>
#include <QString>
#include <vector>

class QObject;
class QWidget;

namespace norva::forms {

// What a view-only opening of a detail form changed, to give it back at the next new record:
// each speed button (QToolButton) and menu item (QAction of a QMenu) but the exit ones
// disabled, each data grid (table or tree view) made read-only; the parts Qt builds into its
// controls (scroll arrows, clear buttons) are left to them. Holds any number of controls.
class SavedObjects
{
public:
    // Saves the states of the form's controls, in creation order, and takes them away. A
    // control already saved by an earlier opening not yet undone keeps its first state.
    void save(QWidget* form, const QObject* keptButton, const QObject* keptItem);
    // Gives every saved control its state back and forgets them.
    void restore();

    int count() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }

private:
    struct Entry
    {
        QPointer<QObject> object;
        QString savedClass; // the kind of control, telling which state is restored
        bool enabled = true;
        bool readOnly = false;
        int editTriggers = 0;
    };

    bool contains(const QObject* object) const;

    std::vector<Entry> m_entries;
};

} // namespace norva::forms
