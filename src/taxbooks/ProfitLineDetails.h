#pragma once

#include "forms/TF_DetailGrid5.h"

#include <functional>
#include <memory>
#include <vector>

class QGroupBox;
class QTabWidget;
class QToolButton;

namespace Ui {
class ProfitLineDetails;
}

namespace norva::db {
class Connection;
class Dataset;
} // namespace norva::db

namespace norva::domain {
enum class TaxBook;
struct BookPeriod;
class TaxBooks;
} // namespace norva::domain

namespace norva::ui {
class DBCalcEdit;
class DBEdit;
class DBMemo;
class DataSource;
class DatasetGrid;
} // namespace norva::ui

namespace norva::taxbooks {

class LineSupports;
class PartBEntryDetails;

// The supports of one line of a LALUR or LACS period, the line being the current row of the
// closing detail's line query (domain::TaxBooks::configureLineQuery) that AlteraRegistro
// edits: its Part B entries, its ledger accounts and the journal entries recorded under each
// account. Every change of a support is written at once, together with the line's value
// rebuilt from what supports it; a line without supports keeps the value typed into it.
class ProfitLineDetails : public forms::TF_DetailGrid5
{
    Q_OBJECT

public:
    // `closing` is the closing detail's MainTable, on the closing the line belongs to.
    ProfitLineDetails(db::Connection& connection, db::Dataset& closing, domain::TaxBook book,
                      QWidget* parent = nullptr);
    ~ProfitLineDetails() override;

    domain::TaxBook book() const { return m_book; }

    // The journal entry box shows with the accounts page only, the window growing with it.
    void PageControl1Change();
    // Part B page: a new entry, the current one changed, the current one deleted.
    void btnAddClick();
    void B_ModM3002TClick();
    void btnExcluirClick();
    // Accounts page: an account found by the book's search is added with its movement and
    // journal entries (an account already listed is only made current); the current account
    // is deleted.
    void B_AddClick();
    void B_ExcluiClick();
    // Journal entry box: the current entry is deleted and the account's value rebuilt from
    // the entries left.
    void btnExcluiLancClick();

    db::Dataset& Q_M305() const { return *m_partBEntries; }
    db::Dataset& Q_M310() const { return *m_accounts; }
    db::Dataset& Q_M312() const { return *m_journalEntries; }

    ui::DBEdit* DBTCodigo() const;
    ui::DBEdit* DBTDescricao() const;
    ui::DBMemo* DBM_Historico() const;
    ui::DBCalcEdit* DBE_Valor() const;
    QTabWidget* PageControl1() const;
    QWidget* TS_ParteB() const;
    QWidget* TS_Contas() const;
    QToolButton* btnAdd() const;
    QToolButton* B_ModM3002T() const;
    QToolButton* btnExcluir() const;
    QToolButton* B_Add() const;
    QToolButton* B_Exclui() const;
    QToolButton* btnExcluiLanc() const;
    QGroupBox* GB_Lancamentos() const;
    ui::DatasetGrid* partBGrid() const;          // cxGridParteB
    ui::DatasetGrid* accountsGrid() const;       // cxGridContas
    ui::DatasetGrid* journalEntriesGrid() const; // cxGridLancamentos

protected:
    // Binds the controls to the line, opens the accounts, the Part B entries and the journal
    // entries, and shows the Part B page.
    void FormShow() override;
    void retranslate() override;

private:
    void setUpGrids();
    void setUpEvents();
    void openAccounts();
    void openPartBEntries();
    void openJournalEntries();
    void updateButtons();

    long long lineId() const;
    int company() const;
    domain::BookPeriod period() const;
    bool confirmDeletion();
    // Opens the book's Part B entry dialog on the entry list with `open` (NovoRegistro or
    // AlteraRegistro), the line's value stored with every entry it saves.
    void editPartBEntry(const std::function<void(PartBEntryDetails&)>& open);
    // Writes the lists' cached changes, runs `within`, and stores the line's value rebuilt
    // from its supports, all in one transaction; on a failure nothing is written and the lists
    // show again what is stored.
    void saveWithLineValue(const std::vector<db::Dataset*>& lists,
                           const std::function<void()>& within = {});
    // AtualizaValorTotal: the line's VALOR := the value of its supports (0 when it has none
    // left), written at once; the line is edited again afterwards.
    void storeLineValue();

    std::unique_ptr<Ui::ProfitLineDetails> m_ui;
    db::Connection& m_connection;
    db::Dataset& m_closing;
    domain::TaxBook m_book;
    std::unique_ptr<LineSupports> m_supports;
    std::unique_ptr<domain::TaxBooks> m_taxBooks;
    std::unique_ptr<db::Dataset> m_partBEntries;
    std::unique_ptr<db::Dataset> m_accounts;
    std::unique_ptr<db::Dataset> m_journalEntries;
    ui::DataSource* m_line;                 // DS_MainTable
    ui::DataSource* m_journalEntriesSource; // DS_M312
};

} // namespace norva::taxbooks
