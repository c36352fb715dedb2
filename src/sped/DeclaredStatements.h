#pragma once

#include "NumberText.h"

#include <optional>
#include <string>
#include <vector>

namespace norva::sped {

// An amount as a statement line declares it, with its side ('D' or 'C'; 0 where the record has
// no side, as the LALUR's values).
struct DeclaredAmount
{
    Cents cents = 0;
    char side = 0;
};

struct StatementLine
{
    std::string code;
    std::string description; // UTF-8
    int level = 0;           // 1 for the top lines; 0 where the record has no level
    bool total = false;      // a line that adds up others
    std::string kind;        // the LALUR's and LACS's TIPO_LANCAMENTO
    std::vector<std::optional<DeclaredAmount>> amounts; // one per column of its statement
};

struct Statement
{
    enum class Kind
    {
        BalanceSheet,    // J100, L100: opening and final balances (L100 with the movement)
        IncomeStatement, // J150, L300
        Lalur,           // M300
        Lacs             // M350
    };
    Kind kind = Kind::BalanceSheet;
    std::string reg; // the file's register of its lines
    std::vector<StatementLine> lines;
};

struct DeclaredPeriod
{
    std::string start, end; // DDMMAAAA as written
    std::string name;       // PER_APUR of the ECF; empty for the ECD
    std::vector<Statement> statements;
};

// The statements a SPED file declares, for a reader: an ECD's balance sheet and income
// statement (J100, J150) of each J005 period with the book's signatories (J930), an ECF's
// balance sheet and income statement (L100, L300) of each L030 period and the LALUR and LACS
// computation (M300, M350) of each M030 period, with the company and period of the file.
struct DeclaredStatements
{
    bool ecf = false;
    std::string company; // UTF-8
    std::string cnpj;
    std::string start, end;
    std::vector<std::string> signatories; // "NAME, qualification", UTF-8
    std::vector<DeclaredPeriod> periods;
    // Why the file has no statements to show (not a SPED file, unreadable); empty when read.
    std::string refusal;
};

// Reads the file as a stream; only the statement lines are kept.
DeclaredStatements readDeclaredStatements(const std::string& path);

} // namespace norva::sped
