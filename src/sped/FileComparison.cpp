/*
 * Compares an ECD with the ECF of the same company and period and lists where they disagree.
 * Comparer reads the ECF first for its identity, K030 periods and M312/M362 entry numbers. It then
 * reads the ECD, keeping its chart of accounts and rolling its balances up into those periods. A
 * second pass over the ECF compares accounts and balances and marks the ones it meets, so that the
 * unmarked rest can be reported last. Each pass needs what the earlier ones stored, so their order
 * is fixed. A Refused thrown on the way ends the comparison with a reason in place of differences.
 */
#include "FileComparison.h"

#include "FileAmounts.h"
#include "LayoutTables.h"
#include "LineSource.h"
#include "RecordFields.h"
#include "ShownText.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

namespace norva::sped {

namespace {

const std::string kEcfVersion = "0009";

// A refusal: the files are not compared.
struct Refused
{
    std::string reason;
};

// DDMMAAAA -> AAAAMMDD, so that dates compare as text; empty for anything else.
std::string sortableDate(std::string_view date)
{
    // Day, month and year swap places: "31012023" becomes "20230131", which sorts before
    // "20230201".
    if (date.size() != 8)
        return {};
    return std::string(date.substr(4, 4)) + std::string(date.substr(2, 2)) +
           std::string(date.substr(0, 2));
}

// Reads every record of a file, each split at its bars with its line number.
template <typename Visit> void readRecords(const std::string& path, const char* kind, Visit visit)
{
    // The same vector is refilled for each line, so a visit copies whatever it keeps. A line that
    // splits into no fields is not visited but still counts, which keeps the numbers true to the
    // file.
    LineSource source(path);
    std::string_view text;
    LineSource::End end;
    std::vector<std::string_view> fields;
    long long line = 0;
    while (source.next(text, end)) {
        ++line;
        splitRecord(text, fields);
        if (!fields.empty())
            visit(line, fields);
    }
    // The loop ends the same way at the end of the file and on a read error, so the error is
    // looked at afterwards, and before the test for an empty file: a failure on the first line
    // must not be reported as an empty file.
    if (source.error() != 0)
        throw Refused{std::string("Não foi possível ler a ") + kind + " " +
                      withControlsEscaped(path) + ": " + std::strerror(source.error()) + "."};
    if (line == 0)
        throw Refused{std::string("A ") + kind + " " + withControlsEscaped(path) + " está vazia."};
}

// A balance with its side; nothing when the amount or the side cannot be read.
std::optional<Cents> signedAmount(std::string_view amount, std::string_view side)
{
    const auto value = fileCentsOf(amount);
    if (!value || (side != "D" && side != "C"))
        return std::nullopt;
    // Debits are positive and credits negative: "100,00" with "C" gives -10000. One signed number
    // lets a change of side show up as a plain inequality.
    return side == "D" ? *value : -*value;
}

// The four figures of a balance record; the K355 and I355 use the final one only.
struct Figures
{
    Cents opening = 0, debits = 0, credits = 0, final = 0;
    bool readable = true;
};

// An account as its I050 declares it, with the I051 mappings under it. The mappings are a set, so
// neither their order nor a repeated line makes two files differ.
struct ChartAccount
{
    long long line = 0;
    std::string nature, type, level, superior;
    std::set<std::pair<std::string, std::string>> references; // cost centre, referential code
};

// One account and cost centre over a whole ECF period, built from the I155 lines of the months
// inside it. beforeClosing uses the same type for an I355, with only the final balance filled.
struct RolledBalance
{
    long long line = 0; // the first I155 of the period
    Figures figures;
    // Set by compareBalance when the ECF has a matching record and read by leftOut, which reports
    // the ones still false.
    bool inEcf = false;
};

// One K030 of the ECF, with the ECD balances that fall in it. The dates are kept sortable so that
// periods can be tested by comparing text.
struct EcfPeriod
{
    long long line = 0;
    std::string start, end; // AAAAMMDD
    std::string name;       // PER_APUR
    // Key: account, then cost centre after a unit separator.
    std::unordered_map<std::string, RolledBalance> balances;
    // Zero means that no such I350 was met, and then the period's K355 lines are not compared.
    long long closingLine = 0; // the ECD's I350 on the period's last day
    std::unordered_map<std::string, RolledBalance> beforeClosing;
};

// The separator keeps pairs apart that would otherwise join into the same text: account "1" with
// centre "23" and account "12" with centre "3".
std::string keyOf(std::string_view account, std::string_view costCentre)
{
    std::string key(account);
    key += '\x1f';
    key += costCentre;
    return key;
}

std::string accountOf(const std::string& key)
{
    const std::size_t separator = key.find('\x1f');
    std::string text = "conta " + shownValue(key.substr(0, separator));
    // The key ends at the separator when the cost centre is empty, and then the message leaves the
    // centre out.
    if (separator + 1 < key.size())
        text += " (centro de custo " + shownValue(key.substr(separator + 1)) + ")";
    return text;
}

std::string periodOf(const EcfPeriod& period)
{
    const auto shownDate = [](const std::string& sortable) {
        return sortable.substr(6, 2) + "/" + sortable.substr(4, 2) + "/" + sortable.substr(0, 4);
    };
    return "no período " + period.name + " (" + shownDate(period.start) + " a " +
           shownDate(period.end) + ")";
}

// Holds the state shared by the passes of one comparison. It keeps references to the two paths, so
// the caller's strings must outlive it, and run is meant to be called once, because it gives its
// list of differences away.
class Comparer
{
public:
    Comparer(const std::string& ecdPath, const std::string& ecfPath)
        : m_ecdPath(ecdPath), m_ecfPath(ecfPath)
    {
    }

    std::vector<Difference> run()
    {
        readEcfPeriods();
        readEcd();
        compareEcf();
        // Differences come in the order of the passes, with the left-out ones last, so they are
        // sorted by ECF line, then ECD line. Stability matters where both are equal: for an
        // account without J051 lines, the difference in its J050 fields stays ahead of the one in
        // its mappings.
        std::stable_sort(m_differences.begin(), m_differences.end(),
                         [](const Difference& a, const Difference& b) {
                             return std::tie(a.ecfLine, a.ecdLine) < std::tie(b.ecfLine, b.ecdLine);
                         });
        // A member is not moved out by a plain return, so the move is what avoids copying the
        // list.
        return std::move(m_differences);
    }

private:
    // An ecdLine of 0 means that the ECD has no line to point to. The justification names the ECF
    // register tied to a balance difference and stays empty for the others.
    void differ(long long ecdLine, long long ecfLine, std::string message,
                std::string justification = {})
    {
        m_differences.push_back({ecdLine, ecfLine, std::move(message), std::move(justification)});
    }

    void readEcfPeriods();
    void readEcd();
    void compareEcf();
    void compareBalance(EcfPeriod& period, long long line, const std::string& key,
                        const Figures& ecf, bool beforeClosing);
    void compareReferences();
    bool isResultAccount(const std::string& key) const;
    void leftOut();

    const std::string& m_ecdPath;
    const std::string& m_ecfPath;
    std::vector<Difference> m_differences;

    std::string m_ecfCnpj, m_ecfStart, m_ecfEnd, m_ecfScp;
    std::vector<EcfPeriod> m_periods;
    // Entry numbers of M312 and M362 with their lines, until an I200 of the ECD holds them.
    std::multimap<std::string, std::pair<long long, std::string>> m_entries;
    std::unordered_map<std::string, ChartAccount> m_chart;

    // The J050 being read in the last pass, with the J051 lines under it.
    std::string m_account;
    long long m_accountLine = 0;
    std::set<std::pair<std::string, std::string>> m_references;
    long long m_referencesLine = 0; // its first J051
};

void Comparer::readEcfPeriods()
{
    // The ECF side uses layout 9 throughout, and the first record is refused below unless it
    // declares that version. The positions are looked up once, before the pass.
    const LayoutTables& ecf = LayoutTables::ecfLayout9();
    const int cnpj = fieldPosition(ecf, "0000", "CNPJ");
    const int start = fieldPosition(ecf, "0000", "DT_INI");
    const int end = fieldPosition(ecf, "0000", "DT_FIN");
    const int scp = fieldPosition(ecf, "0000", "COD_SCP");
    const int periodStart = fieldPosition(ecf, "K030", "DT_INI");
    const int periodEnd = fieldPosition(ecf, "K030", "DT_FIN");
    const int periodName = fieldPosition(ecf, "K030", "PER_APUR");
    const int entry = fieldPosition(ecf, "M312", "NUM_LCTO");
    bool first = true;
    readRecords(m_ecfPath, "ECF", [&](long long line, const std::vector<std::string_view>& f) {
        const std::string_view reg = f[0];
        // The checks on the first record come before anything is stored, so a wrong file or layout
        // is refused before its fields are read at positions that may not fit.
        if (first) {
            first = false;
            if (reg != "0000" || fieldAt(f, 1) != "LECF")
                throw Refused{"O segundo arquivo não é uma ECF: a primeira linha não é o "
                              "registro 0000 LECF."};
            if (fieldAt(f, 2) != kEcfVersion)
                throw Refused{"Leiaute " + shownValue(fieldAt(f, 2)) +
                              " da ECF não suportado: a comparação conhece o leiaute " +
                              kEcfVersion + "."};
            // Company, dates and SCP are kept as written, because readEcd compares them as text
            // with the ECD's 0000.
            m_ecfCnpj = fieldAt(f, cnpj);
            m_ecfStart = fieldAt(f, start);
            m_ecfEnd = fieldAt(f, end);
            m_ecfScp = fieldAt(f, scp);
        } else if (reg == "K030") {
            // Periods are stored in file order, which compareEcf relies on to pair its K030
            // records with them. The vector must not grow after this pass, since readEcd and
            // compareEcf hold pointers into it.
            EcfPeriod& p = m_periods.emplace_back();
            p.line = line;
            p.start = sortableDate(fieldAt(f, periodStart));
            p.end = sortableDate(fieldAt(f, periodEnd));
            p.name = fieldAt(f, periodName);
        } else if (reg == "M312" || reg == "M362") {
            // NUM_LCTO stands first in both.
            m_entries.emplace(std::string(fieldAt(f, entry)), std::pair{line, std::string(reg)});
        }
    });
}

void Comparer::readEcd()
{
    // The first fields of 0000 stand at the same places in every layout.
    const LayoutTables& layout9 = LayoutTables::ecdLayout9();
    const int start = fieldPosition(layout9, "0000", "DT_INI");
    const int end = fieldPosition(layout9, "0000", "DT_FIN");
    const int cnpj = fieldPosition(layout9, "0000", "CNPJ");
    const int scp = fieldPosition(layout9, "0000", "COD_SCP");
    // Stays null until the I010 tells which layout the file follows; records between the 0000 and
    // the I010 are passed over.
    const LayoutTables* layout = nullptr;
    // Filled by position in one list at the I010, so a member added or moved here needs the same
    // change there, or later fields would be read from the wrong columns.
    struct
    {
        int date, nature, type, level, account, superior, costCentre, reference, periodStart,
            periodEnd, balanceAccount, balanceCostCentre, opening, openingSide, debits, credits,
            final, finalSide, entry, resultDate, closedAccount, closedCostCentre, closedValue,
            closedSide;
    } at{};
    // The last I050 met, which the I051 lines below it belong to. The pointer stays good as the
    // chart grows, because an unordered_map does not move its elements when it rehashes.
    ChartAccount* account = nullptr;
    // The ECF's periods a month of the ECD falls in (the monthly trial balances of an annual
    // company overlap its year), and those that end on the day of an I350.
    std::vector<EcfPeriod*> periods;
    std::vector<EcfPeriod*> closings;
    bool first = true;

    readRecords(m_ecdPath, "ECD", [&](long long line, const std::vector<std::string_view>& f) {
        const std::string_view reg = f[0];
        if (first) {
            first = false;
            if (reg != "0000" || fieldAt(f, 1) != "LECD")
                throw Refused{"O primeiro arquivo não é uma ECD: a primeira linha não é o "
                              "registro 0000 LECD."};
            // A different company or SCP makes every balance differ for no useful reason, so the
            // files are refused outright. The SCP is part of the test, since a partnership's files
            // carry the same CNPJ as the company's.
            if (fieldAt(f, cnpj) != m_ecfCnpj || fieldAt(f, scp) != m_ecfScp)
                throw Refused{
                    "A ECD é da empresa de CNPJ " + shownValue(fieldAt(f, cnpj)) +
                    (fieldAt(f, scp).empty() ? "" : " (SCP " + shownValue(fieldAt(f, scp)) + ")") +
                    " e a ECF da de CNPJ " + shownValue(m_ecfCnpj) +
                    (m_ecfScp.empty() ? "" : " (SCP " + shownValue(m_ecfScp) + ")") +
                    ": não são da mesma apuração, nada foi comparado."};
            // Both dates must match exactly; an ECD covering only part of the ECF's year is
            // refused, as its sums would fall short.
            if (fieldAt(f, start) != m_ecfStart || fieldAt(f, end) != m_ecfEnd)
                throw Refused{"A ECD é do período " + shownValue(fieldAt(f, start)) + " a " +
                              shownValue(fieldAt(f, end)) + " e a ECF do período " +
                              shownValue(m_ecfStart) + " a " + shownValue(m_ecfEnd) +
                              ": não são da mesma apuração, nada foi comparado."};
            return;
        }
        if (reg == "I010") {
            layout = LayoutTables::ecdByVersion(fieldAt(f, 2));
            if (!layout)
                throw Refused{"Leiaute " + shownValue(fieldAt(f, 2)) +
                              " da ECD não suportado: a comparação conhece os leiautes 1.00 e "
                              "3.00 a 9.00."};
            const auto pos = [&](const char* r, const char* field) {
                return fieldPosition(*layout, r, field);
            };
            // The order here is the order of the members of at. A field the chosen layout lacks
            // gets -1, which fieldAt reads as empty.
            at = {pos("I050", "DT_ALT"),     pos("I050", "COD_NAT"),     pos("I050", "IND_CTA"),
                  pos("I050", "NIVEL"),      pos("I050", "COD_CTA"),     pos("I050", "COD_CTA_SUP"),
                  pos("I051", "COD_CCUS"),   pos("I051", "COD_CTA_REF"), pos("I150", "DT_INI"),
                  pos("I150", "DT_FIN"),     pos("I155", "COD_CTA"),     pos("I155", "COD_CCUS"),
                  pos("I155", "VL_SLD_INI"), pos("I155", "IND_DC_INI"),  pos("I155", "VL_DEB"),
                  pos("I155", "VL_CRED"),    pos("I155", "VL_SLD_FIN"),  pos("I155", "IND_DC_FIN"),
                  pos("I200", "NUM_LCTO"),   pos("I350", "DT_RES"),      pos("I355", "COD_CTA"),
                  pos("I355", "COD_CCUS"),   pos("I355", "VL_CTA"),      pos("I355", "IND_DC")};
            return;
        }
        if (!layout)
            return;
        if (reg == "I050") {
            // A repeated account replaces the earlier one whole, mappings included, so the chart
            // holds the last I050 for each code.
            ChartAccount& a = m_chart[std::string(fieldAt(f, at.account))];
            a = ChartAccount{line,
                             std::string(fieldAt(f, at.nature)),
                             std::string(fieldAt(f, at.type)),
                             std::string(fieldAt(f, at.level)),
                             std::string(fieldAt(f, at.superior)),
                             {}};
            account = &a;
        } else if (reg == "I051") {
            if (account)
                account->references.emplace(fieldAt(f, at.costCentre), fieldAt(f, at.reference));
        } else if (reg == "I150") {
            // The balances start here, so a later I051 without its own I050 is not added to the
            // last account of the chart.
            account = nullptr;
            const std::string from = sortableDate(fieldAt(f, at.periodStart));
            const std::string to = sortableDate(fieldAt(f, at.periodEnd));
            periods.clear();
            for (EcfPeriod& p : m_periods) {
                // The month must lie wholly inside the period. January, "20230101" to "20230131",
                // falls in a first quarter ending "20230331" and also in a period covering the
                // whole year, and then it counts in both.
                if (p.start <= from && to <= p.end)
                    periods.push_back(&p);
            }
        } else if (reg == "I155") {
            const auto opening = signedAmount(fieldAt(f, at.opening), fieldAt(f, at.openingSide));
            const auto debits = fileCentsOf(fieldAt(f, at.debits));
            const auto credits = fileCentsOf(fieldAt(f, at.credits));
            const auto final = signedAmount(fieldAt(f, at.final), fieldAt(f, at.finalSide));
            const std::string key =
                keyOf(fieldAt(f, at.balanceAccount), fieldAt(f, at.balanceCostCentre));
            for (EcfPeriod* p : periods) {
                // Months are rolled up by chaining. January with opening 1000,00 D, debits 500,00,
                // credits 200,00 and final 1300,00 D, then February with debits 100,00, credits
                // 400,00 and final 1000,00 D, give opening 1000,00 D, debits 600,00, credits
                // 600,00 and final 1000,00 D. This needs the I150 records in date order.
                const auto [it, added] = p->balances.try_emplace(key);
                RolledBalance& b = it->second;
                if (added) {
                    b.line = line;
                    // Only the first month sets the opening; later openings repeat the previous
                    // final balance and would spoil it.
                    b.figures.opening = opening.value_or(0);
                }
                // One unreadable figure marks the whole rolled balance for good, because the zero
                // put in its place makes the sums meaningless.
                b.figures.readable = b.figures.readable && opening && debits && credits && final;
                b.figures.debits += debits.value_or(0);
                b.figures.credits += credits.value_or(0);
                // Overwritten each month, so the last one read stays.
                b.figures.final = final.value_or(0);
            }
        } else if (reg == "I200") {
            // Erasing by key removes every line with that number, so one I200 settles an entry
            // cited in both an M312 and an M362.
            m_entries.erase(std::string(fieldAt(f, at.entry)));
        } else if (reg == "I350") {
            const std::string day = sortableDate(fieldAt(f, at.resultDate));
            closings.clear();
            for (EcfPeriod& p : m_periods) {
                // Only the first I350 on a period's last day is taken. A later one with the same
                // date finds closingLine set, leaves closings empty, and its I355 lines are passed
                // over.
                if (p.end == day && p.closingLine == 0) {
                    p.closingLine = line;
                    closings.push_back(&p);
                }
            }
        } else if (reg == "I355") {
            const auto value = signedAmount(fieldAt(f, at.closedValue), fieldAt(f, at.closedSide));
            const std::string key =
                keyOf(fieldAt(f, at.closedAccount), fieldAt(f, at.closedCostCentre));
            for (EcfPeriod* p : closings) {
                // The I355 has a single balance, so the other figures stay zero. For a repeated
                // account and cost centre the last line counts.
                RolledBalance& b = p->beforeClosing[key];
                b.line = line;
                b.figures.final = value.value_or(0);
                b.figures.readable = value.has_value();
            }
        } else if (reg[0] != 'I') {
            account = nullptr;
            periods.clear();
            closings.clear();
        }
    });
    // Known only after the whole file is read. Without the I010 nothing was stored, and the next
    // pass would report each account as missing.
    if (!layout)
        throw Refused{"A ECD não tem o registro I010: não se sabe o leiaute dela."};
}

// Serves both kinds of balance: the K155 against the rolled I155 lines, and the K355 against the
// I355 of the closing. It adds at most one difference per ECF record, listing the figures that
// disagree, and marks the ECD balance as met.
void Comparer::compareBalance(EcfPeriod& period, long long line, const std::string& key,
                              const Figures& ecf, bool beforeClosing)
{
    const std::string reg = beforeClosing ? "K355" : "K155";
    const std::string justification = beforeClosing ? "K935" : "K915";
    const std::string ecdReg = beforeClosing ? "I355" : "I155";
    auto& balances = beforeClosing ? period.beforeClosing : period.balances;
    const auto it = balances.find(key);
    const std::string what = "O " + reg + " da " + accountOf(key) + " " + periodOf(period);
    if (it == balances.end()) {
        // An ECF record with only zeros says the same as no record in the ECD, so it is not a
        // difference. An unreadable one is reported, since its zeros are only placeholders.
        if (ecf.opening != 0 || ecf.debits != 0 || ecf.credits != 0 || ecf.final != 0 ||
            !ecf.readable)
            differ(beforeClosing ? period.closingLine : 0, line,
                   what + " não tem " + ecdReg + " na ECD.", justification);
        return;
    }
    RolledBalance& ecd = it->second;
    // Marked before the figures are examined, so that an unreadable or differing balance is not
    // reported again by leftOut as absent from the ECF.
    ecd.inEcf = true;
    if (!ecf.readable || !ecd.figures.readable) {
        differ(ecd.line, line, what + ": os valores de um dos arquivos não se leem.",
               justification);
        return;
    }
    std::string figures;
    // Adds one clause for each figure that differs, such as "débitos 1500,00 na ECF e 1400,00 na
    // ECD". The last argument chooses whether the amount is shown with its side, as balances are,
    // or without, as the period's debits and credits are.
    const auto compare = [&](const char* name, Cents inEcf, Cents inEcd, bool balance) {
        if (inEcf == inEcd)
            return;
        const auto shown = [&](Cents c) { return balance ? balanceText(c) : amountText(c); };
        figures += std::string(figures.empty() ? "" : "; ") + name + " " + shown(inEcf) +
                   " na ECF e " + shown(inEcd) + " na ECD";
    };
    // A K355 has its other figures set to zero by the caller, so only the balance before the
    // closing is compared.
    if (!beforeClosing) {
        compare("saldo inicial", ecf.opening, ecd.figures.opening, true);
        compare("débitos", ecf.debits, ecd.figures.debits, false);
        compare("créditos", ecf.credits, ecd.figures.credits, false);
    }
    compare(beforeClosing ? "saldo antes do encerramento" : "saldo final", ecf.final,
            ecd.figures.final, true);
    if (!figures.empty())
        differ(ecd.line, line, what + ": " + figures + ".", justification);
}

// "1.01 (centro de custo 10), 1.02": the referential codes an account is mapped to.
std::string referencesText(const std::set<std::pair<std::string, std::string>>& references)
{
    if (references.empty())
        return "nenhum";
    // The set orders the pairs by cost centre, then code, so the text does not depend on the order
    // of the lines in the file.
    std::string text;
    for (const auto& [costCentre, code] : references) {
        text += (text.empty() ? "" : ", ") + shownValue(code);
        if (!costCentre.empty())
            text += " (centro de custo " + shownValue(costCentre) + ")";
    }
    return text;
}

// Compares the J051 lines gathered for the current account with the ECD's I051 lines, then clears
// them for the next. Once cleared it returns at once, so it can be called on every record that is
// not a J051.
void Comparer::compareReferences()
{
    if (m_account.empty())
        return;
    const auto it = m_chart.find(m_account);
    // An account missing from the chart was already reported at its J050. With no J051 to point
    // to, the difference is placed on the J050 line.
    if (it != m_chart.end() && it->second.references != m_references)
        differ(it->second.line, m_referencesLine > 0 ? m_referencesLine : m_accountLine,
               "A conta " + shownValue(m_account) + " é mapeada nos códigos referenciais " +
                   referencesText(m_references) + " na ECF (J051) e " +
                   referencesText(it->second.references) + " na ECD (I051).");
    m_account.clear();
    m_references.clear();
    m_referencesLine = 0;
}

// The second pass over the ECF. Accounts are checked at their J050 and, for the mappings, when the
// group ends; balances are checked as they come, against the period of the last K030.
void Comparer::compareEcf()
{
    const LayoutTables& ecf = LayoutTables::ecfLayout9();
    const auto pos = [&](const char* reg, const char* field) {
        return fieldPosition(ecf, reg, field);
    };
    const int nature = pos("J050", "COD_NAT"), type = pos("J050", "IND_CTA"),
              level = pos("J050", "NIVEL"), accountAt = pos("J050", "COD_CTA"),
              superior = pos("J050", "COD_CTA_SUP");
    const int costCentre = pos("J051", "COD_CCUS"), reference = pos("J051", "COD_CTA_REF");
    const int k155Account = pos("K155", "COD_CTA"), k155CostCentre = pos("K155", "COD_CCUS"),
              opening = pos("K155", "VL_SLD_INI"), openingSide = pos("K155", "IND_VL_SLD_INI"),
              debits = pos("K155", "VL_DEB"), credits = pos("K155", "VL_CRED"),
              final = pos("K155", "VL_SLD_FIN"), finalSide = pos("K155", "IND_VL_SLD_FIN");
    const int k355Account = pos("K355", "COD_CTA"), k355CostCentre = pos("K355", "COD_CCUS"),
              k355Final = pos("K355", "VL_SLD_FIN"), k355Side = pos("K355", "IND_VL_SLD_FIN");
    std::size_t periods = 0;
    EcfPeriod* period = nullptr;

    readRecords(m_ecfPath, "ECF", [&](long long line, const std::vector<std::string_view>& f) {
        const std::string_view reg = f[0];
        // This runs before the J050 branch replaces m_account, or the previous account's mappings
        // would be compared under the new code.
        if (reg != "J051")
            compareReferences();
        if (reg == "J050") {
            m_account = fieldAt(f, accountAt);
            m_accountLine = line;
            const auto it = m_chart.find(m_account);
            if (it == m_chart.end()) {
                // m_account stays set, so the J051 lines below are still gathered;
                // compareReferences then drops them without a second message.
                differ(0, line,
                       "A conta " + shownValue(m_account) +
                           " do J050 da ECF não está no plano de contas (I050) da ECD.");
                return;
            }
            const ChartAccount& a = it->second;
            std::string fields;
            // Values are compared as written, so "1" and "01" count as different. The clauses are
            // joined into one message per account.
            const auto compare = [&](const char* name, std::string_view inEcf,
                                     const std::string& inEcd) {
                if (inEcf != inEcd)
                    fields += std::string(fields.empty() ? "" : "; ") + name + " " +
                              shownValue(inEcf) + " na ECF e " + shownValue(inEcd) + " na ECD";
            };
            compare("natureza", fieldAt(f, nature), a.nature);
            compare("tipo", fieldAt(f, type), a.type);
            compare("nível", fieldAt(f, level), a.level);
            compare("conta superior", fieldAt(f, superior), a.superior);
            if (!fields.empty())
                differ(a.line, line,
                       "A conta " + shownValue(m_account) + " difere do plano da ECD: " + fields +
                           ".");
        } else if (reg == "J051") {
            if (m_account.empty())
                return;
            m_references.emplace(fieldAt(f, costCentre), fieldAt(f, reference));
            // Keeps the first J051 of the account, the line a difference in mappings points to.
            if (m_referencesLine == 0)
                m_referencesLine = line;
        } else if (reg == "K030") {
            // The nth K030 takes the nth stored period. The bound covers a file that shows more
            // K030 records on this reading than on the first.
            period = periods < m_periods.size() ? &m_periods[periods++] : nullptr;
        } else if (reg == "K155" && period) {
            Figures figures;
            const auto o = signedAmount(fieldAt(f, opening), fieldAt(f, openingSide));
            const auto d = fileCentsOf(fieldAt(f, debits));
            const auto c = fileCentsOf(fieldAt(f, credits));
            const auto e = signedAmount(fieldAt(f, final), fieldAt(f, finalSide));
            // Zeros stand in for figures that cannot be read, and the last member tells
            // compareBalance not to trust them.
            figures = {o.value_or(0), d.value_or(0), c.value_or(0), e.value_or(0),
                       o && d && c && e};
            compareBalance(*period, line,
                           keyOf(fieldAt(f, k155Account), fieldAt(f, k155CostCentre)), figures,
                           false);
        } else if (reg == "K355" && period && period->closingLine > 0) {
            // Reached only when the ECD has an I350 on the period's last day; without it there is
            // no balance before the closing to compare with.
            const auto e = signedAmount(fieldAt(f, k355Final), fieldAt(f, k355Side));
            Figures figures{0, 0, 0, e.value_or(0), e.has_value()};
            compareBalance(*period, line,
                           keyOf(fieldAt(f, k355Account), fieldAt(f, k355CostCentre)), figures,
                           true);
        } else if (reg[0] != 'K') {
            // Leaving block K ends the period. Its other records, such as the detail lines between
            // two balances, keep it.
            period = nullptr;
        }
    });
    // Closes the last account when the file ends on a J051; otherwise it finds nothing to do.
    compareReferences();
    // Must follow the whole pass, because it reports the balances that no K155 or K355 has marked.
    leftOut();
}

// The ECF's K155 holds the balance sheet accounts only: the result accounts' balances are
// its K355.
bool Comparer::isResultAccount(const std::string& key) const
{
    // The chart is keyed by account alone, so the cost centre is cut off the key. An account
    // missing from the chart does not count as a result account, and so its I155 is still reported
    // when the ECF lacks it.
    const auto it = m_chart.find(key.substr(0, key.find('\x1f')));
    return it != m_chart.end() && it->second.nature == "04";
}

// What the ECD declares and the ECF leaves out.
void Comparer::leftOut()
{
    for (const EcfPeriod& period : m_periods) {
        for (const bool beforeClosing : {false, true}) {
            std::vector<std::pair<long long, std::string>> missing;
            for (const auto& [key, b] : beforeClosing ? period.beforeClosing : period.balances) {
                const Figures& v = b.figures;
                // Balances that are zero throughout may be left out of the ECF without a
                // difference. Result accounts are excused only from the K155 side, not from the
                // K355 side.
                if (!b.inEcf && (beforeClosing || !isResultAccount(key)) &&
                    (v.opening != 0 || v.debits != 0 || v.credits != 0 || v.final != 0 ||
                     !v.readable))
                    missing.emplace_back(b.line, key);
            }
            // The map has no fixed order, so the missing balances are sorted by ECD line to make
            // the report the same on each run.
            std::sort(missing.begin(), missing.end());
            // With no ECF record of its own to point to, the difference is placed on the period's
            // K030.
            for (const auto& [line, key] : missing)
                differ(line, period.line,
                       std::string(beforeClosing ? "O I355" : "O I155") + " da " + accountOf(key) +
                           " " + periodOf(period) + " não tem " +
                           (beforeClosing ? "K355" : "K155") + " na ECF.",
                       beforeClosing ? "K935" : "K915");
        }
    }

    // What remains here are the numbers that no I200 erased during the ECD pass.
    for (const auto& [number, where] : m_entries)
        differ(0, where.first,
               "O lançamento " + shownValue(number) + " do " + where.second +
                   " não está entre os I200 da ECD.");
}

} // namespace

// Only Refused is turned into a result; any other exception reaches the caller. A refused
// comparison carries no differences, even when some were found before it stopped, because the list
// is assigned only after run returns.
Comparison compareEcdWithEcf(const std::string& ecdPath, const std::string& ecfPath)
{
    Comparison comparison;
    try {
        comparison.differences = Comparer(ecdPath, ecfPath).run();
    } catch (const Refused& refused) {
        comparison.refusal = refused.reason;
    }
    return comparison;
}

} // namespace norva::sped
