/*
 * Runs the list side of a record screen: it owns the dataset, its data source and the pop-up menu,
 * and keeps the buttons in step with the user's rights and the rows. The constructor wires
 * buttons, menu items and dataset events to virtual methods, so a derived form changes behaviour
 * by overriding them. Showing the window leads through showEvent to FormShow, which reads the
 * rights, opens the dataset and sets the buttons; each later open, post or delete sets them again.
 * The rights flags are written only in FormShow and are false until the first showing.
 */
#include "TF_EntryGrid5.h"

#include "Direitos.h"
#include "EnterKeyNavigation.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"
#include "ui_TF_EntryGrid5.h"

#include <QCoreApplication>
#include <QMenu>
#include <QShowEvent>

namespace norva::forms {

TF_EntryGrid5::TF_EntryGrid5(db::Connection& connection, QWidget* parent)
    : TF_Global_Form5(parent), m_ui(std::make_unique<Ui::TF_EntryGrid5>()),
      m_mainTable(std::make_unique<db::Dataset>(connection)),
      m_dsMainTable(new ui::DataSource(m_mainTable.get(), this)), m_listMenu(new QMenu(this)),
      m_enterKey(new EnterKeyNavigation(this, EnterKeyNavigation::Memos::NotExempt))
{
    m_ui->setupUi(this);
    m_dsMainTable->setObjectName(QStringLiteral("DS_MainTable"));
    // addToolButton without a second argument appends, so the order of this list is the order on
    // the toolbar.
    for (QToolButton* button :
         {m_ui->B_Novo, m_ui->B_Altera, m_ui->B_Exclui, m_ui->B_Localiza,
          m_ui->B_Pesquisa_Principal, m_ui->B_Filtro, m_ui->B_Print, m_ui->B_Sair})
        addToolButton(button);
    m_listMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_listMenu->addActions(
        {m_ui->Novo1, m_ui->Altera1, m_ui->Exclui1, m_ui->Filtro1, m_ui->Imprime1, m_ui->Sair1});
    // setPopupMenu registers on the window the items the menu holds at this moment, so it has to
    // come after addActions.
    setPopupMenu(m_listMenu);

    connect(m_ui->B_Novo, &QToolButton::clicked, this, ui::guarded([this] { B_NovoClick(); }));
    connect(m_ui->B_Altera, &QToolButton::clicked, this, ui::guarded([this] { B_AlteraClick(); }));
    connect(m_ui->B_Exclui, &QToolButton::clicked, this, ui::guarded([this] { B_ExcluiClick(); }));
    connect(m_ui->B_Localiza, &QToolButton::clicked, this,
            ui::guarded([this] { B_LocalizaClick(); }));
    connect(m_ui->B_Sair, &QToolButton::clicked, this, ui::guarded([this] { B_SairClick(); }));
    // The item presses its button instead of calling the handler: click() does nothing on a
    // disabled button, so the menu cannot get past the button's state.
    auto clicks = [this](QAction* item, QToolButton* button) {
        connect(item, &QAction::triggered, this, ui::guarded([button] { button->click(); }));
    };
    clicks(m_ui->Novo1, m_ui->B_Novo);
    clicks(m_ui->Altera1, m_ui->B_Altera);
    clicks(m_ui->Exclui1, m_ui->B_Exclui);
    clicks(m_ui->Sair1, m_ui->B_Sair);

    // The events run inside the dataset call that fired them, itself started by a guarded
    // handler: they need no guard of their own.
    auto& events = m_mainTable->events();
    events.afterOpen = [this](db::Dataset&) { MainTableAfterOpen(); };
    events.afterPost = [this](db::Dataset&) { MainTableAfterPost(); };
    events.afterDelete = [this](db::Dataset&) { MainTableAfterDelete(); };

    // The derived part does not exist yet, so a virtual call would stop at this class anyway; the
    // qualified name makes that plain.
    TF_EntryGrid5::retranslate();
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // The derived form is gone already: none of its handlers may run while closing.
    m_mainTable->events() = {};
    // An exception leaving a destructor would end the program, so a failing close is kept inside
    // the guard.
    ui::guard([this] { m_mainTable->close(); });
}

db::UpdateSql& TF_EntryGrid5::UPD_MainTable() const
{
    return m_mainTable->updateSql();
}

QToolButton* TF_EntryGrid5::B_Novo() const
{
    return m_ui->B_Novo;
}
QToolButton* TF_EntryGrid5::B_Altera() const
{
    return m_ui->B_Altera;
}
QToolButton* TF_EntryGrid5::B_Exclui() const
{
    return m_ui->B_Exclui;
}
QToolButton* TF_EntryGrid5::B_Localiza() const
{
    return m_ui->B_Localiza;
}
QToolButton* TF_EntryGrid5::B_Pesquisa_Principal() const
{
    return m_ui->B_Pesquisa_Principal;
}
QToolButton* TF_EntryGrid5::B_Filtro() const
{
    return m_ui->B_Filtro;
}
QToolButton* TF_EntryGrid5::B_Print() const
{
    return m_ui->B_Print;
}
QToolButton* TF_EntryGrid5::B_Sair() const
{
    return m_ui->B_Sair;
}
QAction* TF_EntryGrid5::Novo1() const
{
    return m_ui->Novo1;
}
QAction* TF_EntryGrid5::Altera1() const
{
    return m_ui->Altera1;
}
QAction* TF_EntryGrid5::Exclui1() const
{
    return m_ui->Exclui1;
}
QAction* TF_EntryGrid5::Filtro1() const
{
    return m_ui->Filtro1;
}
QAction* TF_EntryGrid5::Imprime1() const
{
    return m_ui->Imprime1;
}
QAction* TF_EntryGrid5::Sair1() const
{
    return m_ui->Sair1;
}

// Works out the states afresh from the rights flags and the dataset, so it may be called at any
// time. With five records and NO_Delete, B_Altera is on and B_Exclui off; with an empty list both
// are off, while B_Novo depends on NO_Insert alone.
void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    // "Shown" is the button's own setting, not whether the window is on screen yet.
    m_ui->B_Novo->setEnabled(!m_noInsert);
    // A closed dataset counts as having no record, and isEmpty() is then not asked.
    const bool hasRecord = m_mainTable->isActive() && !m_mainTable->isEmpty();
    if (hasRecord) {
        if (!m_ui->B_Altera->isHidden())
            m_ui->B_Altera->setEnabled(true);
        if (m_noDelete)
            m_ui->B_Exclui->setEnabled(false);
        else if (!m_ui->B_Exclui->isHidden())
            m_ui->B_Exclui->setEnabled(true);
    } else {
        if (!m_ui->B_Altera->isHidden())
            m_ui->B_Altera->setEnabled(false);
        if (!m_ui->B_Exclui->isHidden())
            m_ui->B_Exclui->setEnabled(false);
    }
    // The items copy the buttons, so this must come after the buttons are set.
    m_ui->Novo1->setEnabled(m_ui->B_Novo->isEnabled());
    m_ui->Altera1->setEnabled(m_ui->B_Altera->isEnabled());
    m_ui->Exclui1->setEnabled(m_ui->B_Exclui->isEnabled());
}

void TF_EntryGrid5::B_LocalizaClick()
{
    // Toolbar buttons take no focus, so after a click on one the edited control still has it,
    // along with text not yet stored.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}

void TF_EntryGrid5::B_SairClick()
{
    close();
}

void TF_EntryGrid5::FormShow()
{
    // Lets the window paint and queued events run before the database work holds up the event
    // loop.
    QCoreApplication::processEvents();
    const Direitos direitos = LeDireitos(m_mainTable->connection());
    m_noInsert = direitos.NO_Insert;
    m_noUpdate = direitos.NO_Update;
    m_noDelete = direitos.NO_Delete;
    // A form shown again may still have its dataset open; it is then left as it is and not read
    // anew.
    if (!m_mainTable->isActive())
        m_mainTable->open();
    // open() has already done this through afterOpen, but a dataset that was open fires no event,
    // and the rights just read may differ from the last ones.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterOpen()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    if (event->spontaneous())
        return; // restored from the task bar, not opened
    // The close is queued so that it runs once this show event has been dealt with, not in the
    // middle of it.
    if (!ui::guard([this] { FormShow(); }))
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TF_EntryGrid5::retranslate()
{
    TF_Global_Form5::retranslate();
    m_ui->retranslateUi(this);
}

} // namespace norva::forms
