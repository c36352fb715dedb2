#pragma once

#include "ClosingFiles.h"
#include "ClosingGenerators.h"
#include "forms/TF_DetailGrid5.h"
#include "platform/db/Dataset.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace Ui {
class TF_ApuracaoContabilDetalhe;
}

namespace norva::db {
class Date;
}

namespace norva::forms {
class TF_EntryGrid5;
class TF_Mensagem;
} // namespace norva::forms

namespace norva::ui {
class DBEdit;
class DataSource;
} // namespace norva::ui

namespace norva::closing {

// The editor of one closing: the list's current row, edited through the list's DS_MainTable.
// Its header and the pages "Gerais" and "Fechamento": the period and its layout versions, the
// rules that open and shut fields as the parameters change, closing and reopening the period,
// the change between yearly and quarterly closing, the verification term of a substitute ECD
// and the generation and export of the ECD and ECF files. A closed closing is read only but for
// the justification and the file paths.
class TF_ApuracaoContabilDetalhe : public forms::TF_DetailGrid5
{
    Q_OBJECT

public:
    // Picks a file name; an empty text when the user cancels. `proposed` is the name offered.
    using FileChooser = std::function<QString(QWidget* parent, const QString& proposed)>;

    TF_ApuracaoContabilDetalhe(db::Connection& connection, forms::TF_EntryGrid5& list,
                               db::Dataset& companies, QWidget* parent = nullptr);
    ~TF_ApuracaoContabilDetalhe() override;

    // The edit masks of the individual's and the company's tax numbers (the list reads them).
    void setTaxNumberMasks(const QString& cpf, const QString& cnpj);

    // The sub-pages the pages of their own go on.
    QWidget* consolidationTab() const;
    QWidget* extemporaneousTab() const;
    QWidget* questionnaireTab() const;
    QWidget* irpjCsllTab() const;
    // Called when the start date was left with another text than it was entered with.
    void setStartYearChangedHook(std::function<void(int startYear)> hook);
    // Called on show, once the record is being edited, in the order they were added.
    void addShowHook(std::function<void()> hook);
    // Called at the end of every enabling pass; startYear 0 without a start date.
    void addEnablingHook(std::function<void(bool closed, int startYear)> hook);
    // Called when the user has moved to another sub-page of "Parâmetros", with its page.
    void addSubPageHook(std::function<void(QWidget* page)> hook);
    // Stores the closing (Grava) and edits it again, as every save from this form does.
    void saveAndEditAgain();

    // Which generator writes which layout; "9.00" writes the ECD of layout 9.
    ClosingGenerators& generators() { return m_generators; }
    // The dialogs that choose the files (replaced by scripted runs); empty brings them back.
    void setSaveFileChooser(FileChooser chooser);
    void setOpenFileChooser(FileChooser chooser);

    // --- Services on the current closing
    // The stored row of the closing names the user and the date of its closing.
    bool ApuracaoFechada(long long idApuracao) const;
    // Shows ("Gerando arquivo " + tipoArquivo + "...") or hides the waiting window.
    void mostraMensagem(bool ativa, const QString& tipoArquivo);
    forms::TF_Mensagem& F_Mensagem();
    // Stores the file at the ECD (ECF) path into the closing; nothing when there is none.
    void GravaArquivoECD();
    void GravaArquivoECF();

    bool apFechada() const { return m_apFechada; }
    const QString& OldDataInicial() const { return m_oldDataInicial; }
    const QString& NewDataInicial() const { return m_newDataInicial; }
    QString versaoECD() const;
    QString versaoECF() const;

    // --- The rules, as the controls' events run them
    void HabilitaCampos(); // the enabling pass
    void edtDataInicialEnter();
    void edtDataInicialExit(); // also the exit of edtDataSituacaoEspecial2
    void B_ImprimirApuracaoClick();
    void scpRule();
    void specialSituationDateRule();
    void bookkeepingRule();
    void revenueCriterionRule();
    void taxBookPageRule();
    void qualificationRule(int tag);
    void substitutionPanelRule();
    void branchDocuments();
    void rdbRespAssinanteClick(int tag);
    void taxNumberEnter(ui::DBEdit* edit);
    // False when the value was refused (the warning was shown, the focus goes back).
    bool taxNumberExit(ui::DBEdit* edit);
    void pgcParametrosChange(int index);
    void btnBuscarTermoClick();
    void btnExcluirTermoClick();
    void btnCaminhoECDClick();
    void btnCaminhoECFClick();
    void btnGerarECDClick();
    void btnExportarECDClick();
    void btnGerarECFClick();
    // Stores the item's ECF_RETIFICADORA: "N" original, "S" rectifying, "F" original after a
    // change of taxation form.
    void rdgRetificadoraECFClick(int item);
    void btnExportarECFClick();

    // --- Controls that have no widget of their own in the data-aware family
    QTabWidget* pgcApuracao() const;
    QTabWidget* pgcParametros() const;
    QPushButton* B_ImprimirApuracao() const;
    QLineEdit* edtCaminhoECD() const;
    QLineEdit* edtCaminhoECF() const;
    QLabel* txtVersaoECD() const;
    QLabel* txtVersaoECF() const;
    QRadioButton* rdgRetificadoraECFItem(int index) const;

protected:
    void FormShow() override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslate() override;

private:
    // A path whose folder is missing or cannot be written: told, the path edit focused.
    bool refusesFolderOf(QLineEdit* pathEdit, const QString& path);
    db::Dataset& row() const;
    bool editing() const;
    bool closingDateEmpty() const;
    long long closingId() const;
    int companyCode() const;
    std::optional<db::Date> startDate() const;
    int startYear() const;
    void setField(const char* name, const db::Value& value);
    void stampGeneration(const char* dateColumn, const char* userColumn);
    void openLookups();
    void openVersionLists();
    void readVersions();
    void applyTaxNumberMask(ui::DBEdit* edit);
    void attachFormValidation(bool attach);
    void validateClosingForm(const db::Value& proposed);
    void exportFile(SpedFile kind, QLineEdit* pathEdit);
    // Why "Gerar" writes nothing for a layout without a generator.
    QString layoutNotGenerated(const QString& version, const QString& kind) const;
    void showEcfFinality();
    QString chooseSavePath(const QString& proposed);
    void setInactive(QWidget* control, bool inactive);

    std::unique_ptr<Ui::TF_ApuracaoContabilDetalhe> m_ui;
    db::Connection& m_connection;
    forms::TF_EntryGrid5& m_list;
    db::Dataset& m_companies;
    // The lookup lists, by the name of their combo.
    std::map<QString, std::unique_ptr<db::Dataset>> m_lookups;
    db::Dataset* m_situacaoEspecial = nullptr;
    db::Dataset* m_inicioPeriodo = nullptr;
    ClosingGenerators m_generators;
    FileChooser m_saveFile;
    FileChooser m_openFile;
    forms::TF_Mensagem* m_F_Mensagem = nullptr;
    std::function<void(int)> m_startYearChanged;
    std::vector<std::function<void()>> m_showHooks;
    std::vector<std::function<void(bool, int)>> m_enablingHooks;
    std::vector<std::function<void(QWidget*)>> m_subPageHooks;
    QString m_maskCpf;
    QString m_maskCnpj;
    QString m_oldDataInicial;
    QString m_newDataInicial;
    bool m_apFechada = false;
    bool m_lookupsOpen = false;
    bool m_restoringForm = false;
    int m_previousSubPage = 0;
};

} // namespace norva::closing
