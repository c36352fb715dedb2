/*
 * Runs one query as soon as the window is built and uses its rows twice: the grid displays them,
 * and Relatorio() turns the same loaded rows into a printable list without querying again. The
 * company name and the period for the report's header are also fetched once, in the constructor,
 * so they describe the moment the window was created and not the moment of printing. Printing
 * leaves the window open and can be repeated.
 */
#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include "platform/report/ReportPrinter.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "shared/U_NORVA.h"

#include <QIcon>
#include <QToolButton>
#include <QVBoxLayout>

namespace norva::closing {

namespace {

// The grid shows the first 250 characters of a description; the report prints it whole.
constexpr const char* inconsistenciaSql = "select i.*, substr(i.descricao_erro, 1, 250) descricao"
                                          "  from norva_fis.inconsistencia_contabilizacao i"
                                          " order by data, especie";

// The caption arrives as the bare source text, since QT_TR_NOOP only marks it for translation. The
// column name is the fixed prefix plus the field, so DATA becomes cxGrid1DBTableView1DATA.
ui::GridColumn gridColumn(const char* field, const char* caption, int width)
{
    ui::GridColumn column;
    column.field = field;
    column.caption = QString::fromUtf8(caption);
    column.width = width;
    column.name = QStringLiteral("cxGrid1DBTableView1") + QString::fromLatin1(field);
    return column;
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(
    db::Connection& connection, QWidget* parent)
    : forms::TF_Single_Form5(parent), m_Q_Inconsistencia(connection, inconsistenciaSql)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    resize(980, 420);
    m_B_Imprime = new QToolButton;
    m_B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    m_B_Imprime->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    addToolButton(m_B_Imprime, B_Sair());
    m_Q_Inconsistencia.setReadOnly(true);

    m_grid = new ui::DatasetGrid(this);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    // The captions below are marked for translation inside this class, so they are filed under its
    // qualified class name; under another context they would not be found.
    m_grid->setTranslationContext(staticMetaObject.className());
    m_grid->setColumns({
        gridColumn("CODIGO_EMPRESA", QT_TR_NOOP("Empresa"), 64),
        gridColumn("DATA", QT_TR_NOOP("Data"), 84),
        gridColumn("CHAVE", QT_TR_NOOP("Chave"), 90),
        gridColumn("ESPECIE", QT_TR_NOOP("Espécie"), 160),
        gridColumn("DOCUMENTO", QT_TR_NOOP("Documento"), 100),
        gridColumn("DESCRICAO", QT_TR_NOOP("Descrição"), 420),
    });
    m_grid->setDataset(&m_Q_Inconsistencia);
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);

    connect(m_B_Imprime, &QToolButton::clicked, this, ui::guarded([this] { B_ImprimeClick(); }));

    m_sEmpresaContabil =
        shared::NomeEmpresa(connection, shared::EmpresaAtual(connection).toLongLong());
    // The day is the database server's, not the workstation's, whose clock may differ. With 5
    // March 2024 the period reads "05/03/2024 a 05/03/2024".
    const QString hoje =
        shared::DataServidor(connection).date().toString(QStringLiteral("dd/MM/yyyy"));
    m_sPeriodoContabil = hoje + tr(" a ") + hoje;
    m_Q_Inconsistencia.open();
    // Last, because it sets texts on the print button and the grid, which must exist by then.
    retranslate();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::retranslate()
{
    TF_Single_Form5::retranslate();
    setWindowTitle(tr("Inconsistências Contábeis"));
    m_B_Imprime->setText(tr("&Imprime"));
    m_B_Imprime->setToolTip(tr("Imprimir o relatório"));
    m_grid->setCountSummary(tr("Total:,0"));
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    const report::PrintOutcome outcome = report::ReportPrinter::print(Relatorio());
    if (!outcome.printed)
        ui::MessageBox::information(report::ReportPrinter::savedMessage(outcome.pdfPath), this);
}

// Builds the report in three steps: header lines, columns, then one line per record. The table of
// fields drives both the columns and the cells, so adding an entry there extends both in the same
// order.
report::ListReport TF_ProcessarContabilizacaoInconsistencia::Relatorio() const
{
    report::ListReport relatorio(tr("Relação Inconsistências Contabilização"));
    relatorio.addHeaderLine(tr("Empresa:") + QLatin1Char(' ') + m_sEmpresaContabil);
    relatorio.addHeaderLine(tr("Período:") + QLatin1Char(' ') + m_sPeriodoContabil);
    relatorio.setSignature(tr("NORVA - Apuração Contábil"));
    // The whole description, not the grid's cut one.
    const struct
    {
        const char* field;
        QString caption;
        double weight;
    } fields[] = {
        {"codigo_empresa", tr("Empresa"), 0.9},
        {"data", tr("Data"), 1.1},
        {"chave", tr("Chave"), 1.0},
        {"especie", tr("Espécie"), 1.7},
        {"documento", tr("Documento"), 1.3},
        {"descricao_erro", tr("Descrição"), 5.0},
    };
    for (const auto& field : fields)
        relatorio.addColumn({field.caption, field.weight, Qt::AlignLeft});

    const db::Dataset& query = m_Q_Inconsistencia;
    // A query that is not open still yields a report with its header and columns, only without
    // rows.
    if (!query.isActive())
        return relatorio;
    // The positions are looked up once, before the rows. A field the result lacks is kept as -1
    // and prints as an empty cell, so the cells after it stay under their own captions.
    std::vector<int> columns;
    for (const auto& field : fields) {
        const db::Field* found = query.findField(field.field);
        columns.push_back(found ? found->index() : -1);
    }
    for (int record = 0; record < query.recordCount(); ++record) {
        QStringList line;
        for (int column : columns)
            line << (column < 0 ? QString() : ui::displayText(query.valueAt(record, column)));
        relatorio.addRow(line);
    }
    return relatorio;
}

} // namespace norva::closing
