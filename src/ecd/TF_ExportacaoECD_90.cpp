/*
 * Gathers the parameters of an ECD file from the controls, hands them to EcdGenerator as one
 * EcdParameters and turns its result or exception into a message. The chosen company lives in the
 * one-row m_chave dataset, which the lookup edits and codigoEmpresa reads; m_empresa remembers the
 * company whose branches already fill the memo. The layout decides which controls and defaults
 * apply. A caller with a closing runs fillFromClosing before the screen is shown, since FormShow
 * then keeps the closing's company instead of looking for a default one.
 */
#include "TF_ExportacaoECD_90.h"

#include "EcdGenerator.h"
#include "EcdLayout.h"
#include "EcdMessages.h"
#include "TF_ExportacaoECDProgress.h"
#include "domain/Companies.h"
#include "forms/TF_Mensagem.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "shared/U_NORVA.h"
#include "ui_TF_ExportacaoECD_90.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>
#include <limits>
#include <stdexcept>

namespace norva::ecd {

namespace {

// The companies the user may generate for: every permitted company but the plain branches of
// another (affiliates stay: they keep books of their own).
constexpr const char* empresaSql =
    "select e.codigo_empresa, e.razao_social, e.cgc, e.inscricao_estadual,"
    "       e.forma_escrituracao_sped,"
    "       '(' || to_char(e.codigo_empresa, '09') || ') ' || e.razao_social as empresa"
    "  from norva_fis.empresa e"
    " where not exists (select 1 from norva_fis.filial f"
    "                    where f.codigo_empresa_filial = e.codigo_empresa"
    "                      and f.codigo_empresa <> f.codigo_empresa_filial"
    "                      and f.coligada = 0)"
    "   and e.codigo_empresa in (select p.codigo_empresa from norva.empresas_permitidas p)"
    " order by e.razao_social";

// One row with a null key: the lookup needs a row to edit, and codigoEmpresa reads the null as no
// company chosen.
constexpr const char* chaveSql = "select cast(null as integer) as codigo_empresa";

// The branches the lookup dialog lists; the company is a number of the screen's own list.
QString pesquisaFilialSql(int codigoEmpresa)
{
    // Company 0 makes the condition 0 = 0, so the branches of every company are listed. The union
    // adds the row 0, '<Matriz>' whatever the company, and merges equal rows.
    return QStringLiteral("select f.codigo_filial as \"Código\", e.razao_social as \"Razão Social\""
                          "  from norva_fis.filial f, norva_fis.empresa e"
                          " where f.codigo_empresa_filial = e.codigo_empresa"
                          "   and (f.codigo_empresa = %1 or %1 = 0)"
                          "   and f.ativo = 1 and f.coligada = 0"
                          " union "
                          "select 0, '<Matriz>'")
        .arg(codigoEmpresa);
}

// Day zero of the system: what an empty date edit holds, shown blank.
const QDate dataVazia(1899, 12, 30);

QString linhasDoSistema(QString text)
{
    // The engine separates lines with a carriage return, which message boxes do not break on.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The pairs have to go first: replacing lone carriage returns before them would turn each
    // "\r\n" into two breaks. So "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Changes the Base role alone, in a copy of the control's own palette, so its text and highlight
// colours stay as they were.
void pintaFundo(QWidget& control, const QColor& colour)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base, colour);
    control.setPalette(palette);
}

QColor corMenu()
{
    return QApplication::palette("QMenu").color(QPalette::Window);
}

QColor corJanela()
{
    return QColor(Qt::white);
}

// The inactive-border colour of the classic scheme, the colour of a memo that cannot be used.
QColor corBordaInativa()
{
    return QColor(212, 208, 200);
}

// An empty edit stays nullopt here instead of turning into 30/12/1899, so the engine sees a
// missing date and not day zero.
std::optional<db::Date> dataDoMotor(const std::optional<QDate>& date)
{
    if (!date)
        return std::nullopt;
    return db::Date(date->year(), date->month(), date->day());
}

// A free function has no tr() of its own, so the class's translation context is named by hand.
// Cancelling the dialog gives an empty text.
QString defaultFolderChooser(QWidget* parent, const QString& start)
{
    return QFileDialog::getExistingDirectory(
        parent, QCoreApplication::translate("norva::ecd::TF_ExportacaoECD_90", "Salvar em"), start);
}

} // namespace

TF_ExportacaoECD_90::TF_ExportacaoECD_90(db::Connection& connection, QWidget* parent)
    : TF_ExportacaoECD_90(connection, parent, EcdLayout::layout9())
{
}

// The layout is kept by reference, so the one passed in must outlive the screen. The data source
// takes the address of m_chave, and both belong to this object.
TF_ExportacaoECD_90::TF_ExportacaoECD_90(db::Connection& connection, QWidget* parent,
                                         const EcdLayout& layout)
    : forms::TF_Print_Form5(parent), m_ui(std::make_unique<Ui::TF_ExportacaoECD_90>()),
      m_connection(connection), m_layout(layout), m_Q_Empresa(connection, empresaSql),
      m_chave(connection, chaveSql), m_DS_Chave(new ui::DataSource(&m_chave, this)),
      m_chooseFolder(defaultFolderChooser)
{
    setObjectName(QStringLiteral("F_ExportacaoECD_90"));
    m_ui->setupUi(clientArea());
    // Nothing is printed from this screen; B_Visualiza, renamed in retranslate, starts the
    // generation.
    B_Imprime()->hide();
    m_Q_Empresa.setReadOnly(true);

    // The minimum date doubles as the blank: a QDateEdit shows its special text when it holds its
    // minimum, so day zero appears as one space. The text must not be empty, or Qt would show the
    // date itself.
    for (QDateEdit* edit : {m_ui->cxDateEdit1, m_ui->cxDateEdit2}) {
        edit->setMinimumDate(dataVazia);
        edit->setSpecialValueText(QStringLiteral(" "));
        setDate(*edit, {});
    }
    m_ui->b_filial->setIcon(QIcon::fromTheme(
        QStringLiteral("edit-find"), style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    m_ui->SpeedButton2->setIcon(QIcon::fromTheme(QStringLiteral("folder-open"),
                                                 style()->standardIcon(QStyle::SP_DirOpenIcon)));

    // The ids are the finality itself: Parametros passes on checkedId without a table in between.
    m_finalidade = new QButtonGroup(this);
    m_finalidade->addButton(m_ui->rdgFinalidade0, 0);
    m_finalidade->addButton(m_ui->rdgFinalidade1, 1);

    m_chave.open();
    m_ui->DBLookupComboBox1->setDataSource(m_DS_Chave, "codigo_empresa");
    m_ui->DBLookupComboBox1->setListSource(&m_Q_Empresa, "codigo_empresa", "empresa");
    // The filter catches what the signals below do not tell: the lookup losing the focus or
    // releasing a key, and F3 pressed in the memo.
    m_ui->DBLookupComboBox1->installEventFilter(this);
    m_ui->MemoFilial->installEventFilter(this);

    // activated follows a choice by the user only, so setCodigoEmpresa does not start the branch
    // queries by itself.
    connect(m_ui->DBLookupComboBox1, &QComboBox::activated, this,
            ui::guarded([this] { DBLookupComboBox1CloseUp(); }));
    connect(m_ui->CheckBox11, &QCheckBox::toggled, this,
            ui::guarded([this] { CheckBox11Click(); }));
    connect(m_ui->CheckBox12, &QCheckBox::toggled, this,
            ui::guarded([this] { CheckBox12Click(); }));
    connect(m_ui->b_filial, &QToolButton::clicked, this, ui::guarded([this] { b_filialClick(); }));
    // idClicked, unlike toggled, stays silent when code checks a button; otherwise the finality
    // set by fillFromClosing would run the handler that clears the hash.
    connect(m_finalidade, &QButtonGroup::idClicked, this,
            ui::guarded([this] { rdgFinalidadeClick(); }));
    connect(m_ui->CB_IndicadorTipoECD, &QComboBox::activated, this,
            ui::guarded([this] { CB_IndicadorTipoECDCloseUp(); }));
    connect(m_ui->SpeedButton2, &QToolButton::clicked, this,
            ui::guarded([this] { SpeedButton2Click(); }));

    FormCreate();
    // Inside a constructor a virtual call stops at this class, so a derived screen with texts of
    // its own has to call retranslate again from its constructor.
    retranslate();
}

// Defined here because the header only forward declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TF_ExportacaoECD_90::~TF_ExportacaoECD_90() = default;

// To be called once, after the base constructor: each call would add its buttons and rows again. A
// set m_ComboBox2 is also the mark by which retranslate, fillFromClosing and rdgFinalidadeClick
// recognise an earlier layout.
void TF_ExportacaoECD_90::useControlsOfEarlierLayouts()
{
    auto* grade = qobject_cast<QGridLayout*>(clientArea()->layout());
    const bool comFinalidade = m_layout.opening == EcdLayout::Opening::CompanyAsAsked;
    if (comFinalidade) {
        auto* itens = qobject_cast<QBoxLayout*>(m_ui->rdgFinalidade->layout());
        // Ids 2 and 3 continue the 0 and 1 given in the constructor, so checkedId still serves as
        // the finality. Their texts come from retranslate.
        for (const int n : {2, 3}) {
            auto* item = new QRadioButton(m_ui->rdgFinalidade);
            item->setObjectName(QStringLiteral("rdgFinalidade%1").arg(n));
            itens->insertWidget(n, item);
            m_finalidade->addButton(item, n);
        }
        // The hash of the replaced book is asked whatever the finality.
        m_ui->lbHash->setObjectName(QStringLiteral("lblHash"));
        m_ui->lbHash->setVisible(true);
        m_ui->edtHash->setVisible(true);
    } else {
        // Hidden controls are still read by Parametros, which passes on whatever they hold.
        for (QWidget* ausente : std::initializer_list<QWidget*>{
                 m_ui->rdgFinalidade, m_ui->lbIndicadorTipoECD, m_ui->CB_IndicadorTipoECD,
                 m_ui->lbCodigoSCP, m_ui->EdCodigoSCP, m_ui->lbHash, m_ui->edtHash})
            ausente->setVisible(false);
    }

    // Below the rows of the natures and the target.
    const int linha = grade->rowCount();
    auto* rotuloInstituicao = new QLabel(clientArea());
    rotuloInstituicao->setObjectName(QStringLiteral("Label5"));
    m_ComboBox2 = new QComboBox(clientArea());
    m_ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Four blank items are made first, so that retranslate can fill them by index at any time
    // without disturbing the current choice.
    m_ComboBox2->addItems(QStringList(4, QString()));
    rotuloInstituicao->setBuddy(m_ComboBox2);
    grade->addWidget(rotuloInstituicao, linha, 0);
    grade->addWidget(m_ComboBox2, linha, 1, 1, 4);

    auto* rotuloDescentralizacao = new QLabel(clientArea());
    rotuloDescentralizacao->setObjectName(QStringLiteral("Label9"));
    m_cxRadioGroup2 = new QGroupBox(clientArea());
    m_cxRadioGroup2->setObjectName(QStringLiteral("cxRadioGroup2"));
    auto* colunas = new QHBoxLayout(m_cxRadioGroup2);
    m_descentralizacao = new QButtonGroup(this);
    for (const int n : {0, 1}) {
        auto* item = new QRadioButton(m_cxRadioGroup2);
        item->setObjectName(QStringLiteral("cxRadioGroup2Item%1").arg(n));
        colunas->addWidget(item);
        m_descentralizacao->addButton(item, n);
    }
    // Item 0 is checked from the start, so decentralizationIndex gives 0 until the user picks the
    // other one.
    m_descentralizacao->button(0)->setChecked(true);
    grade->addWidget(rotuloDescentralizacao, linha + 1, 0);
    grade->addWidget(m_cxRadioGroup2, linha + 1, 1, 1, 4);
    // The constructor's retranslate ran before these controls existed; this second call gives them
    // their texts.
    retranslate();
    m_ComboBox2->setCurrentIndex(0);
}

int TF_ExportacaoECD_90::decentralizationIndex() const
{
    return m_descentralizacao ? m_descentralizacao->checkedId() : -1;
}

// Opens the company list before a handler needs it: formaEscrituracao finds nothing while the
// query is closed.
void TF_ExportacaoECD_90::FormCreate()
{
    TF_Print_Form5::FormCreate();
    m_Q_Empresa.open();
    m_vIdApuracaoContabil = 0;
}

void TF_ExportacaoECD_90::FormShow()
{
    TF_Print_Form5::FormShow();
    // Forgetting the last company makes DBLookupComboBox1CloseUp take the current one as new, so
    // the branch memo is filled again.
    m_empresa = 0;
    // The company is already in m_chave, so only its branches and nature rules are loaded. The
    // defaults further down would overwrite the book type taken from the closing.
    if (m_filledFromClosing) {
        DBLookupComboBox1CloseUp();
        return;
    }
    // Opened by itself: the head company of the session's company, or in layouts 1 and 3
    // the session's company itself. Its branches fill the list all the same: an empty list
    // would write the branches of an earlier generation.
    const std::optional<int> sessao = domain::Companies(m_connection).sessionCompany();
    const int padrao = m_layout.number == 1 || m_layout.number == 3
                           ? sessao.value_or(0)
                           : EcdGenerator::defaultCompany(m_connection);
    // No session company or no default comes out as 0, and the lookup then stays as it is.
    if (padrao > 0) {
        setCodigoEmpresa(padrao);
        DBLookupComboBox1CloseUp();
    }
    // Layout 1 has no type of book nor SCP code to set.
    if (m_layout.number == 1)
        return;
    // The same state CB_IndicadorTipoECDCloseUp gives for index 0. It is set by hand because
    // setCurrentIndex does not fire activated.
    m_ui->CB_IndicadorTipoECD->setCurrentIndex(0);
    m_ui->EdCodigoSCP->setEnabled(false);
    pintaFundo(*m_ui->EdCodigoSCP, corMenu());
}

// Runs first from the constructor, when the controls of the earlier layouts do not exist yet,
// hence the null checks. The lines after retranslateUi must stay after it, since it puts the
// form's own texts back.
void TF_ExportacaoECD_90::retranslate()
{
    TF_Print_Form5::retranslate();
    m_ui->retranslateUi(clientArea());
    setWindowTitle(tr("Escrituração Contábil Digital Versão 9.0 - Nova Versão"));
    B_Visualiza()->setText(tr("&Gerar Arquivo"));
    B_Visualiza()->setToolTip(tr("Gerar Arquivo"));
    if (m_ComboBox2 != nullptr) {
        const QString instituicoes[] = {
            tr("01 - Banco Central "), tr("02 - Superintendência de Seguros Privados - Susep"),
            tr("03 - Comissão de Valores Mobiliários - CVM"),
            tr("04 -Agência Nacional de Transportes Terrestres - ANTT")};
        for (int n = 0; n < 4; ++n)
            m_ComboBox2->setItemText(n, instituicoes[n]);
        clientArea()
            ->findChild<QLabel*>(QStringLiteral("Label5"))
            ->setText(tr("Instituição Responsável Cadastro"));
        clientArea()
            ->findChild<QLabel*>(QStringLiteral("Label9"))
            ->setText(tr("Indicador Descentralização"));
        m_descentralizacao->button(0)->setText(tr("Escrituração da Matriz"));
        m_descentralizacao->button(1)->setText(tr("Escrituração da Filial"));
    }
    // Button 3 is there only when the finality has four choices; then all four are named here,
    // replacing the form's texts for 0 and 1 as well.
    if (m_finalidade->button(3) != nullptr) {
        const QString finalidades[] = {tr("0 - Original"), tr("1 - Substituta com NIRE"),
                                       tr("2 - Substituta sem NIRE"),
                                       tr("3 - Substituta com troca de NIRE")};
        for (int n = 0; n < 4; ++n)
            m_finalidade->button(n)->setText(finalidades[n]);
    }
}

void TF_ExportacaoECD_90::fillFromClosing(const Closing& closing)
{
    // From here on alvo takes the path as a full file name, Parametros asks for the file to be
    // stored in the closing, and FormShow keeps the closing's company.
    m_filledFromClosing = true;
    m_vIdApuracaoContabil = closing.id;
    setCodigoEmpresa(closing.company);
    // The file is the closing's: another company would mix its books into this closing's file.
    shared::HabilitaControle(m_ui->DBLookupComboBox1, false);

    setDate(*m_ui->cxDateEdit1, closing.initialDate);
    setDate(*m_ui->cxDateEdit2, closing.finalDate);
    m_ui->EditCaminho->setText(closing.target);
    for (QWidget* control : std::initializer_list<QWidget*>{m_ui->cxDateEdit1, m_ui->cxDateEdit2,
                                                            m_ui->EditCaminho, m_ui->SpeedButton2})
        control->setEnabled(false);

    // isVisibleTo tells whether the group would show along with the screen; isVisible would be
    // false here, before the screen is shown. Finality 1 checks item 1 and any other value item 0,
    // so a 2 gives 0.
    if (closing.finality && m_ui->rdgFinalidade->isVisibleTo(this))
        rdgFinalidadeItem(*closing.finality == 1 ? 1 : 0)->setChecked(true);
    // The earlier layouts take nothing else from the closing: their finality tells three kinds
    // of substitution the closing does not, so the user picks it here.
    if (m_ComboBox2 != nullptr)
        return;
    m_ui->rdgFinalidade->setEnabled(false);
    // A closing without a type leaves the combo at -1, no choice, which Parametros turns into 0.
    m_ui->CB_IndicadorTipoECD->setCurrentIndex(closing.ecdType.value_or(-1));
    m_ui->EdCodigoSCP->setText(closing.scpCode);
    m_ui->edtHash->setText(closing.replacedHash);
    m_ui->CB_IndicadorTipoECD->setEnabled(false);
    shared::HabilitaControle(m_ui->EdCodigoSCP, false);
    shared::HabilitaControle(m_ui->edtHash, false);
}

int TF_ExportacaoECD_90::codigoEmpresa() const
{
    const db::Field* key = m_chave.findField("codigo_empresa");
    return key == nullptr || key->isNull() ? 0 : static_cast<int>(key->asInteger());
}

// A number not above 0 is stored as null: after setCodigoEmpresa(-5), codigoEmpresa gives 0. The
// field is written between edit and post, as a change of the dataset's row.
void TF_ExportacaoECD_90::setCodigoEmpresa(int codigo)
{
    m_chave.edit();
    m_chave.field("codigo_empresa").setValue(codigo > 0 ? db::Value(codigo) : db::Value());
    m_chave.post();
}

std::optional<QDate> TF_ExportacaoECD_90::dateOf(const QDateEdit& edit)
{
    const QDate date = edit.date();
    // Day zero itself counts as empty, so 31/12/1899 is the earliest date that comes back.
    if (!date.isValid() || date <= dataVazia)
        return std::nullopt;
    return date;
}

void TF_ExportacaoECD_90::setDate(QDateEdit& edit, const QDate& date)
{
    // An invalid date and any date up to day zero are stored as day zero, so dateOf reads them
    // back as nullopt.
    edit.setDate(date.isValid() && date > dataVazia ? date : dataVazia);
}

// With the folder /tmp/ecd the target is /tmp/ecd/ECD.txt. A screen filled from a closing already
// holds a file name, and adding another would point inside it.
QString TF_ExportacaoECD_90::alvo() const
{
    const QString caminho = m_ui->EditCaminho->text();
    if (caminho.isEmpty() || m_filledFromClosing)
        return caminho; // an empty one is refused by the engine's check
    return QDir(caminho).filePath(QStringLiteral("ECD.txt"));
}

// Copies the controls without judging them: missing dates go as nullopt and an empty path as
// empty. The engine does the checks, and controleDoCampo maps its refusals back to controls.
EcdParameters TF_ExportacaoECD_90::Parametros() const
{
    EcdParameters parametros;
    parametros.closingId = m_vIdApuracaoContabil;
    parametros.company = codigoEmpresa();
    parametros.initialDate = dataDoMotor(dateOf(*m_ui->cxDateEdit1));
    parametros.finalDate = dataDoMotor(dateOf(*m_ui->cxDateEdit2));
    parametros.order = m_ui->Edit2->text().toStdString();
    // Lines as typed, blank ones included: an empty memo keeps the session's last list.
    const QString filiais = m_ui->MemoFilial->toPlainText();
    // Splitting an empty text would give one empty line, and the list would no longer be empty.
    // "1", a blank line and "2" give three entries, the middle one blank.
    if (!filiais.isEmpty()) {
        for (const QString& linha : filiais.split(QLatin1Char('\n')))
            parametros.branchLines.push_back(linha.toStdString());
    }
    // Nature n goes to index n - 1: CheckBox11 fills natures[10].
    for (int n = 1; n <= 12; ++n)
        parametros.natures[static_cast<size_t>(n - 1)] = natureBox(Nature(n))->isChecked();
    // encodeName gives the bytes the local file system expects for a name; toStdString straight
    // from the QString would give UTF-8 on every system.
    parametros.target = QFile::encodeName(alvo()).toStdString();
    parametros.storeInClosing = m_filledFromClosing;
    // No checked button is -1 and goes out as 0; the type and the institution are clamped in the
    // same way.
    parametros.finality = std::max(rdgFinalidadeIndex(), 0);
    parametros.replacedHash = m_ui->edtHash->text().toStdString();
    parametros.ecdType = std::max(m_ui->CB_IndicadorTipoECD->currentIndex(), 0);
    parametros.scpCode = m_ui->EdCodigoSCP->text().toStdString();
    parametros.responsibleInstitution = m_ComboBox2 ? std::max(m_ComboBox2->currentIndex(), 0) : 0;
    return parametros;
}

void TF_ExportacaoECD_90::B_VisualizaClick()
{
    TF_Print_Form5::B_VisualizaClick();
    // Taken once, before the run: the engine works on this copy even though window messages are
    // processed while it writes.
    const EcdParameters parametros = Parametros();
    EcdOutcome resultado;
    try {
        // Both objects live inside the try block, so they are destroyed, the progress first,
        // before a catch clause or the messages further down run.
        const InputsOff semEntradas(*this);
        TF_ExportacaoECDProgress progresso(F_Mensagem(), QStringLiteral("ECD"));
        resultado = EcdGenerator(m_connection, m_layout).generate(parametros, progresso);
        // Reached only when generate returns, so a refusal or a generation error skips the
        // callback. A file whose totals could not be filled still calls it, because that outcome
        // returns normally.
        if (m_onWritten)
            m_onWritten();
    } catch (const EcdCheckFailure& recusa) {
        // A refusal ends here as a message with the focus on its control; a generation error is
        // thrown on with a reworded text.
        mostraRecusa(recusa);
        return;
    } catch (const EcdGenerationError& erro) {
        // The generator's sentence and the cause, in the user's language; the guard shows it.
        // Layout 1 shows the cause alone, as it was raised.
        throw std::runtime_error(linhasDoSistema(m_layout.rewordsErrors
                                                     ? EcdMessages::generationError(erro)
                                                     : EcdMessages::cause(erro))
                                     .toStdString());
    }
    // Entries in accounts the file leaves out: the file is written, the accountant warned.
    const QString deixadas = linhasDoSistema(EcdMessages::leftOutItems(resultado.leftOut));
    if (!resultado.totalsFilled) {
        // This text takes the place of the completion message, and the character counts are then
        // not told. The carriage return between the two parts becomes a line break in
        // linhasDoSistema.
        QString substituir =
            linhasDoSistema(EcdMessages::manualReplacement(resultado) + QLatin1Char('\r') +
                            EcdMessages::totalsFailure(resultado));
        if (!deixadas.isEmpty())
            substituir += QStringLiteral("\n\n") + deixadas;
        ui::MessageBox::information(substituir, this);
        return;
    }
    QString concluido = tr("Processamento Concluído!");
    // Told apart: a near letter keeps the text readable, a '?' loses it.
    const auto count = [](long long n) {
        // tr takes an int for %n: 3,000,000,000 replacements show as 2,147,483,647 instead of
        // wrapping to a wrong number.
        return static_cast<int>(std::min<long long>(n, std::numeric_limits<int>::max()));
    };
    if (resultado.replacements.approximated > 0)
        concluido += QStringLiteral("\n\n") +
                     tr("%n caractere(s) sem representação no arquivo (Windows-1252) gravado(s) "
                        "como a letra ou o sinal mais próximo.",
                        nullptr, count(resultado.replacements.approximated));
    if (resultado.replacements.unknown > 0)
        concluido += QStringLiteral("\n\n") +
                     tr("%n caractere(s) sem representação no arquivo (Windows-1252) gravado(s) "
                        "como \"?\".",
                        nullptr, count(resultado.replacements.unknown));
    if (resultado.replacements.bars > 0)
        concluido +=
            QStringLiteral("\n\n") + EcdMessages::barsReplaced(resultado.replacements.bars);
    // The completion text is the same either way; entries left out only add their list and raise
    // the box to a warning.
    if (deixadas.isEmpty()) {
        ui::MessageBox::information(concluido, this);
        return;
    }
    ui::MessageBox::warning(concluido + QStringLiteral("\n\n") + deixadas, this);
}

void TF_ExportacaoECD_90::mostraRecusa(const EcdCheckFailure& recusa)
{
    const QString texto = linhasDoSistema(EcdMessages::reason(recusa));
    if (recusa.kind() == EcdCheckFailure::Kind::Warning)
        ui::MessageBox::warning(texto, this);
    else
        ui::MessageBox::error(texto, this);
    // A refusal that names no field gives null and leaves the focus where it is. In a screen
    // filled from a closing the date and path edits are disabled, and Qt does not focus a disabled
    // widget.
    if (QWidget* controle = controleDoCampo(recusa.field()))
        controle->setFocus(Qt::OtherFocusReason);
}

QWidget* TF_ExportacaoECD_90::controleDoCampo(EcdCheckFailure::Field field) const
{
    // There is no default branch, so a compiler can point out a new Field value that has no
    // control yet.
    switch (field) {
    case EcdCheckFailure::Field::InitialDate:
        return m_ui->cxDateEdit1;
    case EcdCheckFailure::Field::Order:
        return m_ui->Edit2;
    case EcdCheckFailure::Field::Target:
        return m_ui->EditCaminho;
    case EcdCheckFailure::Field::Branches:
        return m_ui->MemoFilial;
    case EcdCheckFailure::Field::None:
        break;
    }
    return nullptr;
}

// The button, the window's close and Esc are separate ways out, so B_SairClick, closeEvent and
// reject each ask BotaoClicado. Another way out would need the same test.
void TF_ExportacaoECD_90::B_SairClick()
{
    if (BotaoClicado())
        return;
    TF_Print_Form5::B_SairClick();
}

void TF_ExportacaoECD_90::closeEvent(QCloseEvent* event)
{
    // The generation processes window messages while it writes: the screen stays until it ends.
    if (BotaoClicado()) {
        // A close event arrives accepted; returning without ignore would let the window close.
        event->ignore();
        return;
    }
    TF_Print_Form5::closeEvent(event);
}

void TF_ExportacaoECD_90::reject()
{
    // Esc while the file is written, likewise.
    if (!BotaoClicado())
        TF_Print_Form5::reject();
}

// Walks the loaded rows through valueAt, so the current record of m_Q_Empresa, which also feeds
// the lookup's list, need not move. A closed query, an absent field or an unknown company gives an
// empty text, and aplicaFormaEscrituracao then changes nothing. The code is trimmed because it is
// compared with single letters.
QString TF_ExportacaoECD_90::formaEscrituracao(int codigoEmpresa) const
{
    const db::Field* codigo = m_Q_Empresa.findField("codigo_empresa");
    const db::Field* forma = m_Q_Empresa.findField("forma_escrituracao_sped");
    if (!m_Q_Empresa.isActive() || codigo == nullptr || forma == nullptr)
        return {};
    for (int linha = 0; linha < m_Q_Empresa.recordCount(); ++linha) {
        const db::Value& chave = m_Q_Empresa.valueAt(linha, codigo->index());
        if (!chave.isNull() && chave.toInteger() == codigoEmpresa)
            return QString::fromStdString(m_Q_Empresa.valueAt(linha, forma->index()).toText())
                .trimmed();
    }
    return {};
}

bool TF_ExportacaoECD_90::ehColigada(int codigoEmpresa) const
{
    return domain::Companies(m_connection).isAffiliate(codigoEmpresa);
}

// G shuts all twelve boxes; R and B open 1 to 10 and shut 11 and 12; A and Z do the reverse. Any
// other form leaves the boxes as they are.
void TF_ExportacaoECD_90::aplicaFormaEscrituracao()
{
    const QString forma = formaEscrituracao(codigoEmpresa());
    const auto ajusta = [this](int primeira, int ultima, bool habilitadas) {
        for (int n = primeira; n <= ultima; ++n) {
            QCheckBox* caixa = natureBox(Nature(n));
            // Disabling is not enough: Parametros reads isChecked, and a disabled box still ticked
            // would go to the engine.
            if (!habilitadas)
                caixa->setChecked(false);
            // Enabling keeps the ticks, so going from an R company to a B one loses none of the
            // choices in 1 to 10.
            caixa->setEnabled(habilitadas);
        }
    };
    if (forma == QLatin1String("G")) {
        ajusta(1, 12, false);
    } else if (forma == QLatin1String("R") || forma == QLatin1String("B")) {
        ajusta(11, 12, false);
        ajusta(1, 10, true);
    } else if (forma == QLatin1String("A") || forma == QLatin1String("Z")) {
        ajusta(1, 10, false);
        ajusta(11, 12, true);
    }
}

// Runs on a choice in the list, on leaving the lookup and from FormShow, so often with the same
// company. The nature rule is applied every time, but the memo is refilled only when the company
// differs from m_empresa; without that test, leaving the lookup would wipe the branches the user
// typed.
void TF_ExportacaoECD_90::DBLookupComboBox1CloseUp()
{
    const int codigo = codigoEmpresa();
    aplicaFormaEscrituracao();
    if (codigo == m_empresa)
        return;
    // The head office and the active branches; an affiliate of another company gets the codes
    // of its own branches only, never the owner's head office, and may not change them.
    const bool coligada = ehColigada(codigo);
    QStringList linhas;
    for (const std::string& filial : EcdGenerator::branchLines(m_connection, codigo))
        linhas << QString::fromStdString(filial);
    m_ui->MemoFilial->setPlainText(linhas.join(QLatin1Char('\n')));
    m_ui->MemoFilial->setEnabled(!coligada);
    m_ui->b_filial->setEnabled(!coligada);
    pintaFundo(*m_ui->MemoFilial, coligada ? corBordaInativa() : corJanela());
    // Recorded last: if a query above throws, m_empresa keeps the old company and the next call
    // tries again.
    m_empresa = codigo;
}

// While keys move through the list only the nature boxes follow; the affiliate check and the
// branch lines wait until the lookup is left or a choice is made.
void TF_ExportacaoECD_90::DBLookupComboBox1KeyUp()
{
    aplicaFormaEscrituracao();
}

// Boxes 11 and 12 exclude each other, though both may be empty. Unticking the other box fires its
// toggled handler, which finds it unticked and does nothing, so the two do not loop.
void TF_ExportacaoECD_90::CheckBox11Click()
{
    if (m_ui->CheckBox11->isChecked())
        m_ui->CheckBox12->setChecked(false);
}

void TF_ExportacaoECD_90::CheckBox12Click()
{
    if (m_ui->CheckBox12->isChecked())
        m_ui->CheckBox11->setChecked(false);
}

void TF_ExportacaoECD_90::b_filialClick()
{
    m_ui->MemoFilial->setFocus(Qt::OtherFocusReason);
    forms::TF_PesquisaGlobal5* pesquisa = forms::F_PesquisaGlobal5();
    std::unique_ptr<forms::TF_PesquisaGlobal5> propria;
    // Without a search form at hand, one is made for this call; propria deletes it on every
    // return.
    if (pesquisa == nullptr) {
        propria = std::make_unique<forms::TF_PesquisaGlobal5>(m_connection, this);
        pesquisa = propria.get();
    }
    const QVariant codigo = pesquisa->Open(
        pesquisaFilialSql(codigoEmpresa()), 1, QStringLiteral("Código"),
        forms::TF_PesquisaGlobal5::PesquisaPalavra, forms::TF_PesquisaGlobal5::Contendo, 2);
    if (codigo.isNull() || !codigo.isValid())
        return;
    // The code goes on a line of its own and is not compared with those already there, so a branch
    // picked twice stands twice.
    m_ui->MemoFilial->appendPlainText(codigo.toString());
}

void TF_ExportacaoECD_90::rdgFinalidadeClick()
{
    // Any click empties the hash, one on the item already checked included, so a hash typed for a
    // substitute does not stay behind after going back to 0. The field then opens for 1, 2 and 3
    // in the earlier layouts and for 1 alone in the others.
    m_ui->edtHash->clear();
    // Every substitute of the earlier layouts names the book it replaces.
    m_ui->edtHash->setEnabled(m_ComboBox2 != nullptr ? rdgFinalidadeIndex() >= 1
                                                     : rdgFinalidadeIndex() == 1);
}

void TF_ExportacaoECD_90::CB_IndicadorTipoECDCloseUp()
{
    // Index 0, or -1 for no choice, clears the SCP code as well as closing the field, since
    // Parametros reads the text of a disabled edit too.
    const bool socioOstensivoOuScp = m_ui->CB_IndicadorTipoECD->currentIndex() > 0;
    if (!socioOstensivoOuScp)
        m_ui->EdCodigoSCP->clear();
    m_ui->EdCodigoSCP->setEnabled(socioOstensivoOuScp);
    pintaFundo(*m_ui->EdCodigoSCP, socioOstensivoOuScp ? corJanela() : corMenu());
}

void TF_ExportacaoECD_90::SpeedButton2Click()
{
    // An empty answer, as from a cancelled dialog, keeps the path already in the edit.
    const QString pasta = m_chooseFolder(this, QDir::homePath());
    if (!pasta.isEmpty())
        m_ui->EditCaminho->setText(QDir::toNativeSeparators(pasta));
}

// Hands back the previous chooser so that the caller can restore it. An empty function brings the
// default dialog back, because calling an empty std::function in SpeedButton2Click would throw.
TF_ExportacaoECD_90::FolderChooser TF_ExportacaoECD_90::setFolderChooser(FolderChooser chooser)
{
    return std::exchange(m_chooseFolder, chooser ? std::move(chooser) : defaultFolderChooser);
}

// Layout 1 puts the file type into a sentence; the others pass it on as it is. Hiding goes through
// the pointer and not F_Mensagem(), which would create a window only to hide it.
void TF_ExportacaoECD_90::mostraMensagem(bool ativa, const QString& tipoArquivo)
{
    if (ativa && m_layout.number == 1)
        F_Mensagem().mostra(QString(), tr("Gerando arquivo %1...").arg(tipoArquivo));
    else if (ativa)
        F_Mensagem().mostra(tipoArquivo);
    else if (m_F_Mensagem != nullptr)
        m_F_Mensagem->esconde();
}

// Created at the first call with the screen as its parent; later calls return the same window.
forms::TF_Mensagem& TF_ExportacaoECD_90::F_Mensagem()
{
    if (m_F_Mensagem == nullptr)
        m_F_Mensagem = new forms::TF_Mensagem(this);
    return *m_F_Mensagem;
}

// The handlers run inside ui::guard because an exception must not travel through Qt's event
// dispatch.
bool TF_ExportacaoECD_90::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->DBLookupComboBox1) {
        // Opening the drop-down list also takes the focus, with the popup reason; the user has not
        // left the lookup then, so the handler is not run.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            ui::guard([this] { DBLookupComboBox1CloseUp(); });
        else if (event->type() == QEvent::KeyRelease)
            ui::guard([this] { DBLookupComboBox1KeyUp(); });
    } else if (watched == m_ui->MemoFilial && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        ui::guard([this] { b_filialClick(); });
        // Returning true keeps F3 from the memo; the lookup's events go on to the base class's
        // filter after their handler.
        return true;
    }
    return TF_Print_Form5::eventFilter(watched, event);
}

// These accessors hand out the live controls, which the form goes on owning. Ticking box 11 or 12
// through them runs its handler, while setting the index of the type combo runs none, since
// activated follows the user only.
ui::DBLookupComboBox* TF_ExportacaoECD_90::companyCombo() const
{
    return m_ui->DBLookupComboBox1;
}

QPlainTextEdit* TF_ExportacaoECD_90::MemoFilial() const
{
    return m_ui->MemoFilial;
}

QToolButton* TF_ExportacaoECD_90::b_filial() const
{
    return m_ui->b_filial;
}

QDateEdit* TF_ExportacaoECD_90::initialDateEdit() const
{
    return m_ui->cxDateEdit1;
}

QDateEdit* TF_ExportacaoECD_90::finalDateEdit() const
{
    return m_ui->cxDateEdit2;
}

QLineEdit* TF_ExportacaoECD_90::orderEdit() const
{
    return m_ui->Edit2;
}

QComboBox* TF_ExportacaoECD_90::CB_IndicadorTipoECD() const
{
    return m_ui->CB_IndicadorTipoECD;
}

QLineEdit* TF_ExportacaoECD_90::EdCodigoSCP() const
{
    return m_ui->EdCodigoSCP;
}

QGroupBox* TF_ExportacaoECD_90::rdgFinalidade() const
{
    return m_ui->rdgFinalidade;
}

// Null for an id the group does not hold: 2 and 3 exist only where useControlsOfEarlierLayouts
// added them.
QRadioButton* TF_ExportacaoECD_90::rdgFinalidadeItem(int index) const
{
    return qobject_cast<QRadioButton*>(m_finalidade->button(index));
}

int TF_ExportacaoECD_90::rdgFinalidadeIndex() const
{
    return m_finalidade->checkedId();
}

QLineEdit* TF_ExportacaoECD_90::edtHash() const
{
    return m_ui->edtHash;
}

QGroupBox* TF_ExportacaoECD_90::naturesBox() const
{
    return m_ui->GroupBox1;
}

// The order of the table ties each Nature to its box, so 11 picks boxes[10]. A number cast from
// outside 1 to 12 gives null; the loops of this class stay within the range and use the pointer
// unchecked.
QCheckBox* TF_ExportacaoECD_90::natureBox(Nature nature) const
{
    QCheckBox* const boxes[] = {m_ui->CheckBox1,  m_ui->CheckBox2,  m_ui->CheckBox3,
                                m_ui->CheckBox4,  m_ui->CheckBox5,  m_ui->CheckBox6,
                                m_ui->CheckBox7,  m_ui->CheckBox8,  m_ui->CheckBox9,
                                m_ui->CheckBox10, m_ui->CheckBox11, m_ui->CheckBox12};
    const int number = static_cast<int>(nature);
    return number >= 1 && number <= 12 ? boxes[number - 1] : nullptr;
}

// Holds a folder when the screen was opened by itself and a full file name when filled from a
// closing; alvo tells the two apart.
QLineEdit* TF_ExportacaoECD_90::EditCaminho() const
{
    return m_ui->EditCaminho;
}

QToolButton* TF_ExportacaoECD_90::folderButton() const
{
    return m_ui->SpeedButton2;
}

QPlainTextEdit* TF_ExportacaoECD_90::hiddenMemo() const
{
    return m_ui->Memo1;
}

} // namespace norva::ecd
