#pragma once

// What the ECF engine tests share: the hand-made fixture of tests/fixtures/ecf, generating a
// closing's file into a folder of its own, reading it back, and variants of a closing.
#include "ScopedSql.h"
#include "TempFolder.h"
#include "TestDatabase.h"
#include "ecf/EcfGenerator.h"
#include "sped/Progress.h"
#include "sped/Windows1252.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace norva::test::ecfgen {

namespace fs = std::filesystem;
using norva::test::ClosingCopy;
using norva::test::scalar;
using norva::test::ScopedSql;
using norva::test::TempFolder;
using norva::test::TestDatabase;

// The fixture's companies and closings (tests/fixtures/ecf/fixture.sql).
inline constexpr int kIndustry = 301; // real profit, yearly, two signatories
inline constexpr int kServices = 306; // presumed profit, quarterly, no postal code
inline constexpr long long kIndustry2022 = 9301;
inline constexpr long long kServices2022 = 9302; // July to December

inline db::Connection& db()
{
    return TestDatabase::instance().conn();
}

inline std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline fs::path fixtureDir()
{
    return fs::path(ECF_FIXTURE_DIR);
}

// Loads the fixture into the test database unless it is already there.
inline void loadFixture()
{
    if (scalar(db(), "select count(*) from norva_fis.empresa where codigo_empresa = 301") != "0")
        return;
    // One simple query: the server runs it as one transaction.
    db().exec(readBytes(fixtureDir() / "fixture.sql"));
}

inline ecf::EcfParameters parameters(long long closing, int company, const TempFolder& folder)
{
    ecf::EcfParameters p;
    p.closingId = closing;
    p.company = company;
    p.target = folder.file("ECF.txt");
    return p;
}

// The file of a closing in a layout, 1 to 9.
inline ecf::EcfOutcome generate(const ecf::EcfParameters& p, int layout = 9)
{
    sped::NoProgress progress;
    return ecf::EcfGenerator(db(), *ecf::EcfLayout::byNumber(layout)).generate(p, progress);
}

// The file's lines as UTF-8, without their CR LF.
inline std::vector<std::string> fileLines(const std::string& path)
{
    const std::string text = sped::fromWindows1252(readBytes(path));
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    return lines;
}

// The lines of one register, in file order.
inline std::vector<std::string> linesOf(const std::vector<std::string>& lines,
                                        const std::string& reg)
{
    std::vector<std::string> found;
    for (const auto& line : lines) {
        if (line.starts_with("|" + reg + "|"))
            found.push_back(line);
    }
    return found;
}

} // namespace norva::test::ecfgen
