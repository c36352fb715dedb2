#pragma once

#include <QJsonArray>
#include <QString>

namespace norva::test {

// The first worksheet of a written spreadsheet as an independent reader (Debian's openpyxl and
// xlrd) sees it: rows of cells {t, v, f}.
QJsonArray readSheet(const QString& path);
// The value of a cell read back, as text.
QString cellText(const QJsonArray& rows, int row, int column);

} // namespace norva::test
