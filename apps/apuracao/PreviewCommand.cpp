/*
 * Reads the statements a file declares and turns each one into a report, then prints all the
 * reports to one PDF. The data passes from DeclaredStatements through its periods to
 * statementReport, which takes title and captions from layoutOf and formats dates, CNPJ and
 * amounts with the small helpers. A refused file ends the command before Qt is started. The
 * QGuiApplication has to exist before the reports are painted, and it lives until the command
 * returns.
 */
#include "PreviewCommand.h"

#include "platform/report/ReportPrinter.h"
#include "sped/DeclaredStatements.h"
#include "sped/ShownText.h"

#include <QGuiApplication>
#include <iostream>

namespace norva::cli {

namespace {

using sped::DeclaredAmount;
using sped::Statement;

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// DDMMAAAA -> DD/MM/AAAA
QString shownDate(const std::string& date)
{
    if (date.size() != 8)
        return text(date);
    return text(date.substr(0, 2) + "/" + date.substr(2, 2) + "/" + date.substr(4));
}

// 14 characters are cut 2, 3, 3, 4 and 2: "12345678000195" becomes "12.345.678/0001-95". A value
// of another length is shown as declared rather than cut in the wrong places.
QString shownCnpj(const std::string& cnpj)
{
    if (cnpj.size() != 14)
        return text(cnpj);
    return text(cnpj.substr(0, 2) + "." + cnpj.substr(2, 3) + "." + cnpj.substr(5, 3) + "/" +
                cnpj.substr(8, 4) + "-" + cnpj.substr(12));
}

// "1.234.567,89 D": thousands by dots, the decimal comma, the side after the amount.
QString shownAmount(const std::optional<DeclaredAmount>& amount)
{
    // A missing amount gives an empty cell, which keeps it distinct from a declared zero.
    if (!amount)
        return {};
    // The text is built from the absolute value so that the sign takes no part in the grouping; it
    // is put back in front at the end.
    std::string digits = sped::decimalText(amount->cents < 0 ? -amount->cents : amount->cents);
    // The last three characters are the decimal separator and two digits of cents; what stands
    // before them is the whole part.
    const std::string whole = digits.substr(0, digits.size() - 3);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A dot goes in where the digits still to come are a multiple of three. For 1234567 that
        // is at i = 1 (six left) and i = 4 (three left), giving "1.234.567"; the test on i keeps a
        // dot from leading "123".
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += '.';
        grouped += whole[i];
    }
    grouped += "," + digits.substr(digits.size() - 2);
    if (amount->cents < 0)
        grouped = "-" + grouped;
    // A side of 0 means that the amount carries no side letter, so nothing follows the number.
    if (amount->side != 0)
        grouped += std::string(" ") + amount->side;
    return text(grouped);
}

struct Layout
{
    QString title;
    QStringList amountCaptions;
};

// The captions set how many amount columns a report has, and their order must match the order of
// the amounts in each StatementLine. Only the balance sheet and the income statement differ
// between ECD and ECF. The switch has no default, which lets a compiler warn when a new Kind is
// not handled.
Layout layoutOf(Statement::Kind kind, bool ecf)
{
    switch (kind) {
    case Statement::Kind::BalanceSheet:
        return {QStringLiteral("Balanço Patrimonial"),
                ecf ? QStringList{QStringLiteral("Saldo inicial"), QStringLiteral("Débitos"),
                                  QStringLiteral("Créditos"), QStringLiteral("Saldo final")}
                    : QStringList{QStringLiteral("Saldo inicial"), QStringLiteral("Saldo final")}};
    case Statement::Kind::IncomeStatement:
        return {QStringLiteral("Demonstração do Resultado do Exercício"),
                ecf ? QStringList{QStringLiteral("Valor")}
                    : QStringList{QStringLiteral("Período anterior"), QStringLiteral("Período")}};
    case Statement::Kind::Lalur:
        return {QStringLiteral("Demonstração do Lucro Real (LALUR, parte A)"),
                {QStringLiteral("Valor")}};
    case Statement::Kind::Lacs:
        return {QStringLiteral("Demonstração da Base de Cálculo da CSLL (LACS, parte A)"),
                {QStringLiteral("Valor")}};
    }
    return {};
}

report::ListReport statementReport(const sped::DeclaredStatements& file,
                                   const sped::DeclaredPeriod& period, const Statement& statement)
{
    // The two tax computations get one column more than the other statements, the line's kind.
    // This flag governs both the column and its cell, which must stay in step.
    const bool computation =
        statement.kind == Statement::Kind::Lalur || statement.kind == Statement::Kind::Lacs;
    const Layout layout = layoutOf(statement.kind, file.ecf);
    report::ListReport r(layout.title);
    r.addHeaderLine(QStringLiteral("Empresa: %1").arg(text(file.company)));
    r.addHeaderLine(QStringLiteral("CNPJ: %1").arg(shownCnpj(file.cnpj)));
    // Both dates go in through a single arg call, which replaces the markers in one pass, so a '%'
    // inside a declared value is not taken for a marker.
    QString periodLine =
        QStringLiteral("Período: %1 a %2").arg(shownDate(period.start), shownDate(period.end));
    if (!period.name.empty())
        periodLine += QStringLiteral(" (%1)").arg(text(period.name));
    r.addHeaderLine(periodLine);
    r.addHeaderLine((file.ecf ? QStringLiteral("ECF de %1 a %2, registro %3")
                              : QStringLiteral("ECD de %1 a %2, registro %3"))
                        .arg(shownDate(file.start), shownDate(file.end), text(statement.reg)));
    if (!file.signatories.empty()) {
        QStringList names;
        for (const auto& signatory : file.signatories)
            names << text(signatory);
        r.addHeaderLine(QStringLiteral("Signatários: %1").arg(names.join(QStringLiteral("; "))));
    }
    r.addColumn({QStringLiteral("Código"), 1.6});
    // The ECF balance sheet has four amount columns, so the description is narrower there; the ECF
    // income statement shares that width.
    r.addColumn({QStringLiteral("Descrição"), file.ecf && !computation ? 3.2 : 4.5});
    if (computation)
        r.addColumn({QStringLiteral("Tipo"), 0.5, Qt::AlignCenter});
    for (const QString& caption : layout.amountCaptions)
        r.addColumn({caption, 1.6, Qt::AlignRight});
    r.setIndentedColumn(1); // the descriptions show the levels, the codes stay in line
    r.setSignature(QStringLiteral("NORVA"));
    for (const sped::StatementLine& line : statement.lines) {
        QStringList row{text(line.code), text(line.description)};
        if (computation)
            row << text(line.kind);
        // The loop runs over the captions, not the amounts, so each row has a cell for every
        // column: missing amounts become empty cells and surplus ones are not shown.
        for (qsizetype a = 0; a < layout.amountCaptions.size(); ++a)
            row << (static_cast<std::size_t>(a) < line.amounts.size()
                        ? shownAmount(line.amounts[static_cast<std::size_t>(a)])
                        : QString());
        // Levels count from 1 and indents from 0, so level 3 is indented by 2; level 0 is held at
        // 0 instead of going negative.
        r.addRow(row, {line.level > 0 ? line.level - 1 : 0, line.total});
    }
    return r;
}

} // namespace

int runPreview(const CommandLine& cl, std::ostream& out)
{
    if (cl.words.size() != 2 || !cl.output)
        throw UsageError{"preview takes a file and --output FILE.pdf"};
    const sped::DeclaredStatements file = sped::readDeclaredStatements(cl.words[1]);
    if (!file.refusal.empty()) {
        std::cerr << "apuracao: " << file.refusal << "\n";
        return 1;
    }
    // The report is painted without a screen: the tool never opens a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // locals are declared before it and outlive it. The name is an array because argv needs
    // writable characters.
    int argc = 1;
    char name[] = "apuracao";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);

    QList<report::ListReport> reports;
    for (const sped::DeclaredPeriod& period : file.periods) {
        for (const Statement& statement : period.statements)
            reports << statementReport(file, period, statement);
    }
    // A file without statements still yields a PDF: one page-worthy report with the company and a
    // summary saying that nothing is declared.
    if (reports.isEmpty()) {
        report::ListReport empty(file.ecf ? QStringLiteral("Demonstrações da ECF")
                                          : QStringLiteral("Demonstrações da ECD"));
        empty.addHeaderLine(QStringLiteral("Empresa: %1").arg(text(file.company)));
        empty.addHeaderLine(QStringLiteral("CNPJ: %1").arg(shownCnpj(file.cnpj)));
        empty.addColumn({QStringLiteral("Demonstração")});
        empty.setSummary(QStringLiteral("O arquivo não declara demonstrações."));
        reports << empty;
    }
    const int pages = report::ReportPrinter::writePdf(reports, QString::fromStdString(*cl.output));
    out << sped::withControlsEscaped(*cl.output) << ": " << reports.size()
        << (reports.size() == 1 ? " demonstração, " : " demonstrações, ") << pages
        << (pages == 1 ? " página\n" : " páginas\n");
    return 0;
}

} // namespace norva::cli
