/*
 * Delivers list reports to the default printer or into a PDF file. print() picks the way: with a
 * printer it sets up the page and renders straight to it, otherwise it builds a free file name and
 * hands over to writePdf(). Both ways use A4 portrait with the same margins and leave the drawing
 * to ReportRenderer, which returns the page count.
 */
#include "ReportPrinter.h"

#include "ReportRenderer.h"

#include <QDir>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

namespace norva::report {

namespace {

const QMarginsF pageMargins(10, 10, 10, 10); // millimetres

// Keeps ASCII letters and digits and turns each run of other characters between them into one
// underscore. "Relação: Itens" decomposes so that ç and ã become a plain letter plus a mark; the
// marks are dropped, the colon and blank set `separator` once, and "Relacao_Itens" results.
// Separators at either end leave no underscore.
QString fileStem(const QString& title)
{
    QString stem;
    bool separator = false;
    for (const QChar c : title.normalized(QString::NormalizationForm_D)) {
        // Skipped without setting `separator`, or each accent would split its word.
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c.isLetterOrNumber() && c.unicode() < 0x80) {
            if (separator && !stem.isEmpty())
                stem += '_';
            stem += c;
            separator = false;
        } else {
            separator = true;
        }
    }
    return stem.isEmpty() ? QStringLiteral("Relatorio") : stem.left(60);
}

} // namespace

PrintOutcome ReportPrinter::print(const ListReport& report)
{
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull()) {
        const QDir folder(pdfFolder());
        const QString name = pdfFileName(report, QDateTime::currentDateTime());
        QString path = folder.filePath(name);
        // Two reports within the same second get a number each.
        for (int n = 2; QFileInfo::exists(path); ++n)
            path = folder.filePath(QFileInfo(name).completeBaseName() + "_" + QString::number(n) +
                                   ".pdf");
        const int pages = writePdf(report, path);
        return {false, path, pages};
    }

    QPrinter printer(printerInfo, QPrinter::HighResolution);
    printer.setDocName(report.title());
    // The page layout must be set before rendering, because the renderer measures the device's
    // width and height first and places everything by them.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(pageMargins, QPageLayout::Millimeter);
    const int pages = ReportRenderer::render(report, printer);
    return {true, {}, pages};
}

int ReportPrinter::writePdf(const ListReport& report, const QString& path)
{
    return writePdf(QList<ListReport>{report}, path);
}

int ReportPrinter::writePdf(const QList<ListReport>& reports, const QString& path)
{
    // QSaveFile writes to a temporary file and replaces `path` only in commit(), so an exception
    // before that leaves a file already there as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(tr("Não foi possível gravar o arquivo \"%1\": %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    int pages = 0;
    {
        // The inner scope destroys the writer before commit() closes the file it writes to.
        QPdfWriter writer(&file);
        writer.setTitle(reports.isEmpty() ? QString() : reports.front().title());
        writer.setCreator(QStringLiteral("NORVA"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         pageMargins, QPageLayout::Millimeter));
        pages = ReportRenderer::render(reports, writer);
    }
    // Write errors that happened during rendering also surface here, since commit() fails after
    // any of them.
    if (!file.commit())
        throw std::runtime_error(tr("Não foi possível gravar o arquivo \"%1\": %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    return pages;
}

QString ReportPrinter::pdfFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The location may be configured without existing or being writable, so both are checked
    // before it is used.
    if (!documents.isEmpty() && QFileInfo(documents).isDir() && QFileInfo(documents).isWritable())
        return documents;
    return QDir::tempPath();
}

QString ReportPrinter::pdfFileName(const ListReport& report, const QDateTime& when)
{
    return fileStem(report.title()) + "_" + when.toString("yyyyMMdd_HHmmss") + ".pdf";
}

QString ReportPrinter::savedMessage(const QString& pdfPath)
{
    return tr("Nenhuma impressora instalada. O relatório foi gravado em:\n%1")
        .arg(QDir::toNativeSeparators(pdfPath));
}

} // namespace norva::report
