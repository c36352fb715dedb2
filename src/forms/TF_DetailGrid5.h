#pragma once

#include "SavedObjects.h"
#include "TF_Global_Form5.h"
#include "platform/ui/MessageRequest.h"

#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QToolButton;

namespace Ui {
class TF_DetailGrid5;
}

namespace norva::db {
class Connection;
class Dataset;
} // namespace norva::db

namespace norva::forms {

class EnterKeyNavigation;

// The editor of one record of a list form's MainTable, in a modal run: NovoRegistro inserts
// and edits a record, AlteraRegistro edits the current one (view-only when the user may not
// change: every speed button but B_Sair and menu item but Sair1 disabled, grids read-only),
// ExcluiRegistro deletes it. Grava saves in a transaction of its own in MainTable's session;
// closing with changes asks whether to save them. Its data-aware controls bind to the list's
// DS_MainTable; the record rules are the list's MainTable events.
class TF_DetailGrid5 : public TF_Global_Form5
{
    Q_OBJECT

public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);
    ~TF_DetailGrid5() override;

    QToolButton* B_Novo() const;
    QToolButton* B_Grava() const;
    QToolButton* B_Sair() const;
    QMenu* editorMenu() const { return m_editorMenu; } // PopupMenu1
    QAction* Novo1() const;
    QAction* Grava1() const;
    QAction* Sair1() const;
    // For grids of derived forms: attachGridMenu gives a grid this menu.
    QMenu* gridMenu() const { return m_gridMenu; } // PopupMenu2
    QAction* Adiciona1() const;
    QAction* Modifica1() const;
    QAction* Exclui1() const;

    // Inserts a record into the query and edits it modally; a record still being changed
    // when the window closes is cancelled. Undoes an earlier view-only state.
    void NovoRegistro(db::Dataset& query);
    // Edits the current record modally, view-only with NO_Update.
    void AlteraRegistro(db::Dataset& query);
    // Deletes the current record and saves at once, after asking IDS_0 when `ask` (else
    // `answer` decides). Any error rolls back, drops the cached changes and propagates.
    void ExcluiRegistro(db::Dataset& query, bool ask,
                        ui::MessageAnswer answer = ui::MessageAnswer::No);

    void Novo();
    void Altera();
    // Posts the record (the before-post rules may refuse), applies the cached updates,
    // OnCommit(false), commits. Any error rolls back, puts the record back into edit state
    // with what was typed, and propagates.
    void Grava();
    // Drops every unapplied change of MainTable.
    void Cancela();
    // Stores what the focused data-aware control holds and lets its exit run once, before a
    // save; a refusal propagates. The control gets the focus back.
    void ExecutaOnExit();

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();

    db::Dataset* MainTable() const { return m_mainTable; }
    bool NO_Insert() const { return m_noInsert; }
    bool NO_Update() const { return m_noUpdate; }
    bool NO_Delete() const { return m_noDelete; }

    // The next showing makes the form view-only.
    bool SaveObjectsNow() const { return m_saveObjectsNow; }
    void setSaveObjectsNow(bool now) { m_saveObjectsNow = now; }
    // Controls whose state the view-only showing saved (the show handler not counted).
    int SavedObjectsCount() const { return m_savedObjects.count(); }

    // The control focused when the form is shown: the one set, or else the form's first
    // data-entry control in tab order that can take the focus.
    QWidget* FirstTabField() const;
    void setFirstTabField(QWidget* control) { m_firstTabField = control; }

    // Kept for derived forms.
    int ButtonResult() const { return m_buttonResult; }
    void setButtonResult(int result) { m_buttonResult = result; }

    // Runs after the cached updates are applied and before the commit, inside the
    // transaction: true for a deletion. A throw undoes the save.
    void setOnCommit(std::function<void(bool)> handler);
    // Never called by the base.
    void setOnCancel(std::function<void()> handler);
    const std::function<void()>& OnCancel() const { return m_onCancel; }

    // Gives a grid of the form PopupMenu2: its context menu and the items' shortcuts while
    // the grid has the focus (they win over the form's own, Enter included).
    void attachGridMenu(QWidget* grid);

protected:
    // Each showing while the show handler is attached: focuses FirstTabField. Derived forms
    // initialise their pages for the record, then call the base.
    virtual void FormShow();
    // Makes the form view-only when SaveObjectsNow.
    virtual void FormActivate();
    // Whether the window may close: with changes of a user who may change, asks IDS_1 and
    // saves (Yes), discards (No) or stays (Cancel).
    virtual bool FormClose();

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void retranslate() override;

private:
    void readRights();
    void undoViewOnly();
    void runModal();
    bool closeApproved();
    db::Connection& connection() const;

    std::unique_ptr<Ui::TF_DetailGrid5> m_ui;
    QMenu* m_editorMenu;
    QMenu* m_gridMenu;
    EnterKeyNavigation* m_enterKey;
    db::Dataset* m_mainTable = nullptr;
    SavedObjects m_savedObjects;
    bool m_showHandlerAttached = true;
    bool m_showHandlerSaved = false; // a view-only showing took the show handler away
    bool m_saveObjectsNow = false;
    bool m_noInsert = false;
    bool m_noUpdate = false;
    bool m_noDelete = false;
    bool m_closing = false; // the close was approved; reject() must not ask again
    QPointer<QWidget> m_firstTabField;
    int m_buttonResult = 0;
    std::function<void(bool)> m_onCommit;
    std::function<void()> m_onCancel;
};

} // namespace norva::forms
