#pragma once

#include "platform/ui/Retranslating.h"

#include <QStyleOptionViewItem>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QPushButton;
class QToolButton;

namespace Ui {
class ClosingConsolidationPage;
}

namespace norva::db {
class Connection;
class Dataset;
} // namespace norva::db

namespace norva::ui {
class DataSource;
class DBCheckBox;
class DatasetGrid;
} // namespace norva::ui

namespace norva::closing {

class TF_ApuracaoContabilEmpresaConsolidada;
class TF_ApuracaoContabilPlanoContasConsolidado;

// The "Consolidação" page of the closing detail: whether the closing keeps consolidated
// bookkeeping, the companies it consolidates (edited in their own dialog) and its chart with
// how far each analytic account is mapped to the consolidated companies and what is eliminated
// on it (edited in the chart dialog). Ticking the box has the server put the consolidation in
// place; a new closing takes the previous closing's when the page is first entered.
class ClosingConsolidationPage : public ui::Retranslating<QWidget>
{
    Q_OBJECT

public:
    ClosingConsolidationPage(db::Connection& connection, ui::DataSource* closingRow,
                             QWidget* parent = nullptr);
    ~ClosingConsolidationPage() override;

    // The id of the company's latest closing the closing list found when the insertion began
    // (0: none); asked when a new closing takes the previous consolidation.
    void setLatestClosing(std::function<long long()> latestClosing);
    // Stores the closing being edited or inserted and puts it back into edit (the detail's
    // save). Without one the row is posted and written in a transaction of its own.
    void setClosingSaver(std::function<void()> saveAndEdit);

    // On show of the detail: the page's data for the current closing, or nothing when it keeps
    // no consolidated bookkeeping.
    void reload();
    // The enabling pass: the box is answerable, and the company buttons and entries usable,
    // exactly when the closing is open; the chart button follows its rule.
    void applyEnabling(bool closed);
    // On moving to the page: a closing being inserted with consolidation takes the one of the
    // company's previous latest closing.
    void pageEntered();

    // --- The controls' handlers
    // A click of "Possui Escrituração Consolidada" (acts only while the page is showing).
    void DBCheckBox1Click();
    void insertCompanyClick();
    void changeCompanyClick();
    void deleteCompanyClick();
    // Opens the chart dialog for the current account, then recomputes the chart.
    void B_AlterarPlanoContasClick();

    db::Dataset& Q_EmpresaConsolidada() const;
    db::Dataset& Q_PlanoContasConsolidado() const;
    ui::DataSource* DS_EmpresaConsolidada() const;
    TF_ApuracaoContabilEmpresaConsolidada& companyDialog() const { return *m_companyDialog; }
    TF_ApuracaoContabilPlanoContasConsolidado& chartDialog() const { return *m_chartDialog; }

    ui::DBCheckBox* DBCheckBox1() const;
    QToolButton* insertCompanyButton() const;
    QToolButton* changeCompanyButton() const;
    QToolButton* deleteCompanyButton() const;
    QPushButton* B_AlterarPlanoContas() const;
    ui::DatasetGrid* companiesGrid() const;
    ui::DatasetGrid* chartGrid() const;
    QAction* companyAddEntry() const;
    QAction* companyChangeEntry() const;
    QAction* companyDeleteEntry() const;
    QAction* chartChangeEntry() const;
    // How the "Mapeamento" cell of a row of the chart grid is drawn.
    QStyleOptionViewItem mappingCellStyle(int row) const;

protected:
    void retranslate() override;

private:
    db::Dataset& closing() const;
    long long closingId() const;
    int closingCompany() const;
    bool consolidated() const;
    void openData();
    void closeData();
    void setCompanyActions(bool enabled);
    void chartButtonRule();
    // Reads the chart again (its counts and sums) and goes back to the account it was on.
    void refreshChart();
    void saveClosingAndEdit();
    void runProcedure(const std::string& sql, const std::vector<std::optional<std::string>>& args);
    void afterCompanyInsert();
    void beforeCompanyPost();
    void setUpGrids();

    std::unique_ptr<Ui::ClosingConsolidationPage> m_ui;
    db::Connection& m_connection;
    ui::DataSource* m_closingRow;
    std::unique_ptr<db::Dataset> m_companies;
    std::unique_ptr<db::Dataset> m_chart;
    ui::DataSource* m_companiesSource;
    QMenu* m_companiesMenu;
    QMenu* m_chartMenu;
    TF_ApuracaoContabilEmpresaConsolidada* m_companyDialog;
    TF_ApuracaoContabilPlanoContasConsolidado* m_chartDialog;
    std::function<long long()> m_latestClosing;
    std::function<void()> m_saveAndEdit;
    bool m_closed = false;
};

} // namespace norva::closing
