/*
 * Reads a sheet by running a Python script and parsing the JSON it prints, whose rows cellText
 * then indexes.
 */
#include "SheetReader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QVariant>
#include <gtest/gtest.h>

namespace norva::test {

QJsonArray readSheet(const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral(SYSTEM_PYTHON3), {QStringLiteral(READ_SHEET_SCRIPT), path});
    reader.waitForFinished(60000);
    // A nonzero exit is recorded without stopping; output that is not JSON gives no rows.
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object()["rows"].toArray();
}

QString cellText(const QJsonArray& rows, int row, int column)
{
    return rows[row].toArray()[column].toObject()["v"].toVariant().toString();
}

} // namespace norva::test
