/*
 * Translates between Value and the parameters and results of libpq. On the way out, encode() turns
 * a value into a WireParam: its text or raw bytes, plus the OID the server should read it as. On
 * the way back, columnType() maps a column's OID to a ValueType, and decode() reads a single field
 * as the ValueType it is given. The functions share no state, only the table of OIDs below.
 */
#include "ValueCodec.h"

#include "DataError.h"

namespace norva::db::codec {

namespace {

// Type OIDs of the PostgreSQL catalogue (pg_type), fixed since forever.
constexpr Oid kBool = 16;
constexpr Oid kBytea = 17;
constexpr Oid kChar = 18;
constexpr Oid kName = 19;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kText = 25;
constexpr Oid kOid = 26;
constexpr Oid kFloat4 = 700;
constexpr Oid kFloat8 = 701;
constexpr Oid kBpchar = 1042;
constexpr Oid kVarchar = 1043;
constexpr Oid kDate = 1082;
constexpr Oid kTimestamp = 1114;
constexpr Oid kTimestampTz = 1184;
constexpr Oid kNumeric = 1700;

// Both ends are included: 2147483647 still travels as int4, while 2147483648 goes as int8.
bool fitsInt4(long long v)
{
    return v >= -2147483648LL && v <= 2147483647LL;
}

} // namespace

Oid typeOid(ValueType type)
{
    switch (type) {
    case ValueType::Integer:
        // Only the type is known here, not the number, so the wide one is named; encode() sees the
        // number and picks int4 or int8 itself.
        return kInt8;
    case ValueType::Decimal:
        return kNumeric;
    case ValueType::Date:
        return kDate;
    case ValueType::DateTime:
        return kTimestamp;
    case ValueType::Bytes:
        return kBytea;
    case ValueType::Boolean:
        return kBool;
    default:
        return 0;
    }
}

WireParam encode(const Value& value, Oid nullType)
{
    WireParam p;
    switch (value.type()) {
    case ValueType::Null:
        // The data stays nullopt, which is what marks SQL null. A value that is not null ignores
        // `nullType`.
        p.type = nullType;
        break;
    case ValueType::Integer:
        // int4 when it fits: a function taking integer does not accept a bigint argument.
        p.data = value.toText();
        p.type = fitsInt4(value.toInteger()) ? kInt4 : kInt8;
        break;
    case ValueType::Text:
    case ValueType::LargeText:
        p.data = value.toText();
        // libpq takes a text parameter as a NUL-terminated string, so anything after an embedded
        // NUL would be lost without notice.
        if (p.data->find('\0') != std::string::npos)
            throw DataError("a text sent to the database cannot hold a NUL character");
        break;
    case ValueType::Bytes:
        p.data = value.toBytes();
        p.type = kBytea;
        // A binary parameter is sent with its length, so NUL bytes pass and nothing needs
        // escaping.
        p.binary = true;
        break;
    case ValueType::Boolean:
    case ValueType::Decimal:
    case ValueType::Date:
    case ValueType::DateTime:
        p.data = value.toText();
        p.type = typeOid(value.type());
        break;
    }
    return p;
}

ValueType columnType(const Result& result, int column)
{
    switch (PQftype(result.get(), column)) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
        return ValueType::Integer;
    case kNumeric:
    case kFloat4:
    case kFloat8:
        return ValueType::Decimal;
    case kDate:
        return ValueType::Date;
    case kTimestamp:
    case kTimestampTz:
        return ValueType::DateTime;
    case kBool:
        return ValueType::Boolean;
    case kBytea:
        return ValueType::Bytes;
    case kText:
        // The suite declares its long texts (files, descriptions) as text and every other
        // column with a length; an expression's text is an ordinary one.
        return PQftable(result.get(), column) != InvalidOid ? ValueType::LargeText
                                                            : ValueType::Text;
    case kChar:
    case kName:
    case kBpchar:
    case kVarchar:
    default:
        return ValueType::Text;
    }
}

Value decode(const Result& result, int row, int column, ValueType type,
             const ServerDateStyle& dates)
{
    PGresult* r = result.get();
    // This has to come before the value is read: libpq gives an empty string for a null field,
    // which would otherwise decode as an empty text or as false.
    if (PQgetisnull(r, row, column))
        return Value();
    // The view points into memory owned by the result, so nothing returned from here may keep it.
    std::string_view text(PQgetvalue(r, row, column),
                          static_cast<size_t>(PQgetlength(r, row, column)));
    switch (type) {
    case ValueType::Integer:
        // The inner Value holds the field as text and toInteger() parses it, throwing DataError
        // when it is no whole number; the outer one makes the result an Integer.
        return Value(Value(text).toInteger());
    case ValueType::Decimal:
        // NaN and infinities have no exact decimal: they stay the server's text.
        if (auto d = Decimal::tryParse(text))
            return Value(*d);
        return Value(text);
    case ValueType::Date:
        return Value(dates.date(text));
    case ValueType::DateTime:
        return Value(dates.dateTime(text));
    case ValueType::Boolean:
        return Value(text == "t");
    case ValueType::Bytes: {
        size_t length = 0;
        // The buffer is allocated by libpq, so it is copied first and then released with
        // PQfreemem(). The length is returned separately because the bytes may contain NUL.
        unsigned char* raw = PQunescapeBytea(
            reinterpret_cast<const unsigned char*>(PQgetvalue(r, row, column)), &length);
        if (!raw)
            throw DataError("out of memory reading binary data");
        std::string bytes(reinterpret_cast<const char*>(raw), length);
        PQfreemem(raw);
        return Value::bytes(std::move(bytes));
    }
    case ValueType::LargeText:
        return Value::largeText(std::string(text));
    default:
        return Value(text);
    }
}

} // namespace norva::db::codec
