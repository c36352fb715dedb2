#include "DemoJournal.h"

#include "BulkLoad.h"
#include "DemoCalendar.h"
#include "DemoRandom.h"
#include "DemoReference.h"
#include "platform/db/CopyWriter.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

namespace norva::demo {

namespace {

constexpr int kClosingOrigin = 9;
constexpr int kClosingHistory = 15;

struct Item
{
    int account;
    char side;
    long long cents;
    int costObject; // 0 = none
};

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
    int weight;
};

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

class JournalBuilder
{
public:
    JournalBuilder(const std::vector<ChartAccount>& chart, const DemoOptions& options)
        : m_chart(chart), m_random(options.seed), m_scale(options.scale)
    {
        for (size_t i = 0; i < chart.size(); ++i)
            if (chart[i].analytic)
                m_roles[chart[i].role].push_back(static_cast<int>(i));
        for (const Template& t : kTemplates)
            m_totalWeight += t.weight;
        for (size_t i = 0; i < chart.size(); ++i)
            if (chart[i].classificacao == "2.03.03.01.001")
                m_retainedEarnings = static_cast<int>(i);
    }

    std::vector<Entry> entries;

    void year(const DemoCompany& company, int year)
    {
        const int first = dayNumber(year, 1, 1);
        const int last = dayNumber(year, 12, 31);
        std::map<std::pair<int, int>, long long> resultBalance; // (account, branch) -> cents
        if (year == m_firstYear)
            opening(company, first + 1);
        for (int day = first; day <= last; ++day) {
            if (weekday(day) >= 5)
                continue;
            int sequence = 0;
            const long long perDay = company.entriesPerDay * m_scale;
            for (long long n = 0; n < perDay; ++n) {
                Entry e = fact(company, day, ++sequence);
                for (const Item& item : e.items)
                    if (m_chart[static_cast<size_t>(item.account - company.codigo * 1000 - 1)].grupo == 4)
                        resultBalance[{item.account, e.branch}] +=
                            item.side == 'D' ? item.cents : -item.cents;
                entries.push_back(std::move(e));
            }
        }
        closing(company, last, resultBalance);
    }

    void setFirstYear(int year) { m_firstYear = year; }

private:
    int pick(const std::string& role)
    {
        const auto& accounts = m_roles.at(role);
        return accounts[static_cast<size_t>(m_random.below(static_cast<int>(accounts.size())))];
    }

    int branchOf(const DemoCompany& company)
    {
        if (company.branches.empty() || m_random.chance(40))
            return 0;
        return company.branches[static_cast<size_t>(
            m_random.below(static_cast<int>(company.branches.size())))];
    }

    Entry newEntry(const DemoCompany& company, int day, int sequence, int origin, int history,
                   int branch)
    {
        Entry e;
        e.id = ++m_lastEntry;
        e.company = company.codigo;
        e.day = day;
        e.sequence = sequence;
        e.origin = origin;
        e.history = history;
        e.branch = branch;
        return e;
    }

    void opening(const DemoCompany& company, int day)
    {
        std::vector<int> branches = {0};
        branches.insert(branches.end(), company.branches.begin(), company.branches.end());
        int sequence = 0;
        for (int branch : branches) {
            Entry e = newEntry(company, day, ++sequence, 1, 16, branch);
            e.document = "CONTRATO SOCIAL";
            const long long cents = 50000000LL * (branch == 0 ? 4 : 1);
            e.items.push_back({company.codigo * 1000 + pick("banco") + 1, 'D', cents, 0});
            e.items.push_back({company.codigo * 1000 + pick("capital") + 1, 'C', cents, 0});
            entries.push_back(std::move(e));
        }
    }

    Entry fact(const DemoCompany& company, int day, int sequence)
    {
        int roll = m_random.below(m_totalWeight);
        const Template* t = kTemplates;
        while (roll >= t->weight)
            roll -= (t++)->weight;
        Entry e = newEntry(company, day, sequence, 1, t->history, branchOf(company));
        e.document = (t->history == 1 || t->history == 3 ? "NF " : "DOC ") +
                     std::to_string(100000 + m_random.below(900000));
        const long long cents = m_random.between(t->low * 100, t->high * 100);
        const int base = company.codigo * 1000 + 1;
        const int debit = base + pick(t->debit);
        const int credit = base + pick(t->credit);
        const bool resultDebit = m_chart[static_cast<size_t>(debit - base)].grupo == 4;
        const int costObject = resultDebit ? 101 + m_random.below(15) : 0;
        e.items.push_back({debit, 'D', cents, costObject});
        // A sale carries its ICMS; the customer owes the full price.
        if (t->history == 1 && m_random.chance(40)) {
            const long long icms = cents * 18 / 100;
            e.items.push_back({credit, 'C', cents, 0});
            e.items.push_back({base + pick("deducao"), 'D', icms, 101});
            e.items.push_back({base + pick("tributos"), 'C', icms, 0});
        } else {
            e.items.push_back({credit, 'C', cents, 0});
        }
        return e;
    }

    // Zeroes every result account of each branch against retained earnings.
    void closing(const DemoCompany& company, int day,
                 const std::map<std::pair<int, int>, long long>& balances)
    {
        std::map<int, Entry> byBranch;
        int sequence = 1000;
        for (const auto& [key, cents] : balances) {
            if (cents == 0)
                continue;
            const auto [account, branch] = key;
            auto it = byBranch.find(branch);
            if (it == byBranch.end())
                it = byBranch.emplace(branch, newEntry(company, day, ++sequence, kClosingOrigin,
                                                       kClosingHistory, branch))
                         .first;
            it->second.items.push_back({account, cents > 0 ? 'C' : 'D', std::llabs(cents), 0});
        }
        for (auto& [branch, e] : byBranch) {
            long long net = 0;
            for (const Item& item : e.items)
                net += item.side == 'D' ? item.cents : -item.cents;
            e.document = "ENCERRAMENTO";
            e.items.push_back({company.codigo * 1000 + m_retainedEarnings + 1, net > 0 ? 'C' : 'D',
                               std::llabs(net), 0});
            entries.push_back(std::move(e));
        }
    }

    const std::vector<ChartAccount>& m_chart;
    DemoRandom m_random;
    long long m_scale;
    std::map<std::string, std::vector<int>> m_roles;
    int m_totalWeight = 0;
    int m_retainedEarnings = 0;
    int m_firstYear = 0;
    long long m_lastEntry = 0;
};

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
        return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(k.account) << 32) ^
                                          (static_cast<std::uint64_t>(k.day) << 8) ^
                                          static_cast<std::uint64_t>(k.branch));
    }
};

} // namespace

DemoCounts seedJournal(db::Connection& conn, const std::vector<ChartAccount>& chart,
                       const DemoOptions& options, const std::vector<int>& years)
{
    JournalBuilder builder(chart, options);
    builder.setFirstYear(years.front());
    for (const DemoCompany& company : demoCompanies())
        for (int year : years)
            builder.year(company, year);
    // One company's year after another: put the journal in date order as a ledger is kept.
    std::stable_sort(builder.entries.begin(), builder.entries.end(),
                     [](const Entry& a, const Entry& b) { return a.day < b.day; });

    DemoCounts counts;
    BulkLoad bulk(conn, {"norva_fis.lancamento_contabil", "norva_fis.item_lancamento_contabil",
                         "norva_fis.saldo_conta"});
    {
        db::CopyWriter copy(conn, "norva_fis.lancamento_contabil",
                            "id_lancamento_contabil, codigo_empresa, data, sequencial_dia, origem, "
                            "documento, id_historico, complemento, valor, usuario, data_inclusao");
        for (const Entry& e : builder.entries) {
            long long total = 0;
            for (const Item& item : e.items)
                total += item.side == 'D' ? item.cents : 0;
            const std::string date = isoDate(e.day);
            copy.number(e.id).number(e.company).text(date).number(e.sequence).number(e.origin)
                .text(e.document).number(e.history).null().cents(total).text("demo")
                .text(date + " 18:00:00");
            copy.endRow();
        }
        counts.entries = copy.finish();
    }

    std::unordered_map<BalanceKey, std::pair<long long, long long>, BalanceKeyHash> balances;
    {
        db::CopyWriter copy(conn, "norva_fis.item_lancamento_contabil",
                            "id_item_lancamento, id_lancamento_contabil, codigo_conta_contabil, "
                            "id_filial, tipo, valor, codigo_objeto_custo, origem_analitica");
        long long itemId = 0;
        for (const Entry& e : builder.entries) {
            for (const Item& item : e.items) {
                const ChartAccount& a = chart[static_cast<size_t>(item.account - e.company * 1000 - 1)];
                copy.number(++itemId).number(e.id).number(item.account);
                if (e.branch)
                    copy.number(e.branch);
                else
                    copy.null();
                copy.text(item.side == 'D' ? "D" : "C").cents(item.cents);
                if (item.costObject)
                    copy.number(item.costObject);
                else
                    copy.null();
                if (a.origemAnalitica)
                    copy.text(std::string(1, a.origemAnalitica));
                else
                    copy.null();
                copy.endRow();
                auto& b = balances[{item.account, e.day, e.branch}];
                (item.side == 'D' ? b.first : b.second) += item.cents;
            }
        }
        counts.items = copy.finish();
    }
    {
        db::CopyWriter copy(conn, "norva_fis.saldo_conta",
                            "codigo_conta_contabil, data, id_filial, total_debito, total_credito");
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
    conn.exec("select setval('norva_fis.sq_lancamento_contabil', " +
              std::to_string(counts.entries) + "), setval('norva_fis.sq_item_lancamento_contabil', " +
              std::to_string(counts.items) + ")");
    return counts;
}

} // namespace norva::demo
