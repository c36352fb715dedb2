// Time and memory of writing the ECF of a 2022 real-profit closing (in layout 9, and in layout 8
// for the time) on the demo suite seeded with about a million journal items. The time is set
// against the bare export of the rows the file is made of, measured in the same run on the same
// server: the company's daily balances up to the period's end with their accounts, the chart with
// its referential mapping, and the closing's tax books (LALUR and LACS lines with their accounts,
// entries and Part B entries, the Part B accounts, and the cost composition), each copied from the
// server to a file. Peak memory of the generation is set against its peak on a tenth of the
// journal. The machine is shared, so every figure is the best (time) or the highest (memory) of a
// few interleaved rounds.
#include "BenchSupport.h"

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

// The 2022 closing on real profit whose company has the largest journal in its period (the
// first such company when they tie), or the closing of `company` when it is not 0.
Closing findRealProfitClosing(const std::string& url, int company, long long* items)
{
    db::Connection conn = db::Connection::open(url);
    const Closing closing = findClosing(
        conn,
        "select a.id_apuracao_contabil, a.codigo_empresa, to_char(a.data_inicial, 'YYYY-MM-DD'),"
        "       to_char(a.data_final, 'YYYY-MM-DD')"
        "  from norva_fis.apuracao_contabil a"
        "  left join (select l.codigo_empresa, count(*) as itens"
        "               from norva_fis.lancamento_contabil l"
        "               join norva_fis.item_lancamento_contabil i"
        "                 on i.id_lancamento_contabil = l.id_lancamento_contabil"
        "              where l.data between date '2022-01-01' and date '2022-12-31'"
        "              group by l.codigo_empresa) j on j.codigo_empresa = a.codigo_empresa"
        " where a.data_inicial = date '2022-01-01'"
        "   and a.ecf_forma_tributacao in ('1', '2', '3', '4')"
        "   and ($1::int = 0 or a.codigo_empresa = $1::int)"
        " order by j.itens desc nulls last, a.codigo_empresa limit 1",
        {std::to_string(company)}, "the suite has no 2022 closing on real profit");
    *items = conn.exec("select count(*)"
                       "  from norva_fis.lancamento_contabil l"
                       "  join norva_fis.item_lancamento_contabil i"
                       "    on i.id_lancamento_contabil = l.id_lancamento_contabil"
                       " where l.codigo_empresa = $1::int"
                       "   and l.data between $2::date and $3::date",
                       {std::to_string(closing.company), closing.initial, closing.final})
                 .integer(0, 0);
    return closing;
}

// The least the file costs: every daily balance the period balances are summed from with the
// account it belongs to, the company's chart with its referential mapping, and every row of
// the closing's tax books with its catalogue line, read once from the server and written to
// files.
double bareExport(const std::string& url, const Closing& closing, const std::string& folder)
{
    db::Connection conn = db::Connection::open(url);
    const std::string company = std::to_string(closing.company);
    const std::string id = std::to_string(closing.id);
    const std::string to = "date '" + closing.final + "'";
    const auto start = Clock::now();
    copyToFile(conn,
               "select s.*, c.classificacao, c.grupo_contas, c.ativa, c.sequencial_pai"
               "  from norva_fis.saldo_conta s"
               "  join norva_fis.conta_contabil c"
               "    on c.codigo_conta_contabil = s.codigo_conta_contabil"
               " where c.codigo_empresa = " +
                   company + " and s.data <= " + to,
               folder + "/balances.copy");
    copyToFile(conn,
               "select c.*, r.codigo, r.descricao, r.tipo, r.data_inicio_validade,"
               "       r.data_fim_validade, m.ano_fim"
               "  from norva_fis.conta_contabil c"
               "  left join norva_fis.conta_contabil_referencial m"
               "    on m.codigo_conta_contabil = c.codigo_conta_contabil"
               "  left join norva_fis.plano_contas_referencial r"
               "    on r.id_plano_contas_referencial = m.id_plano_contas_referencial"
               " where c.codigo_empresa = " +
                   company,
               folder + "/chart.copy");
    // The two books have the same shape: lines, their accounts and the accounts' entries, and
    // the Part B entries of each line.
    for (const std::string book : {"lalur", "lacs"}) {
        const std::string line = "norva_fis.apuracao_" + book;
        const std::string key = "id_apuracao_" + book;
        const std::string partB =
            book == "lalur" ? "id_apuracao_lalur_c_parteb" : "id_apuracao_lacs_contas_parteb";
        copyToFile(conn,
                   "select b.*, t.codigo_lancamento, t.descricao_lancamento, t.tipo,"
                   "       t.tipo_lancamento"
                   "  from " +
                       line + " b join norva_fis.tipo_lancamento_" + book + " t using (" +
                       "id_tipo_lancamento_" + book + ") where b.id_apuracao_contabil = " + id,
                   folder + "/" + book + ".copy");
        copyToFile(conn,
                   "select a.*, e.numero_lancamento from " + line + " b join " + line +
                       "_contas a using (" + key + ") left join " + line +
                       "_lancamentos e using (" + key +
                       "_contas) where b.id_apuracao_contabil = " + id,
                   folder + "/" + book + "-accounts.copy");
        copyToFile(conn,
                   "select p.*, c.codigo_conta, c.descricao from " + line + " b join " + line +
                       "_lanc_parteb p using (" + key +
                       ") join norva_fis.apuracao_lalur_contas_parteb c"
                       " on c.id_lalur_contas_parteb = p." +
                       partB + " where b.id_apuracao_contabil = " + id,
                   folder + "/" + book + "-part-b.copy");
    }
    copyToFile(conn,
               "select c.*, t.codigo_tabela_rfb, t.descricao"
               "  from norva_fis.apuracao_lalur_contas_parteb c"
               "  left join norva_fis.apuracao_lalur_tabela_rfb t"
               "    using (id_apuracao_lalur_tabela_rfb)"
               " where c.id_apuracao_contabil = " +
                   id,
               folder + "/part-b-accounts.copy");
    copyToFile(conn,
               "select b.*, t.codigo_lancamento, t.descricao_lancamento, t.tipo"
               "  from norva_fis.apuracao_l210 b"
               "  join norva_fis.tipo_lancamento_l210 t using (id_tipo_lancamento_l210)"
               " where b.id_apuracao_contabil = " +
                   id,
               folder + "/l210.copy");
    return seconds(start);
}

// The generation as the command line runs it, in a process of its own, in the layout of the
// closing's year or in `layout`.
Run generate(const std::string& program, const std::string& url, const Closing& closing,
             const std::string& target, const std::string& layout = {})
{
    std::vector<std::string> command = {program,    "--database", url,
                                        "ecf",      "--closing",  std::to_string(closing.id),
                                        "--output", target};
    if (!layout.empty()) {
        command.push_back("--layout");
        command.push_back(layout);
    }
    return measure(command, "the ECF of closing " + std::to_string(closing.id));
}

} // namespace

int main(int argc, char** argv)
{
    if (const int alone = runAloneIfAsked(argc, argv); alone >= 0)
        return alone;
    try {
        Arguments args;
        if (!readArguments(argc, argv, "ECF benchmark", "bench/run-ecf-benchmark", args))
            return 2;
        const std::string folder = scratchFolder("norva-ecf-bench");
        const auto started = Clock::now();

        const SeededSuite smallSuite = seededSuite(args.server, args.items / 10);
        const SeededSuite largeSuite = seededSuite(args.server, args.items);
        const double seeding = seconds(started);
        long long largeItems = 0, smallItems = 0;
        const Closing large = findRealProfitClosing(largeSuite.url, 0, &largeItems);
        const Closing small = findRealProfitClosing(smallSuite.url, large.company, &smallItems);
        const std::string file = folder + "/ECF.txt", smallFile = folder + "/ECF-small.txt";

        // Layout 8 (2021) writes the same closing with the same queries.
        const std::string file8 = folder + "/ECF-8.txt";
        Measured bare, ecf, ecfSmall, ecf8;
        // The first generation warms the server's caches.
        generate(args.program, largeSuite.url, large, file);
        for (int round = 0; round < kRounds; ++round) {
            bare.add({bareExport(largeSuite.url, large, folder), 0});
            ecf.add(generate(args.program, largeSuite.url, large, file));
            ecfSmall.add(generate(args.program, smallSuite.url, small, smallFile));
            ecf8.add(generate(args.program, largeSuite.url, large, file8, "8"));
        }

        std::printf("suite of %lld journal items; closing %lld of company %d, %s to %s, with %lld "
                    "items in its period (best time and highest peak of %d rounds; suites ready "
                    "in %.0f s)\n",
                    largeSuite.items, large.id, large.company, large.initial.c_str(),
                    large.final.c_str(), largeItems, kRounds, seeding);
        std::printf("bare export of the daily balances up to the period's end with their "
                    "accounts, the chart with its referential mapping and the tax books: %.2f s\n",
                    bare.seconds);
        std::printf("ECF: %.2f s, %ju bytes -> ECF / bare export = %.2f (target <= 2)\n",
                    ecf.seconds, static_cast<std::uintmax_t>(std::filesystem::file_size(file)),
                    ecf.seconds / bare.seconds);
        std::printf(
            "ECF in layout 8: %.2f s, %ju bytes -> ECF / bare export = %.2f (target <= 2)\n",
            ecf8.seconds, static_cast<std::uintmax_t>(std::filesystem::file_size(file8)),
            ecf8.seconds / bare.seconds);
        std::printf("peak memory of the generation alone: %ld KiB at %lld items, %ld KiB at %lld "
                    "items -> %+.1f %% (target <= +20 %%)\n",
                    ecf.peakKiB, largeSuite.items, ecfSmall.peakKiB, smallSuite.items,
                    percentAbove(ecf.peakKiB, ecfSmall.peakKiB));
        std::printf("whole run: %.0f s\n", seconds(started));
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "ECF benchmark: " << e.what() << "\n";
        return 1;
    }
}
