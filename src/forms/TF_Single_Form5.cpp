/*
 * Sets up a screen with an exit button and a popup menu holding the same exit command. Both ways
 * out end in the virtual B_SairClick, which closes the window unless a screen overrides it.
 */
#include "TF_Single_Form5.h"

#include "EnterKeyNavigation.h"
#include "platform/ui/Guard.h"
#include "ui_TF_Single_Form5.h"

#include <QCoreApplication>
#include <QMenu>

namespace norva::forms {

TF_Single_Form5::TF_Single_Form5(QWidget* parent)
    : TF_Global_Form5(parent), m_ui(std::make_unique<Ui::TF_Single_Form5>()),
      m_exitMenu(new QMenu(this)),
      m_enterKey(new EnterKeyNavigation(this, EnterKeyNavigation::Memos::Exempt))
{
    m_ui->setupUi(this);
    addToolButton(m_ui->B_Sair);
    m_exitMenu->setObjectName(QStringLiteral("PopupMenu3"));
    m_exitMenu->addAction(m_ui->Sair1);
    setPopupMenu(m_exitMenu);

    setFixedBorder(false);
    // These hints are added to the flags already set, which keeps the earlier ones.
    setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);

    connect(m_ui->B_Sair, &QToolButton::clicked, this, ui::guarded([this] { B_SairClick(); }));
    connect(m_ui->Sair1, &QAction::triggered, this, ui::guarded([this] { Sair1Click(); }));

    // The screen is painted before the derived form goes on with its creation.
    QCoreApplication::processEvents();
    TF_Single_Form5::retranslate();
}

TF_Single_Form5::~TF_Single_Form5() = default;

QToolButton* TF_Single_Form5::B_Sair() const
{
    return m_ui->B_Sair;
}

QAction* TF_Single_Form5::Sair1() const
{
    return m_ui->Sair1;
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
    // Going through the button keeps one exit path: when B_Sair is disabled, click() does nothing
    // and the menu entry has no effect either.
    m_ui->B_Sair->click();
}

void TF_Single_Form5::retranslate()
{
    TF_Global_Form5::retranslate();
    m_ui->retranslateUi(this);
}

} // namespace norva::forms
