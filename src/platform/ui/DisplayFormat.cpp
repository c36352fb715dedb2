#include "DisplayFormat.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace norva::ui {

namespace {

constexpr QChar thousandsSeparator = u'.';
constexpr QChar decimalSeparator = u',';

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

// The sections of a number format; a ';' inside quotes is text.
QStringList sections(const QString& format)
{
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
        bool afterPoint = false;
        for (qsizetype i = 0; i < format.size(); ++i) {
            const QChar c = format[i];
            if (isQuote(c)) {
                qsizetype close = format.indexOf(c, i + 1);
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

    void text(const QString& literal) { (hasNumber ? suffix : prefix) += literal; }

    // The magnitude as this section writes it; `negative` puts a minus before the digits
    // unless the number rounds to zero.
    QString write(const db::Decimal& magnitude, bool negative) const
    {
        if (!hasNumber)
            return prefix + suffix;
        const db::Decimal rounded = magnitude.rounded(maxDecimals);
        const QString digits = QString::fromStdString(rounded.toString());
        const qsizetype point = digits.indexOf(u'.');
        QString whole = point < 0 ? digits : digits.left(point);
        QString fraction = point < 0 ? QString() : digits.mid(point + 1);
        while (fraction.size() > minDecimals && fraction.endsWith(u'0'))
            fraction.chop(1);
        if (whole == u"0")
            whole.clear();
        if (whole.size() < minInteger)
            whole.prepend(QString(minInteger - whole.size(), u'0'));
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
    return QStringLiteral("%1").arg(number, width, 10, QChar(u'0'));
}

qsizetype runLength(const QString& format, qsizetype at, QChar letter)
{
    qsizetype end = at;
    while (end < format.size() && format[end].toLower() == letter)
        ++end;
    return end - at;
}

const QLocale& brazilian()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

} // namespace

QString formatNumber(const db::Decimal& number, const QString& format)
{
    if (format.isEmpty())
        return generalDecimal(number);
    const QStringList parts = sections(format);
    const NumberSection positive(parts[0]);
    if (parts.size() > 2 && !parts[2].isEmpty() &&
        number.abs().rounded(positive.maxDecimals).isZero())
        return NumberSection(parts[2]).write(db::Decimal(0), false);
    if (number.sign() < 0 && parts.size() > 1 && !parts[1].isEmpty())
        return NumberSection(parts[1]).write(number.abs(), false);
    return positive.write(number.abs(), number.sign() < 0);
}

QString formatDateTime(const db::DateTime& moment, const QString& format)
{
    const db::Date& date = moment.date();
    QString text;
    bool afterHour = false; // an 'm' right after an hour means minutes
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        const QChar letter = c.toLower();
        if (isQuote(c)) {
            qsizetype close = format.indexOf(c, i + 1);
            if (close < 0)
                close = format.size();
            text += format.mid(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        const qsizetype run = runLength(format, i, letter);
        if (letter == u'd' && run >= 5) {
            text += formatDateTime(db::DateTime(date), defaultDateFormat);
        } else if (letter == u'd') {
            if (run >= 3) {
                const int weekDay = static_cast<int>((date.dayNumber() % 7 + 7 + 3) % 7) + 1;
                text += brazilian().dayName(weekDay,
                                            run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            } else {
                text += padded(date.day(), static_cast<int>(run));
            }
        } else if (letter == u'm' && afterHour) {
            text += padded(moment.minute(), static_cast<int>(std::min<qsizetype>(run, 2)));
        } else if (letter == u'm') {
            if (run >= 3)
                text += brazilian().monthName(date.month(), run == 3 ? QLocale::ShortFormat
                                                                     : QLocale::LongFormat);
            else
                text += padded(date.month(), static_cast<int>(run));
        } else if (letter == u'y') {
            text += run <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4);
        } else if (letter == u'h') {
            text += padded(moment.hour(), run >= 2 ? 2 : 1);
        } else if (letter == u'n') {
            text += padded(moment.minute(), run >= 2 ? 2 : 1);
        } else if (letter == u's') {
            text += padded(moment.second(), run >= 2 ? 2 : 1);
        } else if (letter == u'z') {
            text += padded(moment.microsecond() / 1000, run >= 3 ? 3 : 1);
        } else if (letter == u'c') {
            text += formatDateTime(moment, QStringLiteral("dd/mm/yyyy hh:nn:ss"));
        } else if (letter == u't') {
            text += formatDateTime(moment,
                                   run >= 2 ? QStringLiteral("hh:nn:ss") : QStringLiteral("hh:nn"));
        } else {
            text += c;
            ++i;
            continue;
        }
        afterHour = letter == u'h';
        i += letter == u't' ? std::min<qsizetype>(run, 2) : run;
    }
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
        return QString::fromStdString(value.toText());
    case db::ValueType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

} // namespace norva::ui
