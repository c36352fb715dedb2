#pragma once

#include "platform/db/Connection.h"

namespace norva::ecf {

// Refuses, before any file is created, a closing whose own values or whose company's register
// lack what a required field of records 0000, 0010, 0020, 0030 or 0930 takes (the official
// program rejects a file with such a field empty): one EcfError RequiredDataMissing naming
// every field missing, as "0030 COD_MUN, 0030 CEP", in the order of the file; a closing
// without any signatory lacks "0930".
void checkRequiredData(db::Connection& conn, long long closingId);

} // namespace norva::ecf
