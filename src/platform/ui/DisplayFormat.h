#pragma once

#include "platform/db/Value.h"

#include <QString>

namespace norva::ui {

// The grid's display formats, in the notation the screens give them, written in Brazilian
// notation whatever the machine's locale: '.' between thousands, ',' before the decimals.
//
// Numbers: '0' a digit always shown, '#' a digit shown when significant, '.' the place of
// the decimal separator, ',' anywhere turns on thousands separators; any other character is
// copied as it stands (quote it with ' or " when it is one of these), so "Total:,0" of 1234
// is "Total:1.234" and "##,###,##0.00%" of 12.5 is "12,50%" (no scaling by 100). Up to three
// sections split by ';': positive, negative (written without a sign), zero. Values are
// rounded half away from zero to the decimals the format shows.
//
// Dates and times: d dd, m mm (minutes right after an hour), mmm mmmm (month names),
// yy yyyy, h hh, n nn (minutes), s ss, z zzz (milliseconds), ddddd (the short date
// dd/mm/yyyy), c (short date and time), t and tt (hh:nn and hh:nn:ss); letters are taken in
// any case; '/' and ':' are the separators; quoted text is copied.
QString formatNumber(const db::Decimal& number, const QString& format);
QString formatDateTime(const db::DateTime& moment, const QString& format);

// The text a grid shows for a field's value: null is empty; numbers by `format`, or without
// one integers plain and decimals with their significant decimals ("10,5"); dates
// "dd/mm/yyyy" and date-times "dd/mm/yyyy hh:nn" unless `format` says otherwise; text as it
// is; bytes are not shown.
QString displayText(const db::Value& value, const QString& format = {});

// The same text written by the database: a PostgreSQL expression giving, for each row, what
// displayText() gives for the value of `column` (an expression of the statement, such as a
// quoted column name) of type `type` shown with `format`, so that rows can be searched by
// what a grid shows. Null stays null. `format` comes from the module's code, never from what
// a user typed.
QString displayTextSql(const QString& column, db::ValueType type, const QString& format = {});

// The defaults of displayText() for dates and date-times.
inline const QString defaultDateFormat = QStringLiteral("dd/mm/yyyy");
inline const QString defaultDateTimeFormat = QStringLiteral("dd/mm/yyyy hh:nn");

} // namespace norva::ui
