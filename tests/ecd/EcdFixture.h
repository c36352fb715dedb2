#pragma once

#include "platform/db/Connection.h"

#include <filesystem>
#include <string>

// The hand-made ledger of tests/fixtures/ecd/fixture.sql and the ids it uses. The expected
// files under tests/fixtures/ecd/expected were worked out by hand from it.
namespace norva::test::ecdfixture {

// Companies: the head company of the book, its two branch companies and the holding that
// consolidates it.
inline constexpr int kHeadCompany = 101;
inline constexpr int kBranch1Company = 102;
inline constexpr int kBranch2Company = 103;
inline constexpr int kHolding = 201;

// FILIAL ids (codigo_filial is the same number); 0 is the head office in branch lists.
inline constexpr int kBranch1 = 1;
inline constexpr int kBranch2 = 2;

// Closings: the 2022 year of the head company and the holding's consolidated 2022 year.
inline constexpr long long kClosing2022 = 9201;
inline constexpr long long kConsolidatedClosing2022 = 9202;

// The entry of 2021 reported with kClosing2022 as extemporaneous.
inline constexpr long long kExtemporaneousEntry = 3005;

// Loads the fixture into the connection's database unless it is already there.
void loadEcdFixture(db::Connection& conn);

// tests/fixtures/ecd and its expected files.
std::filesystem::path fixtureDir();
std::filesystem::path expectedFile(const std::string& name);

// The whole content of a file as bytes; throws when it cannot be read.
std::string readFileBytes(const std::filesystem::path& path);

} // namespace norva::test::ecdfixture
