#pragma once

#include "LayoutTables.h"
#include "NumberText.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace norva::sped {

// The ECF's balance rules, checked in the validator's one pass: each K155 and K156 closes
// (final = opening + debits - credits, with their D/C indicators), the K156 lines of a K155
// add up to its opening, debits, credits and final balance, and the K356 lines of a K355 to
// its balance before the closing. It keeps one account's lines at a time.
class EcfBalances
{
public:
    using Report = std::function<void(long long line, std::string message)>;

    EcfBalances(const LayoutTables& layout, Report report);

    // A record whose field count is right (`fields` starts with REG), or any other record of
    // the layout with `fields` empty: it still ends the account being read.
    void record(long long line, const RegisterRule& rule,
                const std::vector<std::string_view>& fields);
    // The end of the file: the last account is checked.
    void finish();

private:
    // The four figures of a K155 or of the sum of its K156 lines; the K355 and K356 use the
    // final balance only.
    struct Figures
    {
        Cents opening = 0, debits = 0, credits = 0, final = 0;
    };
    struct Parent
    {
        long long line = 0;
        std::string reg; // K155 or K355
        std::string account;
        bool readable = false;
        Figures own;
        Figures children;
        int childCount = 0;
        bool childrenReadable = true;
    };
    struct Positions
    {
        int account = -1, opening = -1, openingSide = -1, debits = -1, credits = -1, final = -1,
            finalSide = -1;
    };

    // The figures of a balance record; nothing when a field cannot be read (the field checks
    // report it). A balance record that does not close is reported here.
    bool read(long long line, std::string_view reg, const Positions& at,
              const std::vector<std::string_view>& fields, Figures& figures);
    void closeParent();

    Report m_report;
    std::string m_period; // PER_APUR of the K030 being read
    bool m_inParent = false;
    Parent m_parent;
    int m_k030Period = -1;
    Positions m_k155, m_k156, m_k355, m_k356;
};

} // namespace norva::sped
