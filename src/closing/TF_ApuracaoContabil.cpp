/*
 * Lists the closings of one chosen company and hands new, change and delete to a detail form that
 * is kept between uses. The current row of the company dataset is the shared state: the combo
 * mirrors it, and a move of that row reopens the closing table with the new company as its
 * parameter. The constructor wires widgets, events and rules before it loads the companies; the
 * detail follows at the first showing. Rules, list and detail pages reach one another through
 * callbacks, so they see the values of the moment they ask.
 */
#include "TF_ApuracaoContabil.h"

#include "ClosingConsolidationPage.h"
#include "ClosingExtemporaneousPage.h"
#include "ClosingQuery.h"
#include "ClosingQuestionnairePage.h"
#include "ClosingRules.h"
#include "TF_ApuracaoContabilDetalhe.h"
#include "domain/ClosingRecord.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Guard.h"
#include "shared/U_NORVA.h"
#include "taxbooks/TaxBooksPage.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace norva::closing {

namespace {

// The companies the user may see, less the plain branches of another company (their closings
// are their owner's); affiliates keep books of their own and stay.
constexpr const char* kCompanies =
    "select e.codigo_empresa,"
    "       '(' || to_char(e.codigo_empresa, '09') || ') ' || e.razao_social as razao_social,"
    "       case when e.tipo_pessoa = 'J' then norva.formata_cnpj(e.cgc)"
    "            else norva.formata_cpf(e.cgc) end as cgc"
    "  from norva_fis.empresa e"
    " where norva.permissao_empresa(e.codigo_empresa) = 1"
    "   and e.codigo_empresa not in (select f.codigo_empresa_filial from norva_fis.filial f"
    "                                 where f.codigo_empresa <> f.codigo_empresa_filial"
    "                                   and f.coligada = 0)"
    " order by 2";

// The owner of the session's company when that is a plain branch, else the company itself.
constexpr const char* kSessionCompany =
    "select x.codigo_empresa"
    "  from (select 1 as ordem, f.id_filial, f.codigo_empresa from norva_fis.filial f"
    "         where f.codigo_empresa_filial = $1::int and f.coligada = 0"
    "        union all"
    "        select 2, 0, e.codigo_empresa from norva_fis.empresa e"
    "         where e.codigo_empresa = $1::int) x"
    " order by x.ordem, x.id_filial"
    " limit 1";

// Must equal the qualified class name: the captions marked with QT_TR_NOOP in the constructor are
// extracted under that context, and with another one the grid would not find their translations.
constexpr const char* kContext = "norva::closing::TF_ApuracaoContabil";

// Describes one grid column. The caption is the untranslated source text and is read as UTF-8 for
// its accents. The name gets the view's prefix, so "DataFinal" becomes
// "cxGridApuracaoContabilDBTableView1DataFinal".
ui::GridColumn column(const char* field, const char* caption, const char* name, int width,
                      const char* format = "")
{
    ui::GridColumn c;
    c.field = field;
    c.caption = QString::fromUtf8(caption);
    c.format = QString::fromLatin1(format);
    c.headerAlignment = Qt::AlignCenter;
    c.width = width;
    c.name = QStringLiteral("cxGridApuracaoContabilDBTableView1") + QString::fromLatin1(name);
    return c;
}

std::optional<domain::LegalResponsible> legalResponsibleShown(const QWidget* detail)
{
    // The detail's two unbound "Responsável Legal" buttons; a detail without them offers no
    // choice, and the stored flags stay.
    if (detail == nullptr)
        return std::nullopt;
    const auto* accountant = detail->findChild<QAbstractButton*>("rdbRespAssinante1");
    const auto* attorney = detail->findChild<QAbstractButton*>("rdbRespAssinante2");
    // One button is enough to make a choice readable; the answer is left open only when both are
    // missing.
    if (accountant == nullptr && attorney == nullptr)
        return std::nullopt;
    // The accountant is tested first and so wins if both buttons are checked.
    if (accountant != nullptr && accountant->isChecked())
        return domain::LegalResponsible::Accountant;
    if (attorney != nullptr && attorney->isChecked())
        return domain::LegalResponsible::Attorney;
    // The buttons are there and neither is checked. This is a real answer, unlike the nullopt
    // above.
    return domain::LegalResponsible::None;
}

// Fills the tab with the page. Installing the layout makes the tab the page's parent and owner, so
// the pointer returned is good for as long as the tab lives. It keeps the page's own type for the
// hooks.
template <typename Page> Page* placeOn(QWidget* tab, Page* page)
{
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    return page;
}

// The closing detail with its pages, whose rules the list and the detail run at their moments.
// The questionnaire: the rate choices of a closing opened, its default for a new start year,
// the special regimes on show, and the enabling by state and year. The extemporaneous entries:
// read on show, attached and detached only while the closing is open. The consolidation: read
// on show, changed only while the closing is open, and a new consolidated closing takes the
// previous closing's consolidation when the user moves to its page. The tax books: read on show,
// changed only while the closing is open, their periods made when the user moves to them.
std::unique_ptr<forms::TF_DetailGrid5> makeClosingDetail(TF_ApuracaoContabil& list)
{
    db::Connection& connection = list.MainTable().connection();
    auto detail = std::make_unique<TF_ApuracaoContabilDetalhe>(connection, list, list.Q_Empresa());
    detail->setTaxNumberMasks(list.MASK_CPF(), list.MASK_CNPJ());

    auto* questionnaire =
        placeOn(detail->questionnaireTab(), new ClosingQuestionnairePage(list.DS_MainTable()));
    // The hooks given to the detail hold bare pointers to its pages. That works because the pages
    // sit on the detail's own tabs and live as long as it does.
    detail->setStartYearChangedHook(
        [questionnaire](int year) { questionnaire->resetRateForStartYear(year); });
    detail->addShowHook([questionnaire] { questionnaire->showFromRecord(); });
    detail->addEnablingHook([questionnaire](bool closed, int startYear) {
        questionnaire->applyEnabling(closed, startYear);
    });

    auto* extemporaneous = placeOn(detail->extemporaneousTab(),
                                   new ClosingExtemporaneousPage(connection, list.DS_MainTable()));
    detail->addShowHook([extemporaneous] { extemporaneous->showClosing(); });
    detail->addEnablingHook(
        [extemporaneous](bool closed, int) { extemporaneous->applyEnabling(closed); });

    auto* consolidation = placeOn(detail->consolidationTab(),
                                  new ClosingConsolidationPage(connection, list.DS_MainTable()));
    // Passed as a function, not a number: the latest closing is set when a new closing is made and
    // forgotten at each showing, so the page has to ask when it needs it.
    consolidation->setLatestClosing(
        [&list] { return static_cast<long long>(list.v_ultima_apuracao()); });
    // The unique_ptr moves to the caller at the end, but the form stays at the same address, so
    // the lambdas keep this plain pointer instead.
    TF_ApuracaoContabilDetalhe* form = detail.get();
    consolidation->setClosingSaver([form] { form->saveAndEditAgain(); });
    detail->addShowHook([consolidation] { consolidation->reload(); });
    detail->addEnablingHook(
        [consolidation](bool closed, int) { consolidation->applyEnabling(closed); });
    // The page entered may be the consolidation tab itself or a page further out that contains it;
    // isAncestorOf accepts both. The null test must come first because the call is made on that
    // page.
    detail->addSubPageHook([consolidation](QWidget* page) {
        if (page != nullptr && page->isAncestorOf(consolidation))
            consolidation->pageEntered();
    });

    auto* taxBooks =
        placeOn(detail->irpjCsllTab(), new taxbooks::TaxBooksPage(connection, list.DS_MainTable()));
    taxBooks->setClosingSaver([form] { form->saveAndEditAgain(); });
    detail->addShowHook([taxBooks] { taxBooks->reload(); });
    detail->addEnablingHook([taxBooks](bool closed, int) { taxBooks->applyEnabling(closed); });
    detail->addSubPageHook([form, taxBooks](QWidget* page) {
        if (page == form->irpjCsllTab())
            taxBooks->pageEntered();
    });

    // These two hooks are stored in the list but point at a page of the detail. Whoever replaces
    // the detail must set them again.
    list.setRateChoicesHook(
        [questionnaire](int year) { questionnaire->showRateChoicesOfList(year); });
    list.setPjHabCaptionHook([questionnaire] { return questionnaire->pjHabCaption(); });
    return detail;
}

} // namespace

// MainTable() belongs to the base and exists by the time the rules are built on it. The default
// factory is only stored here, so setDetailFactory can still replace it before the first showing.
TF_ApuracaoContabil::TF_ApuracaoContabil(db::Connection& connection, QWidget* parent)
    : forms::TF_EntryGrid5(connection, parent),
      m_companies(std::make_unique<db::Dataset>(connection, kCompanies)),
      m_dsCompanies(new ui::DataSource(m_companies.get(), this)),
      m_rules(std::make_unique<ClosingRules>(MainTable())), m_detailFactory(makeClosingDetail)
{
    setObjectName(QStringLiteral("F_ApuracaoContabil"));
    setFixedBorder(false);
    resize(780, 480);
    m_dsCompanies->setObjectName(QStringLiteral("DS_Empresa"));
    m_companies->setReadOnly(true);
    configureClosingQuery(MainTable());

    B_Filtro()->hide();
    B_Print()->hide();
    Filtro1()->setVisible(false);
    Imprime1()->setVisible(false);

    // The widgets are created without a parent; the layouts set on clientArea() further down give
    // them one, and with it their owner.
    m_lblEmpresa = new QLabel;
    m_lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    m_companyCombo = new ui::DBLookupComboBox;
    m_companyCombo->setObjectName(QStringLiteral("DBLookupComboBoxEmpresa"));
    m_companyCombo->setMinimumWidth(420);
    m_companyCombo->setListSource(m_companies.get(), "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    m_lblEmpresa->setBuddy(m_companyCombo);

    m_grid = new ui::DatasetGrid;
    m_grid->setObjectName(QStringLiteral("cxGridApuracaoContabil"));
    m_grid->setTranslationContext(kContext);
    // QT_TR_NOOP only marks the captions for extraction and leaves the text as it is. The
    // translation is looked up later, in the context set just above.
    m_grid->setColumns({
        column("ID_APURACAO_CONTABIL", QT_TR_NOOP("Chave Apuração"), "ChaveApuracao", 110),
        column("DATA_INICIAL", QT_TR_NOOP("Data Inicial"), "DataInicial", 100),
        column("DATA_FINAL", QT_TR_NOOP("Data Final"), "DataFinal", 100),
        column("USUARIO_CRIACAO", QT_TR_NOOP("Usuário Apuração"), "UsuarioApuracao", 150),
        column("DATA_FECHAMENTO", QT_TR_NOOP("Data Fechamento"), "DataFechamento", 110,
               "dd/mm/yyyy"),
        column("USUARIO_FECHAMENTO", QT_TR_NOOP("Usuário Fechamento"), "UsuarioFechamento", 150),
    });
    m_grid->setReadOnly(true);
    m_grid->setDataset(&MainTable());

    m_btnExportaExcel = new QToolButton;
    m_btnExportaExcel->setObjectName(QStringLiteral("btnExportaExcel"));
    // Where the desktop has no icon theme the button still shows a picture, and its caption.
    m_btnExportaExcel->setIcon(
        QIcon::fromTheme(QStringLiteral("x-office-spreadsheet"),
                         m_btnExportaExcel->style()->standardIcon(QStyle::SP_DialogSaveButton)));
    m_btnExportaExcel->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_btnExportaExcel->setAutoRaise(true);

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(6, 6, 6, 0);
    auto* companyRow = new QHBoxLayout;
    companyRow->addWidget(m_lblEmpresa);
    companyRow->addWidget(m_companyCombo, 1);
    layout->addLayout(companyRow);
    layout->addWidget(m_grid, 1);
    auto* bottomPanel = new QWidget;
    bottomPanel->setObjectName(QStringLiteral("pnlRodape"));
    auto* bottomRow = new QHBoxLayout(bottomPanel);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    bottomRow->addWidget(m_btnExportaExcel);
    bottomRow->addStretch(1);
    layout->addWidget(bottomPanel);

    m_localizar1 = new QAction(this);
    m_localizar1->setObjectName(QStringLiteral("Localizar1"));
    m_localizar1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    listMenu()->insertAction(Sair1(), m_localizar1);
    setPopupMenu(listMenu()); // its shortcut works in the whole window

    // The menu entry and the double click press the buttons instead of calling the handlers. A
    // disabled button ignores click(), so these ways in follow the same enabling as the buttons.
    connect(m_localizar1, &QAction::triggered, this,
            ui::guarded([this] { B_Localiza()->click(); }));
    connect(m_grid, &ui::DatasetGrid::doubleClicked, this,
            ui::guarded([this] { B_Altera()->click(); }));
    connect(m_btnExportaExcel, &QToolButton::clicked, this,
            ui::guarded([this] { btnExportaExcelClick(); }));
    // The combo only shows the company list's current row; a pick moves that row.
    connect(m_companyCombo, &QComboBox::activated, this, [this](int index) {
        ui::guard([this, index] {
            // The key is taken from the picked index, because the company dataset still stands on
            // its old row at this point.
            const db::Value key = m_companyCombo->keyAt(index);
            if (!key.isNull())
                chooseCompany(static_cast<int>(key.toInteger()));
        });
    });
    connect(m_companyCombo, &QComboBox::currentIndexChanged, this, [this] { showChosenCompany(); });

    // Set as an event so that whoever reopens MainTable gets the current company without passing
    // it along.
    MainTable().events().beforeOpen = [this](db::Dataset&) { MainTableBeforeOpen(); };
    m_companies->events().afterScroll = [this](db::Dataset&) { Q_EmpresaAfterScroll(); };

    // Asked anew at each use, so the rules follow the combo. With the company list closed or empty
    // the answer is 0.
    m_rules->setCompany([this] {
        return m_companies->isActive() && !m_companies->isEmpty()
                   ? static_cast<int>(m_companies->field("codigo_empresa").asInteger())
                   : 0;
    });
    // m_detail is read when the rule runs, not now. Before the first showing it is null, which
    // legalResponsibleShown turns into "no choice".
    m_rules->setLegalResponsible([this] { return legalResponsibleShown(m_detail.get()); });
    m_rules->setPjHabCaption([this] { return pjHabCaption(); });
    m_rules->setRefusalShown([this](const domain::ClosingRefusal& refusal) {
        if (!refusal.column.empty())
            focusColumn(refusal.column);
    });

    // Called here because a virtual call from the base's constructor would not reach this
    // override, and the label, button and action have no text yet.
    retranslate();
    // Comes last: opening the companies makes a row current, and the handler for that uses the
    // combo and opens MainTable, so the widgets, events and rules must already be in place.
    ui::guard([this] { FormCreate(); });
}

TF_ApuracaoContabil::~TF_ApuracaoContabil()
{
    // The detail goes first, while the table, the companies and the hooks it refers to still
    // exist.
    m_detail.reset();
    // The handlers capture this. They are dropped so that nothing the datasets do while being
    // destroyed calls into a list that is half gone; MainTable belongs to the base and outlives
    // the members of this class.
    m_companies->events() = {};
    MainTable().events().beforeOpen = nullptr;
}

double TF_ApuracaoContabil::v_ultima_apuracao() const
{
    // A double holds whole numbers exactly up to 2^53, so ids below that survive the trip,
    // including the cast back to long long in makeClosingDetail.
    return static_cast<double>(m_rules->latestClosing());
}

void TF_ApuracaoContabil::setPjHabCaptionHook(std::function<QString()> hook)
{
    m_pjHabCaption = std::move(hook);
}

const std::optional<domain::ClosingRefusal>& TF_ApuracaoContabil::lastRefusal() const
{
    return m_rules->lastRefusal();
}

void TF_ApuracaoContabil::FormCreate()
{
    // The masks are read once, through a dataset that lives only for this call. They must be
    // loaded before the first showing, since makeClosingDetail copies them into the detail.
    db::Dataset masks(MainTable().connection(),
                      "select mascara_cnpj, mascara_cpf from norva.config_norva");
    masks.setReadOnly(true);
    masks.open();
    m_maskCnpj = QString::fromStdString(masks.field("mascara_cnpj").asText());
    m_maskCpf = QString::fromStdString(masks.field("mascara_cpf").asText());
    m_companies->close();
    m_companies->open();
    // The combo fills itself from the opened list after its first row became current.
    showChosenCompany();
}

void TF_ApuracaoContabil::FormShow()
{
    forms::TF_EntryGrid5::FormShow();
    m_rules->forgetLatestClosing();
    // The factory gets the finished list and runs until it has produced a detail; later showings
    // reuse that one. A factory set after that has no effect, and with an empty one m_detail stays
    // null.
    if (!m_detail && m_detailFactory)
        m_detail = m_detailFactory(*this);
    // The list stays on the first company when the session's cannot be found.
    ui::guard([this] { preselectSessionCompany(); });
}

void TF_ApuracaoContabil::preselectSessionCompany()
{
    db::Connection& connection = MainTable().connection();
    const int session = shared::EmpresaAtual(connection).toInt();
    // Say the session is company 5. If a filial row with coligada 0 puts 5 under owner 1, both
    // halves of the union give a row and the lower ordem wins, so 1 is chosen. Without such a row
    // the second half gives 5 itself.
    const db::Result found = connection.exec(kSessionCompany, {std::to_string(session)});
    if (found.rows() > 0)
        chooseCompany(static_cast<int>(found.integer(0, 0)));
}

bool TF_ApuracaoContabil::chooseCompany(int company)
{
    if (!m_companies->isActive())
        return false;
    // Moving the row is all that is needed: the scroll event updates the combo and reopens the
    // closings.
    return m_companies->locate("codigo_empresa", db::Value(company));
}

void TF_ApuracaoContabil::MainTableBeforeOpen()
{
    // The null branch matters as well: without it the parameter would keep the code of the company
    // chosen before. It is typed as an integer like the value it replaces.
    if (m_companies->isActive() && !m_companies->isEmpty())
        MainTable().setParam("empresa", m_companies->field("codigo_empresa").value());
    else
        MainTable().setNull("empresa", db::ValueType::Integer);
}

void TF_ApuracaoContabil::Q_EmpresaAfterScroll()
{
    // The combo is set before the reload, so it shows the right company even if opening the
    // closings fails.
    showChosenCompany();
    // The company reaches the query through beforeOpen, so the table has to be closed and opened
    // for the new one to count.
    MainTable().close();
    MainTable().open();
}

void TF_ApuracaoContabil::showChosenCompany()
{
    // The dataset's row number doubles as the combo index, and -1 clears the combo when the list
    // is closed. A row the combo does not have yet is skipped: with 0 entries and row 0 nothing
    // happens, and FormCreate calls again once the list is open. The comparison with the current
    // index keeps this from answering its own currentIndexChanged.
    const int row = m_companies->isActive() ? m_companies->recNo() : -1;
    if (row < m_companyCombo->count() && m_companyCombo->currentIndex() != row)
        m_companyCombo->setCurrentIndex(row);
}

// Turns a missing detail into a clear error instead of a null access. It is missing before the
// first showing, or when the factory is empty or returned nothing.
forms::TF_DetailGrid5& TF_ApuracaoContabil::requireDetail()
{
    if (!m_detail)
        throw std::logic_error("the closing list has no detail screen installed");
    return *m_detail;
}

void TF_ApuracaoContabil::B_NovoClick()
{
    requireDetail().NovoRegistro(MainTable());
}

void TF_ApuracaoContabil::B_AlteraClick()
{
    forms::TF_EntryGrid5::B_AlteraClick();
    forms::TF_DetailGrid5& detail = requireDetail();
    // The choices are offered before AlteraRegistro opens the record, so the rate field has the
    // right year's list when the record is shown. A start that is null or not later than a default
    // db::Date counts as no start, and the hook is then left out.
    if (m_rateChoices && MainTable().isActive() && !MainTable().isEmpty()) {
        const db::Field& start = MainTable().field("data_inicial");
        if (!start.isNull() && start.asDate() > db::Date())
            m_rateChoices(start.asDate().year());
    }
    detail.AlteraRegistro(MainTable());
}

void TF_ApuracaoContabil::B_ExcluiClick()
{
    forms::TF_EntryGrid5::B_ExcluiClick();
    // The detail is needed for a deletion too, although nothing is edited: the deletion runs
    // through it, on the row current in MainTable.
    requireDetail().ExcluiRegistro(MainTable(), true);
}

void TF_ApuracaoContabil::B_LocalizaClick()
{
    forms::TF_EntryGrid5::B_LocalizaClick();
    MainTable().close();
    MainTable().open();
}

void TF_ApuracaoContabil::btnExportaExcelClick()
{
    if (MainTable().isActive() && !MainTable().isEmpty())
        shared::ExportaGridExcel(*m_grid);
}

bool TF_ApuracaoContabil::focusColumn(const std::string& column)
{
    QWidget* window =
        m_detail && m_detail->isVisible() ? m_detail.get() : QApplication::activeWindow();
    if (window == nullptr)
        return false;
    const QString wanted = QString::fromStdString(column);
    // Looks through the children at every depth. The match takes both the data source and the
    // column, since the pages may hold controls bound elsewhere; case is ignored, so
    // "data_inicial" finds a control bound to "DATA_INICIAL".
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const auto* link = dynamic_cast<const ui::FieldLink*>(control);
        if (link == nullptr || link->dataSource() != DS_MainTable() ||
            QString::fromStdString(link->dataField()).compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        // A hidden or disabled match does not end the search, as another control may show the same
        // column. A control on a tab that is not in front counts as hidden, so no page is switched
        // and the result can be false.
        if (control->isEnabled() && control->isVisible() && control->focusPolicy() != Qt::NoFocus) {
            control->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

QString TF_ApuracaoContabil::pjHabCaption() const
{
    if (m_pjHabCaption)
        return m_pjHabCaption();
    // Without the hook, as with a detail from another factory, a label named lblPJHab in the
    // detail is used; failing that the caption is empty.
    if (m_detail)
        if (const auto* label = m_detail->findChild<QLabel*>("lblPJHab"))
            return label->text();
    return {};
}

void TF_ApuracaoContabil::retranslate()
{
    // The base goes first, so the texts set here stand over its own. The method can run again
    // after a language change, so it should only set texts. The column captions are not here
    // because the grid has its own translation context.
    forms::TF_EntryGrid5::retranslate();
    setWindowTitle(tr("Apuração Contábil"));
    m_lblEmpresa->setText(tr("Empresa"));
    m_btnExportaExcel->setToolTip(tr("Exportar"));
    m_btnExportaExcel->setText(tr("Exportar"));
    m_localizar1->setText(tr("&Localizar"));
}

} // namespace norva::closing
