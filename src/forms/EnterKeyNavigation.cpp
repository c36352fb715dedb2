#include "EnterKeyNavigation.h"

#include "GridMenu.h"
#include "TF_Global_Form5.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

namespace norva::forms {

namespace {

bool isEnter(const QKeyEvent& key)
{
    const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           modifiers == Qt::NoModifier;
}

// The header that tells the visible order of the grid's columns.
QHeaderView* columnHeader(QAbstractItemView* grid)
{
    if (auto* table = qobject_cast<QTableView*>(grid))
        return table->horizontalHeader();
    if (auto* tree = qobject_cast<QTreeView*>(grid))
        return tree->header();
    return nullptr;
}

} // namespace

EnterKeyNavigation::EnterKeyNavigation(TF_Global_Form5* form, Memos memos)
    : QObject(form), m_form(form), m_memos(memos)
{
    // The application sees a key before the focused control does: the form's key preview.
    qApp->installEventFilter(this);
}

bool EnterKeyNavigation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || m_form == nullptr)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A key travels up the parents when a control ignores it: only its first receiver counts.
    if (widget == nullptr || widget->window() != m_form->window())
        return false;
    // The window's focus child even while it is not the active window.
    QWidget* focused = m_form->focusWidget();
    if (focused != nullptr ? widget != focused : widget != m_form)
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (!isEnter(key) || GridMenu::actionFor(widget, key) != nullptr)
        return false; // a grid's own Enter item takes the key

    return handleEnter(widget);
}

bool EnterKeyNavigation::handleEnter(QWidget* focused)
{
    if (focused == nullptr || m_form == nullptr)
        return false;
    if (QAbstractItemView* grid = gridOf(focused)) {
        nextColumn(grid);
        return true;
    }
    if (m_memos == Memos::Exempt && isMemo(focused))
        return false;
    // A focused push button ("&Confirmar") is pressed by Enter, as by Space.
    if (auto* button = qobject_cast<QPushButton*>(focused)) {
        button->click();
        return true;
    }
    m_form->focusNextControl();
    return true;
}

void EnterKeyNavigation::nextColumn(QAbstractItemView* grid)
{
    auto* model = grid->model();
    if (model == nullptr || model->columnCount() == 0)
        return;
    QModelIndex current = grid->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    if (row >= model->rowCount())
        return;
    QHeaderView* header = columnHeader(grid);
    const int count = model->columnCount();
    auto visualOf = [&](int logical) {
        return header != nullptr ? header->visualIndex(logical) : logical;
    };
    auto logicalOf = [&](int visual) {
        return header != nullptr ? header->logicalIndex(visual) : visual;
    };
    auto hidden = [&](int logical) {
        return header != nullptr && header->isSectionHidden(logical);
    };

    const int start = current.isValid() ? visualOf(current.column()) : -1;
    for (int step = 1; step <= count; ++step) {
        const int logical = logicalOf((start + step) % count);
        if (logical >= 0 && !hidden(logical)) {
            grid->setCurrentIndex(model->index(row, logical, current.parent()));
            return;
        }
    }
}

QAbstractItemView* EnterKeyNavigation::gridOf(QWidget* widget)
{
    for (QWidget* w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<QTableView*>(w) != nullptr || qobject_cast<QTreeView*>(w) != nullptr)
            return static_cast<QAbstractItemView*>(w);
    }
    return nullptr;
}

bool EnterKeyNavigation::isMemo(const QWidget* widget)
{
    for (const QWidget* w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QPlainTextEdit*>(w) != nullptr ||
            qobject_cast<const QTextEdit*>(w) != nullptr)
            return true;
    }
    return false;
}

} // namespace norva::forms
