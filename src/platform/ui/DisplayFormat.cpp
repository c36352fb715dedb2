/*
 * Turns numbers, dates and other database values into the text a grid shows, and builds PostgreSQL
 * expressions that write such text on the server. displayText() and displayTextSql() choose a
 * branch by value type, and both sides share the reading of formats: sections() and NumberSection
 * for numbers, walkDateFormat() for dates. A change to how a format is read therefore reaches
 * both, while a change to how a piece is written has to be made twice: in write() or
 * formatDateTime(), and in numberSectionSql() or dateTimeSql().
 */
#include "DisplayFormat.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace norva::ui {

namespace {

// A format uses the two marks the other way round: there ',' asks for grouping and '.' places the
// decimals.
constexpr QChar thousandsSeparator = u'.';
constexpr QChar decimalSeparator = u',';

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

// The sections of a number format; a ';' inside quotes is text.
QStringList sections(const QString& format)
{
    // The quotes stay in the parts, because NumberSection still needs them to tell text from
    // digits. An unclosed quote runs to the end of the format.
    QStringList parts;
    QString part;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == u';') {
            parts << part;
            part.clear();
            continue;
        }
        part += c;
    }
    // The last part is added even when empty, so callers may read parts[0] whatever the format;
    // "0;" gives "0" and an empty part.
    parts << part;
    return parts;
}

// One section of a number format, read once.
struct NumberSection
{
    QString prefix; // text before the number
    QString suffix; // any other text, in its order
    bool hasNumber = false;
    bool grouping = false;
    int minInteger = 0;  // '0' before the decimal point
    int minDecimals = 0; // '0' after it
    int maxDecimals = 0; // '0' and '#' after it

    explicit NumberSection(const QString& format)
    {
        // "#,##0.00" ends with grouping on, minInteger 1 and both decimal counts 2; "0.0#" ends
        // with minInteger 1, minDecimals 1 and maxDecimals 2.
        bool afterPoint = false;
        for (qsizetype i = 0; i < format.size(); ++i) {
            const QChar c = format[i];
            if (isQuote(c)) {
                qsizetype close = format.indexOf(c, i + 1);
                // Without a closing quote the rest of the section is text, and setting i to the
                // size ends the loop.
                if (close < 0)
                    close = format.size();
                text(format.mid(i + 1, close - i - 1));
                i = close;
            } else if (c == u'0' || c == u'#') {
                hasNumber = true;
                if (!afterPoint)
                    minInteger += c == u'0' ? 1 : 0;
                else if (c == u'0' && minDecimals == maxDecimals)
                    minDecimals = ++maxDecimals;
                else
                    ++maxDecimals;
            } else if (c == u',') {
                hasNumber = grouping = true;
            } else if (c == u'.') {
                hasNumber = true;
                afterPoint = true;
            } else {
                text(QString(c));
            }
        }
    }

    // Once a digit, comma or point has been met, text goes behind the whole number, even when it
    // stood between digits: "0-0" writes 12 as "12-".
    void text(const QString& literal) { (hasNumber ? suffix : prefix) += literal; }

    // The magnitude as this section writes it; `negative` puts a minus before the digits
    // unless the number rounds to zero.
    QString write(const db::Decimal& magnitude, bool negative) const
    {
        // A section of text alone, or an empty one, shows no digits at all, whatever the
        // magnitude.
        if (!hasNumber)
            return prefix + suffix;
        // Rounding comes first because the trimming, the padding and the sign all depend on the
        // rounded value: -0.004 under "0.00" is "0,00", with no minus.
        const db::Decimal rounded = magnitude.rounded(maxDecimals);
        const QString digits = QString::fromStdString(rounded.toString());
        const qsizetype point = digits.indexOf(u'.');
        QString whole = point < 0 ? digits : digits.left(point);
        QString fraction = point < 0 ? QString() : digits.mid(point + 1);
        // Optional decimals are dropped from the right while they are zeros: under "0.0#" a
        // fraction of "50" becomes "5", and "00" stops at "0".
        while (fraction.size() > minDecimals && fraction.endsWith(u'0'))
            fraction.chop(1);
        // A lone zero is removed so that minInteger alone decides whether it shows: 0.5 is ",50"
        // under "#.00", and the padding below makes it "0,50" under "0.00".
        if (whole == u"0")
            whole.clear();
        if (whole.size() < minInteger)
            whole.prepend(QString(minInteger - whole.size(), u'0'));
        // Separators go in from the right, so the positions still to come do not shift: 1234567
        // gets one at 4 and then at 1. Padding zeros are grouped too: 12 under "0,000" is "0.012".
        if (grouping)
            for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
                whole.insert(at, thousandsSeparator);
        QString number = whole;
        if (!fraction.isEmpty())
            number += decimalSeparator + fraction;
        const bool minus = negative && !rounded.isZero();
        return prefix + (minus ? QStringLiteral("-") : QString()) + number + suffix;
    }
};

// Without a format a decimal shows its significant digits, as the original grid's plain
// number fields did.
QString generalDecimal(const db::Decimal& number)
{
    QString text = QString::fromStdString(number.toString());
    // Zeros are cut only behind a decimal point, or 100 would become 1; 10.50 gives "10,5" and
    // 10.00 gives "10".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text.replace(u'.', decimalSeparator);
}

QString padded(long long number, int width)
{
    // The width is a minimum: 7 in width 2 is "07", while 12 in width 1 stays "12".
    return QStringLiteral("%1").arg(number, width, 10, QChar(u'0'));
}

// `letter` must be given in lower case, since only the format's characters are lowered before
// comparing.
qsizetype runLength(const QString& format, qsizetype at, QChar letter)
{
    qsizetype end = at;
    while (end < format.size() && format[end].toLower() == letter)
        ++end;
    return end - at;
}

// A piece of a date format as the grid reads it: quoted or unknown text (`letter` null), or a
// run of a pattern letter in lower case; an 'm' right after an hour means minutes.
struct DateToken
{
    QString literal;
    QChar letter;
    qsizetype run = 0;
    bool minutes = false;
};

// Walks a date format piece by piece; the one reading both the grid's text and the server's.
template <typename Visit> void walkDateFormat(const QString& format, Visit visit)
{
    // Quoted text and separators leave this flag alone, so the "mm" of "hh:mm" is minutes. The
    // next pattern letter sets it anew, so in "hh:mm dd/mm" the second "mm" is the month.
    bool afterHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        const QChar letter = c.toLower();
        if (isQuote(c)) {
            qsizetype close = format.indexOf(c, i + 1);
            if (close < 0)
                close = format.size();
            visit(DateToken{format.mid(i + 1, close - i - 1), {}, 0, false});
            i = close + 1;
            continue;
        }
        if (!QStringView(u"dmyhnszct").contains(letter)) {
            visit(DateToken{QString(c), {}, 0, false});
            ++i;
            continue;
        }
        const qsizetype run = runLength(format, i, letter);
        visit(DateToken{{}, letter, run, letter == u'm' && afterHour});
        afterHour = letter == u'h';
        // At most two 't' are consumed at once, the longest form there is, so "ttt" is read as
        // "tt" and then "t".
        i += letter == u't' ? std::min<qsizetype>(run, 2) : run;
    }
}

const QLocale& brazilian()
{
    // Built on first use and kept, so day and month names do not depend on the machine's locale.
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

// ---- the same texts written by PostgreSQL

QString sqlLiteral(const QString& text)
{
    // Doubling each apostrophe keeps it inside the SQL string instead of ending it.
    QString inner = text;
    inner.replace(u'\'', QLatin1String("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

// A section of a number format over a magnitude already rounded to its decimals; `number`
// keeps its sign when the section writes one.
QString numberSectionSql(const NumberSection& section, const QString& number)
{
    if (!section.hasNumber)
        return sqlLiteral(section.prefix + section.suffix);
    // to_char's digits: '9' shown when significant (FM drops the rest), '0' always; ',' and
    // '.' are its group and decimal marks, swapped to Brazilian notation afterwards.
    constexpr int integerDigits = 36;
    QString digits;
    // Built from the highest digit down, so the last minInteger places are '0'. For "#,##0.00" the
    // pattern ends in "9,990.00", with a comma after each place d where d - 1 is a multiple of 3.
    for (int d = integerDigits; d >= 1; --d) {
        digits += d <= section.minInteger ? u'0' : u'9';
        if (section.grouping && d > 1 && (d - 1) % 3 == 0)
            digits += u',';
    }
    if (section.maxDecimals > 0)
        digits += u'.' + QString(section.minDecimals, u'0') +
                  QString(section.maxDecimals - section.minDecimals, u'9');
    // translate() swaps both marks in one pass, so "1,234.50" becomes "1.234,50"; two replacements
    // in a row would turn both into the same mark.
    QString text = QStringLiteral("translate(to_char(%1, 'FM%2'), ',.', '.,')").arg(number, digits);
    // Without fixed decimals to_char leaves the point of a whole number ("12.").
    if (section.maxDecimals > section.minDecimals && section.minDecimals == 0)
        text = QStringLiteral("rtrim(%1, ',')").arg(text);
    // The three texts are filled in by one arg() call, so a "%1" inside a prefix is not taken for
    // a place to fill. A minus from to_char lands after the prefix, where write() puts it too.
    return QStringLiteral("(%1 || %2 || %3)")
        .arg(sqlLiteral(section.prefix), text, sqlLiteral(section.suffix));
}

QString numberSql(const QString& column, const QString& format)
{
    // The cast lets integer columns go through the same numeric functions as decimal ones.
    const QString number = QStringLiteral("CAST(%1 AS numeric)").arg(column);
    // The counterpart of generalDecimal(): trim_scale drops trailing zeros, so 10.50 reads "10,5".
    if (format.isEmpty())
        return QStringLiteral("replace(CAST(trim_scale(%1) AS text), '.', ',')").arg(number);
    const QStringList parts = sections(format);
    const NumberSection positive(parts[0]);
    const auto rounded = [&](const NumberSection& section, const QString& value) {
        return QStringLiteral("round(%1, %2)").arg(value).arg(section.maxDecimals);
    };
    QString cases;
    // Zero is tested before the sign and after rounding to the first section's decimals, as in
    // formatNumber(): under "0.00;(0.00);none", -0.004 shows "none".
    if (parts.size() > 2 && !parts[2].isEmpty())
        cases += QStringLiteral(" WHEN %1 = 0 THEN %2")
                     .arg(rounded(positive, QStringLiteral("abs(%1)").arg(number)),
                          numberSectionSql(NumberSection(parts[2]), QStringLiteral("0")));
    // The section for negatives gets the magnitude, as it brings its own mark: -5 under
    // "0.00;(0.00)" is "(5,00)".
    if (parts.size() > 1 && !parts[1].isEmpty()) {
        const NumberSection negative(parts[1]);
        cases += QStringLiteral(" WHEN %1 < 0 THEN %2")
                     .arg(number,
                          numberSectionSql(
                              negative, rounded(negative, QStringLiteral("abs(%1)").arg(number))));
    }
    // The signed value is rounded before to_char sees it, so -0.004 with two decimals arrives as
    // zero and carries no minus.
    const QString plain = numberSectionSql(positive, rounded(positive, number));
    if (cases.isEmpty())
        return plain;
    return QStringLiteral("CASE") + cases + QStringLiteral(" ELSE ") + plain +
           QStringLiteral(" END");
}

// A date format as pieces joined by ||: runs of to_char patterns, and the Brazilian day and
// month names, which the server would write in its own language.
class DateSql
{
public:
    explicit DateSql(QString column) : m_column(std::move(column)) {}

    void pattern(const QString& pattern) { m_pattern += pattern; }
    void literal(const QString& text)
    {
        // Text between double quotes is copied by to_char; a backslash escapes a quote.
        QString inner = text;
        // Backslashes are doubled before quotes are escaped; the other order would double the
        // backslashes that the quotes had just received.
        inner.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
        m_pattern += u'"' + inner + u'"';
    }
    void names(const QStringList& names, const char* field)
    {
        QStringList literals;
        for (const QString& name : names)
            literals << sqlLiteral(name);
        // The pattern gathered so far has to become a piece before the name is added, or the text
        // in front of the name would end up behind it.
        flush();
        // PostgreSQL arrays count from 1, which fits both isodow (Monday 1 to Sunday 7) and month
        // (1 to 12), so `names` must start at Monday or January. A null date gives a null
        // subscript and so a null name.
        m_pieces << QStringLiteral("(ARRAY[%1])[CAST(extract(%2 from %3) AS integer)]")
                        .arg(literals.join(u','), QLatin1String(field), m_column);
    }
    QString sql()
    {
        // Whatever pattern followed the last name is still pending here.
        flush();
        if (m_pieces.isEmpty())
            return QStringLiteral("''");
        return QLatin1Char('(') + m_pieces.join(QLatin1String(" || ")) + QLatin1Char(')');
    }

private:
    void flush()
    {
        if (m_pattern.isEmpty())
            return;
        // Neighbouring patterns and literals share one to_char call: "dd/mm/yyyy" becomes the
        // single pattern DD"/"MM"/"YYYY. The pattern is quoted for SQL here, after its own
        // escaping.
        m_pieces << QStringLiteral("to_char(%1, %2)").arg(m_column, sqlLiteral(m_pattern));
        m_pattern.clear();
    }

    QString m_column;
    QString m_pattern;
    QStringList m_pieces;
};

QString dateTimeSql(const QString& column, const QString& format)
{
    DateSql sql(column);
    const auto dayNames = [](QLocale::FormatType type) {
        QStringList names;
        for (int day = 1; day <= 7; ++day) // Monday first, as isodow counts
            names << brazilian().dayName(day, type);
        return names;
    };
    const auto monthNames = [](QLocale::FormatType type) {
        QStringList names;
        for (int month = 1; month <= 12; ++month)
            names << brazilian().monthName(month, type);
        return names;
    };
    // The order of the tests matters: five or more 'd' must be caught before three, and minutes
    // before month names. FM, which drops the padding, affects just the pattern behind it, so each
    // unpadded piece carries its own.
    walkDateFormat(format, [&](const DateToken& t) {
        const qsizetype run = t.run;
        // A run of exactly `shortRun` letters takes the abbreviated name and a longer one the full
        // name.
        const auto type = [&](qsizetype shortRun) {
            return run == shortRun ? QLocale::ShortFormat : QLocale::LongFormat;
        };
        if (t.letter.isNull())
            sql.literal(t.literal);
        else if (t.letter == u'd' && run >= 5)
            sql.pattern(QStringLiteral("DD/MM/YYYY"));
        else if (t.letter == u'd' && run >= 3)
            sql.names(dayNames(type(3)), "isodow");
        else if (t.letter == u'd')
            sql.pattern(run >= 2 ? QStringLiteral("DD") : QStringLiteral("FMDD"));
        else if (t.letter == u'm' && t.minutes)
            sql.pattern(run >= 2 ? QStringLiteral("MI") : QStringLiteral("FMMI"));
        else if (t.letter == u'm' && run >= 3)
            sql.names(monthNames(type(3)), "month");
        else if (t.letter == u'm')
            sql.pattern(run >= 2 ? QStringLiteral("MM") : QStringLiteral("FMMM"));
        else if (t.letter == u'y')
            sql.pattern(run <= 2 ? QStringLiteral("YY") : QStringLiteral("YYYY"));
        else if (t.letter == u'h')
            sql.pattern(run >= 2 ? QStringLiteral("HH24") : QStringLiteral("FMHH24"));
        else if (t.letter == u'n')
            sql.pattern(run >= 2 ? QStringLiteral("MI") : QStringLiteral("FMMI"));
        else if (t.letter == u's')
            sql.pattern(run >= 2 ? QStringLiteral("SS") : QStringLiteral("FMSS"));
        else if (t.letter == u'z')
            sql.pattern(run >= 3 ? QStringLiteral("MS") : QStringLiteral("FMMS"));
        else if (t.letter == u'c')
            sql.pattern(QStringLiteral("DD/MM/YYYY HH24:MI:SS"));
        else
            sql.pattern(run >= 2 ? QStringLiteral("HH24:MI:SS") : QStringLiteral("HH24:MI"));
    });
    return sql.sql();
}

} // namespace

QString formatNumber(const db::Decimal& number, const QString& format)
{
    if (format.isEmpty())
        return generalDecimal(number);
    const QStringList parts = sections(format);
    const NumberSection positive(parts[0]);
    // The magnitude is rounded to the first section's decimals, so a value that would merely look
    // like zero also takes the third section. An empty third section leaves zero to the tests
    // below.
    if (parts.size() > 2 && !parts[2].isEmpty() &&
        number.abs().rounded(positive.maxDecimals).isZero())
        return NumberSection(parts[2]).write(db::Decimal(0), false);
    // The magnitude goes in without a minus, since the section's own text marks the sign: -5 under
    // "0.00;(0.00)" is "(5,00)".
    if (number.sign() < 0 && parts.size() > 1 && !parts[1].isEmpty())
        return NumberSection(parts[1]).write(number.abs(), false);
    return positive.write(number.abs(), number.sign() < 0);
}

QString formatDateTime(const db::DateTime& moment, const QString& format)
{
    const db::Date& date = moment.date();
    QString text;
    walkDateFormat(format, [&](const DateToken& t) {
        const int run = static_cast<int>(t.run);
        if (t.letter.isNull()) {
            text += t.literal;
        } else if (t.letter == u'd' && run >= 5) {
            // The formats passed on here and for 'c' and 't' contain none of these shorthands, so
            // the recursion goes one level deep.
            text += formatDateTime(db::DateTime(date), defaultDateFormat);
        } else if (t.letter == u'd') {
            if (run >= 3) {
                // Gives QLocale's day, 1 for Monday to 7 for Sunday, with day number 0 a Thursday:
                // (0 + 7 + 3) % 7 + 1 is 4. Adding 7 keeps the remainder of negative numbers in
                // range: -1 gives 3, Wednesday.
                const int weekDay = static_cast<int>((date.dayNumber() % 7 + 7 + 3) % 7) + 1;
                text += brazilian().dayName(weekDay,
                                            run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            } else {
                text += padded(date.day(), run);
            }
        } else if (t.letter == u'm' && t.minutes) {
            // The run is capped because "hh:mmm" still means minutes, never a month name.
            text += padded(moment.minute(), std::min(run, 2));
        } else if (t.letter == u'm') {
            if (run >= 3)
                text += brazilian().monthName(date.month(), run == 3 ? QLocale::ShortFormat
                                                                     : QLocale::LongFormat);
            else
                text += padded(date.month(), run);
        } else if (t.letter == u'y') {
            // Up to two letters give the last two digits, so 2005 is "05"; longer runs give at
            // least four.
            text += run <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4);
        } else if (t.letter == u'h') {
            text += padded(moment.hour(), run >= 2 ? 2 : 1);
        } else if (t.letter == u'n') {
            text += padded(moment.minute(), run >= 2 ? 2 : 1);
        } else if (t.letter == u's') {
            text += padded(moment.second(), run >= 2 ? 2 : 1);
        } else if (t.letter == u'z') {
            // The integer division cuts off the rest of the millisecond: 123987 microseconds show
            // as 123.
            text += padded(moment.microsecond() / 1000, run >= 3 ? 3 : 1);
        } else if (t.letter == u'c') {
            text += formatDateTime(moment, QStringLiteral("dd/mm/yyyy hh:nn:ss"));
        } else {
            text += formatDateTime(moment,
                                   run >= 2 ? QStringLiteral("hh:nn:ss") : QStringLiteral("hh:nn"));
        }
    });
    return text;
}

QString displayText(const db::Value& value, const QString& format)
{
    switch (value.type()) {
    case db::ValueType::Null:
    case db::ValueType::Bytes:
        return {};
    case db::ValueType::Integer:
        if (format.isEmpty())
            return QString::number(value.toInteger());
        // With a format, integers go through Decimal so that both number types follow the same
        // sections and grouping.
        return formatNumber(db::Decimal(value.toInteger()), format);
    case db::ValueType::Decimal:
        return formatNumber(value.toDecimal(), format);
    case db::ValueType::Date:
        return formatDateTime(db::DateTime(value.toDate()),
                              format.isEmpty() ? defaultDateFormat : format);
    case db::ValueType::DateTime:
        return formatDateTime(value.toDateTime(),
                              format.isEmpty() ? defaultDateTimeFormat : format);
    case db::ValueType::Text:
    case db::ValueType::LargeText:
        // Text ignores `format`.
        return QString::fromStdString(value.toText());
    case db::ValueType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

QString displayTextSql(const QString& column, db::ValueType type, const QString& format)
{
    switch (type) {
    case db::ValueType::Integer:
        return format.isEmpty() ? QStringLiteral("CAST(%1 AS text)").arg(column)
                                : numberSql(column, format);
    case db::ValueType::Decimal:
        return numberSql(column, format);
    case db::ValueType::Date:
        return dateTimeSql(column, format.isEmpty() ? defaultDateFormat : format);
    case db::ValueType::DateTime:
        return dateTimeSql(column, format.isEmpty() ? defaultDateTimeFormat : format);
    case db::ValueType::Boolean:
        // There is no ELSE, so a null matches neither test and stays null.
        return QStringLiteral("CASE WHEN %1 THEN 'True' WHEN NOT %1 THEN 'False' END").arg(column);
    case db::ValueType::Text:
    case db::ValueType::LargeText:
        return column;
    case db::ValueType::Null:
    case db::ValueType::Bytes:
        break;
    }
    return QStringLiteral("CAST(%1 AS text)").arg(column);
}

} // namespace norva::ui
