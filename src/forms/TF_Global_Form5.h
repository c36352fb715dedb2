#pragma once

#include "platform/ui/Retranslating.h"

#include <QDialog>
#include <memory>

class QMenu;
class QToolButton;

namespace Ui {
class TF_Global_Form5;
}

namespace norva::forms {

// The root of every screen: a dialog with the white toolbar strip on top (Panel_ToolBar
// holding Panel_TopToolBar, ToolBar1 and the Bevel_Panel line) and, below it, the client
// area the screen fills. Centred on the screen, with a fixed border unless a derived form
// lets it be resized. No behaviour of its own.
class TF_Global_Form5 : public ui::Retranslating<QDialog>
{
    Q_OBJECT

public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);
    ~TF_Global_Form5() override;

    // Where a screen puts its controls: `ui.setupUi(clientArea())` with a Designer form
    // whose top level is a QWidget, or any layout of its own.
    QWidget* clientArea() const;
    // ToolBar1: the strip of speed buttons.
    QWidget* toolBar() const;

    // Puts a speed button on ToolBar1 (70 x 26, glyph above caption, flat), after the
    // buttons already there or before `before`. The form becomes its parent.
    void addToolButton(QToolButton* button, QToolButton* before = nullptr);

    // The form's pop-up menu: shown on a right click where no control has a menu of its own;
    // its items' shortcuts work anywhere in the window.
    void setPopupMenu(QMenu* menu);
    QMenu* popupMenu() const { return m_popupMenu; }

    // Moves the focus to the next control in tab order, as Tab does.
    void focusNextControl() { focusNextChild(); }

    // Fixed border: the user cannot resize the window (the default of the root form).
    void setFixedBorder(bool fixed);
    bool hasFixedBorder() const { return m_fixedBorder; }

protected:
    // Derived forms re-label their own components after calling this.
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void centreOnScreen();

    std::unique_ptr<Ui::TF_Global_Form5> m_ui;
    QMenu* m_popupMenu = nullptr;
    bool m_fixedBorder = true;
    bool m_centred = false;
};

} // namespace norva::forms
