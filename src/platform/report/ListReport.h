#pragma once

#include "ReportColumn.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace norva::report {

// How a row stands out: its indented column (the first unless told) moved right by levels (a
// statement's hierarchy), its texts in bold (a total).
struct RowStyle
{
    int indent = 0;
    bool bold = false;
};

// A banded list report: on every page a header (title, header lines such as "Empresa: X",
// the column captions between two rules) and a footer (a rule, the signature on the left,
// "Emissão:" with the issue date and "Pag.:" with the page number on the right); one detail
// line per row, already formatted as text; at the end an optional summary line.
class ListReport
{
public:
    explicit ListReport(QString title = {});

    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    const QStringList& headerLines() const { return m_headerLines; }
    void addHeaderLine(const QString& line) { m_headerLines << line; }

    const QList<ReportColumn>& columns() const { return m_columns; }
    void addColumn(const ReportColumn& column);

    // Throws std::invalid_argument when the row has not one text per column.
    void addRow(const QStringList& row, RowStyle style = {});
    const QList<QStringList>& rows() const { return m_rows; }
    const QList<RowStyle>& rowStyles() const { return m_rowStyles; }
    qsizetype indentedColumn() const { return m_indentedColumn; }
    void setIndentedColumn(qsizetype column) { m_indentedColumn = column; }

    const QString& signature() const { return m_signature; }
    void setSignature(const QString& signature) { m_signature = signature; }

    // Printed after the last row (a count or a total); none when empty.
    const QString& summary() const { return m_summary; }
    void setSummary(const QString& summary) { m_summary = summary; }

    // The date after "Emissão:"; today unless set.
    QDate issueDate() const { return m_issueDate.isValid() ? m_issueDate : QDate::currentDate(); }
    void setIssueDate(QDate date) { m_issueDate = date; }

private:
    QString m_title;
    QStringList m_headerLines;
    QList<ReportColumn> m_columns;
    QList<QStringList> m_rows;
    QList<RowStyle> m_rowStyles;
    qsizetype m_indentedColumn = 0;
    QString m_signature;
    QString m_summary;
    QDate m_issueDate;
};

} // namespace norva::report
