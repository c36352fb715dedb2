// ExportaGridExcel and EscolheArquivoExcel of U_NORVA: a grid written to a spreadsheet file.
#include "U_NORVA.h"
#include "platform/sheet/SheetFile.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/GridSheet.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <stdexcept>

namespace norva::shared {

namespace {

// Holds the one chooser of the process, empty until setExcelFileChooser fills it, and empty means
// the file dialog is used. As a local static it is built on first use, whatever the order of
// static initialisation.
ExcelFileChooser& installedChooser()
{
    static ExcelFileChooser chooser;
    return chooser;
}

QString chooseWithDialog(QWidget* parent)
{
    QFileDialog dialog(parent, QCoreApplication::translate("U_NORVA", "Exportar dados do grid"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QCoreApplication::translate("U_NORVA", "Excel XLSX (*.xlsx)"),
                           QCoreApplication::translate("U_NORVA", "Excel XLS (*.xls)")});
    // A name typed without extension gets one the export refuses, so the user sees why.
    dialog.setDefaultSuffix(QStringLiteral("Null"));
    // Replacing an existing file is asked below, in the system's own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Cancelling gives an empty name, which EscolheArquivoExcel passes on and ExportaGridExcel
    // takes as the sign to stop without a message.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

ExcelFileChooser setExcelFileChooser(ExcelFileChooser chooser)
{
    return std::exchange(installedChooser(), std::move(chooser));
}

QString EscolheArquivoExcel(QWidget* parent)
{
    const ExcelFileChooser& chooser = installedChooser();
    const QString chosen = chooser ? chooser(parent) : chooseWithDialog(parent);
    if (chosen.isEmpty())
        return {};
    // This is asked for a name from an installed chooser too. Declining has the same result as
    // cancelling the dialog.
    if (QFileInfo::exists(chosen) &&
        !ui::MessageBox::confirm(
            QCoreApplication::translate("U_NORVA", "Arquivo já existe. Deseja substituí-lo?"),
            parent))
        return {};
    return QFileInfo(chosen).absoluteFilePath();
}

void ExportaGridExcel(ui::DatasetGrid& grid)
{
    const QString fileName = EscolheArquivoExcel(&grid);
    if (fileName.isEmpty())
        return;
    const std::filesystem::path path(QFile::encodeName(fileName).toStdString());
    // The format is settled before anything is written: an unsupported name throws here and
    // writeSheet is not reached, even if the user has just agreed to replace an existing file.
    const std::optional<sheet::SheetFormat> format = sheet::sheetFormatOf(path);
    if (!format)
        throw std::runtime_error(
            QCoreApplication::translate("U_NORVA", "Extensão de arquivo não suportada!")
                .toStdString());
    // An exception from here skips the message below, so completion is announced only after
    // writeSheet has returned.
    sheet::writeSheet(ui::toSheet(grid), path, *format);
    ui::MessageBox::information(
        QCoreApplication::translate("U_NORVA", "Exportação do grid concluída."), &grid);
}

} // namespace norva::shared
