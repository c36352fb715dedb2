#pragma once

#include "ListReport.h"

#include <QCoreApplication>
#include <QDateTime>

namespace norva::report {

// How a report went out: to the printer, or into a PDF file because no printer is installed.
struct PrintOutcome
{
    bool printed = false;
    QString pdfPath; // set when written as a PDF
    int pages = 0;
};

// Sends list reports out: straight to the default printer, with no dialog and no preview;
// with no printer installed, into a PDF in the user's documents folder (the temporary folder
// when there is none), whose path the caller tells the user (savedMessage()).
class ReportPrinter
{
    Q_DECLARE_TR_FUNCTIONS(norva::report::ReportPrinter)

public:
    // Throws std::runtime_error when the printer or the file cannot be written.
    static PrintOutcome print(const ListReport& report);

    // Writes the report as an A4 PDF at `path`; returns the number of pages. Nothing is left
    // at `path` when writing fails (std::runtime_error).
    static int writePdf(const ListReport& report, const QString& path);
    // The reports one after the other in one PDF, each from a new page, under the first one's
    // title.
    static int writePdf(const QList<ListReport>& reports, const QString& path);

    // The folder and the name a report goes to when there is no printer: the title without
    // accents and punctuation, then the date and time,
    // "Relacao_Inconsistencias_20240131_153012.pdf".
    static QString pdfFolder();
    static QString pdfFileName(const ListReport& report, const QDateTime& when);

    // "Nenhuma impressora instalada. O relatório foi gravado em: <path>", for the user.
    static QString savedMessage(const QString& pdfPath);
};

} // namespace norva::report
