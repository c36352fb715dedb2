// Time and memory of writing the ECD of a 2022 closing, as book form G (the general journal) and
// as book form Z (the auxiliary ledger), on the demo suite seeded with about a million journal
// items, and time of the same company's 2019 closing in layout 8, the layout of that year. The
// time is set against the bare export of the rows the file is made of, measured in the same
// run on the same server: the period's items joined to their entries, accounts and histories
// in the book's order (the journal's; for the auxiliary ledger by account, then the journal's),
// and the daily balances up to the period's end, each copied from the server to a file. Peak
// memory of the 2022 generation is set against its peak on a tenth of the journal. The machine
// is shared, so every figure is the best (time) or the highest (memory) of a few interleaved
// rounds. One more generation of each book, in this process, tells from the engine's progress
// reports the share of each group of registers in its time.
#include "BenchSupport.h"
#include "EcdBlockShares.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace norva;
using namespace norva::bench;

namespace {

constexpr int kRounds = 3;

// A closing of a general journal with the size of its book.
struct Book
{
    std::string url;
    Closing closing;
    long long items = 0;   // the items of the company and period
    long long entries = 0; // their entries
    char ownForm = 'G';    // the company's book form before the run
};

// The closing of `year` of the first company whose book is the general journal or the
// auxiliary ledger (or of `company` when it is not 0). The runs switch the company between the
// two forms and give it back its own at the end.
Book findBook(const std::string& url, int year, int company)
{
    db::Connection conn = db::Connection::open(url);
    Book book;
    book.url = url;
    book.closing = findClosing(
        conn,
        "select a.id_apuracao_contabil, a.codigo_empresa, to_char(a.data_inicial, 'YYYY-MM-DD'),"
        "       to_char(a.data_final, 'YYYY-MM-DD')"
        "  from norva_fis.apuracao_contabil a"
        "  join norva_fis.empresa e on e.codigo_empresa = a.codigo_empresa"
        " where a.data_inicial = make_date($1::int, 1, 1)"
        "   and e.forma_escrituracao_sped in ('G', 'Z')"
        "   and ($2::int = 0 or a.codigo_empresa = $2::int)"
        " order by a.codigo_empresa limit 1",
        {std::to_string(year), std::to_string(company)},
        "the suite has no " + std::to_string(year) + " closing of a general journal");
    const auto size =
        conn.exec("select count(distinct l.id_lancamento_contabil), count(*)"
                  "  from norva_fis.lancamento_contabil l"
                  "  join norva_fis.item_lancamento_contabil i"
                  "    on i.id_lancamento_contabil = l.id_lancamento_contabil"
                  " where l.codigo_empresa = $1::int"
                  "   and l.data between $2::date and $3::date",
                  {std::to_string(book.closing.company), book.closing.initial, book.closing.final});
    book.ownForm = conn.exec("select forma_escrituracao_sped from norva_fis.empresa"
                             " where codigo_empresa = $1::int",
                             {std::to_string(book.closing.company)})
                       .text(0, 0)
                       .front();
    book.entries = size.integer(0, 0);
    book.items = size.integer(0, 1);
    return book;
}

void setBookForm(const Book& book, char form)
{
    db::Connection::open(book.url).exec(
        "update norva_fis.empresa set forma_escrituracao_sped = $1"
        " where codigo_empresa = $2::int",
        {std::string(1, form), std::to_string(book.closing.company)});
}

// The order the items of a book form are read in: the journal's, or for the auxiliary ledger
// each account's items in the journal's order.
enum class ItemOrder
{
    Journal,
    AccountThenJournal,
};

// The least the file costs: every item of the period with what the books print of its entry,
// account and history, in the book's order, and every daily balance the balances are summed
// from, read once from the server and written to files.
double bareExport(const Book& book, const std::string& folder, ItemOrder order = ItemOrder::Journal)
{
    db::Connection conn = db::Connection::open(book.url);
    const std::string company = std::to_string(book.closing.company);
    const std::string from = "date '" + book.closing.initial + "'";
    const std::string to = "date '" + book.closing.final + "'";
    const auto start = Clock::now();
    copyToFile(conn,
               "select l.id_lancamento_contabil, l.data, l.sequencial_dia, l.documento, l.origem,"
               "       l.complemento, i.id_item_lancamento, i.id_filial, i.tipo, i.valor,"
               "       i.codigo_objeto_custo, i.complemento, c.classificacao, c.descricao,"
               "       c.ativa, c.sequencial_pai, h.codigo_historico, h.descricao"
               "  from norva_fis.lancamento_contabil l"
               "  join norva_fis.item_lancamento_contabil i"
               "    on i.id_lancamento_contabil = l.id_lancamento_contabil"
               "  join norva_fis.conta_contabil c"
               "    on c.codigo_conta_contabil = i.codigo_conta_contabil"
               "  left join norva_fis.historico h on h.id_historico = l.id_historico"
               " where l.codigo_empresa = " +
                   company + " and l.data between " + from + " and " + to +
                   (order == ItemOrder::Journal
                        ? " order by l.data, l.documento, l.id_lancamento_contabil"
                        : " order by c.classificacao collate \"C\", l.data, l.documento,"
                          " l.id_lancamento_contabil, i.id_item_lancamento"),
               folder + "/items.copy");
    copyToFile(conn,
               "select s.* from norva_fis.saldo_conta s"
               "  join norva_fis.conta_contabil c"
               "    on c.codigo_conta_contabil = s.codigo_conta_contabil"
               " where c.codigo_empresa = " +
                   company + " and s.data <= " + to,
               folder + "/balances.copy");
    return seconds(start);
}

// One generation measured in every round: a book in a form, and the command's extra options.
struct Generation
{
    std::string what;
    const Book* book = nullptr;
    char form = 'G';
    std::string file;
    std::vector<std::string> options;
    Measured measured;
    BlockShares shares;
};

// The generation as the command line runs it, in a process of its own.
Run generate(const std::string& program, const Generation& g, bool store = false)
{
    setBookForm(*g.book, g.form);
    std::vector<std::string> command = {program,     "--database",
                                        g.book->url, "ecd",
                                        "--closing", std::to_string(g.book->closing.id),
                                        "--output",  g.file};
    command.insert(command.end(), g.options.begin(), g.options.end());
    if (store)
        command.push_back("--store");
    return measure(command, "the ECD of " + g.what);
}

} // namespace

int main(int argc, char** argv)
{
    if (const int alone = runAloneIfAsked(argc, argv); alone >= 0)
        return alone;
    try {
        Arguments args;
        if (!readArguments(argc, argv, "ECD benchmark", "bench/run-ecd-benchmark", args))
            return 2;
        const std::string folder = scratchFolder("norva-ecd-bench");
        const auto started = Clock::now();

        const SeededSuite smallSuite = seededSuite(args.server, args.items / 10);
        const SeededSuite largeSuite = seededSuite(args.server, args.items);
        const double seeding = seconds(started);
        const Book large = findBook(largeSuite.url, 2022, 0);
        const Book small = findBook(smallSuite.url, 2022, large.closing.company);
        const Book older = findBook(largeSuite.url, 2019, large.closing.company);

        // The auxiliary ledger declares its nature.
        const std::vector<std::string> ledger = {"--natures", "11"};
        std::vector<Generation> generations = {
            {"book form G (general journal)", &large, 'G', folder + "/ECD-G.txt", {}, {}, {}},
            {"book form Z (auxiliary ledger)", &large, 'Z', folder + "/ECD-Z.txt", ledger, {}, {}},
            {"book form G, a tenth", &small, 'G', folder + "/ECD-G-small.txt", {}, {}, {}},
            {"book form Z, a tenth", &small, 'Z', folder + "/ECD-Z-small.txt", ledger, {}, {}},
            {"2019 in layout 8, book form G",
             &older,
             'G',
             folder + "/ECD-2019-layout8.txt",
             {"--layout", "8"},
             {},
             {}}};
        Generation& bookG = generations[0];
        Generation& bookZ = generations[1];
        Generation& layout8 = generations[4];

        Measured bare, bareByAccount, bare2019, stored;
        try {
            // The first run of each generation on the large suite warms the server's caches.
            for (const auto& g : generations)
                if (g.book != &small)
                    generate(args.program, g);
            for (int round = 0; round < kRounds; ++round) {
                bare.add({bareExport(large, folder), 0});
                bareByAccount.add({bareExport(large, folder, ItemOrder::AccountThenJournal), 0});
                bare2019.add({bareExport(older, folder), 0});
                for (auto& g : generations)
                    g.measured.add(generate(args.program, g));
                stored.add(generate(args.program, bookG, true));
            }
            // Where each generation's time goes, from the engine's own progress reports.
            for (auto* g : {&bookG, &bookZ, &layout8}) {
                setBookForm(*g->book, g->form);
                g->shares = ecdBlockShares(g->book->url, g->book->closing.id, g == &layout8 ? 8 : 0,
                                           g == &bookZ ? std::vector<int>{11} : std::vector<int>{},
                                           folder + "/ECD-shares.txt");
            }
        } catch (...) {
            setBookForm(large, large.ownForm);
            setBookForm(small, small.ownForm);
            throw;
        }
        setBookForm(large, large.ownForm);
        setBookForm(small, small.ownForm);

        std::printf("suite of %lld journal items; closing %lld of company %d, %s to %s: %lld items "
                    "of %lld entries (best time and highest peak of %d rounds; suites ready in "
                    "%.0f s)\n",
                    largeSuite.items, large.closing.id, large.closing.company,
                    large.closing.initial.c_str(), large.closing.final.c_str(), large.items,
                    large.entries, kRounds, seeding);
        std::printf("bare export of the period's items in journal order and the daily balances up "
                    "to its end: %.2f s; with the items by account, then in journal order: "
                    "%.2f s\n",
                    bare.seconds, bareByAccount.seconds);
        const auto report = [](const Generation& g, const Measured& reference) {
            std::printf("%s: %.2f s, %ju bytes -> ECD / its bare export = %.2f (target <= 1.3)\n",
                        g.what.c_str(), g.measured.seconds,
                        static_cast<std::uintmax_t>(std::filesystem::file_size(g.file)),
                        g.measured.seconds / reference.seconds);
            std::printf("  share of each group of registers in one generation of %.2f s: %s\n",
                        g.shares.seconds, sharesText(g.shares).c_str());
        };
        report(bookG, bare);
        report(bookZ, bareByAccount);
        std::printf("book form G also kept in the closing (--store): %.2f s -> %.2f times the bare "
                    "export, %.2f more than writing it (target <= 1.5)\n",
                    stored.seconds, stored.seconds / bare.seconds,
                    (stored.seconds - bookG.measured.seconds) / bare.seconds);
        const auto memory = [&](const char* form, const Generation& big, const Generation& tenth) {
            std::printf("peak memory of the generation alone, book form %s: %ld KiB at %lld items, "
                        "%ld KiB at %lld items -> %+.1f %% (target <= +20 %%)\n",
                        form, big.measured.peakKiB, largeSuite.items, tenth.measured.peakKiB,
                        smallSuite.items,
                        percentAbove(big.measured.peakKiB, tenth.measured.peakKiB));
        };
        memory("G", bookG, generations[2]);
        memory("Z", bookZ, generations[3]);
        std::printf("closing %lld of the same company, %s to %s: %lld items of %lld entries; bare "
                    "export of its rows: %.2f s\n",
                    older.closing.id, older.closing.initial.c_str(), older.closing.final.c_str(),
                    older.items, older.entries, bare2019.seconds);
        report(layout8, bare2019);
        std::printf("whole run: %.0f s\n", seconds(started));
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "ECD benchmark: " << e.what() << "\n";
        return 1;
    }
}
