#pragma once

#include "LayoutTables.h"
#include "OfficialTables.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace norva::sped {

// The rules that look the file's codes up in the official code tables, and hold its chart of
// accounts together, checked in the validator's one pass:
// - each referential code (ECD I051; ECF J051, K156, K356, L100, L300) is in the referential
//   chart of the plan the file declares (ECD 0000 or I051 COD_PLAN_REF; ECF 0010 FORMA_TRIB and
//   COD_QUALIF_PJ), in force in the file's period, and analytic where the record maps an
//   account; a balance-sheet code where a patrimonial account is mapped, a result code for a
//   result account;
// - the municipality of ECD 0000 and ECF 0030 and the signatories' qualification codes;
// - each COD_CTA_SUP of the chart (I050 / J050) is a synthetic account of it;
// - in the ECF, each K155 and K355 of a mapped account (J051) has its K156 or K356 lines.
// A layout without official field lists has its chart checked only. The state per file is the
// codes of the chart's synthetic accounts and, in the ECF, of its mapped accounts.
class OfficialCodes
{
public:
    using Report = std::function<void(long long line, std::string message)>;

    // `report` takes the faults, `remark` what could not be checked.
    OfficialCodes(const LayoutTables& layout, Report report, Report remark);

    // A record whose field count is right (`fields` starts with REG), or any other record of
    // the layout with `fields` empty.
    void record(long long line, const RegisterRule& rule,
                const std::vector<std::string_view>& fields);
    // The end of the file: superior accounts named before they were declared, the last K155.
    void finish();

private:
    // Which chart of the plan a referential code is looked up in.
    enum class Chart
    {
        BalanceSheet,
        Result,
        ByNature // by the nature of the account it maps: either chart for other natures
    };
    struct Forward
    {
        long long line;
        std::string superior;
        std::string account;
    };
    struct Balance
    {
        long long line = 0;
        std::string reg; // K155 or K355
        std::string account;
        int mappings = 0;
    };

    void opening(const std::vector<std::string_view>& fields);
    void chartAccount(long long line, const std::vector<std::string_view>& fields);
    void mapping(long long line, const std::vector<std::string_view>& fields);
    void referential(long long line, std::string_view reg, std::string_view code, Chart chart,
                     bool analytic, std::string_view declaredType = {});
    // The plan's charts, or null with the problem or the remark said once.
    bool planKnown(long long line, std::string_view reg);
    void inTable(long long line, const OfficialTable& table, std::string_view code,
                 const std::string& what);
    void superiorOf(long long line, const std::string& superior, const std::string& account,
                    bool atEnd);
    void closeBalance();

    Report m_report;
    Report m_remark;
    SpedKind m_kind;
    bool m_tables; // the layout's field lists are official: the code tables apply
    std::string m_chartReg, m_mappingReg;

    int m_start = 0, m_end = 0; // the file's period, YYYYMMDD; 0 when unreadable
    std::string m_planCode;     // as declared: ECD COD_PLAN_REF, ECF FORMA_TRIB/COD_QUALIF_PJ
    char m_plan = 0;            // 'A', 'B', 'C'; 0 when the tables here do not hold it
    long long m_planLine = 0;   // the line that declares it
    bool m_planTold = false;

    std::unordered_set<std::string> m_synthetic;
    std::unordered_set<std::string> m_mapped; // ECF: the accounts with a J051
    std::vector<Forward> m_forward;           // superiors named before their own record
    std::string m_account;                    // the chart's account being read
    std::string m_nature;
    bool m_accountKnown = false;
    bool m_analytic = false;
    bool m_inBalance = false;
    Balance m_balance;

    struct
    {
        int start = -1, end = -1, municipality = -1, plan = -1;
    } m_0000;
    struct
    {
        int taxation = -1, qualification = -1;
    } m_0010;
    int m_0030Municipality = -1;
    int m_signatoryCode = -1; // ECD J930 COD_ASSIN, ECF 0930 IDENT_QUALIF
    struct
    {
        int type = -1, nature = -1, code = -1, superior = -1;
    } m_chart;
    int m_mappingPlan = -1, m_mappingCode = -1;
    int m_k155Account = -1, m_k355Account = -1, m_k156Code = -1, m_k356Code = -1;
    int m_l100Code = -1, m_l100Type = -1, m_l300Code = -1, m_l300Type = -1;
};

} // namespace norva::sped
