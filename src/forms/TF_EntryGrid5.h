#pragma once

#include "TF_Global_Form5.h"

#include <memory>

class QAction;
class QMenu;
class QToolButton;

namespace Ui {
class TF_EntryGrid5;
}

namespace norva::db {
class Connection;
class Dataset;
class UpdateSql;
} // namespace norva::db

namespace norva::ui {
class DataSource;
}

namespace norva::forms {

class EnterKeyNavigation;

// The list form: MainTable, a query in the session the form is given whose changes stay cached
// until its detail form saves them, shown through DS_MainTable; the toolbar and PopupMenu1 to
// create, change, delete and find records, their states following the user's rights and the
// list's content. On show the rights are read, MainTable opened (its beforeOpen sets the
// parameters) and the buttons set. The derived form gives MainTable's SQL and UPD_MainTable's
// statements, its grid, the record rules as MainTable's events and what B_Novo, B_Altera and
// B_Exclui do.
class TF_EntryGrid5 : public TF_Global_Form5
{
    Q_OBJECT

public:
    explicit TF_EntryGrid5(db::Connection& connection, QWidget* parent = nullptr);
    // Closes MainTable.
    ~TF_EntryGrid5() override;

    db::Dataset& MainTable() const { return *m_mainTable; }
    db::UpdateSql& UPD_MainTable() const;
    ui::DataSource* DS_MainTable() const { return m_dsMainTable; }

    bool NO_Insert() const { return m_noInsert; }
    bool NO_Update() const { return m_noUpdate; }
    bool NO_Delete() const { return m_noDelete; }

    QToolButton* B_Novo() const;
    QToolButton* B_Altera() const;
    QToolButton* B_Exclui() const;
    QToolButton* B_Localiza() const;
    QToolButton* B_Pesquisa_Principal() const;
    QToolButton* B_Filtro() const;
    QToolButton* B_Print() const;
    QToolButton* B_Sair() const;
    QMenu* listMenu() const { return m_listMenu; } // PopupMenu1
    QAction* Novo1() const;
    QAction* Altera1() const;
    QAction* Exclui1() const;
    QAction* Filtro1() const;
    QAction* Imprime1() const;
    QAction* Sair1() const;

    // B_Novo enabled unless NO_Insert; B_Altera and B_Exclui (when shown) enabled when
    // MainTable has a record, B_Exclui never with NO_Delete; the menu items follow.
    // NO_Update disables nothing: the detail then opens view-only.
    void Ativa_Desativa_Botoes();

    // The buttons' handlers; the base leaves the first three empty. Each runs guarded.
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    // Takes the focus away from the focused control (its pending text is stored); derived
    // forms add a refresh.
    virtual void B_LocalizaClick();
    virtual void B_SairClick();

protected:
    // Pending events, the rights, MainTable opened, the buttons. Runs each time the form is
    // shown; a failure closes the form again.
    virtual void FormShow();
    // MainTable's afterOpen, afterPost and afterDelete: Ativa_Desativa_Botoes. A derived form
    // adding to them calls the base.
    virtual void MainTableAfterOpen();
    virtual void MainTableAfterPost();
    virtual void MainTableAfterDelete();

    void showEvent(QShowEvent* event) override;
    void retranslate() override;

private:
    std::unique_ptr<Ui::TF_EntryGrid5> m_ui;
    std::unique_ptr<db::Dataset> m_mainTable;
    ui::DataSource* m_dsMainTable;
    QMenu* m_listMenu;
    EnterKeyNavigation* m_enterKey;
    bool m_noInsert = false;
    bool m_noUpdate = false;
    bool m_noDelete = false;
};

} // namespace norva::forms
