#pragma once

#include "LayoutTables.h"
#include "NumberText.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace norva::sped {

// The ECD's balance rules, checked in the one pass the validator makes over the file: each
// I155 closes (final = opening + debits - credits), the opening and final balances of a period
// sum to zero and its debits equal its credits (G and R books), each account opens a period
// with the balance it closed the one before, the periods follow each other over the whole
// bookkeeping, an account has one I155 per period, each I200 is worth the debits and the
// credits of its I250 lines, and entry numbers do not repeat.
// It keeps the balances of two periods (one line per analytic account and cost centre), the
// entry being read and the numbers of the entries seen: never the journal.
class EcdBalances
{
public:
    using Report = std::function<void(long long line, std::string message)>;

    EcdBalances(const LayoutTables& layout, Report report);

    // A record whose field count is right (`fields` starts with REG), or any other record of
    // the layout with `fields` empty: it still ends the period or the entry being read.
    void record(long long line, const RegisterRule& rule,
                const std::vector<std::string_view>& fields);
    // The end of the file: the last period and entry are checked.
    void finish();

    // The book form of I010 (G, R, A, B or Z); 0 until it is read.
    char bookForm() const { return m_form; }

private:
    struct Account
    {
        Cents final = 0;
        bool known = true; // false when the record's amounts could not be read
    };
    struct Period
    {
        long long line = 0;
        std::string start; // DDMMAAAA as written
        std::string end;
        long startDay = -1; // days since the epoch; -1 when the date is not a date
        long endDay = -1;
        bool readable = true; // every I155 of it could be read
        Cents opening = 0, closing = 0, debits = 0, credits = 0;
        std::unordered_map<std::string, Account> accounts;
    };
    struct Entry
    {
        long long line = 0;
        std::string number;
        Cents value = 0;
        Cents debits = 0, credits = 0;
        bool readable = true;
    };

    void startPeriod(long long line, const std::vector<std::string_view>& fields);
    void balance(long long line, const std::vector<std::string_view>& fields);
    void closePeriod();
    void startEntry(long long line, const std::vector<std::string_view>& fields);
    void item(const std::vector<std::string_view>& fields);
    void closeEntry();
    std::string periodName(const Period& period) const;

    Report m_report;
    char m_form = 0;
    std::string m_fileStart, m_fileEnd;
    long m_fileStartDay = -1, m_fileEndDay = -1;

    bool m_inPeriod = false;
    Period m_period;
    bool m_hasPrevious = false;
    Period m_previous;
    bool m_continuous = false; // the period being read begins the day after the previous one
    long long m_periods = 0;

    bool m_inEntry = false;
    Entry m_entry;
    std::unordered_map<std::string, long long> m_entryLines; // entry number -> its first line

    // Field positions (after REG) in the layout's records.
    struct
    {
        int start, end;
    } m_0000{}, m_i150{};
    int m_i010Form = -1;
    struct
    {
        int account, costCentre, opening, openingSide, debits, credits, closing, closingSide;
    } m_i155{};
    struct
    {
        int number, value;
    } m_i200{};
    struct
    {
        int account, value, side;
    } m_i250{};
};

} // namespace norva::sped
