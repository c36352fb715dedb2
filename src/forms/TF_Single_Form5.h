#pragma once

#include "TF_Global_Form5.h"

#include <memory>

class QAction;
class QMenu;
class QToolButton;

namespace Ui {
class TF_Single_Form5;
}

namespace norva::forms {

class EnterKeyNavigation;

// A simple dialog with an exit button: B_Sair closes it, Sair1 (Esc) of PopupMenu3 clicks
// B_Sair. Resizable, with the system menu and minimise box. The form sees keys before its
// controls: Enter moves to the next control (columns in a grid, new lines in a memo).
class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT

public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    QToolButton* B_Sair() const;
    QAction* Sair1() const;
    QMenu* exitMenu() const { return m_exitMenu; } // PopupMenu3

    // Closes the form; derived forms may add to it.
    virtual void B_SairClick();
    void Sair1Click();

protected:
    void retranslate() override;

private:
    std::unique_ptr<Ui::TF_Single_Form5> m_ui;
    QMenu* m_exitMenu;
    EnterKeyNavigation* m_enterKey;
};

} // namespace norva::forms
