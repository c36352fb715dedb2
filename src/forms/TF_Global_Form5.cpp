/*
 * Builds the dialog frame that the screens share: a toolbar, a client panel inside a scroll area,
 * a border rule and a context menu. The constructor puts the scroll area in the panel's place
 * before a derived form fills clientArea(), so the controls put there scroll without further work.
 * The first showing centres the window, and later ones leave it where it is.
 */
#include "TF_Global_Form5.h"

#include "ClientScrollArea.h"
#include "ui_TF_Global_Form5.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QToolButton>

namespace norva::forms {

TF_Global_Form5::TF_Global_Form5(QWidget* parent)
    : Retranslating<QDialog>(parent), m_ui(std::make_unique<Ui::TF_Global_Form5>())
{
    m_ui->setupUi(this);
    // The client area scrolls inside the room the screen leaves it: about 40 pixels of title
    // bar, 16 of borders and 60 of toolbar.
    auto* scroll = new ClientScrollArea(this);
    scroll->setObjectName(QStringLiteral("Panel_ClientScroll"));
    scroll->setSizePolicy(m_ui->Panel_Client->sizePolicy());
    // replaceWidget needs the panel still in the layout, so it comes before setWidget, which makes
    // the panel a child of the scroll area.
    m_ui->FormLayout->replaceWidget(m_ui->Panel_Client, scroll);
    scroll->setWidget(m_ui->Panel_Client);
    scroll->setReservedAround(QSize(16, 100));
    setFixedBorder(true);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (m_popupMenu != nullptr)
            m_popupMenu->popup(mapToGlobal(at));
    });
    retranslate();
}

TF_Global_Form5::~TF_Global_Form5() = default;

QWidget* TF_Global_Form5::clientArea() const
{
    return m_ui->Panel_Client;
}

QWidget* TF_Global_Form5::toolBar() const
{
    return m_ui->ToolBar1;
}

void TF_Global_Form5::addToolButton(QToolButton* button, QToolButton* before)
{
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumSize(70, 26);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus); // speed buttons never take the focus
    auto* layout = m_ui->ToolBar1Layout;
    // A null or unknown `before` gives -1. With two buttons and the spacer, count() is 3 and the
    // new button goes to index 2.
    int index = before != nullptr ? layout->indexOf(before) : -1;
    if (index < 0)
        index = layout->count() - 1; // before the closing spacer
    layout->insertWidget(index, button);
}

void TF_Global_Form5::setPopupMenu(QMenu* menu)
{
    // The old items leave the window, and their shortcuts with them; the old menu itself is not
    // deleted.
    if (m_popupMenu != nullptr) {
        for (QAction* action : m_popupMenu->actions())
            removeAction(action);
    }
    m_popupMenu = menu;
    if (menu == nullptr) {
        setContextMenuPolicy(Qt::DefaultContextMenu);
        return;
    }
    addActions(menu->actions());
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void TF_Global_Form5::setFixedBorder(bool fixed)
{
    m_fixedBorder = fixed;
    // SetFixedSize holds the dialog at its size hint, so it still follows its contents when they
    // change.
    layout()->setSizeConstraint(fixed ? QLayout::SetFixedSize : QLayout::SetDefaultConstraint);
    setSizeGripEnabled(!fixed);
}

void TF_Global_Form5::retranslate()
{
    m_ui->retranslateUi(this);
}

void TF_Global_Form5::showEvent(QShowEvent* event)
{
    Retranslating<QDialog>::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        centreOnScreen();
    }
}

void TF_Global_Form5::centreOnScreen()
{
    const QScreen* screen =
        this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    // move() places the frame's corner, so the frame is what gets centred: 800 x 600 on a free
    // area of 1920 x 1040 starts at (560, 220).
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

} // namespace norva::forms
