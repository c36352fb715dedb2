/*
 * Makes a balanced double-entry journal from a seeded random generator and loads it with three
 * COPYs: entries, items and daily balances. JournalBuilder walks the days of each part and hands
 * every finished entry to a sink in seedJournal, which writes the entry row at once, buffers the
 * items and adds them to the balances. The buffer is needed because a connection runs one COPY at
 * a time. Account ids are computed, not looked up: company * 1000 + chart index + 1. The order of
 * the random draws is part of the result, so moving one changes the data after it.
 */
#include "DemoJournal.h"

#include "BulkLoad.h"
#include "DemoCalendar.h"
#include "DemoRandom.h"
#include "DemoReference.h"
#include "platform/db/CopyWriter.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

namespace norva::demo {

namespace {

constexpr int kClosingOrigin = 9;
constexpr int kClosingHistory = 15;
// "AJUSTE|RECLASSIFICACAO": a description holding the files' field separator, given to each
// company's first entry of the head office (an affiliate's own branch row) from March 2022 on,
// which every book of the company writes.
constexpr int kReclassificationHistory = 20;

// The side gives the direction and cents the plain amount, in integers so that sums stay exact.
struct Item
{
    int account;
    char side;
    long long cents;
    int costObject; // 0 = none
};

// Debits and credits of an entry add up to the same amount; the sink relies on this when it totals
// the debit side alone.
struct Entry
{
    long long id;
    int company;
    int day;
    int sequence;
    int origin;
    int history;
    int branch; // 0 = head office
    std::string document;
    std::vector<Item> items;
};

// A business fact and the roles of its two sides, with the amount range in reais.
struct Template
{
    const char* debit;
    const char* credit;
    int history;
    long long low;
    long long high;
    // Relative chance of being drawn. The weights add up to 104, so a sale comes up about 20 times
    // in 104; no fixed total has to be kept.
    int weight;
};

// Each role named here must belong to at least one analytic account of the chart, or the builder's
// constructor throws from at().
const Template kTemplates[] = {
    {"cliente", "receita", 1, 800, 60000, 20},
    {"banco", "cliente", 2, 800, 60000, 18},
    {"estoque", "fornecedor", 3, 500, 40000, 14},
    {"fornecedor", "banco", 4, 500, 40000, 12},
    {"custo", "estoque", 5, 300, 30000, 10},
    {"administrativa", "banco", 6, 50, 8000, 8},
    {"comercial", "banco", 6, 100, 9000, 5},
    {"pessoal", "salarios", 7, 2000, 30000, 4},
    {"salarios", "banco", 8, 2000, 30000, 3},
    {"despesafinanceira", "banco", 9, 20, 3000, 2},
    {"banco", "receitafinanceira", 10, 20, 4000, 2},
    {"tributos", "banco", 11, 300, 20000, 3},
    {"aplicacao", "banco", 12, 5000, 80000, 1},
    {"imobilizado", "fornecedor", 13, 3000, 150000, 1},
    {"tributaria", "banco", 11, 100, 5000, 1},
};

// Generates the journal day by day across the companies, so entries come in date order and
// go to the sink as they are made.
class JournalBuilder
{
public:
    using Sink = std::function<void(const Entry&)>;

    // The chart is kept by reference and must outlive the builder. lastEntry is the last id
    // already used, so the first entry made gets the one after it.
    JournalBuilder(const std::vector<ChartAccount>& chart, const DemoOptions& options,
                   long long lastEntry, Sink sink)
        : m_chart(chart), m_random(options.seed), m_scale(options.scale), m_sink(std::move(sink)),
          m_lastEntry(lastEntry)
    {
        for (size_t i = 0; i < chart.size(); ++i)
            if (chart[i].analytic)
                m_roles[chart[i].role].push_back(static_cast<int>(i));
        // Stores pointers to the account lists so that fact() needs no lookup by name. They stay
        // valid because map nodes do not move, but a copied builder would still point into the
        // original's map.
        for (const Template& t : kTemplates) {
            m_totalWeight += t.weight;
            m_templateRoles.push_back({&m_roles.at(t.debit), &m_roles.at(t.credit)});
        }
        for (size_t i = 0; i < chart.size(); ++i)
            if (chart[i].classificacao == "2.03.03.01.001")
                m_retainedEarnings = static_cast<int>(i);
    }

    long long lastEntry() const { return m_lastEntry; }

    void run(const std::vector<DemoCompany>& companies, const std::vector<int>& years)
    {
        for (int year : years) {
            const int first = dayNumber(year, 1, 1);
            const int last = dayNumber(year, 12, 31);
            // Balance of each result account per branch since the last closing.
            std::vector<std::unordered_map<long long, long long>> results(companies.size());
            std::vector<int> sequences(companies.size());
            // Weekends are walked too, though they get no business facts: 31 December 2022 is a
            // Saturday and still needs its closing.
            for (int day = first; day <= last; ++day) {
                if (year == years.front() && day == first + 1)
                    for (const DemoCompany& company : companies)
                        opening(company, day);
                std::fill(sequences.begin(), sequences.end(), 0);
                if (weekday(day) < 5) {
                    for (size_t c = 0; c < companies.size(); ++c) {
                        const long long perDay = companies[c].entriesPerDay * m_scale;
                        for (long long n = 0; n < perDay; ++n) {
                            fact(companies[c], day, ++sequences[c]);
                            // Adds up the result accounts (group 4) with debits positive, before
                            // the next call to fact() overwrites m_entry. The closing entries
                            // bypass this sum because closing() calls the sink itself.
                            for (const Item& item : m_entry.items)
                                if (account(companies[c], item.account).grupo == 4)
                                    results[c][resultKey(item.account, m_entry.branch)] +=
                                        item.side == 'D' ? item.cents : -item.cents;
                            m_sink(m_entry);
                        }
                    }
                }
                // The closing entries come after the day's own entries.
                for (size_t c = 0; c < companies.size(); ++c) {
                    // The last day closes every company. For a quarterly one it is also a
                    // quarter's end, and the single condition keeps that to one closing.
                    if (day == last || (companies[c].quarterly && isQuarterEnd(day))) {
                        closing(companies[c], day, sequences[c], results[c]);
                        // Starts the next period from zero; otherwise a later quarter would close
                        // the earlier amounts again.
                        results[c].clear();
                    }
                }
            }
        }
    }

private:
    // Reverses the id formula: account 5012 of company 5 is index 5012 - 5000 - 1 = 11. The
    // account must belong to the company passed in.
    const ChartAccount& account(const DemoCompany& company, int id) const
    {
        return m_chart[static_cast<size_t>(id - company.codigo * 1000 - 1)];
    }

    // Packs both numbers into one key: account 5012 and branch 3 give 5012 * 256 + 3 = 1283075.
    // closing() unpacks it with a mask of 0xff, so a branch id must lie between 0 and 255.
    static long long resultKey(int account, int branch)
    {
        return static_cast<long long>(account) << 8 | branch;
    }

    int pick(const std::vector<int>& accounts)
    {
        return accounts[static_cast<size_t>(m_random.below(static_cast<int>(accounts.size())))];
    }

    int pick(const std::string& role) { return pick(m_roles.at(role)); }

    // An affiliate must have at least one branch, since its first is taken unconditionally. It
    // uses no random draw, and neither does a company without branches, so changing a company's
    // branches alters the draws that follow.
    int branchOf(const DemoCompany& company)
    {
        if (company.affiliate)
            return company.branches.front();
        if (company.branches.empty() || m_random.chance(40))
            return 0;
        return company.branches[static_cast<size_t>(
            m_random.below(static_cast<int>(company.branches.size())))];
    }

    void start(const DemoCompany& company, int day, int sequence, int origin, int history,
               int branch)
    {
        // Ids rise by one without gaps, which lets the row count serve as the last id when the
        // sequences are set.
        m_entry.id = ++m_lastEntry;
        m_entry.company = company.codigo;
        m_entry.day = day;
        m_entry.sequence = sequence;
        m_entry.origin = origin;
        m_entry.history = history;
        m_entry.branch = branch;
        // The entry object is reused to save allocations. The document is not cleared here, so
        // each caller has to set it.
        m_entry.items.clear();
    }

    void opening(const DemoCompany& company, int day)
    {
        std::vector<int> branches = {0};
        if (company.affiliate)
            branches.clear();
        branches.insert(branches.end(), company.branches.begin(), company.branches.end());
        int sequence = 0;
        for (int branch : branches) {
            start(company, day, ++sequence, 1, 16, branch);
            m_entry.document = "CONTRATO SOCIAL";
            // 50,000,000 cents are 500,000.00; the head office gets four times that, 2,000,000.00.
            const long long cents = 50000000LL * (branch == 0 ? 4 : 1);
            m_entry.items.push_back({company.codigo * 1000 + pick("banco") + 1, 'D', cents, 0});
            m_entry.items.push_back({company.codigo * 1000 + pick("capital") + 1, 'C', cents, 0});
            m_sink(m_entry);
        }
    }

    void fact(const DemoCompany& company, int day, int sequence)
    {
        // Walks the weights until the roll fits: 45 becomes 25 after the first template and 7
        // after the second, which is below 14, so the third is chosen. The roll is below the total
        // weight, so the walk ends inside the table.
        int roll = m_random.below(m_totalWeight);
        size_t index = 0;
        while (roll >= kTemplates[index].weight)
            roll -= kTemplates[index++].weight;
        const Template* t = &kTemplates[index];
        start(company, day, sequence, 1, t->history, branchOf(company));
        m_entry.document = (t->history == 1 || t->history == 3 ? "NF " : "DOC ") +
                           std::to_string(100000 + m_random.below(900000));
        // No draw depends on it, so the rest of the journal stays as the seed makes it.
        if (day >= m_reclassificationDay && (m_entry.branch == 0 || company.affiliate) &&
            m_reclassified.insert(company.codigo).second)
            m_entry.history = kReclassificationHistory;
        // The template's range is in reais, hence the factor of 100.
        const long long cents = m_random.between(t->low * 100, t->high * 100);
        const int base = company.codigo * 1000 + 1;
        const int debit = base + pick(*m_templateRoles[index].first);
        const int credit = base + pick(*m_templateRoles[index].second);
        // Only a debit to a result account carries a cost object, numbered from 101; other entries
        // skip that draw.
        const bool resultDebit = m_chart[static_cast<size_t>(debit - base)].grupo == 4;
        const int costObject = resultDebit ? 101 + m_random.below(15) : 0;
        m_entry.items.push_back({debit, 'D', cents, costObject});
        m_entry.items.push_back({credit, 'C', cents, 0});
        // A sale carries its ICMS; the customer owes the full price.
        if (t->history == 1 && m_random.chance(40)) {
            // Integer division drops the fraction of a cent: 18% of 12345 is 2222. The same amount
            // goes to both sides below, so the entry stays balanced.
            const long long icms = cents * 18 / 100;
            m_entry.items.push_back({base + pick("deducao"), 'D', icms, 101});
            m_entry.items.push_back({base + pick("tributos"), 'C', icms, 0});
        }
    }

    // True when the next day is the first of January, April, July or October: 30 June leads to 1
    // July, and (7 - 1) % 3 = 0.
    static bool isQuarterEnd(int day)
    {
        int year = 0, month = 0, dayOfMonth = 0;
        civilDate(day + 1, year, month, dayOfMonth);
        return dayOfMonth == 1 && (month - 1) % 3 == 0;
    }

    // Zeroes every result account of each branch against retained earnings, numbered after the
    // day's last entry.
    void closing(const DemoCompany& company, int day, int sequence,
                 const std::unordered_map<long long, long long>& balances)
    {
        // In account order, so the same seed gives the same closing entries.
        std::map<int, std::map<int, long long>> byBranch;
        // Accounts that already net to zero are left out, and a branch with nothing else gets no
        // closing entry.
        for (const auto& [key, cents] : balances)
            if (cents != 0)
                byBranch[static_cast<int>(key & 0xff)][static_cast<int>(key >> 8)] = cents;
        for (const auto& [branch, accounts] : byBranch) {
            start(company, day, ++sequence, kClosingOrigin, kClosingHistory, branch);
            long long net = 0;
            // A positive balance is a debit, so it is credited away. With revenue at -300 and an
            // expense at 100, net becomes 300 - 100 = 200, and retained earnings are credited with
            // the profit of 200.
            for (const auto& [account, cents] : accounts) {
                m_entry.items.push_back({account, cents > 0 ? 'C' : 'D', std::llabs(cents), 0});
                net -= cents;
            }
            m_entry.document = "ENCERRAMENTO";
            m_entry.items.push_back({company.codigo * 1000 + m_retainedEarnings + 1,
                                     net > 0 ? 'C' : 'D', std::llabs(net), 0});
            m_sink(m_entry);
        }
    }

    const std::vector<ChartAccount>& m_chart;
    DemoRandom m_random;
    long long m_scale;
    Sink m_sink;
    // The sink gets a reference to this one object, valid only during the call, so it must copy
    // whatever it wants to keep.
    Entry m_entry;
    std::map<std::string, std::vector<int>> m_roles;
    std::vector<std::pair<const std::vector<int>*, const std::vector<int>*>> m_templateRoles;
    int m_totalWeight = 0;
    int m_retainedEarnings = 0;
    long long m_lastEntry;
    // In fact() the insert into the set comes last in the condition, so a company is marked only
    // by an entry that really takes the history.
    const int m_reclassificationDay = dayNumber(2022, 3, 1);
    std::set<int> m_reclassified; // the companies whose entry got the history
};

// One key stands for one row of saldo_conta; branch 0 is written there as null.
struct BalanceKey
{
    int account;
    int day;
    int branch;
    bool operator==(const BalanceKey&) const = default;
};

struct BalanceKeyHash
{
    size_t operator()(const BalanceKey& k) const
    {
        // The shifts keep account, day and branch in separate bits for small branch ids and for
        // days after 1970. A collision costs only time, as equality compares all three fields.
        return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(k.account) << 32) ^
                                          (static_cast<std::uint64_t>(k.day) << 8) ^
                                          static_cast<std::uint64_t>(k.branch));
    }
};

} // namespace

DemoCounts seedJournal(db::Connection& conn, const std::vector<ChartAccount>& chart,
                       const DemoOptions& options, const std::vector<JournalPart>& parts)
{
    DemoCounts counts;
    BulkLoad bulk(conn, {"norva_fis.lancamento_contabil", "norva_fis.item_lancamento_contabil",
                         "norva_fis.saldo_conta"});
    // Entries stream to the server while they are made; their items wait in COPY text for the
    // second COPY, and the daily balances add up as the items pass.
    db::CopyRows items;
    // Total debits first, total credits second; a key seen for the first time starts with both at
    // zero.
    std::unordered_map<BalanceKey, std::pair<long long, long long>, BalanceKeyHash> balances;
    {
        db::CopyWriter entries(conn, "norva_fis.lancamento_contabil",
                               "id_lancamento_contabil, codigo_empresa, data, sequencial_dia, "
                               "origem, documento, id_historico, complemento, valor, usuario, "
                               "data_inclusao");
        long long itemId = 0;
        std::string date;
        int dateDay = -1;
        const JournalBuilder::Sink sink = [&](const Entry& e) {
            // Entries arrive in date order, so the date is formatted once per day and not for each
            // entry.
            if (e.day != dateDay) {
                dateDay = e.day;
                date = isoDate(e.day);
            }
            long long total = 0;
            for (const Item& item : e.items) {
                total += item.side == 'D' ? item.cents : 0;
                const ChartAccount& a =
                    chart[static_cast<size_t>(item.account - e.company * 1000 - 1)];
                items.number(++itemId).number(e.id).number(item.account);
                // The builder's 0 for the head office becomes null in the database, here and in
                // the balances below.
                if (e.branch)
                    items.number(e.branch);
                else
                    items.null();
                items.text(item.side == 'D' ? "D" : "C").cents(item.cents);
                if (item.costObject)
                    items.number(item.costObject);
                else
                    items.null();
                // The field is a single character without a terminator, so the length has to be
                // given.
                if (a.origemAnalitica)
                    items.text(std::string_view(&a.origemAnalitica, 1));
                else
                    items.null();
                items.endRow();
                auto& b = balances[{item.account, e.day, e.branch}];
                (item.side == 'D' ? b.first : b.second) += item.cents;
            }
            entries.number(e.id)
                .number(e.company)
                .text(date)
                .number(e.sequence)
                .number(e.origin)
                .text(e.document)
                .number(e.history)
                .null()
                .cents(total)
                .text("demo")
                .text(date)
                .endRow();
        };
        // Carries the last id from one part to the next so their entries never share an id. Each
        // part starts a new generator from the same seed, so its draws do not depend on the parts
        // before it.
        long long lastEntry = 0;
        for (const JournalPart& part : parts) {
            JournalBuilder builder(chart, options, lastEntry, sink);
            builder.run(part.companies, part.years);
            lastEntry = builder.lastEntry();
        }
        counts.entries = entries.finish();
    }
    {
        db::CopyWriter copy(conn, "norva_fis.item_lancamento_contabil",
                            "id_item_lancamento, id_lancamento_contabil, codigo_conta_contabil, "
                            "id_filial, tipo, valor, codigo_objeto_custo, origem_analitica");
        // The buffered rows must match this column list in number and order; the sink wrote them
        // before the list was stated.
        copy.send(items);
        counts.items = copy.finish();
    }
    {
        db::CopyWriter copy(conn, "norva_fis.saldo_conta",
                            "codigo_conta_contabil, data, id_filial, total_debito, total_credito");
        // The map has no fixed order, which does no harm because these rows get no generated id.
        for (const auto& [key, totals] : balances) {
            copy.number(key.account).text(isoDate(key.day));
            if (key.branch)
                copy.number(key.branch);
            else
                copy.null();
            copy.cents(totals.first).cents(totals.second);
            copy.endRow();
        }
        counts.balances = copy.finish();
    }
    bulk.restore();
    conn.exec(
        "select setval('norva_fis.sq_lancamento_contabil', " + std::to_string(counts.entries) +
        "), setval('norva_fis.sq_item_lancamento_contabil', " + std::to_string(counts.items) + ")");
    return counts;
}

} // namespace norva::demo
