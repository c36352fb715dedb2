#pragma once

#include <QObject>
#include <QPointer>

class QAbstractItemView;
class QWidget;

namespace norva::forms {

class TF_Global_Form5;

// The forms' Enter key, seen before the focused control gets it (key preview): in a data
// grid it moves the selected column to the next one, from the last back to the first; in
// a memo it is left alone when memos are exempt; a focused push button is pressed; anywhere
// else it is swallowed and the focus goes to the next control in tab order.
class EnterKeyNavigation : public QObject
{
    Q_OBJECT

public:
    enum class Memos
    {
        Exempt,   // Enter makes a new line
        NotExempt // Enter moves on, as from any edit
    };

    // Watches the keys of `form`'s window for as long as both live.
    EnterKeyNavigation(TF_Global_Form5* form, Memos memos);

    // What Enter does with the focus on `focused`; true when it took the key.
    bool handleEnter(QWidget* focused);

    // Moves the grid's current cell to the next visible column of its row, from the last one
    // back to the first.
    static void nextColumn(QAbstractItemView* grid);

    // The data grid (a table or tree view) holding `widget`, the cell editor's grid included.
    static QAbstractItemView* gridOf(QWidget* widget);
    static bool isMemo(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<TF_Global_Form5> m_form;
    Memos m_memos;
};

} // namespace norva::forms
