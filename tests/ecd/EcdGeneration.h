#pragma once

// What the ECD engine tests share: generating a book of the hand-made fixture into a folder of
// its own, reading the file back record by record, and small variants of the fixture that put
// the database back as it was.
#include "EcdFixture.h"
#include "ScopedSql.h"
#include "TempFolder.h"
#include "TestDatabase.h"
#include "ecd/EcdGenerator.h"
#include "sped/Validator.h"
#include "sped/Windows1252.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace norva::test::ecdgen {

namespace fs = std::filesystem;
namespace fixture = norva::test::ecdfixture;
using norva::test::ClosingCopy;
using norva::test::ScopedSql;
using norva::test::TempFolder;

inline db::Connection& db()
{
    return TestDatabase::instance().conn();
}

// The 2022 book of the head company with its two branches, as the golden files are generated,
// written as ECD.txt into `folder` and not stored into the closing.
inline ecd::EcdParameters bookParameters(const TempFolder& folder)
{
    ecd::EcdParameters p;
    p.closingId = fixture::kClosing2022;
    p.company = fixture::kHeadCompany;
    p.initialDate = db::Date(2022, 1, 1);
    p.finalDate = db::Date(2022, 12, 31);
    p.order = "1";
    p.branchLines = {"0", "1", "2"};
    p.target = folder.file("ECD.txt");
    p.storeInClosing = false;
    return p;
}

inline ecd::EcdOutcome generate(const ecd::EcdParameters& p)
{
    sped::NoProgress progress;
    return ecd::EcdGenerator(db(), ecd::EcdLayout::layout9()).generate(p, progress);
}

inline std::string bookFormSql(int company, const std::string& form)
{
    return "update norva_fis.empresa set forma_escrituracao_sped = '" + form +
           "' where codigo_empresa = " + std::to_string(company);
}

// The company's book form for one scope; the fixture's companies keep "G".
class BookForm : public ScopedSql
{
public:
    BookForm(int company, const std::string& form)
        : ScopedSql(bookFormSql(company, form), bookFormSql(company, "G"))
    {
    }
};

// A written file read back: its bytes, and its text as UTF-8 for comparing with literals.
struct EcdFile
{
    std::string bytes;
    std::string text;

    static EcdFile read(const std::string& path)
    {
        EcdFile file;
        file.bytes = fixture::readFileBytes(path);
        file.text = sped::fromWindows1252(file.bytes);
        return file;
    }

    // Physical lines, split at CR LF, without it.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        std::string::size_type start = 0;
        for (auto end = text.find("\r\n"); end != std::string::npos;
             end = text.find("\r\n", start)) {
            out.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        if (start < text.size())
            out.push_back(text.substr(start) + "<no line end>");
        return out;
    }

    // The lines of one register, whole ("|REG|...|").
    std::vector<std::string> records(const std::string& reg) const
    {
        std::vector<std::string> out;
        for (const auto& line : lines())
            if (line.rfind("|" + reg + "|", 0) == 0)
                out.push_back(line);
        return out;
    }

    // The registers in the order their lines come, one entry per line.
    std::vector<std::string> registers() const
    {
        std::vector<std::string> out;
        for (const auto& line : lines())
            out.push_back(line.size() > 5 && line[0] == '|' ? line.substr(1, 4) : line);
        return out;
    }

    // The one line of a register; fails the test when there is not exactly one.
    std::string single(const std::string& reg) const
    {
        const auto found = records(reg);
        EXPECT_EQ(found.size(), 1u) << "lines of " << reg;
        return found.empty() ? std::string() : found.front();
    }

    // The count 9900 states for a register (0 without a line).
    long long count9900(const std::string& reg) const
    {
        for (const auto& line : records("9900"))
            if (line.rfind("|9900|" + reg + "|", 0) == 0)
                return std::stoll(line.substr(11, line.size() - 12));
        return 0;
    }
};

// The fields of a record line, the register code first.
inline std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    if (line.size() < 2 || line.front() != '|' || line.back() != '|')
        return fields;
    std::string::size_type start = 1;
    for (auto bar = line.find('|', start); bar != std::string::npos; bar = line.find('|', start)) {
        fields.push_back(line.substr(start, bar - start));
        start = bar + 1;
    }
    return fields;
}

// The structure validator's problems, one per line; empty for a clean file.
inline std::string problemsOf(const std::string& path)
{
    std::string out;
    for (const auto& problem : sped::validateFile(path))
        out += "line " + std::to_string(problem.line) + ": " + problem.message + "\n";
    return out;
}

// What the validator says of a book of the fixture's head company: its orphan account (1.02,
// 4,000.00 debit, left out of the chart) leaves the balances of every month (each I150 of the
// file) 4,000.00 short on the debit side. `others` are the book's other problems, by line.
inline std::string withOrphanImbalance(const std::string& path,
                                       std::vector<std::pair<long long, std::string>> others = {})
{
    const auto date = [](const std::string& ddmmaaaa) {
        return ddmmaaaa.substr(0, 2) + "/" + ddmmaaaa.substr(2, 2) + "/" + ddmmaaaa.substr(4);
    };
    const auto lines = EcdFile::read(path).lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("|I150|", 0) != 0)
            continue;
        const auto fields = fieldsOf(lines[i]);
        const std::string period = " do período de " + date(fields.at(1)) + " a " +
                                   date(fields.at(2)) +
                                   " (I155) somam 4000,00 C; a soma deve ser zero.";
        const auto line = static_cast<long long>(i + 1);
        others.emplace_back(line, "Os saldos iniciais" + period);
        others.emplace_back(line, "Os saldos finais" + period);
    }
    std::stable_sort(others.begin(), others.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    for (const auto& [line, message] : others)
        out += "line " + std::to_string(line) + ": " + message + "\n";
    return out;
}

// The engine's own reason a generation stopped for; none when the cause is another error.
inline std::optional<ecd::EcdReason> reasonOf(const ecd::EcdGenerationError& error)
{
    if (error.reason() == nullptr)
        return std::nullopt;
    return error.reason()->reason();
}

// The text of a cause that is no reason of the engine's (a database or file error).
inline std::string causeOf(const ecd::EcdGenerationError& error)
{
    EXPECT_EQ(error.reason(), nullptr) << error.what();
    return ecd::causeText(error.cause());
}

} // namespace norva::test::ecdgen
