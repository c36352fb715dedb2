#pragma once

#include "Result.h"
#include "ServerDateStyle.h"
#include "Value.h"
#include "WireParam.h"

namespace norva::db {

// How values travel: as text with their type (integers as int4 or int8, decimals as numeric
// with a point, dates and timestamps in ISO, booleans as bool), texts untyped so that the
// server reads them as the column or argument they meet needs, bytes as raw binary.
namespace codec {

// `nullType` types a null (0: the server infers it).
WireParam encode(const Value& value, Oid nullType = 0);
// The server type a value of `type` is sent as (0 for texts and null).
Oid typeOid(ValueType type);

// The value type a column of a result reads as. A `text` column of a table is large text;
// varchar, char and the text of expressions are text.
ValueType columnType(const Result& result, int column);
Value decode(const Result& result, int row, int column, ValueType type,
             const ServerDateStyle& dates);

} // namespace codec

} // namespace norva::db
