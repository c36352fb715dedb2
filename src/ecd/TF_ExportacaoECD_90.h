#pragma once

#include "EcdErrors.h"
#include "EcdLayout.h"
#include "EcdParameters.h"
#include "forms/TF_Print_Form5.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;

namespace Ui {
class TF_ExportacaoECD_90;
}

namespace norva::forms {
class TF_Mensagem;
}

namespace norva::ui {
class DBLookupComboBox;
class DataSource;
} // namespace norva::ui

namespace norva::ecd {

// The generator of the ECD file in layout 9 (and, through the screens derived from it, in the
// earlier layouts): takes the company, its branches, the period, the
// book's order number, its natures and the target, and runs the one ECD engine with them,
// showing progress, the refusals of the engine's checks (the focus goes to the field refused)
// and the outcome. Opened by itself it writes "ECD.txt" into the chosen folder; the closing
// detail opens it filled from a closing (fillFromClosing) and the file goes to the name given
// and into the closing.
class TF_ExportacaoECD_90 : public forms::TF_Print_Form5
{
    Q_OBJECT

public:
    // What the closing detail hands over: the closing and what the file will say of it.
    struct Closing
    {
        long long id = 0;
        int company = 0;
        QDate initialDate; // invalid: empty
        QDate finalDate;
        QString target; // the full name of the file
        std::optional<int> finality;
        std::optional<int> ecdType;
        QString scpCode;
        QString replacedHash;
    };

    // The natures of the book ("Natureza do Livro"), numbered as their boxes CheckBox1 to
    // CheckBox12 and the engine's nature list.
    enum class Nature
    {
        GeneralJournal = 1,        // Diário Geral
        Ledger,                    // Razão
        BanksJournal,              // Diário Auxiliar de Bancos
        CustomersJournal,          // Diário Auxiliar de Clientes
        SuppliersJournal,          // Diário Auxiliar de Fornecedores
        IncomingRegister,          // Registro de Entradas
        OutgoingRegister,          // Registro de Saídas
        IcmsRegister,              // Registro de Apuração de ICMS
        TradeBillsRegister,        // Registro de Duplicatas
        InventoryRegister,         // Registro de Inventário
        SummarizedJournal,         // Diário com Escrituração Resumida
        DailyTrialBalanceBook = 12 // Livro Balancete Diário
    };

    // Picks the folder of the file, starting at `start`; an empty text when cancelled.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& start)>;

    explicit TF_ExportacaoECD_90(db::Connection& connection, QWidget* parent = nullptr);
    ~TF_ExportacaoECD_90() override;

    // The layout the screen writes.
    const EcdLayout& layout() const { return m_layout; }

    // The caller's part before showing the screen: the closing's company, period and file,
    // which the user may then no longer change, and its finality, ECD type, SCP code and
    // replaced-book hash, shown read-only (the file takes them from the closing itself).
    void fillFromClosing(const Closing& closing);
    // Filled by the closing detail: the target is a file name, and the file is stored into
    // the closing after it is written.
    bool filledFromClosing() const { return m_filledFromClosing; }
    // Called each time a file was written at the target (the closing's generation stamp
    // waits for it).
    void setOnWritten(std::function<void()> written) { m_onWritten = std::move(written); }

    long long vIdApuracaoContabil() const { return m_vIdApuracaoContabil; }
    void setVIdApuracaoContabil(long long id) { m_vIdApuracaoContabil = id; }
    // The company last handled by the company lookup (0 until the screen is shown).
    int empresa() const { return m_empresa; }

    // The company chosen in the company list; 0 for none. Setting it shows it in the lookup
    // without running the lookup's handler.
    int codigoEmpresa() const;
    void setCodigoEmpresa(int codigo);
    // A date edit's date; nullopt when it shows an empty date.
    static std::optional<QDate> dateOf(const QDateEdit& edit);
    static void setDate(QDateEdit& edit, const QDate& date); // invalid: empty

    // The engine's parameters as the controls hold them.
    EcdParameters Parametros() const;

    // "&Gerar Arquivo": runs the engine and tells the outcome. A refused parameter shows its
    // warning or error and focuses its control; an error while writing propagates as the
    // generator's error (to the screen's guard) once the progress window is hidden.
    void B_VisualizaClick() override;
    // Closing the screen while a generation runs does nothing.
    void B_SairClick() override;

    // Handlers of the controls, as their events run them.
    void DBLookupComboBox1CloseUp(); // the list closed or the lookup left
    void DBLookupComboBox1KeyUp();   // the book-form rule alone
    void CheckBox11Click();
    void CheckBox12Click();
    void b_filialClick(); // also F3 in MemoFilial
    void rdgFinalidadeClick();
    void CB_IndicadorTipoECDCloseUp();
    void SpeedButton2Click();

    // Shows ("Gerando arquivo " + tipoArquivo) or hides the progress window.
    void mostraMensagem(bool ativa, const QString& tipoArquivo);
    forms::TF_Mensagem& F_Mensagem();

    FolderChooser setFolderChooser(FolderChooser chooser);

    db::Dataset& Q_Empresa() { return m_Q_Empresa; }
    ui::DBLookupComboBox* companyCombo() const; // DBLookupComboBox1
    QPlainTextEdit* MemoFilial() const;
    QToolButton* b_filial() const;
    QDateEdit* initialDateEdit() const; // cxDateEdit1
    QDateEdit* finalDateEdit() const;   // cxDateEdit2
    QLineEdit* orderEdit() const;       // Edit2, "Ordem"
    QComboBox* CB_IndicadorTipoECD() const;
    QLineEdit* EdCodigoSCP() const;
    QGroupBox* rdgFinalidade() const;
    QRadioButton* rdgFinalidadeItem(int index) const;
    int rdgFinalidadeIndex() const; // -1 for none
    QLineEdit* edtHash() const;
    QGroupBox* naturesBox() const;             // GroupBox1
    QCheckBox* natureBox(Nature nature) const; // CheckBox1 to CheckBox12
    QLineEdit* EditCaminho() const;
    QToolButton* folderButton() const;  // SpeedButton2
    QPlainTextEdit* hiddenMemo() const; // Memo1, never shown
    // The screens of the layouts of 2012 to 2015 only: "Instituição Responsável Cadastro"
    // (ComboBox2) and "Indicador Descentralização" (cxRadioGroup2, which the file does not
    // state); null in the others.
    QComboBox* registryInstitutionCombo() const { return m_ComboBox2; }
    QGroupBox* decentralizationBox() const { return m_cxRadioGroup2; }
    int decentralizationIndex() const; // -1 in the screens without it

protected:
    // The generators of the earlier layouts: the same screen writing their layout.
    TF_ExportacaoECD_90(db::Connection& connection, QWidget* parent, const EcdLayout& layout);
    // The controls of the layouts of 2012 to 2015, which take the finality and the book's type
    // from the screen (layout 1 has neither) and ask the registering institution.
    void useControlsOfEarlierLayouts();

    void FormShow() override;
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void FormCreate();
    void aplicaFormaEscrituracao(); // the book-form rule of the nature boxes
    QString formaEscrituracao(int codigoEmpresa) const;
    bool ehColigada(int codigoEmpresa) const;
    void mostraRecusa(const EcdCheckFailure& recusa);
    QWidget* controleDoCampo(EcdCheckFailure::Field field) const;
    QString alvo() const;

    std::unique_ptr<Ui::TF_ExportacaoECD_90> m_ui;
    db::Connection& m_connection;
    const EcdLayout& m_layout;
    db::Dataset m_Q_Empresa;
    // The lookup is a data-aware control: this one-row dataset holds its key.
    db::Dataset m_chave;
    ui::DataSource* m_DS_Chave;
    forms::TF_Mensagem* m_F_Mensagem = nullptr;
    FolderChooser m_chooseFolder;
    long long m_vIdApuracaoContabil = 0;
    int m_empresa = 0;
    bool m_filledFromClosing = false;
    std::function<void()> m_onWritten;
    QButtonGroup* m_finalidade = nullptr;
    QComboBox* m_ComboBox2 = nullptr;
    QGroupBox* m_cxRadioGroup2 = nullptr;
    QButtonGroup* m_descentralizacao = nullptr;
};

} // namespace norva::ecd
