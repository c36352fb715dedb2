#pragma once

#include "forms/TF_DetailGrid5.h"

#include <memory>

class QLabel;
class QToolButton;

namespace Ui {
class TF_Lalur_IdentificacaoConta_Detalhes;
}

namespace norva::db {
class Connection;
class Dataset;
} // namespace norva::db

namespace norva::ui {
class DataSource;
class DBCalcEdit;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBRadioGroup;
} // namespace norva::ui

namespace norva::taxbooks {

// "Detalhes Identificação da Conta na parte B do e-Lalur e do e-Lacs": one Part B account of a
// closing, the current row of the tax-book page's accounts. Its standard code is one of the
// revenue service's table valid on the closing's end date; an account created inside the
// closing's period starts with no balance. The defaults of a new account and the checks
// before it is stored are the accounts' own events (PartBAccounts).
class TF_Lalur_IdentificacaoConta_Detalhes : public forms::TF_DetailGrid5
{
    Q_OBJECT

public:
    // `accounts` is the page's Part B accounts; `closing` the detail's closing row.
    TF_Lalur_IdentificacaoConta_Detalhes(db::Connection& connection, ui::DataSource* accounts,
                                         db::Dataset& closing, QWidget* parent = nullptr);
    ~TF_Lalur_IdentificacaoConta_Detalhes() override;

    // The explanation of the chosen side of the initial balance.
    void typeExplanation();
    // Leaving the creation date: inside the closing's period the balance is 0 and shut.
    void DTEDT_CriacaoExit();
    // The lookup of the standard codes valid on the closing's end date.
    void B_CodPadraoParteBClick();
    // Leaving the standard code: an unknown code is refused; a known one gives its id and
    // description.
    void DBE_CodigoPadraoParteBExit();

    void B_NovoClick() override;
    void B_GravaClick() override;

    ui::DBEdit* DBE_CodigoConta() const;
    ui::DBEdit* DBE_Descricao() const;
    ui::DBDateEdit* DTEDT_Criacao() const;
    ui::DBEdit* DBE_CodigoPadraoParteB() const;
    QToolButton* B_CodPadraoParteB() const;
    QLabel* LblDescCodigoPadraoParteB() const;
    ui::DBDateEdit* DTEDT_DataLimite() const;
    ui::DBCalcEdit* DBE_SaldoInicial() const;
    ui::DBComboBox* DBC_Tipo() const;
    QLabel* LBLDescTipo() const;
    ui::DBEdit* DBE_CNPJ() const;
    ui::DBRadioGroup* rgTipoTributo() const;

protected:
    void FormShow() override;
    void FormActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslate() override;

private:
    db::Dataset& account() const;
    bool editing() const;
    // The balance rule of the creation date, without touching a row that is not being edited.
    void balanceRule(bool setBalance);
    // The id of the code: the version valid on the closing's end date, else the latest one.
    void takeCode(const QString& code);
    // The exits of the focused edit run before a save; a refusal stops it.
    void leaveFocusedEdit();

    std::unique_ptr<Ui::TF_Lalur_IdentificacaoConta_Detalhes> m_ui;
    db::Connection& m_connection;
    ui::DataSource* m_accounts;
    db::Dataset& m_closing;
    bool m_exitDone = false; // the exit already ran for the save under way
};

} // namespace norva::taxbooks
