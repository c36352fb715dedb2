/*
 * Ties a pop-up menu to one grid, for right clicks and for its items' shortcuts. The constructor
 * records the menu in a dynamic property of the grid and installs the event filter; actionFor then
 * climbs from the focused widget to the nearest one whose property holds a menu.
 */
#include "GridMenu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>

namespace norva::forms {

namespace {

const char* const menuProperty = "norvaGridMenu";

QKeySequence sequenceOf(const QKeyEvent& key)
{
    return QKeySequence(key.keyCombination());
}

} // namespace

GridMenu::GridMenu(QWidget* grid, QMenu* menu) : QObject(grid), m_menu(menu)
{
    grid->setProperty(menuProperty, QVariant::fromValue<QObject*>(menu));
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
        if (m_menu != nullptr)
            m_menu->popup(grid->mapToGlobal(at));
    });
    grid->installEventFilter(this);
    // A view nested in the given widget receives the keys itself, so it needs the filter too; only
    // views that exist by now are found.
    for (auto* view : grid->findChildren<QAbstractItemView*>())
        view->installEventFilter(this);
}

void GridMenu::attach(QWidget* grid, QMenu* menu)
{
    new GridMenu(grid, menu);
}

QAction* GridMenu::actionFor(const QWidget* focused, const QKeyEvent& key)
{
    const QKeySequence pressed = sequenceOf(key);
    for (const QWidget* w = focused; w != nullptr; w = w->parentWidget()) {
        auto* menu = qobject_cast<QMenu*>(w->property(menuProperty).value<QObject*>());
        if (menu == nullptr)
            continue;
        for (QAction* action : menu->actions()) {
            const auto shortcut = action->shortcut();
            if (action->isEnabled() && !shortcut.isEmpty() &&
                shortcut.matches(pressed) == QKeySequence::ExactMatch)
                return action;
        }
        // The nearest menu decides alone: one further out is not searched, even when this one has
        // no match.
        return nullptr;
    }
    return nullptr;
}

bool GridMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    QAction* action =
        widget != nullptr ? actionFor(widget, *static_cast<QKeyEvent*>(event)) : nullptr;
    if (action == nullptr)
        return false;
    // Qt sends ShortcutOverride before it tries the shortcuts, so the action is not triggered yet:
    // the key press that follows does it, once.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // the key comes as a key press, not as the form's shortcut
        return true;
    }
    action->trigger();
    return true;
}

} // namespace norva::forms
