#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QMenu;
class QWidget;

namespace norva::forms {

// A pop-up menu given to one grid: shown on a right click, its items' shortcuts taken while
// the grid (or its cell editor) has the focus, before the form's own shortcuts and its Enter
// key get them, as a control's menu wins over the form's.
class GridMenu : public QObject
{
    Q_OBJECT

public:
    // The menu stays its owner's; the grid owns what attach makes.
    static void attach(QWidget* grid, QMenu* menu);

    // The enabled item of a grid menu around `focused` whose shortcut is the key; nullptr
    // when none.
    static QAction* actionFor(const QWidget* focused, const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GridMenu(QWidget* grid, QMenu* menu);

    QPointer<QMenu> m_menu;
};

} // namespace norva::forms
