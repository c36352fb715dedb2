#pragma once

#include "forms/TF_DetailGrid5.h"

#include <memory>

class QLabel;
class QToolButton;

namespace Ui {
class PartBEntryDetails;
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
class DBComboBox;
class DBEdit;
class DataSource;
} // namespace norva::ui

namespace norva::taxbooks {

class LineSupports;

// One Part B entry of a LALUR or LACS line, the current row of the line dialog's Part B entry
// list that NovoRegistro or AlteraRegistro edits: the Part B account it moves (of the
// closing and the book's tribute, one that no other entry of the line uses), by how much and
// to which side, with the account's balance available in the line's period.
class PartBEntryDetails : public forms::TF_DetailGrid5
{
    Q_OBJECT

public:
    // `closing` is the closing detail's MainTable; `line` the line whose entry this is.
    PartBEntryDetails(db::Connection& connection, db::Dataset& closing, db::Dataset& line,
                      domain::TaxBook book, QWidget* parent = nullptr);
    ~PartBEntryDetails() override;

    domain::TaxBook book() const { return m_book; }

    // The initial balance of the entry's account, what the period's other entries moved it by
    // and the balance left; the entry takes the account's key.
    void AtualizaSaldoParteB();
    // The search of the accounts the entry may take (only while a new entry is made).
    void B_CodPadraoParteBClick();
    // Leaving the code: an account the entry may not take is refused ("Código de Conta
    // Inválido") and the code cleared; else the entry takes its key and description.
    void edtCodigoExit();
    // Both save: a value and a side are required first.
    void B_NovoClick() override;
    void B_GravaClick() override;

    db::Dataset& accountQuery() const { return *m_account; }
    db::Dataset& balanceQuery() const { return *m_balance; }

    ui::DBEdit* edtCodigo() const;
    QToolButton* B_CodPadraoParteB() const;
    ui::DBEdit* DBTCodigo() const;
    ui::DBCalcEdit* edtSaldoInicial() const;
    ui::DBEdit* edtTipo() const;
    ui::DBCalcEdit* edtLancamento() const;
    ui::DBEdit* edtTipoLanc() const;
    ui::DBCalcEdit* edtSaldoDisp() const;
    QLabel* lbTipo() const;
    ui::DBCalcEdit* edtValorLancamento() const;
    ui::DBComboBox* cxTipoLancamento() const;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslate() override;

private:
    bool editing() const;
    bool inserting() const;
    long long entryId() const;
    long long closingId() const;
    // What the code edit holds is stored and checked as its exit does, then the entry's
    // checks; a refusal stops the save.
    void checkBeforeSaving();

    std::unique_ptr<Ui::PartBEntryDetails> m_ui;
    db::Connection& m_connection;
    db::Dataset& m_closing;
    db::Dataset& m_line;
    domain::TaxBook m_book;
    std::unique_ptr<LineSupports> m_supports;
    std::unique_ptr<db::Dataset> m_account; // the entry's Part B account
    std::unique_ptr<db::Dataset> m_balance; // its balance in the line's period
    ui::DataSource* m_entry;
    ui::DataSource* m_accountSource;
    ui::DataSource* m_balanceSource;
    bool m_exitDone = false; // the code's exit already ran for the save under way
};

} // namespace norva::taxbooks
