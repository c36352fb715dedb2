/*
 * Runs a modal window that adds or changes one record of a caller's dataset, and deletes records
 * without that window. Each opening keeps the dataset in m_mainTable, reads the user's rights,
 * starts the insert or edit and runs the window. Saving goes through ExecutaOnExit, which makes
 * the focused control hand over its data, and then Grava; closing goes through closeEvent or
 * reject to FormClose, which may ask first. Once the window ends, Cancela drops what was not
 * saved. An edit without the update right opens view-only, with the changed control states held in
 * m_savedObjects.
 */
#include "TF_DetailGrid5.h"

#include "Direitos.h"
#include "EnterKeyNavigation.h"
#include "GridMenu.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "shared/U_NORVA.h"
#include "ui_TF_DetailGrid5.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QTextEdit>

namespace norva::forms {

namespace {

bool editing(const db::Dataset& dataset)
{
    return dataset.state() == db::DatasetState::Edit || dataset.state() == db::DatasetState::Insert;
}

bool canTakeFocus(const QWidget* control)
{
    return control->isEnabled() && control->isVisible() && control->focusPolicy() != Qt::NoFocus;
}

// A control that takes data: not a button, a tab bar or a bare container, which also take
// the focus.
bool isDataEntry(const QWidget* control)
{
    return qobject_cast<const QLineEdit*>(control) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(control) != nullptr ||
           qobject_cast<const QComboBox*>(control) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(control) != nullptr ||
           qobject_cast<const QTextEdit*>(control) != nullptr ||
           qobject_cast<const QCheckBox*>(control) != nullptr ||
           qobject_cast<const QRadioButton*>(control) != nullptr ||
           qobject_cast<const QAbstractItemView*>(control) != nullptr;
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent)
    : TF_Global_Form5(parent), m_ui(std::make_unique<Ui::TF_DetailGrid5>()),
      m_editorMenu(new QMenu(this)), m_gridMenu(new QMenu(this)),
      m_enterKey(new EnterKeyNavigation(this, EnterKeyNavigation::Memos::Exempt)),
      m_onCommit([](bool) {}), m_onCancel([] {})
{
    m_ui->setupUi(this);
    for (QToolButton* button : {m_ui->B_Novo, m_ui->B_Grava, m_ui->B_Sair})
        addToolButton(button);
    m_editorMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_editorMenu->addActions({m_ui->Novo1, m_ui->Grava1, m_ui->Sair1});
    setPopupMenu(m_editorMenu);
    m_gridMenu->setObjectName(QStringLiteral("PopupMenu2"));
    m_gridMenu->addActions({m_ui->Adiciona1, m_ui->Modifica1, m_ui->Exclui1});

    connect(m_ui->B_Novo, &QToolButton::clicked, this, ui::guarded([this] { B_NovoClick(); }));
    connect(m_ui->B_Grava, &QToolButton::clicked, this, ui::guarded([this] { B_GravaClick(); }));
    connect(m_ui->B_Sair, &QToolButton::clicked, this, ui::guarded([this] { B_SairClick(); }));
    auto clicks = [this](QAction* item, QToolButton* button) {
        // QAbstractButton::click does nothing on a disabled button, so a menu item has an effect
        // only while its button is enabled.
        connect(item, &QAction::triggered, this, ui::guarded([button] { button->click(); }));
    };
    clicks(m_ui->Novo1, m_ui->B_Novo);
    clicks(m_ui->Grava1, m_ui->B_Grava);
    clicks(m_ui->Sair1, m_ui->B_Sair);

    // Qualified because virtual dispatch does not reach derived classes during construction: a
    // derived form's own override does not run here.
    TF_DetailGrid5::retranslate();
}

// Defined here because the unique_ptr needs the complete Ui type to delete it.
TF_DetailGrid5::~TF_DetailGrid5() = default;

QToolButton* TF_DetailGrid5::B_Novo() const
{
    return m_ui->B_Novo;
}
QToolButton* TF_DetailGrid5::B_Grava() const
{
    return m_ui->B_Grava;
}
QToolButton* TF_DetailGrid5::B_Sair() const
{
    return m_ui->B_Sair;
}
QAction* TF_DetailGrid5::Novo1() const
{
    return m_ui->Novo1;
}
QAction* TF_DetailGrid5::Grava1() const
{
    return m_ui->Grava1;
}
QAction* TF_DetailGrid5::Sair1() const
{
    return m_ui->Sair1;
}
QAction* TF_DetailGrid5::Adiciona1() const
{
    return m_ui->Adiciona1;
}
QAction* TF_DetailGrid5::Modifica1() const
{
    return m_ui->Modifica1;
}
QAction* TF_DetailGrid5::Exclui1() const
{
    return m_ui->Exclui1;
}

QWidget* TF_DetailGrid5::FirstTabField() const
{
    if (m_firstTabField != nullptr)
        return m_firstTabField;
    // Derived forms add their controls after this base is built: the default is looked up
    // each time rather than fixed at creation.
    for (QWidget* w = nextInFocusChain(); w != nullptr && w != this; w = w->nextInFocusChain()) {
        // The focus chain is a ring, so the loop ends on coming back to this form. isVisibleTo
        // asks whether the control would show along with the form, so the search also works before
        // the window is up, when isVisible is still false.
        if (w->window() == this && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(this) && isDataEntry(w))
            return w;
    }
    return nullptr;
}

void TF_DetailGrid5::setOnCommit(std::function<void(bool)> handler)
{
    // An empty handler becomes one that does nothing, so Grava and ExcluiRegistro can call it
    // unchecked; calling an empty std::function would throw.
    m_onCommit = handler ? std::move(handler) : [](bool) {};
}

void TF_DetailGrid5::setOnCancel(std::function<void()> handler)
{
    m_onCancel = handler ? std::move(handler) : [] {};
}

void TF_DetailGrid5::attachGridMenu(QWidget* grid)
{
    GridMenu::attach(grid, m_gridMenu);
}

void TF_DetailGrid5::NovoRegistro(db::Dataset& query)
{
    m_mainTable = &query;
    readRights();
    // Gives back what an earlier view-only opening disabled, before the new record starts.
    undoViewOnly();
    Novo();
    runModal();
}

void TF_DetailGrid5::AlteraRegistro(db::Dataset& query)
{
    m_mainTable = &query;
    readRights();
    if (!m_showHandlerAttached && m_showHandlerSaved)
        m_showHandlerAttached = true; // a view-only opening took it away
    // Only noted here: FormActivate disables the controls once the window shows. When the user may
    // update, this also clears a request left over from before.
    m_saveObjectsNow = m_noUpdate;
    Altera();
    runModal();
}

// With ask false the caller's answer decides, and any answer but Yes leaves before the dataset is
// touched. The commit handler gets true for a deletion, false from Grava, and runs before the
// commit, so an exception from it keeps the deletion from being committed.
void TF_DetailGrid5::ExcluiRegistro(db::Dataset& query, bool ask, ui::MessageAnswer answer)
{
    if (ask)
        answer = ui::MessageBox::show(ui::MessageKind::Confirmation, tr("Deseja excluir registro?"),
                                      ui::MessageButtons::YesNo, this);
    if (answer != ui::MessageAnswer::Yes)
        return;
    m_mainTable = &query;
    try {
        db::Transaction transaction(connection());
        query.deleteRecord();
        query.applyUpdates();
        m_onCommit(true);
        transaction.commit();
    } catch (...) {
        // The deletion's error is the one to report. Bringing the record back can fail only in
        // the list's scroll event, after the cache is restored; its report would hide the first.
        try {
            Cancela();
        } catch (...) {
        }
        throw;
    }
    query.commitUpdates();
}

void TF_DetailGrid5::Novo()
{
    if (m_mainTable != nullptr)
        m_mainTable->insert();
}

void TF_DetailGrid5::Altera()
{
    if (m_mainTable != nullptr)
        m_mainTable->edit();
}

// A failure in the post, the write, the handler or the commit skips the steps after it,
// commitUpdates included. The transaction is local to the try block, so it is already destroyed
// when the catch calls Altera.
void TF_DetailGrid5::Grava()
{
    if (m_mainTable == nullptr)
        return;
    try {
        db::Transaction transaction(connection());
        m_mainTable->post();
        m_mainTable->applyUpdates();
        m_onCommit(false);
        transaction.commit();
    } catch (...) {
        // The user corrects the record: it stays cached, being edited. The save's error is
        // the one to report, not a refusal of the edit.
        try {
            Altera();
        } catch (...) {
        }
        throw;
    }
    m_mainTable->commitUpdates();
}

void TF_DetailGrid5::Cancela()
{
    if (m_mainTable == nullptr)
        return;
    // The open edit is cancelled first, then the changes already posted to the cache. With neither
    // present nothing happens, so runModal can call this however the window ended.
    if (editing(*m_mainTable))
        m_mainTable->cancel();
    if (m_mainTable->updatesPending())
        m_mainTable->cancelUpdates();
}

void TF_DetailGrid5::ExecutaOnExit()
{
    QPointer<QWidget> focused = focusWidget();
    if (focused == nullptr)
        return;
    // The data-aware control may be the focused editor's owner (a combo's line edit).
    for (QWidget* w = focused; w != nullptr && w != this; w = w->parentWidget()) {
        // The nearest data-aware widget takes the update, and the search stops there.
        if (auto* link = dynamic_cast<ui::DataLink*>(w)) {
            link->updateRecord(); // a refusal stops the save here
            break;
        }
    }
    // Leaving the control runs its exit once (a grid's cell editor writes its cell).
    focused->clearFocus();
    // Losing the focus can hide or destroy a cell editor. The QPointer turns null if it was
    // destroyed, and canTakeFocus turns down a hidden one.
    if (focused != nullptr && canTakeFocus(focused))
        focused->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::B_NovoClick()
{
    // The order matters: the focused control hands over its data before the save, and an exception
    // from either step keeps Novo from starting another record over the unsaved one.
    ExecutaOnExit();
    Grava();
    Novo();
    if (m_showHandlerAttached)
        FormShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    // Reached only after a successful save; a failed one leaves the window open with the record
    // still to correct.
    close();
}

void TF_DetailGrid5::B_SairClick()
{
    close();
}

void TF_DetailGrid5::FormShow()
{
    // The check is needed although FirstTabField filters its own search: a field set in
    // m_firstTabField is returned unchecked.
    if (QWidget* first = FirstTabField(); first != nullptr && canTakeFocus(first))
        first->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::FormActivate()
{
    // Both showEvent and each window activation call this; the flag is cleared at the end, so the
    // controls are saved and disabled once per view-only opening.
    if (!m_saveObjectsNow)
        return;
    if (m_showHandlerAttached) {
        m_showHandlerSaved = true;
        m_showHandlerAttached = false;
    }
    // The exit button and its menu item stay enabled, so the user can still leave by them.
    m_savedObjects.save(this, m_ui->B_Sair, m_ui->Sair1);
    m_saveObjectsNow = false;
}

// Returns whether the window may close. Without the update right it asks nothing, and the Cancela
// in runModal drops any change.
bool TF_DetailGrid5::FormClose()
{
    if (m_mainTable == nullptr || m_noUpdate)
        return true;
    // Text still in the focused control must reach the record first, or the test for changes below
    // would miss it.
    if (editing(*m_mainTable))
        ExecutaOnExit();
    if (!m_mainTable->updatesPending() && !shared::RegistroAlterado(m_mainTable))
        return true;
    switch (ui::MessageBox::show(ui::MessageKind::Confirmation,
                                 tr("Dados alterados. Deseja gravar o registro?"),
                                 ui::MessageButtons::YesNoCancel, this)) {
    case ui::MessageAnswer::Cancel:
        return false;
    case ui::MessageAnswer::Yes:
        Grava();
        break;
    default:
        // Any answer other than Cancel or Yes discards the changes and lets the window close.
        Cancela();
        break;
    }
    return true;
}

void TF_DetailGrid5::readRights()
{
    const Direitos direitos = LeDireitos(connection());
    m_noInsert = direitos.NO_Insert;
    m_noUpdate = direitos.NO_Update;
    m_noDelete = direitos.NO_Delete;
}

void TF_DetailGrid5::undoViewOnly()
{
    if (m_showHandlerSaved)
        m_showHandlerAttached = true;
    m_showHandlerSaved = false;
    // With no earlier view-only opening there are no entries, and the controls stay as they are.
    m_savedObjects.restore();
    m_saveObjectsNow = false;
}

void TF_DetailGrid5::runModal()
{
    exec();
    // Whatever the window closed with is not saved: a record whose save failed must not stay
    // in the list as if it were stored.
    Cancela();
}

bool TF_DetailGrid5::closeApproved()
{
    // Starts as false, so when FormClose throws, as on a failed Grava, the window stays open.
    bool approved = false;
    ui::guard([&] { approved = FormClose(); });
    return approved;
}

// Dereferences m_mainTable, so the callers must set it before they read rights or open a
// transaction.
db::Connection& TF_DetailGrid5::connection() const
{
    return m_mainTable->connection();
}

bool TF_DetailGrid5::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        ui::guard([this] { FormActivate(); });
    return TF_Global_Form5::event(event);
}

void TF_DetailGrid5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimized window is restored;
    // the focus must not jump to the first field then.
    if (event->spontaneous())
        return;
    if (m_showHandlerAttached)
        ui::guard([this] { FormShow(); });
    // Activation follows the showing; the window system may not activate a window at once.
    ui::guard([this] { FormActivate(); });
}

void TF_DetailGrid5::closeEvent(QCloseEvent* event)
{
    if (!m_closing && !closeApproved()) {
        event->ignore();
        return;
    }
    // The base closeEvent calls reject, which would ask the user a second time; with the flag set
    // it goes straight to the base.
    m_closing = true;
    TF_Global_Form5::closeEvent(event); // rejects the dialog, ending the modal run
    m_closing = false;
}

void TF_DetailGrid5::reject()
{
    // Escape arrives here without a close event, so the question is asked here unless closeEvent
    // has already done it.
    if (!m_closing && !closeApproved())
        return;
    m_closing = true;
    TF_Global_Form5::reject();
    m_closing = false;
}

void TF_DetailGrid5::retranslate()
{
    TF_Global_Form5::retranslate();
    m_ui->retranslateUi(this);
}

} // namespace norva::forms
