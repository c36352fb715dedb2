#include "SavedObjects.h"

#include "platform/ui/DatasetTableModel.h"

#include <QAction>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

namespace norva::forms {

namespace {

const QString speedButton = QStringLiteral("QToolButton");
const QString menuItem = QStringLiteral("QAction");
const QString dataGrid = QStringLiteral("QAbstractItemView");

bool isMenuItem(const QAction* action)
{
    const auto owners = action->associatedObjects();
    return std::any_of(owners.begin(), owners.end(),
                       [](const QObject* owner) { return qobject_cast<const QMenu*>(owner); });
}

// A grid of the form itself: the list views inside combo boxes live in pop-up windows.
QAbstractItemView* asDataGrid(QObject* object, const QWidget* form)
{
    QAbstractItemView* view = qobject_cast<QTableView*>(object);
    if (view == nullptr)
        view = qobject_cast<QTreeView*>(object);
    return view != nullptr && view->window() == form ? view : nullptr;
}

ui::DatasetTableModel* datasetModel(QAbstractItemView* view)
{
    return dynamic_cast<ui::DatasetTableModel*>(view->model());
}

} // namespace

void SavedObjects::save(QWidget* form, const QObject* keptButton, const QObject* keptItem)
{
    const auto children = form->findChildren<QObject*>();
    for (QObject* object : children) {
        Entry entry;
        entry.object = object;
        if (auto* button = qobject_cast<QToolButton*>(object);
            button != nullptr && button->window() == form) {
            if (object == keptButton)
                continue;
            entry.savedClass = speedButton;
            entry.enabled = button->isEnabled();
            button->setEnabled(false);
        } else if (auto* action = qobject_cast<QAction*>(object);
                   action != nullptr && isMenuItem(action)) {
            if (object == keptItem)
                continue;
            entry.savedClass = menuItem;
            entry.enabled = action->isEnabled();
            action->setEnabled(false);
        } else if (QAbstractItemView* grid = asDataGrid(object, form)) {
            entry.savedClass = dataGrid;
            entry.editTriggers = static_cast<int>(grid->editTriggers());
            grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
            if (auto* model = datasetModel(grid)) {
                entry.readOnly = model->isReadOnly();
                model->setReadOnly(true);
            }
        } else {
            continue;
        }
        if (!contains(object))
            m_entries.push_back(entry);
    }
}

void SavedObjects::restore()
{
    for (const Entry& entry : m_entries) {
        if (entry.object == nullptr)
            continue; // the control went away meanwhile
        if (entry.savedClass == speedButton) {
            static_cast<QToolButton*>(entry.object.data())->setEnabled(entry.enabled);
        } else if (entry.savedClass == menuItem) {
            static_cast<QAction*>(entry.object.data())->setEnabled(entry.enabled);
        } else if (entry.savedClass == dataGrid) {
            auto* grid = static_cast<QAbstractItemView*>(entry.object.data());
            grid->setEditTriggers(QAbstractItemView::EditTriggers(entry.editTriggers));
            if (auto* model = datasetModel(grid))
                model->setReadOnly(entry.readOnly);
        }
    }
    m_entries.clear();
}

bool SavedObjects::contains(const QObject* object) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [object](const Entry& entry) { return entry.object == object; });
}

} // namespace norva::forms
