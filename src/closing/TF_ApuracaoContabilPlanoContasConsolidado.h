#pragma once

#include "forms/TF_DetailGrid5.h"

#include <QString>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QModelIndex;
class QToolButton;

namespace Ui {
class TF_ApuracaoContabilPlanoContasConsolidado;
}

namespace norva::db {
class Connection;
class Dataset;
} // namespace norva::db

namespace norva::ui {
class DatasetGrid;
}

namespace norva::closing {

// The account of the closing's chart the chart dialog is opened for.
struct ConsolidatedAccount
{
    long long id = 0; // codigo_conta_contabil
    QString code;     // the reduced code
    QString classification;
    QString description;
};

// "Detalhes - Plano de Contas Consolidado": for one analytic account of a closing's chart, the
// accounts of other companies it is mapped to (beside its own, shown as the automatic mapping
// that can be neither changed nor deleted) and the amounts eliminated on it. Every row stored
// or deleted is written at once.
class TF_ApuracaoContabilPlanoContasConsolidado : public forms::TF_DetailGrid5
{
    Q_OBJECT

public:
    TF_ApuracaoContabilPlanoContasConsolidado(db::Connection& connection,
                                              QWidget* parent = nullptr);
    ~TF_ApuracaoContabilPlanoContasConsolidado() override;

    // Shows the dialog modally for the account of the closing.
    void showForAccount(long long closingId, int closingCompany,
                        const ConsolidatedAccount& account);

    // --- Mappings
    void btnInserirMapeamentoClick();
    void btnAlterarMapeamentoClick();
    void btnExcluirMapeamentoClick();
    // The searches of the mapping's company and account (cell button or F3).
    void searchMappingCompany();
    void searchMappingAccount();
    // --- Eliminated values
    void btnInserirValorClick();
    void btnAlterarValorClick();
    void btnExcluirValorClick();
    void searchParticipant();
    void searchCounterAccount();

    db::Dataset& Q_Mapeamento() const { return *m_mappings; }
    db::Dataset& Q_ValoresElimindados() const { return *m_eliminated; }
    ui::DatasetGrid* mappingsGrid() const;
    ui::DatasetGrid* eliminatedGrid() const;
    QToolButton* btnInserirMapeamento() const;
    QToolButton* btnAlterarMapeamento() const;
    QToolButton* btnExcluirMapeamento() const;
    QToolButton* btnInserirValor() const;
    QToolButton* btnAlterarValor() const;
    QToolButton* btnExcluirValor() const;
    QLineEdit* edtCodigo() const;
    QLineEdit* edtClassificacao() const;
    QLineEdit* edtDescricao() const;
    QMenu* eliminatedMenu() const { return m_eliminatedMenu; }

protected:
    void FormShow() override;
    // After the base's close, a row still being changed is stored; a refusal keeps the window.
    bool FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslate() override;

private:
    void setUpMappings();
    void setUpEliminated();
    void mappingButtonsRule();
    void writeAtOnce(db::Dataset& dataset);
    void followEditing(db::Dataset& dataset, ui::DatasetGrid& grid);
    // The lookup dialog's value of the first column of the row picked; none when cancelled.
    QVariant lookUp(const QString& statement, const QString& orderColumn, int searchColumn);
    void searchCell(const QModelIndex& index, ui::DatasetGrid& grid);

    std::unique_ptr<Ui::TF_ApuracaoContabilPlanoContasConsolidado> m_ui;
    db::Connection& m_connection;
    std::unique_ptr<db::Dataset> m_mappings;
    std::unique_ptr<db::Dataset> m_eliminated;
    QMenu* m_eliminatedMenu;
    long long m_closingId = 0;
    int m_closingCompany = 0;
    ConsolidatedAccount m_account;
};

} // namespace norva::closing
