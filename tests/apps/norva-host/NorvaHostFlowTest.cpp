// The year-end job done by hand through the real host on an X display, over the demo suite: a
// new closing typed in, the previous year closed, its ECD generated and exported, every step a
// mouse click or key press in the module's own windows.
#include "ProgramRun.h"
#include "TestDatabase.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using norva::test::ProgramOutcome;
using norva::test::shellQuoted;

// Pictures go to the build tree, not to the per-test folder, so they are still there to look at
// after TearDown has removed everything else. SetUp creates the directory before a script can ask
// for a shot.
const fs::path kShots = fs::path(NORVA_BINARY_DIR) / "screenshots";

// The programs under test get the address of the same database that scalar() queries, so what a
// script saves through the windows can be checked afterwards by SQL.
std::string url()
{
    return norva::test::TestDatabase::instance().url();
}

// Runs on the test's own connection, separate from the host's process. The result is compared as
// text, so the form of a boolean matters: a bare one reads "t", while one cast to text or joined
// with || reads "true".
std::string scalar(const std::string& sql)
{
    return norva::test::scalar(norva::test::TestDatabase::instance().conn(), sql);
}

// Binary mode keeps the CR LF pairs and the Windows-1252 bytes exactly as written, which the
// byte-for-byte comparisons need. A file that cannot be opened gives an empty string rather than
// an error, so callers check the size or the content before relying on it.
std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes two hex digits per byte: "7c30" becomes "|0". It undoes the encode(..., 'hex') that the
// queries use to bring a stored book over as plain ASCII.
std::string fromHex(const std::string& hex)
{
    std::string bytes;
    // Testing i + 1 < size() instead of i < size() - 1 keeps an empty string from wrapping the
    // unsigned size round to a huge bound. A single digit left over at the end is ignored.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The arguments go into the command line as they are, because they hold a subcommand and its
// operands, as in "db demo". A caller that passes a path must therefore quote it itself, as the
// validate calls do.
ProgramOutcome apuracao(const std::string& arguments)
{
    return norva::test::runProgram(std::string(APURACAO_PROGRAM) + " --database " +
                                   shellQuoted(url()) + " " + arguments);
}

// The host with a script of steps, on the display this test was started on.
ProgramOutcome drive(const fs::path& folder, const std::string& name, const std::string& script,
                     const std::string& options = "", int company = 1)
{
    // The runtime directory lies in the build tree and is shared by all the runs, while the steps
    // file goes to the folder of the test.
    const fs::path runtime = fs::path(NORVA_BINARY_DIR) / "runtime";
    fs::create_directories(runtime);
    // The XDG rules want this directory private to its user, and Qt warns when it is not. The
    // permissions are replaced on each run because create_directories leaves an existing
    // directory's mode alone. A warning would also be unwelcome where a test compares the host's
    // whole output.
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    const fs::path file = folder / (name + ".steps");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file. The host started on the next line can therefore read the complete script.
    std::ofstream(file) << script;
    // The variables set in front of the command apply to the host alone. The platform is forced to
    // xcb so that real windows open on the X display whatever the caller's environment says. The
    // options are not quoted, so that "--language 3" arrives as a switch and its value.
    return norva::test::runProgram("QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=" + runtime.string() + " " +
                                   NORVA_HOST_PROGRAM + " --database " + shellQuoted(url()) +
                                   " --empresa " + std::to_string(company) + " " + options +
                                   " --drive " + shellQuoted(file.string()));
}

// The database is seeded once for the suite while the folder is new for each test, so what one
// test saves is there for the next. The order of the tests matters for that reason: the first
// needs 2022 open, closes it and opens it again, and the second then closes it for good.
// Googletest runs them in the order they are defined unless told to shuffle.
class NorvaHostFlowTest : public testing::Test
{
protected:
    // The demo data comes from the program's own command rather than from SQL written here. The
    // companies 1 and 5, their closings of 2021 and 2022 and the names the scripts expect on
    // screen all rest on it.
    static void SetUpTestSuite()
    {
        const ProgramOutcome seeded = apuracao("db demo");
        ASSERT_EQ(seeded.status, 0) << seeded.output;
    }

    void SetUp() override
    {
        // Without a display the xcb platform cannot open a window, so each script would fail with
        // a less helpful message. A fatal failure in SetUp makes Googletest skip the test's body.
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run -a";
        // The process number keeps two runs on the same machine out of each other's files. Numbers
        // are reused, so the folder is cleared before it is created, in case an interrupted run
        // left one behind.
        folder = fs::temp_directory_path() / ("norva-host-flow-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::create_directories(kShots);
    }

    void TearDown() override { fs::remove_all(folder); }

    // Holds the steps file of each drive() call and the books the host writes, for one test at a
    // time.
    fs::path folder;
};

// The file's lines, without their CR LF.
std::vector<std::string> linesOf(const std::string& file)
{
    std::vector<std::string> lines;
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);) {
        // getline has already taken the LF, so a CR LF file leaves the CR at the end of each line.
        // Left there, it would break the exact comparisons of whole records. The text "a\r\nb\r\n"
        // gives "a" and "b", with no empty third line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// One line of the demonstration (its M300 or M350 record) followed by the records of its
// supports, under the M030 of a period, as the file lists them.
std::vector<std::string> recordsUnder(const std::vector<std::string>& lines,
                                      const std::string& period, const std::string& record)
{
    std::vector<std::string> found;
    // Two flags carry the position from line to line: whether the last M030 seen names the wanted
    // period, and whether the last M300 or M350 seen is the wanted one. Lines before the first
    // M030 are skipped because both start false.
    bool inPeriod = false;
    bool inRecord = false;
    for (const std::string& line : lines) {
        // The period is looked for with a bar on both sides, so "T01" has to be a whole field and
        // cannot match a part of a longer one.
        if (line.rfind("|M030|", 0) == 0)
            inPeriod = line.find("|" + period + "|") != std::string::npos;
        if (!inPeriod)
            continue;
        // A demonstration line or an M030 decides anew whether records are collected; any other
        // record, such as M305, M310 or M312, goes with the line above it. The M030 has to count
        // here too: other periods are skipped before this test, so a record still open when its
        // period ended would otherwise go on collecting when that period came round again.
        if (line.rfind("|M300|", 0) == 0 || line.rfind("|M350|", 0) == 0 ||
            line.rfind("|M030|", 0) == 0)
            inRecord = line.rfind(record, 0) == 0;
        if (inRecord)
            found.push_back(line);
    }
    return found;
}

// An amount as the grids show it: thousands with dots, cents after a comma.
std::string shownAmount(const std::string& expression)
{
    // PostgreSQL formats 1234.56 as "1,234.56" and translate swaps the two marks in one pass,
    // giving "1.234,56"; zero gives "0,00". Two replace calls in a row would mix them up. The
    // expression is SQL and is added up in the database as numeric, so no cent is lost to floating
    // point.
    return scalar("select translate(to_char((" + expression +
                  ")::numeric, 'FM999,999,999,990.00'), ',.', '.,')");
}

// The open 2022 closing's tax books by hand, as its accountant keeps them: a Part B account of
// the LALUR, an addition of the first quarter backed by a ledger account with its journal
// entries and by an entry in that Part B account, an L210 value typed into its grid and the
// first quarter copied onto the second; then the closing is closed, its ECF generated from the
// closing's page and the closing opened again. The file is read outside the program.
TEST_F(NorvaHostFlowTest, theTaxBooksOfTheOpenYearAreKeptByHandAndReachTheEcf)
{
    // The closing's key is looked up rather than assumed. It goes into the queries below and is
    // also typed into the script, as the destination of the copied quarter.
    const std::string closing2022 =
        scalar("select id_apuracao_contabil from norva_fis.apuracao_contabil"
               " where codigo_empresa = 1 and data_inicial = date '2022-01-01'");
    // The depreciation of the first quarter under the books' rule: no closing entries, the
    // head office and the company's active branches.
    const std::string account = "4.02.01.02.011";
    // The text starts at FROM so that two different select lists can stand before it: the sum of
    // the movement, and later the count of distinct journal entries expected as M312 records. Both
    // then follow exactly the same filter. An item without a branch counts as the head office
    // through coalesce.
    const std::string items =
        "  from norva_fis.item_lancamento_contabil i"
        "  join norva_fis.lancamento_contabil l using (id_lancamento_contabil)"
        "  join norva_fis.conta_contabil c using (codigo_conta_contabil)"
        " where c.codigo_empresa = 1 and c.ativa = 1 and c.classificacao = '" +
        account +
        "'   and l.data between date '2022-01-01' and date '2022-03-31' and l.origem <> 9"
        "   and (coalesce(i.id_filial, 0) = 0 or i.id_filial in (select f.id_filial"
        "        from norva_fis.filial f where f.ativo = 1"
        "         and ((f.codigo_empresa = 1 and f.coligada = 0)"
        "              or (f.codigo_empresa_filial = 1 and f.coligada = 1))))";
    // Debits add and credits subtract: items of 1000 D and 200 C give 800. A positive result is a
    // debit balance, and the "D" expected further down in the M310 record depends on that.
    const std::string movement =
        "select coalesce(sum(case i.tipo when 'D' then i.valor else -i.valor end), 0)" + items;
    // With no movement in the quarter there would be no ledger support and no journal entries to
    // find in the ECF, and the later checks would have nothing to show. The test stops here
    // instead, with the reason.
    ASSERT_EQ(scalar("select (" + movement + ") > 0"), "t") << "the demo depreciates in 2022";
    // A line of the first quarter as stored now.
    const auto line = [&](const std::string& code) {
        // Returns the text of a scalar subquery, not an amount, so it can be put inside a larger
        // expression. The amount is read when that expression is run, which is why the expected
        // totals have to be worked out before the script changes the closing.
        return "(select a.valor from norva_fis.apuracao_lalur a"
               "   join norva_fis.tipo_lancamento_lalur t using (id_tipo_lancamento_lalur)"
               "  where a.id_apuracao_contabil = " +
               closing2022 + " and a.data_inicial = date '2022-01-01' and t.codigo_lancamento = '" +
               code + "')";
    };
    // The line must start at zero, because the value expected after the script is the movement
    // plus 1500 with nothing added for an earlier amount.
    ASSERT_EQ(scalar("select " + line("92.01") + " = 0"), "t");
    // The addition is the account's debit plus the entry in Part B; every total above it
    // follows.
    const std::string addition = "(" + movement + ") + 1500";
    const std::string lineValue = shownAmount(addition);
    const std::string total93 = shownAmount(line("93") + " + " + addition);
    const std::string total169 = shownAmount(line("169") + " + " + addition);
    const std::string total175 = shownAmount(line("175") + " + " + addition);
    // The same totals as the file writes them.
    std::vector<std::pair<std::string, std::string>> totalsInFile;
    // The ECF writes amounts with a decimal comma and no thousands mark, so 2400.00 becomes
    // "2400,00" here against "2.400,00" in the grids. These too must be taken before the script
    // runs.
    for (const char* code : {"93", "169", "175"})
        totalsInFile.emplace_back(code, scalar("select replace((" + line(code) + " + " + addition +
                                               ")::text, '.', ',')"));

    const fs::path ecf = folder / "ECF-2022.txt";
    const std::string shots = kShots.string() + "/";
    const std::string script =
        "dclick cxGridApuracaoContabil 01/01/2022\n"
        "page pgcApuracao Parâmetros\n"
        "page pgcParametros 4\n"
        "page pgcIRPJCSLL LALUR\n"
        "page pgcLALUR 0\n"
        "click B_AddM010\n"
        "type DBE_CodigoConta PB-DEPREC\n"
        "type DBE_Descricao Depreciacao acelerada\n"
        "# created in the year: no balance of earlier years\n"
        "type DTEDT_Criacao 31032022\n"
        "type DBE_CodigoPadraoParteB 5\n"
        "expect LblDescCodigoPadraoParteB Depreciação acelerada incentivada\n"
        "shot " +
        shots +
        "tributos-conta-parte-b.png\n"
        "click F_Lalur_IdentificacaoConta_Detalhes/B_Grava\n"
        "expect cxGridM010 PB-DEPREC|Data Criação|31/03/2022\n"
        "shot " +
        shots +
        "tributos-lalur-m010.png\n"
        "page pgcLALUR 1\n"
        "page pgcM300 0\n"
        "expect cxGridM300T1 Outras adições|Valor|0,00\n"
        "shot " +
        shots +
        "tributos-lalur-m300.png\n"
        "# the addition of the first quarter, its accounts first\n"
        "dclick cxGridM300T1 Outras adições\n"
        "expect F_Lalur_DemonstracaoLucro_Detalhes/DBTCodigo 92.01\n"
        "type DBM_Historico Depreciação dos veículos da diretoria\n"
        "page PageControl1 1\n"
        "click B_Add\n"
        "type Word_Search " +
        account +
        "\n"
        "shot " +
        shots +
        "tributos-pesquisa-conta.png\n"
        "click B_Localiza\n"
        "expect cxGridContas " +
        account + "|Saldo Final|" + shownAmount(movement) +
        "\n"
        "expect DBE_ValorTotal " +
        shownAmount(movement) +
        "\n"
        "shot " +
        shots +
        "tributos-m310-m312.png\n"
        "# then its Part B entry, on the account just created\n"
        "page PageControl1 0\n"
        "click btnAdd\n"
        "click F_Detalhes_ParteB/B_CodPadraoParteB\n"
        "type Word_Search Depreciacao\n"
        "click B_Localiza\n"
        "expect F_Detalhes_ParteB/edtCodigo PB-DEPREC\n"
        "expect F_Detalhes_ParteB/DBTCodigo DEPRECIACAO ACELERADA\n"
        "type edtValorLancamento 1500,00\n"
        "type cxTipoLancamento D\n"
        "shot " +
        shots +
        "tributos-m305-lancamento.png\n"
        "click F_Detalhes_ParteB/B_Grava\n"
        "expect cxGridParteB PB-DEPREC|Valor do Lançamento na Parte B|1.500,00\n"
        "expect F_Lalur_DemonstracaoLucro_Detalhes/DBE_Valor " +
        lineValue +
        "\n"
        "shot " +
        shots +
        "tributos-m305.png\n"
        "click F_Lalur_DemonstracaoLucro_Detalhes/B_Grava\n"
        "expect cxGridM300T1 Outras adições|Valor|" +
        lineValue +
        "\n"
        "expect cxGridM300T1 Total das adições|Valor|" +
        total93 +
        "\n"
        "expect cxGridM300T1 Lucro antes da compensação de prejuízo|Valor|" +
        total169 +
        "\n"
        "expect cxGridM300T1 Lucro real das atividades em geral|Valor|" +
        total175 +
        "\n"
        "shot " +
        shots +
        "tributos-lalur-m300-totais.png\n"
        "page pgcIRPJCSLL LACS\n"
        "shot " +
        shots +
        "tributos-lacs.png\n"
        "page pgcLACS 1\n"
        "shot " +
        shots +
        "tributos-lacs-m350.png\n"
        "page pgcIRPJCSLL 2\n"
        "dclick cxGridL210 Custo ou despesa da linha 2\n"
        "cell cxGridL210 Valor|1234,56\n"
        "expect cxGridL210 Total da linha 31|Valor|" +
        shownAmount("1234.56 + (select coalesce(sum(a.valor), 0)"
                    "  from norva_fis.apuracao_l210 a"
                    "  join norva_fis.tipo_lancamento_l210 t using (id_tipo_lancamento_l210)"
                    " where a.id_apuracao_contabil = " +
                    closing2022 +
                    " and a.data_inicial = date '2022-01-01'"
                    "   and t.codigo_lancamento in ('3', '4', '5'))") +
        "\n"
        "shot " +
        shots +
        "tributos-l210.png\n"
        "page pgcIRPJCSLL LALUR\n"
        "page pgcLALUR 1\n"
        "page pgcM300 0\n"
        "click SPB_CopyM300T1\n"
        "type EDT_ApuracaoDestino " +
        closing2022 +
        "\n"
        "type CMB_PeriodoDestino 2\n"
        "shot " +
        shots +
        "tributos-copia-m300.png\n"
        "click F_Copiar_Parametrizacao_M300/B_Copiar\n"
        "answer Yes\n"
        "answer OK\n"
        "click F_Copiar_Parametrizacao_M300/B_Sair\n"
        "page pgcM300 1\n"
        "expect cxGridM300T2 Outras adições|Valor|" +
        lineValue +
        "\n"
        "# closed, its ECF generated, and open again for the rest of the year's work\n"
        "page pgcApuracao Fechamento\n"
        "click B_ImprimirApuracao\n"
        "expect B_ImprimirApuracao Reabrir\n"
        "file " +
        ecf.string() +
        "\n"
        "click btnCaminhoECF\n"
        "expect edtCaminhoECF " +
        ecf.string() +
        "\n"
        "click btnGerarECF\n"
        "answer OK\n"
        "shot " +
        shots +
        "tributos-fechamento-ecf.png\n"
        "click B_ImprimirApuracao\n"
        "expect B_ImprimirApuracao Fechar\n"
        "click F_ApuracaoContabilDetalhe/B_Sair\n";
    // All the steps are played by one host process, so the windows opened by one step are there
    // for the next. A failed step ends the run with a non-zero status, and its message is shown by
    // the assertion below. The checks after it make sense only if the whole script was played.
    const ProgramOutcome played = drive(folder, "tributos", script);
    ASSERT_EQ(played.status, 0) << played.output;

    // The closing's row keeps a key into the table of standard codes, so the join is needed to
    // read back the 5 that was typed. The letter "I" is the same one expected in the M010 record
    // below.
    EXPECT_EQ(
        scalar("select tipo_tributo || ' ' || r.codigo_tabela_rfb"
               "  from norva_fis.apuracao_lalur_contas_parteb p"
               "  join norva_fis.apuracao_lalur_tabela_rfb r using (id_apuracao_lalur_tabela_rfb)"
               " where p.id_apuracao_contabil = " +
               closing2022 + " and p.codigo_conta = 'PB-DEPREC'"),
        "I 5");
    // The value stored in the first quarter, whose totals followed it.
    const std::string l210 =
        "select a.valor from norva_fis.apuracao_l210 a"
        "  join norva_fis.tipo_lancamento_l210 t using (id_tipo_lancamento_l210)"
        " where a.id_apuracao_contabil = " +
        closing2022 +
        " and a.data_inicial = date '2022-01-01'"
        "   and t.codigo_lancamento = ";
    EXPECT_EQ(scalar(l210 + "'2'"), "1234.56");
    EXPECT_EQ(scalar("select (" + l210 + "'99') = (" + l210 + "'69') + (" + l210 + "'98')"), "t");
    // The second quarter's editable lines read like the first's.
    EXPECT_EQ(scalar("select count(*) || ' ' || count(*) filter (where s.valor is distinct from"
                     " d.valor) from norva_fis.apuracao_lalur s"
                     "  join norva_fis.apuracao_lalur d using (id_tipo_lancamento_lalur)"
                     "  join norva_fis.tipo_lancamento_lalur t using (id_tipo_lancamento_lalur)"
                     " where s.id_apuracao_contabil = " +
                     closing2022 + " and d.id_apuracao_contabil = " + closing2022 +
                     "   and s.data_inicial = date '2022-01-01'"
                     "   and d.data_inicial = date '2022-04-01' and t.tipo = 'E'"
                     "   and s.valor <> 0"),
              scalar("select count(*) || ' 0' from norva_fis.apuracao_lalur s"
                     "  join norva_fis.tipo_lancamento_lalur t using (id_tipo_lancamento_lalur)"
                     " where s.id_apuracao_contabil = " +
                     closing2022 +
                     " and s.data_inicial = date '2022-01-01' and t.tipo = 'E'"
                     "   and s.valor <> 0"));
    // The line's history as typed, the key that left the memo not part of it.
    EXPECT_EQ(scalar("select a.historico from norva_fis.apuracao_lalur a"
                     "  join norva_fis.tipo_lancamento_lalur t using (id_tipo_lancamento_lalur)"
                     " where a.id_apuracao_contabil = " +
                     closing2022 +
                     " and a.data_inicial = date '2022-01-01' and t.codigo_lancamento = '92.01'"),
              "Depreciação dos veículos da diretoria");
    // Open again, as the flow left it.
    EXPECT_EQ(scalar("select data_fechamento is null from norva_fis.apuracao_contabil"
                     " where id_apuracao_contabil = " +
                     closing2022),
              "t");

    // The file as the revenue service receives it.
    const std::vector<std::string> lines = linesOf(bytesOf(ecf));
    // A file that could not be read gives no lines at all, so this stops the test before the
    // records are searched and indexed.
    ASSERT_GT(lines.size(), 100u);
    // The same amounts as above in the file's notation. The ledger account's own movement is
    // expected in M310, and the movement plus 1500 in the M300 line.
    const std::string amount = scalar("select replace((" + movement + ")::text, '.', ',')");
    const std::string entryAmount = scalar("select replace((" + addition + ")::text, '.', ',')");
    // Amounts without cents may leave them out.
    std::vector<std::string> partB;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(partB),
                 [](const std::string& l) { return l.rfind("|M010|PB-DEPREC|", 0) == 0; });
    // Exactly one record may carry the account. The assertion also has to come before partB[0] is
    // read.
    ASSERT_EQ(partB.size(), 1u);
    // The description was typed in mixed case and is expected in capitals, as the Part B window
    // already showed it. The day the run takes place is asked of the database and pasted into the
    // pattern; it is digits only, so it needs no escaping. The balance may read 0 or 0,00.
    EXPECT_TRUE(std::regex_match(
        partB[0],
        std::regex(R"(\|M010\|PB-DEPREC\|DEPRECIACAO ACELERADA\|31032022\|5\|)" +
                   scalar("select to_char(current_date, 'DDMMYYYY')") + R"(\|I\|0(,00)?\|C\|\|)")))
        << partB[0];
    // The addition of the first quarter: its value, both supports, the account's entries.
    const std::vector<std::string> first = recordsUnder(lines, "T01", "|M300|92.01|");
    // At least four records are needed: the M300 line, its M305, its M310 and one M312. They are
    // read by position below, so the order in the file is part of what is tested.
    ASSERT_GE(first.size(), 4u);
    // The accented letters are given as their Windows-1252 bytes. The literals are cut in two
    // after \xF5 and \xED because a hex escape takes in all the hex digits that follow: joined up,
    // the "e" of "es" and the "c" of "culos" would be read as part of the number.
    EXPECT_EQ(first[0], "|M300|92.01|Outras adi\xE7\xF5"
                        "es|A|3|" +
                            entryAmount +
                            "|Deprecia\xE7\xE3o dos ve\xED"
                            "culos da diretoria|");
    EXPECT_TRUE(std::regex_match(first[1], std::regex(R"(\|M305\|PB-DEPREC\|1500(,00)?\|D\|)")))
        << first[1];
    // The amount here is the account's movement alone, without the 1500, which belongs to the M305
    // record before it.
    EXPECT_EQ(first[2], "|M310|" + account + "||" + amount + "|D|");
    std::vector<std::string> entries(first.begin() + 3, first.end());
    std::sort(entries.begin(), entries.end());
    // A journal entry with several items on the account gives one M312 record, so the entries are
    // counted as distinct. The loop below then makes sure that nothing but M312 follows the M310.
    EXPECT_EQ(entries.size(),
              std::stoul(scalar("select count(distinct l.id_lancamento_contabil)" + items)));
    for (const std::string& entry : entries)
        EXPECT_EQ(entry.rfind("|M312|", 0), 0u) << entry;
    for (const auto& [code, value] : totalsInFile) {
        // The bar after the code is part of the search, so "93" does not also find a code that
        // merely begins with 93, such as "93.01".
        const std::vector<std::string> total = recordsUnder(lines, "T01", "|M300|" + code + "|");
        ASSERT_FALSE(total.empty()) << code;
        // A total has no history, so its record ends with the amount and an empty last field, as
        // in "|2400,00||".
        const std::string ending = "|" + value + "||";
        // The size is compared first because the subtraction is unsigned: for a record shorter
        // than the ending it would wrap round and compare would throw instead of reporting a
        // failure.
        EXPECT_TRUE(total[0].size() > ending.size() &&
                    total[0].compare(total[0].size() - ending.size(), ending.size(), ending) == 0)
            << total[0] << " does not end in " << ending;
    }
    // The cost composition of the first quarter.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "|L210|2|Custo ou despesa da linha 2|1234,56|"),
              lines.end());

    const ProgramOutcome checked = apuracao("validate " + shellQuoted(ecf.string()));
    // The whole output is compared, so an additional line from the checker fails the test even
    // when the status is 0.
    EXPECT_EQ(checked.output, ecf.string() + ": sem problemas de estrutura\n");
    EXPECT_EQ(checked.status, 0);
    // file_size throws for a picture that was not written, and Googletest reports that as a
    // failure. The limit of 1000 bytes also catches an empty or cut-off file.
    for (const char* shot :
         {"tributos-conta-parte-b.png", "tributos-lalur-m010.png", "tributos-lalur-m300.png",
          "tributos-pesquisa-conta.png", "tributos-m310-m312.png", "tributos-m305-lancamento.png",
          "tributos-m305.png", "tributos-lalur-m300-totais.png", "tributos-lacs.png",
          "tributos-lacs-m350.png", "tributos-l210.png", "tributos-copia-m300.png",
          "tributos-fechamento-ecf.png"})
        EXPECT_GT(fs::file_size(kShots / shot), 1000u) << shot;

    // The line's supports in English.
    const fs::path english = kShots / "tax-books-line-accounts.png";
    // The screenshot directory outlives the test, so a picture from an earlier run is removed
    // first. The size check at the end then speaks for the picture this run takes.
    fs::remove(english);
    // The same windows are opened again with another language. Captions such as "Parameters"
    // change, while the row is still found as "Outras adições", because that text comes from the
    // data. The account should still be listed with its D, which shows that the first script's
    // work was saved.
    const ProgramOutcome inEnglish =
        drive(folder, "tributos-en",
              "dclick cxGridApuracaoContabil 01/01/2022\n"
              "page pgcApuracao Parameters\n"
              "page pgcParametros 4\n"
              "page pgcIRPJCSLL 0\n"
              "page pgcLALUR 1\n"
              "page pgcM300 0\n"
              "dclick cxGridM300T1 Outras adições\n"
              "expect F_Lalur_DemonstracaoLucro_Detalhes Real Profit Statement Details\n"
              "page PageControl1 1\n"
              "expect PageControl1 M310 - Ledger Accounts\n"
              "expect cxGridContas " +
                  account + "|D/C|D\n" + "shot " + english.string() +
                  "\n"
                  "click F_Lalur_DemonstracaoLucro_Detalhes/B_Sair\n"
                  "click F_ApuracaoContabilDetalhe/B_Sair\n",
              "--language 3");
    ASSERT_EQ(inEnglish.status, 0) << inEnglish.output;
    EXPECT_GT(fs::file_size(english), 1000u);
}

// One session does it all: it saves a new 2023, closes 2022, writes its ECD, exports that ECD a
// second time and writes a rectifying ECF. It needs 2022 to be open when it starts, as the test
// before it leaves it. The checks then compare three copies of the ECD and two of the ECF.
TEST_F(NorvaHostFlowTest, aNewYearIsOpenedAndThePreviousOneClosedGeneratedAndExportedByHand)
{
    const fs::path generated = folder / "ECD-2022.txt";
    const fs::path exported = folder / "exportado" / "ECD-2022-copia.txt";
    const fs::path rectifying = folder / "ECF-2022-retificadora.txt";
    // The same constant is typed into the window and then looked for in the file's opening record
    // and in the closing's row, so the three cannot drift apart.
    const char* const kReceipt = "3A.4B.5C.6D.7E-8F.9A.0B.1C.2D-3E.4F.5A.6B";
    // Only the directories are made here. The exported file itself has to come from the host, or
    // the comparison below would find nothing to read.
    fs::create_directories(exported.parent_path());
    const std::string shots = kShots.string() + "/";
    std::ostringstream script;
    // An expect with nothing after the widget's name asks for an empty field, which is how the two
    // signatories' names are checked. A "file" step gives the path before the click that asks for
    // one, while an "answer" step comes after the click that brings up the message box. The path
    // of the ECD is chosen a second time before the export, so that the copy does not land on the
    // generated file.
    script
        << "# the list opens on the session's company, the head of the demo group\n"
           "expect DBLookupComboBoxEmpresa ( 01) NORVA INDUSTRIA E COMERCIO LTDA\n"
           "dclick cxGridApuracaoContabil 01/01/2021\n"
           "expect edtDataFinal 31/12/2021\n"
           "click F_ApuracaoContabilDetalhe/B_Sair\n"
           "shot "
        << shots
        << "apuracao-lista.png\n"
           "# 2023: the end date follows the start; the parameters and the signatories' contacts\n"
           "# come from 2022, their names start afresh\n"
           "click F_ApuracaoContabil/B_Novo\n"
           "type edtDataInicial 01012023\n"
           "expect edtDataFinal 31/12/2023\n"
           "expect rgFormaApuracao Trimestral\n"
           "expect cmbFormaTributacao Lucro Real\n"
           "expect lkpEstoqueFinal Custo Médio Ponderado\n"
           "expect edtCRC 1SP123456\n"
           "expect edtFone 1133334444\n"
           "expect edtEmail contabilidade@norva.com.br\n"
           "expect edtFone_Procurador 1133335555\n"
           "expect edtEmail_Procurador juridico@norva.com.br\n"
           "expect edtNome\n"
           "expect edtNome_Procurador\n"
           "click F_ApuracaoContabilDetalhe/B_Grava\n"
           "# 2022, whose earlier years are closed: every page on the way\n"
           "dclick cxGridApuracaoContabil 01/01/2022\n"
           "expect edtDataFinal 31/12/2022\n"
           "page pgcApuracao Parâmetros\n"
           "page pgcParametros 0\n"
           "shot "
        << shots
        << "apuracao-detalhe-gerais.png\n"
           "page pgcParametros 1\n"
           "shot "
        << shots
        << "apuracao-detalhe-consolidacao.png\n"
           "page pgcParametros 2\n"
           "shot "
        << shots
        << "apuracao-detalhe-extemporaneos.png\n"
           "page pgcParametros 3\n"
           "shot "
        << shots
        << "apuracao-detalhe-questionario.png\n"
           "page pgcParametros 4\n"
           "shot "
        << shots
        << "apuracao-detalhe-irpj-csll.png\n"
           "page pgcApuracao Fechamento\n"
           "expect B_ImprimirApuracao Fechar\n"
           "click B_ImprimirApuracao\n"
           "expect B_ImprimirApuracao Reabrir\n"
           "file "
        << generated.string()
        << "\n"
           "click btnCaminhoECD\n"
           "expect edtCaminhoECD "
        << generated.string()
        << "\n"
           "click btnGerarECD\n"
           "expect F_ExportacaoECD_90/cxDateEdit1 01/01/2022\n"
           "type Edit2 1\n"
           "click F_ExportacaoECD_90/B_Visualiza\n"
           "answer OK\n"
           "click F_ExportacaoECD_90/B_Sair\n"
           "shot "
        << shots
        << "apuracao-detalhe-fechamento.png\n"
           "file "
        << exported.string()
        << "\n"
           "click btnCaminhoECD\n"
           "click btnExportarECD\n"
           "answer OK\n"
           "# the ECF that rectifies the one filed, with that one's receipt\n"
           "click rdgRetificadoraECF1\n"
           "type edtNumReciboECF "
        << kReceipt
        << "\n"
           "file "
        << rectifying.string()
        << "\n"
           "click btnCaminhoECF\n"
           "click btnGerarECF\n"
           "answer OK\n"
           "shot "
        << shots
        << "apuracao-detalhe-ecf-retificadora.png\n"
           "click F_ApuracaoContabilDetalhe/B_Grava\n";
    const ProgramOutcome played = drive(folder, "fechamento", script.str());
    ASSERT_EQ(played.status, 0) << played.output;

    // The new year, with its period, what it took from the latest closing and what it did not.
    EXPECT_EQ(scalar("select data_final || ' ' || ecf_contador_crc || ' ' || ecf_procurador_email"
                     "       || ' ' || (ecf_contador_nome is null and ecf_procurador_nome is null)"
                     "  from norva_fis.apuracao_contabil"
                     " where codigo_empresa = 1 and data_inicial = date '2023-01-01'"),
              "2023-12-31 1SP123456 juridico@norva.com.br true");
    // 2022 closed, its book generated by this user today and kept.
    const std::string closing2022 =
        "from norva_fis.apuracao_contabil"
        " where codigo_empresa = 1 and data_inicial = date '2022-01-01'";
    // The casts to text turn each comparison into "true" or "false". Comparing with session_user
    // works because the host was given the same database address as the connection that runs this
    // query.
    EXPECT_EQ(scalar("select (data_fechamento = current_date)::text || ' ' ||"
                     "       (usuario_fechamento = session_user)::text || ' ' ||"
                     "       (usuario_ecd = session_user)::text || ' ' ||"
                     "       (ultima_data_geracao_ecd::date = current_date)::text " +
                     closing2022),
              "true true true true");

    // One book: the file written, the one stored (as the file's Windows-1252 bytes) and the
    // one exported.
    const std::string file = bytesOf(generated);
    // Guards the comparisons below: were the generated file and its exported copy both missing,
    // they would both read as empty and so be equal.
    ASSERT_GT(file.size(), 1000u);
    EXPECT_EQ(file.substr(0, 6), "|0000|");
    // The book is kept as text in the database, so it is converted back to the file's encoding
    // before it is compared. It travels as hex because single Windows-1252 bytes such as F3 are
    // not valid UTF-8 on their own.
    const std::string stored = fromHex(
        scalar("select encode(convert_to(ecd_arquivo_gerado, 'WIN1252'), 'hex') " + closing2022));
    // EXPECT_TRUE with == is used instead of EXPECT_EQ so that a failure prints the two sizes and
    // not two whole books.
    EXPECT_TRUE(stored == file) << "stored " << stored.size() << " bytes, file " << file.size();
    EXPECT_TRUE(bytesOf(exported) == file);

    const ProgramOutcome checked = apuracao("validate " + shellQuoted(generated.string()));
    EXPECT_EQ(checked.output, generated.string() + ": sem problemas de estrutura\n");
    EXPECT_EQ(checked.status, 0);

    // The rectifying ECF says so in its opening, with the receipt of the file it replaces, and
    // is the one the closing keeps.
    const std::string ecf = bytesOf(rectifying);
    // The opening record is everything before the first CR LF. Looking only there keeps the same
    // fields further down in the file from satisfying the check.
    const std::string opening = ecf.substr(0, ecf.find("\r\n"));
    // The start date, the end date, the "S" and the receipt must stand next to each other in that
    // order. Searching for the receipt alone would not show that the file is marked as rectifying.
    EXPECT_NE(opening.find("|01012022|31122022|S|" + std::string(kReceipt) + "|"),
              std::string::npos)
        << opening;
    EXPECT_EQ(scalar("select ecf_retificadora || ' ' || ecf_num_rec || ' ' ||"
                     "       (ultima_data_geracao_ecf::date = current_date)::text " +
                     closing2022),
              std::string("S ") + kReceipt + " true");
    EXPECT_TRUE(fromHex(scalar("select encode(convert_to(ecf_arquivo_gerado, 'WIN1252'), 'hex') " +
                               closing2022)) == ecf);

    for (const char* shot :
         {"apuracao-lista.png", "apuracao-detalhe-gerais.png", "apuracao-detalhe-consolidacao.png",
          "apuracao-detalhe-extemporaneos.png", "apuracao-detalhe-questionario.png",
          "apuracao-detalhe-irpj-csll.png", "apuracao-detalhe-fechamento.png",
          "apuracao-detalhe-ecf-retificadora.png"})
        EXPECT_GT(fs::file_size(kShots / shot), 1000u) << shot;
}

// The closed year 2021's tax declaration from its "Fechamento" page: the generator of its
// layout, 8, writes the file, the closing keeps it, and it passes the structure check.
TEST_F(NorvaHostFlowTest, theClosedYearsTaxDeclarationIsGeneratedInTheLayoutOfItsYear)
{
    const fs::path generated = folder / "ECF-2021.txt";
    std::ostringstream script;
    // There is no click on B_ImprimirApuracao here, because 2021 is closed already in the demo
    // data and that button would open it again.
    script << "dclick cxGridApuracaoContabil 01/01/2021\n"
              "expect edtDataFinal 31/12/2021\n"
              "page pgcApuracao Fechamento\n"
              "file "
           << generated.string()
           << "\n"
              "click btnCaminhoECF\n"
              "expect edtCaminhoECF "
           << generated.string()
           << "\n"
              "click btnGerarECF\n"
              "answer OK\n"
              "click F_ApuracaoContabilDetalhe/B_Grava\n";
    const ProgramOutcome played = drive(folder, "ecf-2021", script.str());
    ASSERT_EQ(played.status, 0) << played.output;

    const std::string file = bytesOf(generated);
    // The first 16 characters hold three whole fields and their bars: 6 for "|0000|", 5 for
    // "LECF|" and 5 for "0008|". The layout is written with four digits.
    EXPECT_EQ(file.substr(0, 16), "|0000|LECF|0008|");
    // Read after the host has saved the closing and left, and turned back into the file's bytes in
    // the same way as the ECD above.
    const std::string stored =
        fromHex(scalar("select encode(convert_to(ecf_arquivo_gerado, 'WIN1252'), 'hex')"
                       "  from norva_fis.apuracao_contabil"
                       " where codigo_empresa = 1 and data_inicial = date '2021-01-01'"));
    EXPECT_TRUE(stored == file) << "stored " << stored.size() << " bytes, file " << file.size();
    // Layout 8 has no official tables of its own: the check says how far it went, and finds
    // nothing.
    const ProgramOutcome checked = apuracao("validate " + shellQuoted(generated.string()));
    EXPECT_EQ(checked.status, 0) << checked.output;
    // The line is searched for instead of being the whole output, because for this layout the
    // checker also prints how far it went.
    EXPECT_NE(checked.output.find(generated.string() + ": sem problemas de estrutura\n"),
              std::string::npos)
        << checked.output;
}

// The holding's book of 2022 reports an entry of 2021 found late, attached by hand with its
// reason on the closing's page, and is generated from the closing once it is closed.
TEST_F(NorvaHostFlowTest, theHoldingsBookReportsAnEarlierEntryAttachedByHandWithItsReason)
{
    const fs::path generated = folder / "ECD-holding-2022.txt";
    const std::string shots = kShots.string() + "/";
    // The text is typed as the reason, read back from the database and looked for in the book. Its
    // accented letter is two bytes in this source and one in the file, which is dealt with further
    // down.
    const std::string reason = "Nota fiscal recebida após o encerramento de 2021";
    // The consolidation box is ticked before the company and the eliminated value are entered. The
    // eliminated value's counterpart is typed as the account's code, 175, and the query below
    // reads it back as classification 2.03.01.01.001. The search for late entries is limited to
    // December 2021, where DOC 280846 lies. The closing is closed before its book is generated.
    const std::string script = "expect DBLookupComboBoxEmpresa ( 05) NORVA PARTICIPACOES S.A.\n"
                               "dclick cxGridApuracaoContabil 01/01/2022\n"
                               "page pgcApuracao Parâmetros\n"
                               "page pgcParametros 1\n"
                               "click DBCheckBox1\n"
                               "click B_InserirEmpresa\n"
                               "type edtCodigoEmpresa 6\n"
                               "expect edtRazaoSocial NORVA SERVICOS DIGITAIS LTDA\n"
                               "type edtParticipacao 80\n"
                               "type edtConsolidacao 100\n"
                               "shot " +
                               shots +
                               "apuracao-empresa-consolidada.png\n"
                               "click F_ApuracaoContabilEmpresaConsolidada/B_Grava\n"
                               "shot " +
                               shots +
                               "apuracao-consolidacao-marcada.png\n"
                               "dclick cxGridPlanoContasConsolidado 1.02.02.01.001\n"
                               "click btnInserirValor\n"
                               "cell cxGridValoresEliminados Empresa Participante|6\n"
                               "cell cxGridValoresEliminados Contra Partida|175\n"
                               "cell cxGridValoresEliminados Valor|850000,00\n"
                               "cell cxGridValoresEliminados D/C|C\n"
                               "shot " +
                               shots +
                               "apuracao-plano-consolidado.png\n"
                               "click F_ApuracaoContabilPlanoContasConsolidado/B_Sair\n"
                               "page pgcParametros 2\n"
                               "type edtDataIniExtemporaneo 01122021\n"
                               "type edtDataFimExtemporaneo 31122021\n"
                               "click B_InserirLancaExtemporaneo\n"
                               "dclick DBGrid1 DOC 280846\n"
                               "type Memo1 " +
                               reason +
                               "\n"
                               "shot " +
                               shots +
                               "apuracao-motivo-extemporaneo.png\n"
                               "click btnConfirmar\n"
                               "dclick cxGridLancamentos DOC 280846\n"
                               "shot " +
                               shots +
                               "apuracao-extemporaneos-anexado.png\n"
                               "page pgcApuracao Fechamento\n"
                               "click B_ImprimirApuracao\n"
                               "expect B_ImprimirApuracao Reabrir\n"
                               "file " +
                               generated.string() +
                               "\n"
                               "click btnCaminhoECD\n"
                               "click btnGerarECD\n"
                               "type Edit2 1\n"
                               "click F_ExportacaoECD_90/CheckBox1\n"
                               "click F_ExportacaoECD_90/B_Visualiza\n"
                               "answer OK\n"
                               "click F_ExportacaoECD_90/B_Sair\n"
                               "click F_ApuracaoContabilDetalhe/B_Grava\n";
    // The holding starts this year without consolidation: its companies and eliminated values
    // are entered by hand.
    norva::test::TestDatabase::instance().conn().exec(
        "update norva_fis.apuracao_contabil set escrituracao_consolidada = 0"
        " where codigo_empresa = 5 and data_inicial = date '2022-01-01';"
        "delete from norva_fis.ecd_empresa_consolidada where id_apuracao_contabil ="
        " (select id_apuracao_contabil from norva_fis.apuracao_contabil"
        "   where codigo_empresa = 5 and data_inicial = date '2022-01-01');"
        "delete from norva_fis.ecd_valor_eliminado where id_apuracao_contabil ="
        " (select id_apuracao_contabil from norva_fis.apuracao_contabil"
        "   where codigo_empresa = 5 and data_inicial = date '2022-01-01')");
    // The empty options are passed only to reach the last parameter, which opens the session on
    // company 5 instead of the default 1. The rows cleared just above must be gone before the host
    // starts, or the companies checked below might not be the ones the script entered.
    const ProgramOutcome played = drive(folder, "holding", script, "", 5);
    ASSERT_EQ(played.status, 0) << played.output;

    // The count of 1 shows that the entry was attached once and not twice. min() is there because
    // a query with count(*) needs an aggregate to show the reason beside it.
    EXPECT_EQ(scalar("select count(*) || ' ' || min(le.motivo)"
                     "  from norva_fis.lancamento_extemporaneo le"
                     "  join norva_fis.apuracao_contabil ac using (id_apuracao_contabil)"
                     "  join norva_fis.lancamento_contabil l using (id_lancamento_contabil)"
                     " where ac.codigo_empresa = 5 and l.documento = 'DOC 280846'"),
              "1 " + reason);
    // The file is Windows-1252; the reason's one accented letter is its own byte there.
    std::string reasonInFile = reason;
    // In UTF-8 the letter takes two bytes, so the length to replace is taken from the literal
    // itself and a single F3 byte goes in. A reason with other accented letters would need each of
    // them replaced in the same way.
    reasonInFile.replace(reasonInFile.find("ó"), std::string("ó").size(), "\xF3");
    const std::string file = bytesOf(generated);
    EXPECT_NE(file.find("|X|01122021|"), std::string::npos)
        << "the entry of 2021 is in the book as extemporaneous";
    EXPECT_NE(file.find("|" + reasonInFile + "|"), std::string::npos) << "with its reason";
    EXPECT_NE(file.find("|K001|0|"), std::string::npos) << "the consolidation is in the book";
    // Only company 6 was typed in, with 80 and 100. Since the table was cleared for this closing
    // beforehand, the holding's own row at 100 and 100 comes from the program. The casts drop the
    // decimals and the ordering keeps the string the same from run to run.
    EXPECT_EQ(
        scalar("select string_agg(c.codigo_empresa || ' ' || participacao::numeric(5, 0) || ' '"
               "       || percentual_consolidacao::numeric(5, 0), ', ' order by c.codigo_empresa)"
               "  from norva_fis.ecd_empresa_consolidada c"
               "  join norva_fis.apuracao_contabil ac using (id_apuracao_contabil)"
               " where ac.codigo_empresa = 5 and ac.data_inicial = date '2022-01-01'"),
        "5 100 100, 6 80 100");
    // The accounts table is joined twice, as a for the account that was double-clicked and as b
    // for its counterpart. Reading their classifications shows that both keys lead to the right
    // accounts, which the bare numbers would not.
    EXPECT_EQ(
        scalar("select v.empresa_participante || ' ' || a.classificacao || ' ' ||"
               "       b.classificacao || ' ' || v.valor || ' ' || v.tipo"
               "  from norva_fis.ecd_valor_eliminado v"
               "  join norva_fis.apuracao_contabil ac using (id_apuracao_contabil)"
               "  join norva_fis.conta_contabil a on a.codigo_conta_contabil ="
               "       v.codigo_conta_contabil"
               "  join norva_fis.conta_contabil b on b.codigo_conta_contabil = v.contra_partida"
               " where ac.codigo_empresa = 5 and ac.data_inicial = date '2022-01-01'"),
        "6 1.02.02.01.001 2.03.01.01.001 850000.00 C");

    const ProgramOutcome checked = apuracao("validate " + shellQuoted(generated.string()));
    EXPECT_EQ(checked.output, generated.string() + ": sem problemas de estrutura\n");
    EXPECT_EQ(checked.status, 0);
    for (const char* shot :
         {"apuracao-motivo-extemporaneo.png", "apuracao-extemporaneos-anexado.png",
          "apuracao-plano-consolidado.png"})
        EXPECT_GT(fs::file_size(kShots / shot), 1000u) << shot;
}

// The first expect comes before any page step, so the detail has to open on "Parameters" by
// itself. For a page control, expect compares the caption of the page in front.
TEST_F(NorvaHostFlowTest, inEnglishTheDetailShowsItsGeneralPage)
{
    const fs::path shot = kShots / "closing-detail-general.png";
    // Removed first for the same reason as the English picture above: the directory is kept
    // between runs.
    fs::remove(shot);
    const ProgramOutcome played = drive(folder, "english",
                                        "dclick cxGridApuracaoContabil 01/01/2021\n"
                                        "expect pgcApuracao Parameters\n"
                                        "page pgcParametros 0\n"
                                        "expect pgcParametros General\n"
                                        "shot " +
                                            shot.string() +
                                            "\n"
                                            "click F_ApuracaoContabilDetalhe/B_Sair\n",
                                        "--language 3");
    ASSERT_EQ(played.status, 0) << played.output;
    EXPECT_GT(fs::file_size(shot), 1000u);
}

// What a script cannot do ends the run with one line naming its line, and the windows close.
TEST_F(NorvaHostFlowTest, aStepThatCannotBePlayedEndsTheRunWithOneClearLine)
{
    // Pairs a script with the message it must end in, without the "norva-host: " prefix and the
    // final line break that the check adds.
    struct Case
    {
        const char* script;
        const char* says;
    };
    const Case cases[] = {
        {"click B_Novo\nhover B_Novo\n", "line 2: unknown step 'hover'"},
        {"page pgcApuracao\n", "line 1: 'page pgcApuracao' is incomplete"},
        {"expect DBLookupComboBoxEmpresa Outra Empresa\n",
         "line 1: expect DBLookupComboBoxEmpresa Outra Empresa: expected 'Outra Empresa', the "
         "screen shows '( 01) NORVA INDUSTRIA E COMERCIO LTDA'"},
        {"\n# no such button\nclick B_Nada\n",
         "line 3: click B_Nada: no usable widget 'B_Nada' in a visible window"},
        {"click F_ApuracaoContabil/B_Novo\nanswer Yes\n",
         "line 2: answer Yes: no message box is showing"},
        {"cell cxGridApuracaoContabil 6\n",
         "line 1: cell takes a column's caption, '|' and the text typed, not '6'"},
        {"cell cxGridApuracaoContabil Nada|6\n",
         "line 1: 'cxGridApuracaoContabil' has no column 'Nada'"},
        {"cell cxGridApuracaoContabil Data Inicial|01012030\n",
         "line 1: the column 'Data Inicial' cannot be typed into"},
        {"expect cxGridApuracaoContabil 01/01/2022\n",
         "line 1: expect on a grid takes a row, '|', a column's caption, '|' and the text, not "
         "'01/01/2022'"},
        {"expect cxGridApuracaoContabil 01/01/2022|Nada|x\n",
         "line 1: 'cxGridApuracaoContabil' has no column 'Nada'"},
        {"expect cxGridApuracaoContabil 01/01/2021|Data Inicial|01/01/2020\n",
         "line 1: expect cxGridApuracaoContabil 01/01/2021|Data Inicial|01/01/2020: expected "
         "'01/01/2020' under 'Data Inicial', the grid shows '01/01/2021'"},
    };
    for (const Case& c : cases) {
        // Each case starts a new host, so a window left open by one cannot affect the next. The
        // steps file has the same name each time and is overwritten.
        const ProgramOutcome played = drive(folder, "falha", c.script);
        EXPECT_EQ(played.status, 1) << c.script << played.output;
        // The output is compared whole, so a second message or a stray warning also fails the
        // case. The script is printed with the failure to show which case it was.
        EXPECT_EQ(played.output, std::string("norva-host: ") + c.says + "\n") << c.script;
    }
}

} // namespace
