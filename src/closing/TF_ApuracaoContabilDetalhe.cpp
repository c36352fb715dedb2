/*
 * Runs the detail window of one accounting closing, working directly on the current row of the
 * list form's main table. FormShow prepares that row: it attaches a validator, reads the closed
 * state and the layout versions, then lets a set of small rules enable, clear or hide controls.
 * The same rules run again as choices are made and as focus leaves certain edits, through
 * eventFilter. The closed state governs the rest: an open closing is edited and then closed, while
 * a closed one can be reopened or have its ECD and ECF files generated and exported. Handlers
 * break off with db::SilentAbort inside a guard.
 */
#include "TF_ApuracaoContabilDetalhe.h"

#include "TaxNumber.h"
#include "domain/Closings.h"
#include "domain/Session.h"
#include "forms/TF_EntryGrid5.h"
#include "forms/TF_Mensagem.h"
#include "platform/db/DataError.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "shared/U_NORVA.h"
#include "ui_TF_ApuracaoContabilDetalhe.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <array>
#include <initializer_list>
#include <stdexcept>

namespace norva::closing {

namespace {

// Tags of the form's controls: which signer a qualification lookup or a legal-responsible
// button belongs to (1, 2), a control that keeps its own read-only state (10) and a display
// the enabling pass leaves alone (20).
constexpr int kKeepsReadOnly = 10;
constexpr int kDisplayOnly = 20;

// The items of "Finalidade Escrituração" of the ECF and the ECF_RETIFICADORA they store.
constexpr const char* kEcfFinalities[] = {"N", "S", "F"};

// An untagged control reads as 0, because the invalid QVariant of a missing property converts to
// 0.
int tagOf(const QObject* control)
{
    return control->property("tag").toInt();
}

// Code lists of the suite; each gives CODIGO, the text shown and "code - text".
QString lookupSql(const char* view, const char* where = "")
{
    // The view name and the where clause are pasted into the SQL text rather than bound, so both
    // have to be constants of the code, never something typed by a user.
    return QStringLiteral("select codigo, descricao, codigo || ' - ' || descricao as codigo_desc"
                          "  from norva_fis.%1 %2")
        .arg(QLatin1String(view), QLatin1String(where));
}

// The two lists whose wording changed with ECF layout 0007 ("Transformação").
QString versionedLookupSql(const char* view, int renamedCode)
{
    // The version is compared as text, which works because the codes are zero-padded to four
    // digits: '0006' sorts before '0007' and keeps the old wording, '0007' and later take the new
    // one. Only the row whose code equals renamedCode is affected, and codigo_desc keeps the old
    // wording for every version.
    return QStringLiteral("select codigo,"
                          "       case when (:versao >= '0007' and codigo = %2)"
                          "            then codigo || ' - ' || descricao_versao_0007"
                          "            else codigo || ' - ' || descricao end as descricao,"
                          "       codigo || ' - ' || descricao as codigo_desc"
                          "  from norva_fis.%1")
        .arg(QLatin1String(view))
        .arg(renamedCode);
}

// Unlike the other code lists this one also returns id_ecf_cod_qualificacao, which is the key the
// signer and term combos store in the row.
QString qualificationSql(const char* where)
{
    return QStringLiteral("select id_ecf_cod_qualificacao, codigo, descricao,"
                          "       codigo || ' - ' || descricao as codigo_desc"
                          "  from norva_fis.v_ecf_cod_qualificacao %1")
        .arg(QLatin1String(where));
}

// A cancelled dialog gives an empty string, and callers take that to mean "leave things as they
// are". The class's translation context is named explicitly because a free function has no tr() of
// its own.
QString defaultSaveChooser(QWidget* parent, const QString& proposed)
{
    return QFileDialog::getSaveFileName(
        parent, QString(), proposed,
        QCoreApplication::translate("norva::closing::TF_ApuracaoContabilDetalhe",
                                    "Arquivo Texto (*.txt *.TXT);;Todos (*.*)"));
}

QString defaultOpenChooser(QWidget* parent, const QString& proposed)
{
    return QFileDialog::getOpenFileName(parent, QString(), proposed,
                                        QStringLiteral("RTF Files (*.rtf)"));
}

// The style adds the frame and the arrow to the plain text size, so the width is what the whole
// combo needs. Only the minimum is set: a layout may still make the combo wider, and a shorter
// text lowers the minimum again.
void fitToText(QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.currentText = combo->currentText();
    const QSize text(combo->fontMetrics().horizontalAdvance(option.currentText),
                     combo->fontMetrics().height());
    combo->setMinimumWidth(
        combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo).width());
}

// A null column becomes an invalid QDate, so whoever receives it has to test isValid() before
// using it.
QDate qDateOf(const db::Field& field)
{
    if (field.isNull())
        return {};
    const db::Date date = field.asDate();
    return QDate(date.year(), date.month(), date.day());
}

// No date gives empty text, which lets edtDataInicialExit see the step from "no start date" to a
// first date as a change by comparing two strings.
QString dateText(const std::optional<db::Date>& date)
{
    if (!date)
        return {};
    return QDate(date->year(), date->month(), date->day()).toString(QStringLiteral("dd/MM/yyyy"));
}

// An integer column read the way the rules read it: null as `none`.
int integerOf(const db::Field& field, int none = 0)
{
    // With the default, null and a stored 0 look the same to the caller. Tests such as "!= 0" in
    // scpRule depend on that.
    return field.isNull() ? none : static_cast<int>(field.asInteger());
}

} // namespace

// Builds the form in a fixed order: controls, bindings, lookup lists, event filter, signals. The
// lookups are only prepared here; openLookups and openVersionLists open them when the window is
// shown. The list form must outlive this window, because the destructor still reaches into its
// main table.
TF_ApuracaoContabilDetalhe::TF_ApuracaoContabilDetalhe(db::Connection& connection,
                                                       forms::TF_EntryGrid5& list,
                                                       db::Dataset& companies, QWidget* parent)
    : forms::TF_DetailGrid5(parent), m_ui(std::make_unique<Ui::TF_ApuracaoContabilDetalhe>()),
      m_connection(connection), m_list(list), m_companies(companies),
      m_generators(ClosingGenerators::withKnownLayouts()), m_saveFile(defaultSaveChooser),
      m_openFile(defaultOpenChooser)
{
    setObjectName(QStringLiteral("F_ApuracaoContabilDetalhe"));
    m_ui->setupUi(clientArea());
    Ui::TF_ApuracaoContabilDetalhe& u = *m_ui;

    // The bound controls share the list form's own data source, so typing here edits the list's
    // current row directly. There is no separate copy to merge back or to discard.
    ui::DataSource* source = list.DS_MainTable();
    const auto bind = [source](ui::FieldLink* control, const char* column) {
        control->setDataSource(source, column);
    };
    bind(u.txtApuracao, "id_apuracao_contabil");
    bind(u.edtDataInicial, "data_inicial");
    bind(u.edtDataFinal, "data_final");
    bind(u.txtDataCriacao, "data_criacao");
    bind(u.txtUsuario, "usuario_criacao");
    bind(u.rgFormaApuracao, "ecf_forma_apuracao");
    bind(u.cmbIndicadorSituacaoEspecial, "ecf_sit_especial");
    bind(u.edtDataSituacaoEspecial2, "ecd_data_sit_esp");
    bind(u.cmbIndicadorInicioPeriodo, "ecf_ind_sit_ini_per");
    bind(u.cmbIndicadorTipoECF, "ecf_ecd_tipo");
    bind(u.edtCodigoSCP, "ecf_ecd_cod_scp");
    bind(u.edtQtdeSCP, "ecf_ind_qte_scp");
    bind(u.cmbFormaTributacao, "ecf_forma_tributacao");
    bind(u.cmbFormaTributacaoPeriodoDetalhe, "ecf_forma_trib_per");
    bind(u.cmbQualificacaoPessoaJuridica, "ecf_cod_qualif_pj");
    bind(u.cmbFormaApuracaoEstimativaMensal, "ecf_mes_bal_red");
    bind(u.cmbEscrituracao, "ecf_tip_esc_pre");
    bind(u.lkpCodQualificacaoEmp, "ecf_assinante_cod_qualif");
    bind(u.lkpEstoqueFinal, "ecf_ind_aval_estoq");
    bind(u.cmbIndRecReceita, "ecf_ind_rec_receita");
    bind(u.edtPatrimonioRemanescenteCasoCisao, "ecf_pat_reman_cis");
    bind(u.cmbRastreamentoPlanoContas, "codigo_plano_referencial");
    bind(u.chkMudancaPlanoContas, "indicador_mudanca_plano_contas");
    bind(u.lkpCodQualificacaoCont, "id_ecf_cod_qualificacao");
    bind(u.edtCNPJ_CPF, "ecf_contador_cnpj_cpf");
    bind(u.edtNome, "ecf_contador_nome");
    bind(u.edtCRC, "ecf_contador_crc");
    bind(u.lkpContadorUF, "ecf_contador_crc_uf");
    bind(u.edtContadorValidadeCRC, "ecf_contador_crc_data");
    bind(u.edtFone, "ecf_contador_fone");
    bind(u.edtEmail, "ecf_contador_email");
    bind(u.lkpCodQualificacaoProcurador, "id_ecf_proc_cod_qualificacao");
    bind(u.edtCNPJ_CPF_Procurador, "ecf_procurador_cnpj_cpf");
    bind(u.edtNome_Procurador, "ecf_procurador_nome");
    bind(u.edtCRC_Procurador, "ecf_procurador_crc");
    bind(u.lpkProcuradorUFCRC, "ecf_procurador_crc_uf");
    bind(u.edtProcuradorValidadeCRC, "ecf_procurador_crc_data");
    bind(u.edtFone_Procurador, "ecf_procurador_fone");
    bind(u.edtEmail_Procurador, "ecf_procurador_email");
    bind(u.edtDataFechamento, "data_fechamento");
    bind(u.edtUsuarioFechamento, "usuario_fechamento");
    bind(u.rdgRetificadoraECD, "ecd_finalidade_escrituracao");
    bind(u.txtUltimaDataGeracaoECD, "ultima_data_geracao_ecd");
    bind(u.txtUsuarioECD, "usuario_ecd");
    bind(u.edtHashSubstituida, "ecd_hash_escritu_substituida");
    bind(u.edtNomeArquivo, "ecd_nome_arquivo_rtf");
    bind(u.cmbMotivoSubstituicao, "codigo_motivo_substituicao");
    bind(u.dblkpQualificacaoResponsavelTermo, "id_ecd_resp_termo_cod_qualif");
    bind(u.edtCPFRespTermo, "ecd_resp_termo_cnpj_cpf");
    bind(u.edtNomeRespTermo, "ecd_resp_termo_nome");
    bind(u.edtCRCRespTermo, "ecd_resp_termo_crc");
    bind(u.lkpUFRespTermo, "ecd_resp_termo_crc_uf");
    bind(u.edtValidadeRespTermo, "ecd_resp_termo_crc_data");
    bind(u.edtFoneRespTermo, "ecd_resp_termo_fone");
    bind(u.edtEmailRespTermo, "ecd_resp_termo_email");
    bind(u.txtUltimaDataGeracaoECF, "ultima_data_geracao_ecf");
    bind(u.txtUsuarioECF, "usuario_ecf");
    bind(u.edtJustificativaECFDiferenca, "ecf_justiticativa_diferenca");
    bind(u.edtNumReciboECF, "ecf_num_rec");

    // The lookup lists; lists several combos share are one dataset.
    const auto list_ = [this](const QString& name, const QString& sql) {
        // m_lookups owns the dataset and the returned raw pointer is valid only while the entry is
        // there. Each name must be unique: emplace does not replace an existing entry, so a
        // repeated name would destroy the new dataset and hand back a dangling pointer.
        auto dataset = std::make_unique<db::Dataset>(m_connection, sql.toStdString());
        dataset->setReadOnly(true);
        db::Dataset* raw = dataset.get();
        m_lookups.emplace(name, std::move(dataset));
        return raw;
    };
    const auto show = [](ui::DBLookupComboBox* combo, db::Dataset* dataset, const char* key,
                         const char* shown) { combo->setListSource(dataset, key, shown); };
    // These two are kept in members besides the map because their wording depends on the ECF
    // layout, so openVersionLists has to reach them again each time the version may have changed.
    m_situacaoEspecial = list_(QStringLiteral("situacaoEspecial"),
                               versionedLookupSql("v_ecf_ind_situacao_especial", 7));
    m_inicioPeriodo =
        list_(QStringLiteral("inicioPeriodo"), versionedLookupSql("v_ecf_ind_inicio_periodo", 3));
    // Gives the parameter a text value from the start; openVersionLists replaces it with the
    // version in force before the list is opened.
    m_situacaoEspecial->setParam("versao", db::Value(std::string()));
    m_inicioPeriodo->setParam("versao", db::Value(std::string()));
    show(u.cmbIndicadorSituacaoEspecial, m_situacaoEspecial, "codigo", "descricao");
    show(u.cmbIndicadorInicioPeriodo, m_inicioPeriodo, "codigo", "descricao");
    show(u.cmbIndicadorTipoECF, list_(QStringLiteral("tipoEcf"), lookupSql("v_ecf_ind_tipo_ecf")),
         "codigo", "descricao");
    show(u.cmbFormaTributacao,
         list_(QStringLiteral("formaTributacao"), lookupSql("v_ecf_forma_tributacao")), "codigo",
         "descricao");
    show(u.cmbFormaTributacaoPeriodoDetalhe,
         list_(QStringLiteral("formaTributacaoPeriodo"),
               lookupSql("v_ecf_forma_tributacao_periodo")),
         "codigo", "descricao");
    show(u.cmbQualificacaoPessoaJuridica,
         list_(QStringLiteral("qualificacaoPj"), lookupSql("v_ecf_qualificacao_pj")), "codigo",
         "descricao");
    show(u.cmbFormaApuracaoEstimativaMensal,
         list_(QStringLiteral("estimativaMensal"), lookupSql("v_ecf_forma_apur_estima_mensal")),
         "codigo", "descricao");
    show(u.cmbEscrituracao, list_(QStringLiteral("escrituracao"), lookupSql("v_ecf_escrituracao")),
         "codigo", "descricao");
    show(u.lkpCodQualificacaoEmp,
         list_(QStringLiteral("qualificacaoAssinante"), lookupSql("v_ecf_cod_qualificacao")),
         "codigo", "descricao");
    show(u.lkpEstoqueFinal,
         list_(QStringLiteral("avaliacaoEstoque"), lookupSql("v_ecf_avaliacao_estoque")), "codigo",
         "descricao");
    show(u.cmbIndRecReceita,
         list_(QStringLiteral("recReceita"), lookupSql("v_ecf_ind_rec_receita")), "codigo",
         "descricao");
    // Codes 910 and 920 are split off: the two signers choose from everything else, and the person
    // responsible for the term chooses from just those two. A code added to one condition has to
    // be added to the other, or it shows up in both lists or in neither.
    db::Dataset* signers = list_(QStringLiteral("qualificacaoSignatarios"),
                                 qualificationSql("where codigo not in (910, 920)"));
    show(u.lkpCodQualificacaoCont, signers, "id_ecf_cod_qualificacao", "descricao");
    show(u.lkpCodQualificacaoProcurador, signers, "id_ecf_cod_qualificacao", "descricao");
    show(u.dblkpQualificacaoResponsavelTermo,
         list_(QStringLiteral("qualificacaoTermo"), qualificationSql("where codigo in (910, 920)")),
         "id_ecf_cod_qualificacao", "descricao");
    db::Dataset* states =
        list_(QStringLiteral("estado"), QStringLiteral("select e.uf from norva_mat.estado e"
                                                       " where e.uf <> 'EX' order by e.uf"));
    for (ui::DBLookupComboBox* uf : {u.lkpContadorUF, u.lpkProcuradorUFCRC, u.lkpUFRespTermo})
        show(uf, states, "uf", "uf");

    // A choice is read whole: a combo grows with the text it shows, and the window scrolls
    // when the screen is narrower than the widest choice.
    for (QComboBox* combo : clientArea()->findChildren<QComboBox*>())
        connect(combo, &QComboBox::currentTextChanged, combo, [combo] { fitToText(combo); });

    // The start date is typed through a mask, so letters never get in.
    u.edtDataInicial->setInputMask(QStringLiteral("99/99/9999;_"));

    // eventFilter compares the watched object with these same controls, so a control that needs an
    // entry or exit rule must be listed here and also have its branch there.
    for (QWidget* watched : std::initializer_list<QWidget*>{
             u.edtDataInicial, u.edtDataSituacaoEspecial2, u.edtCNPJ_CPF, u.edtCNPJ_CPF_Procurador,
             u.edtCPFRespTermo, u.cmbFormaTributacao, u.cmbIndRecReceita,
             u.cmbFormaTributacaoPeriodoDetalhe, u.edtCaminhoECD, u.edtCaminhoECF})
        watched->installEventFilter(this);

    // Qt does not support exceptions that leave a slot, and the handlers below throw
    // db::SilentAbort to break off, so each action is wrapped before it is connected.
    const auto on = [this](auto* sender, auto signal, auto action) {
        connect(sender, signal, this, ui::guarded(std::move(action)));
    };
    // The activated signal fires when the user picks an item, not when code changes the combo. The
    // rules can therefore write to the row without setting each other off, but FormShow and
    // HabilitaCampos have to call them explicitly.
    on(u.cmbIndicadorTipoECF, &QComboBox::activated, [this] { scpRule(); });
    on(u.cmbIndicadorSituacaoEspecial, &QComboBox::activated,
       [this] { specialSituationDateRule(); });
    on(u.cmbFormaTributacao, &QComboBox::activated, [this] {
        bookkeepingRule();
        revenueCriterionRule();
    });
    on(u.cmbIndRecReceita, &QComboBox::activated, [this] { bookkeepingRule(); });
    on(u.lkpCodQualificacaoCont, &QComboBox::activated, [this] { qualificationRule(1); });
    on(u.lkpCodQualificacaoProcurador, &QComboBox::activated, [this] { qualificationRule(2); });
    on(u.dblkpQualificacaoResponsavelTermo, &QComboBox::activated,
       [this] { qualificationRule(1); });
    on(u.rdbRespAssinante1, &QRadioButton::clicked, [this] { rdbRespAssinanteClick(1); });
    on(u.rdbRespAssinante2, &QRadioButton::clicked, [this] { rdbRespAssinanteClick(2); });
    // The item number is captured by value. It is both the button's index in
    // rdgRetificadoraECFItem and the position of its code in kEcfFinalities, so the order of the
    // buttons and of that array must agree.
    for (int item = 0; item < 3; ++item)
        on(rdgRetificadoraECFItem(item), &QRadioButton::clicked,
           [this, item] { rdgRetificadoraECFClick(item); });
    on(u.B_ImprimirApuracao, &QPushButton::clicked, [this] { B_ImprimirApuracaoClick(); });
    on(u.btnBuscarTermo, &QToolButton::clicked, [this] { btnBuscarTermoClick(); });
    on(u.btnExcluirTermo, &QToolButton::clicked, [this] { btnExcluirTermoClick(); });
    on(u.btnCaminhoECD, &QToolButton::clicked, [this] { btnCaminhoECDClick(); });
    on(u.btnCaminhoECF, &QToolButton::clicked, [this] { btnCaminhoECFClick(); });
    on(u.btnGerarECD, &QPushButton::clicked, [this] { btnGerarECDClick(); });
    on(u.btnExportarECD, &QPushButton::clicked, [this] { btnExportarECDClick(); });
    on(u.btnGerarECF, &QPushButton::clicked, [this] { btnGerarECFClick(); });
    on(u.btnExportarECF, &QPushButton::clicked, [this] { btnExportarECFClick(); });
    connect(u.pgcParametros, &QTabWidget::currentChanged, this,
            [this](int index) { ui::guard([&] { pgcParametrosChange(index); }); });
    // The substitution panel follows the purpose of the ECD however it changes.
    connect(source, &ui::DataSource::dataChanged, this, [this](const db::Field* field) {
        // A null field is taken as a change that may concern the whole row, so the panel is
        // checked then too.
        if (field == nullptr || field->name() == "ecd_finalidade_escrituracao")
            ui::guard([this] { substitutionPanelRule(); });
    });

    u.pgcApuracao->setCurrentIndex(0);
    u.pgcParametros->setCurrentIndex(0);
    setFirstTabField(u.edtDataInicial);
    retranslate();
}

// The validator set on the row's field captures this window, while the field belongs to the list
// form's dataset and lives on. Left in place, the next change of that field would call into a
// destroyed object.
TF_ApuracaoContabilDetalhe::~TF_ApuracaoContabilDetalhe()
{
    attachFormValidation(false);
}

// Only stores the masks. An edit shows them the next time applyTaxNumberMask runs for it, at the
// next show or when focus leaves it with a valid number.
void TF_ApuracaoContabilDetalhe::setTaxNumberMasks(const QString& cpf, const QString& cnpj)
{
    m_maskCpf = cpf;
    m_maskCnpj = cnpj;
}

QWidget* TF_ApuracaoContabilDetalhe::consolidationTab() const
{
    return m_ui->tsConsolidacao;
}

QWidget* TF_ApuracaoContabilDetalhe::extemporaneousTab() const
{
    return m_ui->tsLancamentosExtemporaneos;
}

QWidget* TF_ApuracaoContabilDetalhe::questionnaireTab() const
{
    return m_ui->tsQuestionario;
}

// taxBookPageRule hides this page unless the period's form is "R" or "E", so whatever is placed in
// it must cope with not being visible.
QWidget* TF_ApuracaoContabilDetalhe::irpjCsllTab() const
{
    return m_ui->tsIRPJCSLL;
}

// There is one hook, and a second call replaces the first. It receives the start year whenever the
// start date differs from the one held on entry, even if only the day or the month moved.
void TF_ApuracaoContabilDetalhe::setStartYearChangedHook(std::function<void(int)> hook)
{
    m_startYearChanged = std::move(hook);
}

// Show hooks run in the order they were added, after FormShow has applied the rules, so they see
// the controls in their final state. What a hook captures must live for as long as the window can
// be shown.
void TF_ApuracaoContabilDetalhe::addShowHook(std::function<void()> hook)
{
    m_showHooks.push_back(std::move(hook));
}

// Receives the closed flag and the start year, 0 when there is no start date. It runs at the end
// of every HabilitaCampos, so also after closing, reopening or leaving the start date, and should
// give the same result when repeated.
void TF_ApuracaoContabilDetalhe::addEnablingHook(std::function<void(bool, int)> hook)
{
    m_enablingHooks.push_back(std::move(hook));
}

// Receives the widget of the page just entered. A refused page change and the resets made with
// signals blocked do not call it.
void TF_ApuracaoContabilDetalhe::addSubPageHook(std::function<void(QWidget*)> hook)
{
    m_subPageHooks.push_back(std::move(hook));
}

// An empty chooser brings back the standard dialog, so m_saveFile can be called without a test;
// calling an empty std::function would throw.
void TF_ApuracaoContabilDetalhe::setSaveFileChooser(FileChooser chooser)
{
    m_saveFile = chooser ? std::move(chooser) : FileChooser(defaultSaveChooser);
}

void TF_ApuracaoContabilDetalhe::setOpenFileChooser(FileChooser chooser)
{
    m_openFile = chooser ? std::move(chooser) : FileChooser(defaultOpenChooser);
}

// --- The record

db::Dataset& TF_ApuracaoContabilDetalhe::row() const
{
    // This is whatever record the list form currently stands on. A reference to one of its fields
    // follows the row and not a particular closing.
    return m_list.MainTable();
}

bool TF_ApuracaoContabilDetalhe::editing() const
{
    // The code tests this before each write to the row, so merely showing a closing, or clicking
    // about in one that is not being edited, changes nothing.
    const db::DatasetState state = row().state();
    return state == db::DatasetState::Edit || state == db::DatasetState::Insert;
}

bool TF_ApuracaoContabilDetalhe::closingDateEmpty() const
{
    // Looks at the row, which may hold an unsaved closing date, whereas ApuracaoFechada asks for
    // the stored state. The two can differ between setting the date and saving it.
    return row().field("data_fechamento").isNull();
}

long long TF_ApuracaoContabilDetalhe::closingId() const
{
    // A row that has no number yet gives 0.
    const db::Field& id = row().field("id_apuracao_contabil");
    return id.isNull() ? 0 : id.asInteger();
}

int TF_ApuracaoContabilDetalhe::companyCode() const
{
    // The row's own company comes first. A row that has none falls back on the company chosen in
    // m_companies, and 0 means neither is known.
    const db::Field& company = row().field("codigo_empresa");
    if (!company.isNull())
        return static_cast<int>(company.asInteger());
    const db::Field* chosen = m_companies.findField("codigo_empresa");
    return chosen == nullptr || chosen->isNull() ? 0 : static_cast<int>(chosen->asInteger());
}

std::optional<db::Date> TF_ApuracaoContabilDetalhe::startDate() const
{
    const db::Field& start = row().field("data_inicial");
    if (start.isNull())
        return std::nullopt;
    return start.asDate();
}

int TF_ApuracaoContabilDetalhe::startYear() const
{
    // 0 stands for "no start date", which is why callers test year > 0 before comparing it with
    // 2016.
    const auto start = startDate();
    return start ? start->year() : 0;
}

void TF_ApuracaoContabilDetalhe::setField(const char* name, const db::Value& value)
{
    // Leaves the field alone when nothing would change, so rules that run at every show or focus
    // change do not touch the row needlessly. The null state is compared as well, so that going
    // between null and a value that compares equal still counts as a change.
    db::Field& field = row().field(name);
    if (field.value() == value && field.isNull() == value.isNull())
        return;
    field.setValue(value);
}

void TF_ApuracaoContabilDetalhe::saveAndEditAgain()
{
    // Altera puts the row back into edit after the save, since the handlers go on writing to it.
    // If Grava throws, Altera is not reached and the row stays in whatever state the failed save
    // left, which is why saveOrUndo tests editing() before restoring values.
    Grava();
    Altera();
}

bool TF_ApuracaoContabilDetalhe::ApuracaoFechada(long long idApuracao) const
{
    // Asks through the connection on each call instead of trusting m_apFechada, so the handlers
    // that close, generate or export decide on the state as it is now.
    return domain::Closings(m_connection).isClosed(idApuracao);
}

QString TF_ApuracaoContabilDetalhe::versaoECD() const
{
    // The label is the only place the version is kept. readVersions fills it, the generator lookup
    // and the lookup lists read it, and clearing the label clears the version. The same goes for
    // the ECF label.
    return m_ui->txtVersaoECD->text();
}

QString TF_ApuracaoContabilDetalhe::versaoECF() const
{
    return m_ui->txtVersaoECF->text();
}

// --- Show

void TF_ApuracaoContabilDetalhe::FormShow()
{
    forms::TF_DetailGrid5::FormShow();
    // Attached for as long as the window is visible; hideEvent takes it off again. Changes made to
    // the same row from elsewhere then raise no questions from this window.
    attachFormValidation(true);
    m_ui->edtCaminhoECD->clear();
    m_ui->edtCaminhoECF->clear();
    m_ui->txtVersaoECD->clear();
    m_ui->txtVersaoECF->clear();
    // Both start equal, so leaving the start date without changing it does not count as a change.
    m_oldDataInicial = m_newDataInicial = dateText(startDate());
    m_apFechada = ApuracaoFechada(closingId());
    openLookups();
    {
        // Without the blocker, going back to the first page could run the sub-page hooks, or the
        // warning about a missing start date, while the window is still being prepared.
        const QSignalBlocker blocker(m_ui->pgcParametros);
        m_ui->pgcApuracao->setCurrentIndex(0);
        m_ui->pgcParametros->setCurrentIndex(0);
    }
    HabilitaCampos();
    // The versions must be read before openVersionLists, which takes the ECF version from the
    // label filled here.
    readVersions();
    openVersionLists();
    for (ui::DBEdit* edit :
         {m_ui->edtCNPJ_CPF, m_ui->edtCNPJ_CPF_Procurador, m_ui->edtCPFRespTermo})
        applyTaxNumberMask(edit);
    // On a closed closing the controls stay as HabilitaCampos left them.
    if (!m_apFechada) {
        scpRule();
        specialSituationDateRule();
        bookkeepingRule();
    }
    showEcfFinality();
    m_ui->rdbRespAssinante1->setChecked(row().field("ecf_contador_resp_legal").asText() == "S");
    m_ui->rdbRespAssinante2->setChecked(row().field("ecf_procurador_resp_legal").asText() == "S");
    qualificationRule(1);
    qualificationRule(2);
    substitutionPanelRule();
    revenueCriterionRule();
    taxBookPageRule();
    // The company dataset may be closed or lack the column, so findField is used and the labels
    // are emptied instead of keeping the previous company's data.
    const db::Field* name = m_companies.findField("razao_social");
    const db::Field* document = m_companies.findField("cgc");
    m_ui->txtEmpresa->setText(
        m_companies.isActive() && name ? QString::fromStdString(name->asText()) : QString());
    m_ui->Lbl_CNPJConsolidada->setText(m_companies.isActive() && document
                                           ? QString::fromStdString(document->asText())
                                           : QString());
    branchDocuments();
    for (const auto& hook : m_showHooks)
        hook();
    // The lists were read again without telling their combos.
    for (QComboBox* combo : clientArea()->findChildren<QComboBox*>())
        fitToText(combo);
}

void TF_ApuracaoContabilDetalhe::hideEvent(QHideEvent* event)
{
    // Must run while the row is still the one the validator was attached to, and before the base
    // class finishes hiding.
    attachFormValidation(false);
    forms::TF_DetailGrid5::hideEvent(event);
}

void TF_ApuracaoContabilDetalhe::openLookups()
{
    // The lists are read once per window, so rows added to these tables later do not appear until
    // a new window is made. The flag is set after the loop: if one list fails to open, the next
    // show tries again.
    if (m_lookupsOpen)
        return;
    for (auto& [name, dataset] : m_lookups) {
        // These two need the layout version as a parameter, so openVersionLists opens them once it
        // is known.
        if (dataset.get() != m_situacaoEspecial && dataset.get() != m_inicioPeriodo)
            dataset->open();
    }
    m_lookupsOpen = true;
}

void TF_ApuracaoContabilDetalhe::openVersionLists()
{
    for (db::Dataset* list : {m_situacaoEspecial, m_inicioPeriodo}) {
        // The list is closed first so that opening it runs the query again with the new version.
        list->close();
        list->setParam("versao", db::Value(versaoECF().toStdString()));
        list->open();
    }
}

void TF_ApuracaoContabilDetalhe::readVersions()
{
    // Without a start date there is no layout to look up, and an old version left in the labels
    // could pick the wrong generator.
    const auto start = startDate();
    if (!start) {
        m_ui->txtVersaoECD->clear();
        m_ui->txtVersaoECF->clear();
        return;
    }
    // The special situation only influences the ECF version, and null is sent as 0. A start of 1
    // January 2020 with no situation sends '2020-01-01' and '0'. Column 0 of the single row is the
    // ECD version and column 1 the ECF version.
    const db::Result versions = m_connection.exec(
        "select norva_fis.pkg_apuracao_contabil_buscaversaoecd($1::date),"
        "       norva_fis.pkg_apuracao_contabil_buscaversaoecf($1::date, $2::numeric)",
        {start->toIso(), std::to_string(integerOf(row().field("ecf_sit_especial")))});
    m_ui->txtVersaoECD->setText(QString::fromStdString(versions.text(0, 0)));
    m_ui->txtVersaoECF->setText(QString::fromStdString(versions.text(0, 1)));
}

void TF_ApuracaoContabilDetalhe::branchDocuments()
{
    // Emptied and hidden first, so a company without branches, or a query that fails, does not
    // show the documents of the previous one.
    m_ui->Memo_CNPJConsolidada->clear();
    m_ui->GpB_ApuracaoConsolidada->setVisible(false);
    // The window count runs after the grouping, so qtde is the number of distinct documents, not
    // of branch rows: three branches of which two share a document give 2.
    const db::Result branches = m_connection.exec(
        "select f.codigo_empresa,"
        "       case when ef.tipo_pessoa = 'J' then norva.formata_cnpj(ef.cgc)"
        "            else norva.formata_cpf(ef.cgc) end as cgc,"
        "       count(f.codigo_empresa) over () as qtde"
        "  from norva_fis.filial f"
        "  join norva_fis.empresa ef on ef.codigo_empresa = f.codigo_empresa_filial"
        " where f.codigo_empresa = $1::int"
        " group by f.codigo_empresa, ef.tipo_pessoa, ef.cgc"
        " order by ef.cgc",
        {std::to_string(companyCode())});
    if (branches.rows() == 0)
        return;
    QStringList documents;
    for (int r = 0; r < branches.rows(); ++r)
        documents << QString::fromStdString(branches.text(r, 1));
    // A single document is not shown as a consolidation, so the panel appears from two upwards.
    // The memo is filled in both cases.
    m_ui->GpB_ApuracaoConsolidada->setVisible(branches.integer(0, 2) > 1);
    m_ui->Memo_CNPJConsolidada->setPlainText(documents.join(QStringLiteral(", ")));
}

// --- Enabling

void TF_ApuracaoContabilDetalhe::setInactive(QWidget* control, bool inactive)
{
    // Changes only the background, to the menu colour or to white. It neither enables nor
    // disables, so callers have to do that separately, keeping the two in step.
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, inactive
                                         ? QApplication::palette("QMenu").color(QPalette::Window)
                                         : QColor(Qt::white));
    control->setPalette(palette);
}

void TF_ApuracaoContabilDetalhe::HabilitaCampos()
{
    // Works in two passes: the loop sets every control by the closed state alone, then the rules
    // switch off what the data does not allow. The order matters, because the loop enables
    // everything on an open closing and would undo rules that had run before it. The state is read
    // again here since closing and reopening end with this call.
    m_apFechada = ApuracaoFechada(closingId());
    const bool closed = m_apFechada;
    m_ui->B_ImprimirApuracao->setText(closed ? tr("Reabrir") : tr("Fechar"));
    for (QWidget* control : clientArea()->findChildren<QWidget*>()) {
        const int tag = tagOf(control);
        // What a closed closing's files still take: the justification, and whether the ECF
        // replaces a filed one, with that one's receipt.
        if (tag == kDisplayOnly || control == m_ui->edtJustificativaECFDiferenca ||
            control == m_ui->edtNumReciboECF || control == m_ui->rdgRetificadoraECF)
            continue;
        if (auto* lookup = qobject_cast<ui::DBLookupComboBox*>(control)) {
            lookup->setEnabled(!closed);
            lookup->setReadOnly(closed);
            setInactive(lookup, closed);
        } else if (auto* combo = qobject_cast<ui::DBComboBox*>(control)) {
            combo->setEnabled(!closed);
            combo->setReadOnly(closed);
            setInactive(combo, closed);
        } else if (auto* date = qobject_cast<ui::DBDateEdit*>(control)) {
            date->setEnabled(!closed);
            date->setReadOnly(closed);
            setInactive(date, closed);
        } else if (auto* edit = qobject_cast<ui::DBEdit*>(control)) {
            edit->setEnabled(!closed);
            // An edit with tag 10 is disabled with the rest, but its read-only flag and its colour
            // are left as the form defines them, so opening a closing does not make it typeable.
            if (tag != kKeepsReadOnly) {
                edit->setReadOnly(closed);
                setInactive(edit, closed);
            }
        } else if (auto* check = qobject_cast<ui::DBCheckBox*>(control)) {
            check->setEnabled(!closed);
        } else if (auto* group = qobject_cast<ui::DBRadioGroup*>(control)) {
            group->setEnabled(!closed);
            group->setReadOnly(closed);
        } else if (qobject_cast<QRadioButton*>(control) != nullptr && tag > 0) {
            // Radio and tool buttons follow the closed state only when they carry a tag; an
            // untagged one stays usable on a closed closing, as the buttons that pick a file path
            // need to if they are to serve generation.
            control->setEnabled(!closed);
        } else if (qobject_cast<QToolButton*>(control) != nullptr && tag > 0 &&
                   control->objectName() != QLatin1String("SPB_CopyL210")) {
            control->setEnabled(!closed);
        }
    }
    // These narrow what the loop above has just enabled. On a closed closing there is nothing to
    // narrow.
    if (!closed) {
        scpRule();
        specialSituationDateRule();
        bookkeepingRule();
        qualificationRule(1);
        qualificationRule(2);
    }
    // A start in 2015 switches the revenue criterion off, one in 2016 or later leaves the decision
    // to revenueCriterionRule while the closing is open, and without a start date the combo stays
    // as the loop and the rules left it.
    const int year = startYear();
    if (year > 0) {
        if (year >= 2016 && !closed) {
            revenueCriterionRule();
        } else {
            m_ui->cmbIndRecReceita->setEnabled(false);
            setInactive(m_ui->cmbIndRecReceita, true);
        }
    }
    // The hooks come last so that they can override what was set above for the controls they look
    // after.
    for (const auto& hook : m_enablingHooks)
        hook(closed, year);
}

void TF_ApuracaoContabilDetalhe::scpRule()
{
    if (m_apFechada)
        return;
    // A type of null or 0 means the two SCP fields do not apply: they are disabled and, while
    // editing, cleared, so that a code typed earlier is not saved under a type that has none.
    const bool scp = integerOf(row().field("ecf_ecd_tipo")) != 0;
    for (ui::DBEdit* edit : {m_ui->edtCodigoSCP, m_ui->edtQtdeSCP})
        shared::HabilitaControle(edit, scp);
    if (!scp && editing()) {
        setField("ecf_ecd_cod_scp", {});
        setField("ecf_ind_qte_scp", {});
    }
}

void TF_ApuracaoContabilDetalhe::specialSituationDateRule()
{
    if (m_apFechada)
        return;
    // The special date makes sense only with a special situation. Clearing it also matters for
    // edtDataInicialExit, which derives the end of the period from it.
    const bool special = integerOf(row().field("ecf_sit_especial")) != 0;
    shared::HabilitaControle(m_ui->edtDataSituacaoEspecial2, special);
    if (!special && editing())
        setField("ecd_data_sit_esp", {});
}

void TF_ApuracaoContabilDetalhe::bookkeepingRule()
{
    if (m_apFechada)
        return;
    // Only taxation forms 3, 4, 5 and 7 take a kind of bookkeeping. Going from form 5 to form 1
    // disables the combo and clears the stored value; null counts as 0 and does the same.
    const int form = integerOf(row().field("ecf_forma_tributacao"));
    const bool presumed = form == 3 || form == 4 || form == 5 || form == 7;
    m_ui->cmbEscrituracao->setEnabled(presumed);
    m_ui->cmbEscrituracao->setReadOnly(!presumed);
    setInactive(m_ui->cmbEscrituracao, !presumed);
    if (!presumed && editing())
        setField("ecf_tip_esc_pre", {});
}

void TF_ApuracaoContabilDetalhe::revenueCriterionRule()
{
    ui::DBLookupComboBox* combo = m_ui->cmbIndRecReceita;
    const auto disable = [&] {
        combo->setEnabled(false);
        setInactive(combo, true);
    };
    // Before 2016 the declaration has no such field.
    const int year = startYear();
    // Here the combo is only switched off and the stored criterion stays, because a closed,
    // browsed or older closing must not lose data by being shown. A missing start date gives year
    // 0 and does not stop the rule.
    if (!editing() || !closingDateEmpty() || (year > 0 && year < 2016))
        return disable();
    const db::Field& form = row().field("ecf_forma_tributacao");
    if (form.isNull())
        return disable();
    // These forms have no revenue criterion, so a stored one is cleared as well. The forms that go
    // on, such as 3, 4, 5 and 7, are the ones bookkeepingRule enables.
    switch (form.asInteger()) {
    case 1:
    case 2:
    case 6:
    case 8:
    case 9:
        setField("ecf_ind_rec_receita", {});
        return disable();
    default:
        break;
    }
    // Has to be read before the combo is enabled below. Going from form 1 to form 3 finds it
    // disabled and empty and sets the default of 1; a user who empties a combo that was already
    // enabled keeps it empty.
    const bool wasDisabled = !combo->isEnabled();
    combo->setEnabled(true);
    combo->setReadOnly(false);
    setInactive(combo, false);
    // A criterion the closing holds stays: the default is for one the change of form cleared.
    if (wasDisabled && row().field("ecf_ind_rec_receita").isNull())
        setField("ecf_ind_rec_receita", db::Value(1));
}

void TF_ApuracaoContabilDetalhe::taxBookPageRule()
{
    // The page is hidden and not removed, so the indexes of the other pages do not move and its
    // contents are kept. The rule runs at show and when focus leaves the combo, not at each
    // choice.
    const std::string form = row().field("ecf_forma_trib_per").asText();
    m_ui->pgcParametros->setTabVisible(m_ui->pgcParametros->indexOf(m_ui->tsIRPJCSLL),
                                       form == "R" || form == "E");
}

void TF_ApuracaoContabilDetalhe::qualificationRule(int tag)
{
    // On a closed or merely browsed row the controls keep the state HabilitaCampos gave them.
    if (!editing() || !closingDateEmpty())
        return;
    // The chosen entry's id is its official code; before a choice the stored code tells.
    const db::Field& chosen =
        row().field(tag == 1 ? "id_ecf_cod_qualificacao" : "id_ecf_proc_cod_qualificacao");
    const db::Field& stored =
        row().field(tag == 1 ? "ecf_contador_cod_qualif" : "ecf_procurador_cod_qualif");
    // The code is searched as text, so anything containing "900" enables the three CRC controls:
    // "900" does, "910" does not. Values already entered in them are kept when they are disabled.
    const std::string code = chosen.isNull() ? stored.asText() : chosen.asText();
    const bool accountant = code.find("900") != std::string::npos;
    using Controls = std::array<QWidget*, 3>;
    const Controls controls =
        tag == 1 ? Controls{m_ui->lkpContadorUF, m_ui->edtContadorValidadeCRC, m_ui->edtCRC}
                 : Controls{m_ui->lpkProcuradorUFCRC, m_ui->edtProcuradorValidadeCRC,
                            m_ui->edtCRC_Procurador};
    for (QWidget* control : controls) {
        control->setEnabled(accountant);
        setInactive(control, !accountant);
    }
}

void TF_ApuracaoContabilDetalhe::substitutionPanelRule()
{
    // Goes by the item shown in the group, so the panel follows the screen. Item 1 is also what
    // btnGerarECDClick passes on as finality 1.
    m_ui->pnlECDRespTermo->setVisible(m_ui->rdgRetificadoraECD->itemIndex() == 1);
}

void TF_ApuracaoContabilDetalhe::rdbRespAssinanteClick(int tag)
{
    // Qt makes radio buttons exclusive only among those with the same parent, so the other
    // signer's button is switched off explicitly.
    QRadioButton* clicked = tag == 1 ? m_ui->rdbRespAssinante1 : m_ui->rdbRespAssinante2;
    QRadioButton* other = tag == 1 ? m_ui->rdbRespAssinante2 : m_ui->rdbRespAssinante1;
    clicked->setChecked(true);
    other->setChecked(false);
}

// --- The period

void TF_ApuracaoContabilDetalhe::edtDataInicialEnter()
{
    // Remembers the date before typing starts, for edtDataInicialExit to compare with.
    m_oldDataInicial = dateText(startDate());
}

void TF_ApuracaoContabilDetalhe::edtDataInicialExit()
{
    // Also runs when focus leaves the special situation date, since both dates decide the end of
    // the period. Nothing can be derived without a start date, so the rest is skipped.
    const auto start = startDate();
    if (!start)
        return;
    if (editing() && closingDateEmpty()) {
        // The period runs to 31 December of the start year unless a special date later than the
        // start cuts it. With a start of 01/01/2023 and a special date of 30/06/2023, situation 1
        // ends it on 30/06 and situation 9 on 29/06; a special date on or before the start is
        // ignored and the end is 31/12/2023.
        db::Date end(start->year(), 12, 31);
        const int situation = integerOf(row().field("ecf_sit_especial"));
        const db::Field& specialDate = row().field("ecd_data_sit_esp");
        if (situation > 0 && !specialDate.isNull() && specialDate.asDate() > *start)
            end = situation == 9 ? specialDate.asDate().addDays(-1) : specialDate.asDate();
        setField("data_final", db::Value(end));
    }
    // The order counts: the versions depend on the new date, and the version lists opened below
    // read them from the labels.
    readVersions();
    m_newDataInicial = dateText(start);
    HabilitaCampos();
    openVersionLists();
    // The hook comes last, when the end date, the versions and the enabled controls already fit
    // the new start date.
    if (m_newDataInicial != m_oldDataInicial && m_startYearChanged)
        m_startYearChanged(start->year());
}

// --- Tax numbers

void TF_ApuracaoContabilDetalhe::applyTaxNumberMask(ui::DBEdit* edit)
{
    // The length of the stored number picks the mask: 11 digits get the CPF mask and 14 the CNPJ
    // mask, with the border at 12. An empty field has no mask, so either kind can be typed.
    const db::Field* field = edit->field();
    const std::string value = field != nullptr ? field->asText() : std::string();
    if (value.empty())
        edit->setEditMask(QString());
    else
        edit->setEditMask(value.size() < 12 ? m_maskCpf : m_maskCnpj);
}

void TF_ApuracaoContabilDetalhe::taxNumberEnter(ui::DBEdit* edit)
{
    // Takes the mask off while typing, because a CPF mask would leave no room for the 14 digits of
    // a CNPJ. taxNumberExit puts the fitting one back.
    edit->setEditMask(QString());
}

bool TF_ApuracaoContabilDetalhe::taxNumberExit(ui::DBEdit* edit)
{
    // Returns false only when the number is refused. An empty number is accepted, since these
    // documents are optional at this point.
    if (!editing())
        return true;
    const db::Field* field = edit->field();
    // Checks the stored value, not the text on screen, so the edit must have written to the row
    // first; eventFilter sees to that.
    const QString digits = field != nullptr ? QString::fromStdString(field->asText()) : QString();
    if (digits.isEmpty()) {
        edit->setEditMask(QString());
        return true;
    }
    QString refusal;
    // The length is tested first because it decides which check digit rule applies: 11 digits go
    // to the CPF rule, 14 to the CNPJ rule, and 12, for example, is refused before either is
    // tried.
    if (digits.size() != 11 && digits.size() != 14)
        refusal = tr("Atenção! Para CNPJ preencha com 14 digitos, para CPF preencha com 11 "
                     "digitos.");
    else if (!(digits.size() == 11 ? cpfIsValid(digits) : cnpjIsValid(digits)))
        refusal = tr("Atenção! O dígito verificador do CNPJ/CPF não confere. Verifique o número "
                     "informado.");
    if (refusal.isEmpty()) {
        applyTaxNumberMask(edit);
        return true;
    }
    ui::MessageBox::warning(refusal, this);
    // Back into the edit once the focus change that left it is over.
    QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
    return false;
}

// --- Closing and reopening

void TF_ApuracaoContabilDetalhe::B_ImprimirApuracaoClick()
{
    ExecutaOnExit();
    const long long id = closingId();
    const domain::Closings closings(m_connection);
    // These are references to the row's own fields, so the old values are copied before anything
    // is written, to be put back if the save fails.
    db::Field& date = row().field("data_fechamento");
    db::Field& user = row().field("usuario_fechamento");
    const db::Value oldDate = date.value();
    const db::Value oldUser = user.value();
    const auto saveOrUndo = [&] {
        try {
            saveAndEditAgain();
        } catch (...) {
            // Nothing was written: the row must not look closed (or open) when it is not.
            if (editing()) {
                date.setValue(oldDate);
                user.setValue(oldUser);
            }
            throw;
        }
    };

    // Closings of a company are kept in sequence: the latest closed one is reopened first and the
    // earliest open one is closed first. With 2021 and 2022 both closed, 2021 cannot be reopened
    // until 2022 has been; with both open, 2022 cannot be closed before 2021.
    if (ApuracaoFechada(id)) {
        const db::Field& end = row().field("data_final");
        if (!end.isNull() && closings.closedAfter(companyCode(), id, end.asDate())) {
            ui::MessageBox::error(tr("Operação não permitida! Existem períodos de apuração "
                                     "posterior ao atual já fechados."),
                                  this);
            // The user has already been told why, so this only breaks off the click; the row and
            // the button keep their state.
            throw db::SilentAbort();
        }
        if (editing()) {
            date.setValue({});
            user.setValue({});
            saveOrUndo();
        }
    } else if (editing()) {
        // The start date is what openBefore measures earlier periods against, so a closing without
        // one cannot be closed.
        const auto start = startDate();
        if (!start) {
            ui::MessageBox::warning(tr("ATENÇÃO! Informe a data inicial."), this);
            m_ui->pgcApuracao->setCurrentIndex(0);
            m_ui->edtDataInicial->setFocus(Qt::OtherFocusReason);
            throw db::SilentAbort();
        }
        if (closings.openBefore(companyCode(), id, *start)) {
            ui::MessageBox::error(tr("Operação não permitida! Existem períodos de apuração "
                                     "anterior ao atual em aberto."),
                                  this);
            throw db::SilentAbort();
        }
        const domain::Session session(m_connection);
        // Date and user come from the database session, so a wrong clock on the workstation does
        // not end up in the closing.
        date.setValue(db::Value(session.serverClock().date()));
        user.setValue(db::Value(session.user()));
        saveOrUndo();
    }
    // Reads the stored state again, which turns the button's text from "Fechar" to "Reabrir" or
    // back and locks or frees the controls.
    HabilitaCampos();
}

// --- Yearly or quarterly

void TF_ApuracaoContabilDetalhe::attachFormValidation(bool attach)
{
    db::Dataset& dataset = row();
    db::Field& field = dataset.field("ecf_forma_apuracao");
    if (!attach) {
        // An empty function takes the validator off.
        field.setOnValidate({});
        return;
    }
    field.setOnValidate(
        [this](const db::Field&, const db::Value& proposed) { validateClosingForm(proposed); });
}

void TF_ApuracaoContabilDetalhe::validateClosingForm(const db::Value& proposed)
{
    const db::Field& field = row().field("ecf_forma_apuracao");
    // The field still holds the old value here, so an equal proposal means nothing changes and no
    // question is asked.
    if (proposed.toText() == field.asText())
        return;
    const long long id = closingId();
    // The three counts come in the order of books below, and the loop pairs column i with
    // books[i]. A book added to one has to be added to the other at the same position.
    const db::Result counts = m_connection.exec(
        "select (select count(*) from norva_fis.apuracao_lalur where id_apuracao_contabil = $1),"
        "       (select count(*) from norva_fis.apuracao_lacs where id_apuracao_contabil = $1),"
        "       (select count(*) from norva_fis.apuracao_l210 where id_apuracao_contabil = $1)",
        {std::to_string(id)});
    // The proposed form decides the wording: changing to "A" speaks of deleting quarterly periods,
    // anything else of deleting the yearly one.
    const bool yearly = proposed.toText() == "A";
    struct Book
    {
        QString question;
        const char* procedure;
    };
    const Book books[] = {
        {yearly ? tr("Já existem apurações Trimestrais, deseja apagá-las para gerar de forma "
                     "anual para LALUR?")
                : tr("Já existe apuração Anual, deseja apagá-la para gerar de forma trimestral "
                     "para LALUR?"),
         "call norva_fis.pkg_apuracao_contabil_apagaperiodoslalur($1::bigint, $2::date)"},
        {yearly ? tr("Já existem apurações Trimestrais, deseja apagá-las para gerar de forma "
                     "anual para LACS?")
                : tr("Já existe apuração Anual, deseja apagá-la para gerar de forma trimestral "
                     "para LACS??"),
         "call norva_fis.pkg_apuracao_contabil_apagaperiodoslacs($1::bigint, $2::date)"},
        {yearly ? tr("Já existem apurações Trimestrais, deseja apagá-las para gerar de forma "
                     "anual para L210?")
                : tr("Já existe apuração Anual, deseja apagá-la para gerar de forma trimestral "
                     "para L210?"),
         "call norva_fis.pkg_apuracao_contabil_apaga_periodos_l210($1::bigint, $2::date)"},
    };
    const auto start = startDate();
    for (int i = 0; i < 3; ++i) {
        // Books without periods raise no question. With four LALUR periods and no others, only the
        // LALUR question appears.
        if (counts.integer(0, i) == 0)
            continue;
        if (ui::MessageBox::show(ui::MessageKind::Warning, books[i].question,
                                 ui::MessageButtons::YesNo, this) != ui::MessageAnswer::Yes) {
            {
                const QSignalBlocker blocker(m_ui->pgcParametros);
                m_ui->pgcApuracao->setCurrentIndex(0);
                m_ui->pgcParametros->setCurrentIndex(0);
            }
            m_ui->rgFormaApuracao->setFocus(Qt::OtherFocusReason);
            // Throwing refuses the new form. Periods of books the user has already confirmed stay
            // deleted: a yes for LALUR followed by a no for LACS removes the LALUR periods and
            // keeps the old form.
            throw db::SilentAbort();
        }
        // Each book's periods go at once, whatever becomes of the rest of the change.
        db::Transaction transaction(m_connection);
        // Without a start date the procedure gets a null date.
        m_connection.exec(books[i].procedure,
                          {std::to_string(id), start ? db::Param(start->toIso()) : std::nullopt});
        transaction.commit();
    }
}

// --- Sub-pages

void TF_ApuracaoContabilDetalhe::pgcParametrosChange(int index)
{
    // Qt can report the page that was already accepted; its hooks are not run again.
    if (index == m_previousSubPage)
        return;
    if (!startDate()) {
        {
            // Goes back before the message appears, so the refused page is not seen behind it.
            // Signals are blocked because setting the index would otherwise call this method
            // again.
            const QSignalBlocker blocker(m_ui->pgcParametros);
            m_ui->pgcParametros->setCurrentIndex(m_previousSubPage);
        }
        ui::MessageBox::warning(tr("ATENÇÃO! Informe a data inicial."), this);
        {
            const QSignalBlocker blocker(m_ui->pgcParametros);
            m_ui->pgcParametros->setCurrentIndex(0);
        }
        // The blocked signal did not bring this up to date, so it is set by hand to match the page
        // shown.
        m_previousSubPage = 0;
        m_ui->edtDataInicial->setFocus(Qt::OtherFocusReason);
        throw db::SilentAbort();
    }
    // Recorded before the hooks run, so that a hook that throws does not leave the page shown and
    // the page remembered apart.
    m_previousSubPage = index;
    for (const auto& hook : m_subPageHooks)
        hook(m_ui->pgcParametros->widget(index));
}

// --- Verification term

void TF_ApuracaoContabilDetalhe::btnBuscarTermoClick()
{
    if (!editing())
        return;
    const QString path = m_openFile(this, QString());
    // An empty path means the dialog was cancelled, and the current term stays.
    if (path.isEmpty())
        return;
    try {
        // A false result means there was no saved closing to attach the file to. It is turned into
        // an exception so that both kinds of failure end in the same message.
        if (!storeTermFile(m_connection, closingId(), path))
            throw std::runtime_error(
                tr("A apuração ainda não foi gravada. Grave-a antes de anexar o termo.")
                    .toStdString());
    } catch (const std::exception& error) {
        ui::MessageBox::error(tr("Ocorreu um erro ao anexar o arquivo. Por favor verifique.") +
                                  QLatin1Char('\n') + QString::fromUtf8(error.what()),
                              this);
        throw db::SilentAbort();
    }
    // Only the file name goes into the row, without its folder: "C:/docs/termo.rtf" is kept as
    // "termo.rtf". btnGerarECDClick takes a filled name as the sign that a term is attached, so it
    // is set only after the file has been stored.
    setField("ecd_nome_arquivo_rtf", db::Value(QFileInfo(path).fileName().toStdString()));
}

void TF_ApuracaoContabilDetalhe::btnExcluirTermoClick()
{
    if (!editing())
        return;
    try {
        // The file goes first and the name after it, so a failure leaves the name in place and the
        // closing still shows a term.
        clearTermFile(m_connection, closingId());
    } catch (const std::exception& error) {
        ui::MessageBox::error(
            tr("Ocorreu um erro ao excluir o arquivo anexado. Por favor verifique.") +
                QLatin1Char('\n') + QString::fromUtf8(error.what()),
            this);
        throw db::SilentAbort();
    }
    setField("ecd_nome_arquivo_rtf", {});
}

// --- Files

QString TF_ApuracaoContabilDetalhe::chooseSavePath(const QString& proposed)
{
    // Both path buttons go through here, so a chooser given to setSaveFileChooser serves both
    // files.
    return m_saveFile(this, proposed);
}

void TF_ApuracaoContabilDetalhe::btnCaminhoECDClick()
{
    const QString path = chooseSavePath(QStringLiteral("ECD.txt"));
    if (!path.isEmpty())
        m_ui->edtCaminhoECD->setText(path);
}

void TF_ApuracaoContabilDetalhe::btnCaminhoECFClick()
{
    const QString path = chooseSavePath(QStringLiteral("ECF.txt"));
    if (!path.isEmpty())
        m_ui->edtCaminhoECF->setText(path);
}

void TF_ApuracaoContabilDetalhe::GravaArquivoECD()
{
    // Takes the path as it stands in the edit at this moment, so the edit must still name the file
    // that was generated. GravaArquivoECF does the same for the ECF.
    storeClosingFile(m_connection, closingId(), SpedFile::Ecd, m_ui->edtCaminhoECD->text());
}

void TF_ApuracaoContabilDetalhe::GravaArquivoECF()
{
    storeClosingFile(m_connection, closingId(), SpedFile::Ecf, m_ui->edtCaminhoECF->text());
}

void TF_ApuracaoContabilDetalhe::mostraMensagem(bool ativa, const QString& tipoArquivo)
{
    // Hiding tests the pointer instead of calling F_Mensagem(), which would create the message
    // window just to hide it.
    if (ativa)
        F_Mensagem().mostra(tr("Apuração Contábil"),
                            tr("Gerando arquivo ") + tipoArquivo + QStringLiteral("..."));
    else if (m_F_Mensagem != nullptr)
        m_F_Mensagem->esconde();
}

forms::TF_Mensagem& TF_ApuracaoContabilDetalhe::F_Mensagem()
{
    // Made on first use and reused afterwards. This window is its parent, so Qt deletes it along
    // with the rest.
    if (m_F_Mensagem == nullptr)
        m_F_Mensagem = new forms::TF_Mensagem(this);
    return *m_F_Mensagem;
}

void TF_ApuracaoContabilDetalhe::stampGeneration(const char* dateColumn, const char* userColumn)
{
    // Writes to the row without saving it, so the caller must be editing. btnGerarECFClick saves
    // right after; after an ECD the stamp stays in the edited row until its next save.
    const domain::Session session(m_connection);
    setField(dateColumn, db::Value(session.serverClock().date()));
    setField(userColumn, db::Value(session.user()));
}

bool TF_ApuracaoContabilDetalhe::refusesFolderOf(QLineEdit* pathEdit, const QString& path)
{
    // The result is reversed: true means the path was refused and the user has been told, so
    // callers stop on true.
    if (folderIsWritable(path))
        return false;
    ui::MessageBox::error(
        tr("Operação não permitida! A pasta do arquivo %1 não existe ou não pode ser gravada.")
            .arg(path),
        this);
    pathEdit->setFocus(Qt::OtherFocusReason);
    return true;
}

void TF_ApuracaoContabilDetalhe::btnGerarECDClick()
{
    // The conditions are tested from the closing itself to the path, the term and the folder, so
    // the user hears of one problem at a time and no generator opens until all of them hold.
    if (!ApuracaoFechada(closingId())) {
        ui::MessageBox::information(
            tr("Operação não permitida! Não existe apuração fechada no período informado."), this);
        return;
    }
    const QString path = m_ui->edtCaminhoECD->text().trimmed();
    if (path.isEmpty()) {
        ui::MessageBox::information(
            tr("Operação não permitida! Informar o caminho do arquivo ECD."), this);
        if (m_ui->edtCaminhoECD->isVisible())
            m_ui->edtCaminhoECD->setFocus(Qt::OtherFocusReason);
        throw db::SilentAbort();
    }
    // A replacing ECD, finality 1, needs the verification term attached; the file name in the row
    // is what tells.
    if (integerOf(row().field("ecd_finalidade_escrituracao")) == 1 &&
        row().field("ecd_nome_arquivo_rtf").asText().empty()) {
        ui::MessageBox::information(
            tr("Operação não permitida!") + QLatin1Char('\n') +
                tr("É necessário Informar o Termo de Verificação quando a Finalidade da "
                   "Escrituração for Substituta."),
            this);
        return;
    }
    if (refusesFolderOf(m_ui->edtCaminhoECD, path))
        throw db::SilentAbort();
    // The layout version picks the generator, and null means there is none for it, an empty
    // version from a missing start date included.
    const ClosingGenerators::EcdFactory* factory = m_generators.ecd(versaoECD());
    if (factory == nullptr) {
        ui::MessageBox::warning(layoutNotGenerated(versaoECD(), QStringLiteral("ECD")), this);
        return;
    }
    // Declared outside the block because the generator sets it through a reference; the dialog is
    // destroyed at the end of the block, while this is still alive.
    bool written = false;
    {
        EcdHandover handover;
        handover.closingId = closingId();
        handover.company = companyCode();
        handover.start = qDateOf(row().field("data_inicial"));
        handover.end = qDateOf(row().field("data_final"));
        handover.target = path;
        // Any choice but item 1, no choice included, is passed on as 0.
        handover.finality = m_ui->rdgRetificadoraECD->itemIndex() == 1 ? 1 : 0;
        const db::Field& type = row().field("ecf_ecd_tipo");
        // A null type leaves the handover's own default in place instead of passing a 0.
        if (!type.isNull())
            handover.ecdType = static_cast<int>(type.asInteger());
        handover.scpCode = QString::fromStdString(row().field("ecf_ecd_cod_scp").asText());
        handover.replacedHash =
            QString::fromStdString(row().field("ecd_hash_escritu_substituida").asText());
        handover.written = [&written] { written = true; };
        const std::unique_ptr<QDialog> generator = (*factory)(m_connection, this, handover);
        generator->exec();
    }
    // Runs whether or not a file was written, and before the stamp, which needs the row back in
    // edit.
    if (editing())
        saveAndEditAgain();
    // A generator closed without writing leaves the last generation as it was.
    if (written && editing())
        stampGeneration("ultima_data_geracao_ecd", "usuario_ecd");
}

void TF_ApuracaoContabilDetalhe::btnGerarECFClick()
{
    if (!ApuracaoFechada(closingId())) {
        ui::MessageBox::error(
            tr("A Apuração Contábil precisa estar fechada para gerar o arquivo do SPED ECF!"),
            this);
        return;
    }
    const QString path = m_ui->edtCaminhoECF->text();
    if (path.trimmed().isEmpty()) {
        ui::MessageBox::error(tr("É necessário informar o Caminho! Por favor, verifique!"), this);
        m_ui->edtCaminhoECF->setFocus(Qt::OtherFocusReason);
        return;
    }
    // One of the three has to be on. showEcfFinality sees to that at show, so this catches a state
    // reached some other way.
    if (rdgRetificadoraECFItem(0)->isChecked() == false &&
        rdgRetificadoraECFItem(1)->isChecked() == false &&
        rdgRetificadoraECFItem(2)->isChecked() == false) {
        ui::MessageBox::error(tr("É necessário escolher uma opção para o campo Retificadora! Por "
                                 "favor, verifique!"),
                              this);
        return;
    }
    // Item 0 is the original file and needs no receipt; items 1 and 2 both do. A receipt made only
    // of spaces counts as missing.
    if (!rdgRetificadoraECFItem(0)->isChecked() &&
        QString::fromStdString(row().field("ecf_num_rec").asText()).trimmed().isEmpty()) {
        // The file that replaces or follows a filed one names that one's receipt.
        ui::MessageBox::error(tr("É necessário informar o Nº do Recibo da ECF anterior quando a "
                                 "Finalidade Escrituração não é \"ECF Original\"! Por favor, "
                                 "verifique!"),
                              this);
        m_ui->edtNumReciboECF->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (refusesFolderOf(m_ui->edtCaminhoECF, path))
        return;
    // The special situation may have changed since the versions were last read, and it takes part
    // in choosing the ECF version, so reading them again keeps the generator in line with the row.
    readVersions();
    const ClosingGenerators::EcfFactory* factory = m_generators.ecf(versaoECF());
    if (factory == nullptr) {
        ui::MessageBox::warning(layoutNotGenerated(versaoECF(), QStringLiteral("ECF")), this);
        return;
    }
    // The generator receives the connection and the numbers of the closing and the company, not
    // the row, so unsaved edits would not reach the file.
    if (editing())
        saveAndEditAgain();
    mostraMensagem(true, QStringLiteral("ECF"));
    // Lets the message window paint itself, because the generation that follows holds up the event
    // loop until it is done.
    QApplication::processEvents();
    try {
        const std::unique_ptr<EcfFileGenerator> generator = (*factory)(m_connection, this);
        // The numbers are passed as double, which holds whole numbers exactly up to 2 to the power
        // of 53.
        generator->GerarArquivoECF(static_cast<double>(closingId()),
                                   static_cast<double>(companyCode()), path);
        if (editing()) {
            // Reached only if the generator did not throw, so a failed run keeps the date and user
            // of the last good one.
            stampGeneration("ultima_data_geracao_ecf", "usuario_ecf");
            saveAndEditAgain();
        }
    } catch (...) {
        // The message would otherwise stay on screen after a failure; the error itself goes on to
        // the guard around the click.
        mostraMensagem(false, QString());
        throw;
    }
    mostraMensagem(false, QString());
}

QString TF_ApuracaoContabilDetalhe::layoutNotGenerated(const QString& version,
                                                       const QString& kind) const
{
    return tr("Operação não permitida! A Apuração Contábil é do leiaute %1 da %2, que este "
              "módulo não gera. Nenhum arquivo foi gravado.")
        .arg(version, kind);
}

void TF_ApuracaoContabilDetalhe::showEcfFinality()
{
    // A null or unknown code selects item 0 without changing the row; "S" selects item 1. Checking
    // a button from code does not emit clicked, so showing a closing does not write the code back.
    const std::string stored = row().field("ecf_retificadora").asText();
    int item = 0;
    for (int i = 0; i < 3; ++i)
        if (stored == kEcfFinalities[i])
            item = i;
    rdgRetificadoraECFItem(item)->setChecked(true);
}

void TF_ApuracaoContabilDetalhe::rdgRetificadoraECFClick(int item)
{
    // Item 2, for example, stores "F". On a closing that is not in edit the button changes on
    // screen and the row does not.
    if (editing())
        setField("ecf_retificadora", db::Value(kEcfFinalities[item]));
}

void TF_ApuracaoContabilDetalhe::exportFile(SpedFile kind, QLineEdit* pathEdit)
{
    // Writes out the copy kept for the closing and generates nothing. An empty path is reported
    // first; a closing that is not closed ends the export without a message.
    const QString path = pathEdit->text().trimmed();
    if (path.isEmpty()) {
        ui::MessageBox::error(tr("É necessário informar o Caminho! Por favor, verifique!"), this);
        pathEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!ApuracaoFechada(closingId()))
        return;
    const std::optional<std::string> stored = closingFileBytes(m_connection, closingId(), kind);
    if (!stored) {
        ui::MessageBox::warning(
            kind == SpedFile::Ecd
                ? tr("Não foi encontrado o arquivo gerado para a transmissão do SPED ECD!")
                : tr("Não foi encontrado o arquivo gerado para a transmissão do SPED ECF!"),
            this);
        return;
    }
    // Written beside the target and renamed onto it: a failure leaves whatever was there.
    QSaveFile file(path);
    // The chain stops at the first failure, and commit is reached only if every byte was taken.
    // Otherwise QSaveFile drops its temporary file. The file is opened without text mode, so the
    // stored bytes and line ends go out unchanged.
    const bool written = folderIsWritable(path) && file.open(QIODevice::WriteOnly) &&
                         file.write(stored->data(), static_cast<qint64>(stored->size())) ==
                             static_cast<qint64>(stored->size()) &&
                         file.commit();
    if (!written) {
        ui::MessageBox::error(tr("Não foi possível gravar o arquivo %1: a pasta não existe ou não "
                                 "pode ser gravada.")
                                  .arg(path),
                              this);
        pathEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    ui::MessageBox::information(tr("Arquivo Exportado com sucesso!"), this);
}

void TF_ApuracaoContabilDetalhe::btnExportarECDClick()
{
    exportFile(SpedFile::Ecd, m_ui->edtCaminhoECD);
}

void TF_ApuracaoContabilDetalhe::btnExportarECFClick()
{
    // The button does not take a second click while the file is written.
    QPushButton* button = m_ui->btnExportarECF;
    if (!button->isEnabled())
        return;
    button->setEnabled(false);
    // Override cursors form a stack, so this needs exactly one restore on each way out, the
    // exception included; a missed one would leave the wait cursor over the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        exportFile(SpedFile::Ecf, m_ui->edtCaminhoECF);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        button->setEnabled(true);
        throw;
    }
    QApplication::restoreOverrideCursor();
    button->setEnabled(true);
}

// --- Controls

QTabWidget* TF_ApuracaoContabilDetalhe::pgcApuracao() const
{
    return m_ui->pgcApuracao;
}

QTabWidget* TF_ApuracaoContabilDetalhe::pgcParametros() const
{
    return m_ui->pgcParametros;
}

QPushButton* TF_ApuracaoContabilDetalhe::B_ImprimirApuracao() const
{
    return m_ui->B_ImprimirApuracao;
}

QLineEdit* TF_ApuracaoContabilDetalhe::edtCaminhoECD() const
{
    return m_ui->edtCaminhoECD;
}

QLineEdit* TF_ApuracaoContabilDetalhe::edtCaminhoECF() const
{
    return m_ui->edtCaminhoECF;
}

// This label also holds the version that versaoECD() returns, so changing its text changes which
// generator is chosen.
QLabel* TF_ApuracaoContabilDetalhe::txtVersaoECD() const
{
    return m_ui->txtVersaoECD;
}

QLabel* TF_ApuracaoContabilDetalhe::txtVersaoECF() const
{
    return m_ui->txtVersaoECF;
}

QRadioButton* TF_ApuracaoContabilDetalhe::rdgRetificadoraECFItem(int index) const
{
    switch (index) {
    case 0:
        return m_ui->rdgRetificadoraECF0;
    case 1:
        return m_ui->rdgRetificadoraECF1;
    case 2:
        return m_ui->rdgRetificadoraECF2;
    // Callers in this class pass 0 to 2 and use the result without a test; any other index gives
    // null.
    default:
        return nullptr;
    }
}

bool TF_ApuracaoContabilDetalhe::eventFilter(QObject* watched, QEvent* event)
{
    Ui::TF_ApuracaoContabilDetalhe& u = *m_ui;
    // Null for anything that is not a DBEdit, and the three tax number edits are then told apart
    // by pointer.
    auto* taxNumber = qobject_cast<ui::DBEdit*>(watched);
    const bool isTaxNumber = taxNumber != nullptr &&
                             (taxNumber == u.edtCNPJ_CPF || taxNumber == u.edtCNPJ_CPF_Procurador ||
                              taxNumber == u.edtCPFRespTermo);
    // The control stores what it holds first; the rule of its exit runs on the stored value.
    const auto afterOwnHandling = [&](auto rule) {
        // Hands the event to the control and then returns true, so Qt does not deliver it a second
        // time. The cast is needed because event() is public in QObject but protected in Qt's
        // widgets.
        static_cast<QObject*>(watched)->event(event);
        ui::guard(rule);
        return true;
    };
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == u.edtDataInicial)
            ui::guard([this] { edtDataInicialEnter(); });
        else if (isTaxNumber)
            ui::guard([&] { taxNumberEnter(taxNumber); });
        break;
    case QEvent::FocusOut:
        if (watched == u.edtDataInicial || watched == u.edtDataSituacaoEspecial2) {
            // If the edit is still marked as modified, its text did not reach the row, and the
            // rule would work on the old date, so it is skipped.
            return afterOwnHandling([&] {
                if (!static_cast<const ui::FieldLink*>(static_cast<ui::DBDateEdit*>(watched))
                         ->isModified())
                    edtDataInicialExit();
            });
        }
        if (isTaxNumber) {
            // The same holds for tax numbers: the check reads the stored field, so it waits until
            // the typed text is there.
            return afterOwnHandling([&] {
                if (!static_cast<const ui::FieldLink*>(taxNumber)->isModified())
                    taxNumberExit(taxNumber);
            });
        }
        if (watched == u.cmbFormaTributacao || watched == u.cmbIndRecReceita)
            return afterOwnHandling([this] { bookkeepingRule(); });
        if (watched == u.cmbFormaTributacaoPeriodoDetalhe)
            return afterOwnHandling([this] { taxBookPageRule(); });
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isTaxNumber) {
            // Keys without text, such as the arrows, and control characters, such as backspace, go
            // through. A printing character outside '0' to '9' is swallowed: '5' is typed, '.' and
            // 'a' are not.
            const QString text = key->text();
            if (!text.isEmpty() && text.at(0).isPrint() &&
                (text.at(0) < QLatin1Char('0') || text.at(0) > QLatin1Char('9')))
                return true; // digits and backspace only
        } else if (key->key() == Qt::Key_F3 && (watched == u.edtCaminhoECD)) {
            ui::guard([this] { btnCaminhoECDClick(); });
            return true;
        } else if (key->key() == Qt::Key_F3 && (watched == u.edtCaminhoECF)) {
            ui::guard([this] { btnCaminhoECFClick(); });
            return true;
        }
        break;
    }
    default:
        break;
    }
    // Events not answered above, focus entry included, still pass through the base class's own
    // filter.
    return forms::TF_DetailGrid5::eventFilter(watched, event);
}

void TF_ApuracaoContabilDetalhe::retranslate()
{
    forms::TF_DetailGrid5::retranslate();
    if (!m_ui)
        return;
    m_ui->retranslateUi(clientArea());
    setWindowTitle(tr("Apuração Contábil Detalhe"));
    // retranslateUi puts back the captions of the form, so the one that depends on the closed
    // state has to be set after it.
    m_ui->B_ImprimirApuracao->setText(m_apFechada ? tr("Reabrir") : tr("Fechar"));
}

} // namespace norva::closing
