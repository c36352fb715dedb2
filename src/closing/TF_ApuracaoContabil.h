#pragma once

#include "domain/ClosingRefusal.h"
#include "forms/TF_DetailGrid5.h"
#include "forms/TF_EntryGrid5.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QToolButton;

namespace norva::db {
class Dataset;
}

namespace norva::ui {
class DataSource;
class DatasetGrid;
class DBLookupComboBox;
} // namespace norva::ui

namespace norva::closing {

class ClosingRules;

// The closing list, the module's main screen: the closings of the company chosen in the
// combo (the companies the user may see that are not plain branches of another), opened on
// the session's company or its owner. New, change and delete go through the closing detail;
// the closing record's rules run as MainTable's events whichever screen saves.
class TF_ApuracaoContabil : public forms::TF_EntryGrid5
{
    Q_OBJECT

public:
    using DetailFactory =
        std::function<std::unique_ptr<forms::TF_DetailGrid5>(TF_ApuracaoContabil&)>;

    explicit TF_ApuracaoContabil(db::Connection& connection, QWidget* parent = nullptr);
    ~TF_ApuracaoContabil() override;

    db::Dataset& Q_Empresa() { return *m_companies; }
    ui::DataSource* DS_Empresa() const { return m_dsCompanies; }
    // Edit masks of the individual and company tax numbers, from the suite's configuration.
    QString MASK_CPF() const { return m_maskCpf; }
    QString MASK_CNPJ() const { return m_maskCnpj; }
    // The id of the company's latest closing found when the last new closing was made; 0 when
    // there was none, before any, and again on every showing.
    double v_ultima_apuracao() const;

    // What makes the editor of the closings at the first showing, one instance for the list's
    // life: the closing detail with its questionnaire unless another is set before showing.
    void setDetailFactory(DetailFactory factory) { m_detailFactory = std::move(factory); }
    // Before a change: offers the rate choices of the social contribution for the year the
    // current closing starts in (not called for a closing without a start).
    void setRateChoicesHook(std::function<void(int startYear)> hook)
    {
        m_rateChoices = std::move(hook);
    }
    // The caption of the question on special regimes, which one save rule quotes.
    void setPjHabCaptionHook(std::function<QString()> hook);

    forms::TF_DetailGrid5* detail() const { return m_detail.get(); }
    ClosingRules& rules() const { return *m_rules; }
    // The refusal of the last save or deletion of a closing; none when it went through. The
    // column names the field the user is taken to (empty: none).
    const std::optional<domain::ClosingRefusal>& lastRefusal() const;
    // Focuses the enabled, visible control bound to the column of DS_MainTable in the window
    // showing the record (the detail while open, else the active window). False when there is
    // none that can take the focus.
    bool focusColumn(const std::string& column);

    QLabel* lblEmpresa() const { return m_lblEmpresa; }
    ui::DBLookupComboBox* DBLookupComboBoxEmpresa() const { return m_companyCombo; }
    ui::DatasetGrid* cxGridApuracaoContabil() const { return m_grid; }
    QToolButton* btnExportaExcel() const { return m_btnExportaExcel; }
    QAction* Localizar1() const { return m_localizar1; }

    // Chooses the company as the combo does: the list follows. False when it is not offered.
    bool chooseCompany(int company);

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    // Also reads the list again: closings other users made appear.
    void B_LocalizaClick() override;
    // The list to a spreadsheet; nothing for an empty or closed list.
    void btnExportaExcelClick();

protected:
    // The base's showing, then the detail made once and the session's company chosen.
    void FormShow() override;
    void retranslate() override;

private:
    void FormCreate();
    void MainTableBeforeOpen();
    void Q_EmpresaAfterScroll();
    void preselectSessionCompany();
    void showChosenCompany();
    forms::TF_DetailGrid5& requireDetail();
    QString pjHabCaption() const;

    std::unique_ptr<db::Dataset> m_companies;
    ui::DataSource* m_dsCompanies;
    std::unique_ptr<ClosingRules> m_rules;
    QLabel* m_lblEmpresa;
    ui::DBLookupComboBox* m_companyCombo;
    ui::DatasetGrid* m_grid;
    QToolButton* m_btnExportaExcel;
    QAction* m_localizar1;
    QString m_maskCpf;
    QString m_maskCnpj;
    DetailFactory m_detailFactory;
    std::unique_ptr<forms::TF_DetailGrid5> m_detail;
    std::function<void(int)> m_rateChoices;
    std::function<QString()> m_pjHabCaption;
};

} // namespace norva::closing
