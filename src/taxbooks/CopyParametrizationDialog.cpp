/*
 * Copies one period of the closing at hand onto a period of an open closing, for one of three
 * books. The constructor shows the source from the caller's dataset, while the destination is
 * typed or looked up and then read by loadDestination into the m_destination members that the
 * later steps rely on. B_CopiarClick reads the destination again, checks the two periods, asks
 * before overwriting and then calls the server procedure. A refusal shows its message, then throws
 * SilentAbort to stop the handler. The source dataset belongs to the caller and must outlive the
 * dialog.
 */
#include "CopyParametrizationDialog.h"

#include "domain/TaxBooks.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "ui_CopyParametrizationDialog.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace norva::taxbooks {

namespace {

// Closed closings are left out here, but loadDestination tests for them again, because an id can
// also be typed.
constexpr const char* kOpenClosings =
    "select a.id_apuracao_contabil \"Apuração\", a.data_inicial \"Data Inicial\","
    "       a.data_final \"Data Final\", a.codigo_empresa \"Código Empresa\""
    "  from norva_fis.apuracao_contabil a"
    " where a.data_fechamento is null";

QString dateText(const db::Field& field)
{
    // A null date gives an empty text, so a closing without an end date reads "01/01/2024 a " in
    // the label.
    if (field.isNull())
        return {};
    const db::Date date = field.asDate();
    return QDate(date.year(), date.month(), date.day()).toString(QStringLiteral("dd/MM/yyyy"));
}

QString dateText(const db::Date& date)
{
    return QDate(date.year(), date.month(), date.day()).toString(QStringLiteral("dd/MM/yyyy"));
}

// The quarter index (0 to 3) of a period code; -1 for the year.
int quarterOf(const QString& code)
{
    // "T3" gives 2. An empty code, as from a list with no current item, gives -1 just as "A" does.
    return code.startsWith(QLatin1Char('T')) ? code.mid(1).toInt() - 1 : -1;
}

} // namespace

CopyParametrizationDialog::CopyParametrizationDialog(CopiedBook book, db::Connection& connection,
                                                     db::Dataset& closing, int sourceTab,
                                                     QWidget* parent)
    : forms::TF_Single_Form5(parent), m_ui(std::make_unique<Ui::CopyParametrizationDialog>()),
      m_book(book), m_connection(connection), m_closing(closing), m_copy(new QToolButton(this))
{
    // The widgets behind m_ui exist only after this call, so it comes before every other use of
    // them.
    m_ui->setupUi(clientArea());
    m_copy->setObjectName(QStringLiteral("B_Copiar"));
    addToolButton(m_copy, B_Sair());
    connect(m_copy, &QToolButton::clicked, this, ui::guarded([this] { B_CopiarClick(); }));
    connect(m_ui->B_ApuracaoDestino, &QToolButton::clicked, this,
            ui::guarded([this] { B_ApuracaoDestinoClick(); }));
    // Leaving the field is noticed through eventFilter, which then reads the destination.
    m_ui->EDT_ApuracaoDestino->installEventFilter(this);
    // Needs m_copy and the form in place. Called from a constructor, it runs this class's version
    // even if a derived class overrides it.
    retranslate();

    m_ui->EDT_Apuracao->setText(
        QString::fromStdString(closing.field("id_apuracao_contabil").asText()));
    m_ui->LBLDataApuracao->setText(dateText(closing.field("data_inicial")) + tr(" a ") +
                                   dateText(closing.field("data_final")));
    const bool yearly = closing.field("ecf_forma_apuracao").asText() == "A";
    fillPeriods(m_ui->CMB_Periodo, yearly);
    // The tab number is also the list index: tab 2 selects the third quarter, T3. A tab out of
    // range leaves the first quarter selected.
    if (!yearly && sourceTab >= 0 && sourceTab < m_ui->CMB_Periodo->count())
        m_ui->CMB_Periodo->setCurrentIndex(sourceTab);
    // For the L210 the source stays fixed to the tab it was opened from; loadDestination counts on
    // this when it removes that quarter from the destinations.
    m_ui->CMB_Periodo->setEnabled(book == CopiedBook::Lalur ||
                                  (book == CopiedBook::Lacs && !yearly));
    // Until a destination is read, every period is offered.
    fillPeriods(m_ui->CMB_PeriodoDestino, false);
    m_ui->CMB_PeriodoDestino->addItem(tr("Ano"), QStringLiteral("A"));
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
CopyParametrizationDialog::~CopyParametrizationDialog() = default;

void CopyParametrizationDialog::retranslate()
{
    forms::TF_Single_Form5::retranslate();
    m_ui->retranslateUi(clientArea());
    m_copy->setText(tr("Copiar"));
    m_copy->setToolTip(tr("Copiar Parametrização"));
    switch (m_book) {
    case CopiedBook::Lalur:
        setWindowTitle(tr("Copiar parametrização do M300 e Registros Filhos"));
        break;
    case CopiedBook::Lacs:
        setWindowTitle(tr("Copiar parametrização do M350 e Registros Filhos"));
        break;
    case CopiedBook::L210:
        setWindowTitle(tr("Copiar parametrização do L210"));
        break;
    }
}

// The codes travel as the items' data: the texts are translated, the codes never are.
void CopyParametrizationDialog::fillPeriods(QComboBox* combo, bool yearly)
{
    combo->clear();
    if (yearly) {
        combo->addItem(tr("Ano"), QStringLiteral("A"));
        return;
    }
    // The order matters: sourcePeriod works out the code from the list index, so index 0 must be
    // T1 and index 3 must be T4.
    for (int quarter = 1; quarter <= 4; ++quarter)
        combo->addItem(tr("%1o Trimestre").arg(quarter), QStringLiteral("T%1").arg(quarter));
}

// All three procedures take the same arguments in the same order: source id, source period,
// destination id, destination period. B_CopiarClick binds them by position.
const char* CopyParametrizationDialog::procedure() const
{
    switch (m_book) {
    case CopiedBook::Lalur:
        return "call norva_fis.pkg_apuracao_contabil_copiaperiodolalur($1::bigint, $2::varchar,"
               " $3::bigint, $4::varchar)";
    case CopiedBook::Lacs:
        return "call norva_fis.pkg_apuracao_contabil_copiaperiodolacs($1::bigint, $2::varchar,"
               " $3::bigint, $4::varchar)";
    case CopiedBook::L210:
        break;
    }
    return "call norva_fis.pkg_apuracao_contabil_copia_periodos_l210($1::bigint, $2::varchar,"
           " $3::bigint, $4::varchar)";
}

// A table name cannot be a bound parameter, so destinationHasValues joins this constant into its
// text.
const char* CopyParametrizationDialog::table() const
{
    switch (m_book) {
    case CopiedBook::Lalur:
        return "norva_fis.apuracao_lalur";
    case CopiedBook::Lacs:
        return "norva_fis.apuracao_lacs";
    case CopiedBook::L210:
        break;
    }
    return "norva_fis.apuracao_l210";
}

void CopyParametrizationDialog::focusDestination()
{
    // The focus is set once control is back in the event loop. Set at once, it could be lost again
    // to the focus change or click still being handled. With the field as context, the call is
    // dropped if the field is destroyed first.
    if (m_ui->EDT_ApuracaoDestino->isEnabled())
        QTimer::singleShot(0, m_ui->EDT_ApuracaoDestino, [edit = m_ui->EDT_ApuracaoDestino] {
            edit->setFocus(Qt::OtherFocusReason);
        });
}

void CopyParametrizationDialog::B_ApuracaoDestinoClick()
{
    // The shared lookup form is used when there is one; otherwise a temporary one is made, which
    // `own` destroys on return.
    forms::TF_PesquisaGlobal5* pesquisa = forms::F_PesquisaGlobal5();
    std::unique_ptr<forms::TF_PesquisaGlobal5> own;
    if (pesquisa == nullptr) {
        own = std::make_unique<forms::TF_PesquisaGlobal5>(m_connection, this);
        pesquisa = own.get();
    }
    const QVariant chosen = pesquisa->Open(QString::fromUtf8(kOpenClosings), 1, QString(),
                                           forms::TF_PesquisaGlobal5::PesquisaPalavra,
                                           forms::TF_PesquisaGlobal5::Iniciado, 1);
    if (chosen.isNull() || !chosen.isValid())
        return;
    m_destination = chosen.toLongLong();
    m_ui->EDT_ApuracaoDestino->setText(QString::number(m_destination));
    // Setting the text raises no focus event, so the exit handler is called directly and a picked
    // id passes the same checks as a typed one.
    EDT_ApuracaoDestinoExit();
}

void CopyParametrizationDialog::EDT_ApuracaoDestinoExit()
{
    // Cleared first, so that after an empty or refused entry no earlier id is left in
    // m_destination.
    m_destination = 0;
    const QString text = m_ui->EDT_ApuracaoDestino->text().trimmed();
    if (!text.isEmpty())
        loadDestination(text, true);
}

void CopyParametrizationDialog::loadDestination(const QString& id, bool refill)
{
    bool number = false;
    const long long destination = id.toLongLong(&number);
    // The result is read by position: 0 form, 1 start, 2 end, 3 closed, 4 company. The dates are
    // formatted as YYYY-MM-DD for Date::parse, whatever the server's date style. Text that is not
    // a number sends no query.
    const db::Result row =
        number ? m_connection.exec("select ecf_forma_apuracao, to_char(data_inicial, 'YYYY-MM-DD'),"
                                   "       to_char(data_final, 'YYYY-MM-DD'),"
                                   "       data_fechamento is not null, codigo_empresa"
                                   "  from norva_fis.apuracao_contabil"
                                   " where id_apuracao_contabil = $1::bigint",
                                   {std::to_string(destination)})
               : db::Result();
    if (!number || row.rows() == 0) {
        ui::MessageBox::error(tr("Apuração não encontrada! Por favor, verifique."), this);
        focusDestination();
        throw db::SilentAbort();
    }
    // PostgreSQL returns a true boolean as the text "t".
    if (row.text(0, 3) == "t") {
        ui::MessageBox::error(tr("Apuração de Destino esta Fechada! Por favor, verifique."), this);
        focusDestination();
        throw db::SilentAbort();
    }
    // The members are written only after both refusals, so they never describe a closing that was
    // turned down.
    m_destination = destination;
    m_destinationCompany = row.isNull(0, 4) ? 0 : static_cast<int>(row.integer(0, 4));
    m_destinationStart = row.isNull(0, 1) ? db::Date() : db::Date::parse(row.text(0, 1));
    m_destinationEnd = row.isNull(0, 2) ? db::Date() : db::Date::parse(row.text(0, 2));
    m_destinationYear = row.isNull(0, 1) ? 0 : m_destinationStart.year();
    m_ui->LBLDescApuracaoDestino->setText(
        (row.isNull(0, 1) ? QString() : dateText(m_destinationStart)) + tr(" a ") +
        (row.isNull(0, 2) ? QString() : dateText(m_destinationEnd)));
    // B_CopiarClick stops here: refilling the list would put the user's chosen period back to the
    // first one.
    if (!refill)
        return;
    QComboBox* combo = m_ui->CMB_PeriodoDestino;
    // A yearly closing offers just "A" and a quarterly one its four quarters. Any other form
    // leaves the list empty, with no current item.
    const std::string form = row.text(0, 0);
    combo->clear();
    if (form == "A") {
        fillPeriods(combo, true);
        combo->setEnabled(false);
    } else if (form == "T") {
        fillPeriods(combo, false);
        combo->setEnabled(true);
        // Within one closing, the L210 source quarter cannot be its own destination: from T2, only
        // T1, T3 and T4 remain. The other books can still change the source afterwards, so for
        // them B_CopiarClick compares the periods.
        if (m_book == CopiedBook::L210 &&
            destination == m_closing.field("id_apuracao_contabil").asInteger())
            combo->removeItem(combo->findData(sourcePeriod()));
    }
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

QString CopyParametrizationDialog::sourcePeriod() const
{
    // The closing's form decides, not the list, whose index 0 would otherwise read as T1.
    if (m_closing.field("ecf_forma_apuracao").asText() == "A")
        return QStringLiteral("A");
    return QStringLiteral("T%1").arg(m_ui->CMB_Periodo->currentIndex() + 1);
}

QString CopyParametrizationDialog::destinationPeriod() const
{
    return m_ui->CMB_PeriodoDestino->currentData().toString();
}

// Whether the period about to be overwritten already holds a value other than 0.
bool CopyParametrizationDialog::destinationHasValues() const
{
    // Without bounds for the period there is nothing to look up, and the answer is no.
    const auto period =
        domain::TaxBooks(m_connection).periodBounds(m_destination, quarterOf(destinationPeriod()));
    if (!period)
        return false;
    // Both dates must match exactly, so a row for the whole year does not count for a quarter.
    // Rows holding null or 0 count as empty.
    return m_connection
               .exec(std::string("select exists (select 1 from ") + table() +
                         " where id_apuracao_contabil = $1::bigint and data_inicial = $2::date"
                         "   and data_final = $3::date and coalesce(valor, 0) <> 0)",
                     {std::to_string(m_destination), period->start.toIso(), period->end.toIso()})
               .text(0, 0) == "t";
}

// Must follow loadDestination, which sets the id and company used here, and the procedure call, so
// that the totals take in the copied rows. It opens no transaction of its own and relies on the
// caller's.
void CopyParametrizationDialog::recomputeDestination()
{
    domain::TaxBooks books(m_connection);
    const auto period = books.periodBounds(m_destination, quarterOf(destinationPeriod()));
    if (!period)
        return;
    switch (m_book) {
    case CopiedBook::Lalur:
        books.recomputeTotals(domain::TaxBook::Lalur, m_destinationCompany, *period, m_destination);
        break;
    case CopiedBook::Lacs:
        books.recomputeTotals(domain::TaxBook::Lacs, m_destinationCompany, *period, m_destination);
        break;
    case CopiedBook::L210:
        books.recomputeL210Totals(m_destination, *period);
        break;
    }
}

void CopyParametrizationDialog::editClosingAgain()
{
    // Only a row in Browse is put into edit; one already being edited or inserted is left as it
    // is.
    if (m_closing.isActive() && !m_closing.isEmpty() &&
        m_closing.state() == db::DatasetState::Browse)
        m_closing.edit();
}

void CopyParametrizationDialog::B_CopiarClick()
{
    const QString text = m_ui->EDT_ApuracaoDestino->text().trimmed();
    if (text.isEmpty()) {
        ui::MessageBox::warning(tr("Por favor, informe a apuração de destino!"), this);
        focusDestination();
        throw db::SilentAbort();
    }
    // Read again because the closing may have been closed by someone else since the field was
    // left.
    loadDestination(text, false);
    const long long source = m_closing.field("id_apuracao_contabil").asInteger();
    // Only the pair of closing and period must differ: T1 to T2 of the same closing passes, as
    // does T1 to T1 of another. This needs the id that loadDestination has just set.
    if (m_destination == source && sourcePeriod() == destinationPeriod()) {
        ui::MessageBox::warning(
            tr("Os períodos de apuração não podem ser iguais! Por favor, verifique."), this);
        throw db::SilentAbort();
    }
    // The question appears only if there are values to lose. Any answer but Yes ends here with
    // nothing written.
    if (destinationHasValues() &&
        ui::MessageBox::show(ui::MessageKind::Warning,
                             tr("Já possui valores informados no periodo destino, deseja "
                                "prosseguir?"),
                             ui::MessageButtons::YesNo, this) != ui::MessageAnswer::Yes)
        return;

    try {
        // The copy and the destination's totals stand or fall together.
        db::Transaction transaction(m_connection);
        m_connection.exec(procedure(),
                          {std::to_string(source), sourcePeriod().toStdString(),
                           std::to_string(m_destination), destinationPeriod().toStdString()});
        recomputeDestination();
        transaction.commit();
    } catch (...) {
        // The transaction object is already destroyed when this handler runs, so the closing goes
        // back into edit outside it. The error then travels on to the caller.
        editClosingAgain();
        throw;
    }
    ui::MessageBox::information(tr("Cópia efetuada com sucesso!"), this);
    editClosingAgain();
}

bool CopyParametrizationDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The visibility test skips focus lost while the dialog is hidden. A refused destination
    // throws, and Qt does not support exceptions passing through its event dispatch, hence the
    // guard. The event still goes to the base class, so the field handles its own focus change.
    if (watched == m_ui->EDT_ApuracaoDestino && event->type() == QEvent::FocusOut && isVisible())
        ui::guard([this] { EDT_ApuracaoDestinoExit(); });
    return forms::TF_Single_Form5::eventFilter(watched, event);
}

// This and the following accessors hand out widgets the form owns: they live no longer than the
// dialog and must not be deleted by the caller.
QLineEdit* CopyParametrizationDialog::EDT_Apuracao() const
{
    return m_ui->EDT_Apuracao;
}
QLabel* CopyParametrizationDialog::LBLDataApuracao() const
{
    return m_ui->LBLDataApuracao;
}
QComboBox* CopyParametrizationDialog::CMB_Periodo() const
{
    return m_ui->CMB_Periodo;
}
QLineEdit* CopyParametrizationDialog::EDT_ApuracaoDestino() const
{
    return m_ui->EDT_ApuracaoDestino;
}
QToolButton* CopyParametrizationDialog::B_ApuracaoDestino() const
{
    return m_ui->B_ApuracaoDestino;
}
QLabel* CopyParametrizationDialog::LBLDescApuracaoDestino() const
{
    return m_ui->LBLDescApuracaoDestino;
}
QComboBox* CopyParametrizationDialog::CMB_PeriodoDestino() const
{
    return m_ui->CMB_PeriodoDestino;
}

} // namespace norva::taxbooks
