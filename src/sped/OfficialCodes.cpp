/*
 * Checks the codes a bookkeeping file takes from official tables, and the links between its chart
 * of accounts, mapping lines and balances, in one pass over the records. record() must see them in
 * file order, since each check leans on state left by earlier ones: the period from 0000, the
 * referential plan, the last chart account and the open balance. finish() has to follow the last
 * record, to close that balance and settle superior accounts not yet found. Mismatches go to
 * m_report; m_remark only tells that referential codes were left unchecked.
 */
#include "OfficialCodes.h"

#include "FileAmounts.h"
#include "ShownText.h"
#include "sped/Digits.h"

namespace norva::sped {

namespace {

// Forward references to superior accounts kept for the end of the file: a chart in its usual
// order has none, and one that names thousands is told enough by these.
constexpr std::size_t kMaxForward = 4096;

// DDMMYYYY -> YYYYMMDD; 0 for anything else.
int dayOf(std::string_view ddmmyyyy)
{
    // The year comes first in the result, so days compare as plain integers: "31122023" gives
    // 20231231. The 0 means an unknown day, and the period checks are skipped on it.
    if (ddmmyyyy.size() != 8 || !allDigits(ddmmyyyy))
        return 0;
    const auto number = [&](std::size_t at, std::size_t count) {
        int value = 0;
        for (const char c : ddmmyyyy.substr(at, count))
            value = value * 10 + (c - '0');
        return value;
    };
    return number(4, 4) * 10000 + number(2, 2) * 100 + number(0, 2);
}

std::string dayText(int yyyymmdd)
{
    const auto two = [](int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); };
    return two(yyyymmdd % 100) + "/" + two(yyyymmdd / 100 % 100) + "/" +
           std::to_string(yyyymmdd / 10000);
}

// The ECD's plan codes whose charts the tables here hold: PJ em Geral, financial
// institutions and insurers, on real profit.
char ecdPlan(std::string_view code)
{
    if (code == "1")
        return 'A';
    if (code == "3")
        return 'B';
    if (code == "4")
        return 'C';
    return 0;
}

// The ECF's: the qualification of the legal entity, on real profit (FORMA_TRIB 1 to 4).
char ecfPlan(std::string_view taxation, std::string_view qualification)
{
    // The length is tested first because the comparison is by text: "10" also sorts between "1"
    // and "4".
    if (taxation.size() != 1 || taxation < "1" || taxation > "4")
        return 0;
    if (qualification == "01")
        return 'A';
    if (qualification == "02")
        return 'B';
    if (qualification == "03")
        return 'C';
    return 0;
}

} // namespace

// Field positions are looked up once here, for both file kinds; record() picks those that suit
// m_kind. A plan position of 0 or more, in 0000 or in the mapping register, later decides where
// the plan code is read from. With a derived layout m_tables is false, which turns off the table
// lookups but not the checks between accounts, mappings and balances.
OfficialCodes::OfficialCodes(const LayoutTables& layout, Report report, Report remark)
    : m_report(std::move(report)), m_remark(std::move(remark)), m_kind(layout.kind()),
      m_tables(layout.officialFields())
{
    const bool ecd = m_kind == SpedKind::Ecd;
    m_chartReg = ecd ? "I050" : "J050";
    m_mappingReg = ecd ? "I051" : "J051";
    m_0000 = {fieldPosition(layout, "0000", "DT_INI"), fieldPosition(layout, "0000", "DT_FIN"),
              fieldPosition(layout, "0000", "COD_MUN"),
              fieldPosition(layout, "0000", "COD_PLAN_REF")};
    m_0010 = {fieldPosition(layout, "0010", "FORMA_TRIB"),
              fieldPosition(layout, "0010", "COD_QUALIF_PJ")};
    m_0030Municipality = fieldPosition(layout, "0030", "COD_MUN");
    m_signatoryCode = ecd ? fieldPosition(layout, "J930", "COD_ASSIN")
                          : fieldPosition(layout, "0930", "IDENT_QUALIF");
    m_chart = {fieldPosition(layout, m_chartReg, "IND_CTA"),
               fieldPosition(layout, m_chartReg, "COD_NAT"),
               fieldPosition(layout, m_chartReg, "COD_CTA"),
               fieldPosition(layout, m_chartReg, "COD_CTA_SUP")};
    m_mappingPlan = fieldPosition(layout, m_mappingReg, "COD_PLAN_REF");
    m_mappingCode = fieldPosition(layout, m_mappingReg, "COD_CTA_REF");
    m_k155Account = fieldPosition(layout, "K155", "COD_CTA");
    m_k355Account = fieldPosition(layout, "K355", "COD_CTA");
    m_k156Code = fieldPosition(layout, "K156", "COD_CTA_REF");
    m_k356Code = fieldPosition(layout, "K356", "COD_CTA_REF");
    m_l100Code = fieldPosition(layout, "L100", "CODIGO");
    m_l100Type = fieldPosition(layout, "L100", "TIPO");
    m_l300Code = fieldPosition(layout, "L300", "CODIGO");
    m_l300Type = fieldPosition(layout, "L300", "TIPO");
}

void OfficialCodes::record(long long line, const RegisterRule& rule,
                           const std::vector<std::string_view>& fields)
{
    const std::string& reg = rule.code;
    const bool ecf = m_kind == SpedKind::Ecf;
    // A balance's mapping lines end at the next record of its level or above.
    if (m_inBalance && rule.level <= 3)
        closeBalance();
    // Done before the test for empty fields, so that mapping lines below a chart record without
    // fields are not judged by the type of the account before it.
    if (reg == m_chartReg)
        m_accountKnown = false; // until its fields are read
    if (fields.empty())
        return;
    if (reg == "0000") {
        m_planLine = line;
        // Has to come before the municipality lookup, which needs the period read here to tell
        // whether the code is in force.
        opening(fields);
        if (!ecf)
            inTable(line, OfficialTable::municipalities(), fieldAt(fields, m_0000.municipality),
                    "O código de município %1 (0000 COD_MUN)");
    } else if (ecf && reg == "0010") {
        m_planLine = line;
        // This joined text, such as "1/01", serves only for messages; the tables are chosen by the
        // letter in m_plan.
        m_planCode = std::string(fieldAt(fields, m_0010.taxation)) + "/" +
                     std::string(fieldAt(fields, m_0010.qualification));
        m_plan = ecfPlan(fieldAt(fields, m_0010.taxation), fieldAt(fields, m_0010.qualification));
    } else if (ecf && reg == "0030") {
        inTable(line, OfficialTable::municipalities(), fieldAt(fields, m_0030Municipality),
                "O código de município %1 (0030 COD_MUN)");
    } else if (reg == (ecf ? "0930" : "J930")) {
        inTable(line, OfficialTable::signatoryQualifications(), fieldAt(fields, m_signatoryCode),
                ecf ? "O código de qualificação %1 do signatário (0930 IDENT_QUALIF)"
                    : "O código de qualificação %1 do signatário (J930 COD_ASSIN)");
    } else if (reg == m_chartReg) {
        chartAccount(line, fields);
    } else if (reg == m_mappingReg) {
        mapping(line, fields);
    } else if (ecf && (reg == "K155" || reg == "K355")) {
        // Opens a balance with no mappings counted. An earlier one has to be closed by now, as its
        // count is overwritten here.
        m_balance =
            Balance{line, reg,
                    std::string(fieldAt(fields, reg == "K155" ? m_k155Account : m_k355Account)), 0};
        m_inBalance = true;
    } else if (ecf && (reg == "K156" || reg == "K356")) {
        const bool patrimonial = reg == "K156";
        // A K156 counts only under a K155, and a K356 only under a K355. The line counts even if
        // its code turns out to be wrong, so a bad code is not also told as a missing mapping.
        if (m_inBalance && m_balance.reg == (patrimonial ? "K155" : "K355"))
            ++m_balance.mappings;
        referential(line, reg, fieldAt(fields, patrimonial ? m_k156Code : m_k356Code),
                    patrimonial ? Chart::BalanceSheet : Chart::Result, true);
    } else if (ecf && reg == "L100") {
        // Statement lines may carry synthetic codes, so no analytic code is demanded; the type the
        // line declares is compared with the table's instead.
        referential(line, reg, fieldAt(fields, m_l100Code), Chart::BalanceSheet, false,
                    fieldAt(fields, m_l100Type));
    } else if (ecf && reg == "L300") {
        referential(line, reg, fieldAt(fields, m_l300Code), Chart::Result, false,
                    fieldAt(fields, m_l300Type));
    }
}

// The last balance may have no later record to close it, and only now is the whole chart known, so
// superiors still not found are reported. Clearing the list keeps a second call from repeating
// them.
void OfficialCodes::finish()
{
    if (m_inBalance)
        closeBalance();
    for (const Forward& forward : m_forward)
        superiorOf(forward.line, forward.superior, forward.account, true);
    m_forward.clear();
}

void OfficialCodes::opening(const std::vector<std::string_view>& fields)
{
    m_start = dayOf(fieldAt(fields, m_0000.start));
    m_end = dayOf(fieldAt(fields, m_0000.end));
    // Without this field the plan stays unset here and comes from 0010 or from the mapping lines.
    if (m_0000.plan >= 0) {
        m_planCode = std::string(fieldAt(fields, m_0000.plan));
        m_plan = ecdPlan(m_planCode);
    }
}

// Makes this the current account for the mapping lines that follow. Any type other than "A" counts
// as synthetic and enters m_synthetic, the set superiors are looked up in. An account with an
// empty code is not known, so its mapping lines get the code check alone.
void OfficialCodes::chartAccount(long long line, const std::vector<std::string_view>& fields)
{
    m_account = std::string(fieldAt(fields, m_chart.code));
    m_nature = std::string(fieldAt(fields, m_chart.nature));
    m_accountKnown = !m_account.empty();
    m_analytic = fieldAt(fields, m_chart.type) == "A";
    if (m_accountKnown && !m_analytic)
        m_synthetic.insert(m_account);
    const std::string superior(fieldAt(fields, m_chart.superior));
    if (!superior.empty())
        superiorOf(line, superior, m_account, false);
}

// Passes when the superior is already in m_synthetic. A miss during the pass is only queued,
// because the superior may stand further down the chart; with atEnd it is reported on the line of
// the account that named it. An analytic account named as superior is reported just like an absent
// one.
void OfficialCodes::superiorOf(long long line, const std::string& superior,
                               const std::string& account, bool atEnd)
{
    if (m_synthetic.contains(superior))
        return;
    if (!atEnd) {
        // It may come later in the chart: looked for again at the end.
        if (m_forward.size() < kMaxForward)
            m_forward.push_back({line, superior, account});
        return;
    }
    m_report(line, "A conta superior " + shownValue(superior) + " (COD_CTA_SUP) da conta " +
                       shownValue(account) + " não é uma conta sintética do plano de contas (" +
                       m_chartReg + ").");
}

// Belongs to the chart account read last. Under a synthetic account the line itself is the
// mistake, so that is reported and its code is not looked up.
void OfficialCodes::mapping(long long line, const std::vector<std::string_view>& fields)
{
    if (m_mappingPlan >= 0) {
        // Layouts that name the plan on each mapping line.
        m_planLine = line;
        m_planCode = std::string(fieldAt(fields, m_mappingPlan));
        m_plan = ecdPlan(m_planCode);
    }
    if (m_accountKnown) {
        if (!m_analytic) {
            m_report(line, "O registro " + m_mappingReg + " está abaixo da conta sintética " +
                               shownValue(m_account) +
                               "; só as contas analíticas têm mapeamento referencial.");
            return;
        }
        // Remembered for closeBalance(), which deals only with ECF balances. The account enters
        // whatever its code is worth, since the check there asks only whether a mapping exists.
        if (m_kind == SpedKind::Ecf)
            m_mapped.insert(m_account);
    }
    referential(line, m_mappingReg, fieldAt(fields, m_mappingCode), Chart::ByNature, true);
}

// Tells whether codes can be checked against the tables of the current plan, and says why when
// they cannot. m_planTold limits that message to one per file, though every code passes through
// here. It silences the message only: where each mapping line names its own plan, a later line
// with a known plan is still checked.
bool OfficialCodes::planKnown(long long line, std::string_view reg)
{
    if (m_plan != 0) {
        const int earliest =
            OfficialTable::referential(m_plan, OfficialTable::Statement::BalanceSheet).earliest();
        // A period that ends before the tables begin would make every code look wrong, so the
        // check is given up with a remark. An unknown end day does not stop it.
        if (m_end == 0 || m_end >= earliest)
            return true;
        if (!m_planTold)
            m_remark(m_planLine,
                     "Os códigos referenciais não foram conferidos: as tabelas do plano "
                     "referencial que o validador conhece valem a partir de " +
                         dayText(earliest) + ".");
        m_planTold = true;
        return false;
    }
    if (m_planTold)
        return false;
    m_planTold = true;
    // A missing plan code is a mistake in the file and is reported; a plan without tables here is
    // merely remarked on.
    if (m_kind == SpedKind::Ecd && m_planCode.empty()) {
        m_report(line, "O registro " + std::string(reg) +
                           " traz um código referencial e a escrituração não informa o plano "
                           "referencial (COD_PLAN_REF).");
    } else if (m_kind == SpedKind::Ecd) {
        const std::string_view name = OfficialTable::referentialPlanTypes().name(m_planCode);
        m_remark(m_planLine, "Os códigos referenciais não foram conferidos: o validador não tem as "
                             "tabelas do plano referencial " +
                                 shownValue(m_planCode) +
                                 (name.empty() ? std::string() : " (" + std::string(name) + ")") +
                                 "; tem as dos planos 1, 3 e 4.");
    } else {
        m_remark(m_planLine,
                 "Os códigos referenciais não foram conferidos: o validador tem as tabelas "
                 "do lucro real (0010 FORMA_TRIB de 1 a 4) das pessoas jurídicas de "
                 "COD_QUALIF_PJ 01, 02 e 03, e o registro 0010 informa " +
                     shownValue(m_planCode) + ".");
    }
    return false;
}

// Checks one referential code and reports at most one problem with it, in this order: absent, out
// of force, synthetic where an analytic code is needed, declared type different from the table's.
// planKnown() stands last in the first test, so it gives its message only when there is a code to
// check, and past it m_plan is never 0, as the table lookups need.
void OfficialCodes::referential(long long line, std::string_view reg, std::string_view code,
                                Chart chart, bool analytic, std::string_view declaredType)
{
    // An empty code is the required-field check's; the derived layouts are not held to
    // tables whose fields they may not have.
    if (!m_tables || code.empty() || !planKnown(line, reg))
        return;
    using Statement = OfficialTable::Statement;
    // The nature of the current account picks the statement: "04" leads to the result table alone,
    // so a balance sheet code mapped there is reported as absent. Any other nature than these four
    // leaves ByNature standing, and both tables are tried.
    if (chart == Chart::ByNature) {
        if (m_nature == "04")
            chart = Chart::Result;
        else if (m_nature == "01" || m_nature == "02" || m_nature == "03")
            chart = Chart::BalanceSheet;
    }
    const OfficialTable& balance = OfficialTable::referential(m_plan, Statement::BalanceSheet);
    const OfficialTable& result = OfficialTable::referential(m_plan, Statement::Result);
    const OfficialTable* table = chart == Chart::Result ? &result : &balance;
    const OfficialTable::Code* found = table->find(code);
    // From here on table is the one that held the code, so the later messages name the right one.
    if (!found && chart == Chart::ByNature) {
        table = &result;
        found = table->find(code);
    }
    const std::string what =
        "O código referencial " + shownValue(code) + " (" + std::string(reg) + ")";
    if (!found) {
        m_report(line, what + " não está na " +
                           (chart == Chart::ByNature ? balance.title() + " nem na " + result.title()
                                                     : table->title()) +
                           ".");
        return;
    }
    // Both ends of the period are needed; with either unknown this test is passed over and the
    // next ones still run.
    if (m_start != 0 && m_end != 0 && !found->inForce(m_start, m_end)) {
        m_report(line,
                 what + " não está em vigor no período da escrituração na " + table->title() + ".");
        return;
    }
    if (analytic && !found->analytic) {
        m_report(line, what + " é sintético na " + table->title() +
                           "; o mapeamento pede um código analítico.");
        return;
    }
    // A declared type other than "A" is taken as synthetic; an empty one is not compared.
    if (!declaredType.empty() && (declaredType == "A") != found->analytic)
        m_report(line,
                 "O registro " + std::string(reg) + " informa o tipo " + shownValue(declaredType) +
                     " para o código referencial " + shownValue(code) + ", que é " +
                     (found->analytic ? "analítico" : "sintético") + " na " + table->title() + ".");
}

// Looks a code up in a table and reports it when absent or not in force in the period. A code that
// is empty or all spaces is passed over. The caller's text must hold "%1", where the code goes;
// without it the replace below would throw.
void OfficialCodes::inTable(long long line, const OfficialTable& table, std::string_view code,
                            const std::string& what)
{
    if (!m_tables || code.find_first_not_of(' ') == std::string_view::npos)
        return;
    std::string text = what;
    text.replace(text.find("%1"), 2, shownValue(code));
    const OfficialTable::Code* found = table.find(code);
    if (!found)
        m_report(line, text + " não está na " + table.title() + ".");
    else if (m_start != 0 && m_end != 0 && !found->inForce(m_start, m_end))
        m_report(line,
                 text + " não está em vigor no período da escrituração na " + table.title() + ".");
}

// Reports a balance without mapping lines when its account was mapped in the chart. It relies on
// the J051 lines having come before the balances, as m_mapped is filled from them. An account with
// no J051 owes no K156 or K356, so nothing is said of it.
void OfficialCodes::closeBalance()
{
    m_inBalance = false;
    if (m_balance.mappings > 0)
        return;
    if (!m_mapped.contains(m_balance.account))
        return;
    const std::string child = m_balance.reg == "K155" ? "K156" : "K356";
    m_report(m_balance.line, "A conta " + shownValue(m_balance.account) + " (" + m_balance.reg +
                                 ") tem mapeamento referencial (" + m_mappingReg +
                                 ") e não tem registros " + child + ".");
}

} // namespace norva::sped
