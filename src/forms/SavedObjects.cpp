#include "SavedObjects.h"

#include "platform/ui/DatasetTableModel.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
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

// Whether `control` is a part Qt builds into a control of its own (a tab bar's scroll arrows,
// a line edit's clear button, a spin box's or a calendar's buttons and grid, a scroll area's
// bars and corner, a tool bar's extension button): that control keeps its parts' states, and
// the form never placed them.
bool isPartOfAControl(const QWidget* control, const QWidget* form)
{
    if (control->objectName().startsWith(QLatin1String("qt_")))
        return true;
    const QWidget* inner = control;
    for (const QWidget* w = control->parentWidget(); w != nullptr && w != form;
         inner = w, w = w->parentWidget()) {
        if (qobject_cast<const QTabBar*>(w) != nullptr ||
            qobject_cast<const QLineEdit*>(w) != nullptr ||
            qobject_cast<const QAbstractSpinBox*>(w) != nullptr ||
            qobject_cast<const QComboBox*>(w) != nullptr ||
            qobject_cast<const QCalendarWidget*>(w) != nullptr)
            return true;
        // What a scroll area shows lives in its viewport; anything else in it is its own.
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w);
            area != nullptr && inner != area->viewport())
            return true;
    }
    return false;
}

// A grid of the form itself: the list views inside combo boxes live in pop-up windows.
QAbstractItemView* asDataGrid(QObject* object, const QWidget* form)
{
    QAbstractItemView* view = qobject_cast<QTableView*>(object);
    if (view == nullptr)
        view = qobject_cast<QTreeView*>(object);
    return view != nullptr && view->window() == form && !isPartOfAControl(view, form) ? view
                                                                                      : nullptr;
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
            button != nullptr && button->window() == form && !isPartOfAControl(button, form)) {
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
