#pragma once

#include "TestApplication.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace norva::test {

// The connection component "Data_Base" of the module, adopting the test program's shared
// session, as the host's session is adopted in production.
db::Database& dataBaseComponent();

// Widgets and the module's routines against the program's fresh database. Tests share one
// session: what they write stays unless they remove it.
class ModuleDatabaseTest : public testing::Test
{
protected:
    static void SetUpTestSuite();
    static db::Connection& conn();
    // The first column of the first row as text ("<null>" for null).
    static std::string scalar(const std::string& sql, const std::vector<db::Param>& params = {});
};

// A folder of its own for the test's files, removed afterwards.
QString makeTemporaryFolder();

} // namespace norva::test

// Readable texts in failure messages.
void PrintTo(const QString& text, std::ostream* out);
