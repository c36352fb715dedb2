// The ECD of every 2022 closing of the demo suite, written from the generator screen (as the
// closing detail fills it) and from the command line: the two files are the same bytes and the
// validator, balance rules and book composition included, finds them clean. The demo's history
// "AJUSTE|RECLASSIFICACAO" is used in 2022: every book with a table of histories writes it with a
// slash, and the screen tells so.
#include "ModuleTestSupport.h"
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "demo/DemoGenerator.h"
#include "ecd/EcdGenerator.h"
#include "ecd/EcdMessages.h"
#include "ecd/TF_ExportacaoECD_90.h"
#include "platform/ui/ScopedMessageResponder.h"
#include "shared/U_NORVA.h"
#include "sped/GenerationLock.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>
#include <cstdio>
#include <map>
#include <set>
#include <sys/wait.h>

using namespace norva;
using norva::ecd::TF_ExportacaoECD_90;
using norva::test::ModuleDatabaseTest;

namespace {

// Gives an empty array both for an empty file and for one that cannot be opened, so a test
// comparing two files has to check first that one of them is not empty.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the command-line program on the test database. The arguments go into the shell command as
// they are, so a caller must quote paths itself with shellQuoted.
test::ProgramOutcome apuracao(const std::string& arguments)
{
    return test::runProgram(std::string(APURACAO_PROGRAM) + " --database " +
                            test::shellQuoted(test::TestDatabase::instance().url()) + " " +
                            arguments);
}

// The fields of each line of a file, the register first, in file order.
std::vector<std::vector<std::string>> recordsOf(const QString& path)
{
    std::vector<std::vector<std::string>> records;
    // A line ends in "\r\n": the split takes the '\n' and trimmed() the '\r'. The bytes stay in
    // the file's code page, so comparing a field with text from the database works only while that
    // text is plain ASCII.
    for (const QByteArray& line : fileBytes(path).split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split('|');
        // The piece after the last line break is empty and splits into a single field; it is
        // skipped here, so a record kept has at least its register and front() is valid on it.
        if (fields.size() < 3)
            continue;
        records.emplace_back();
        for (qsizetype f = 1; f + 1 < fields.size(); ++f)
            records.back().push_back(fields[f].toStdString());
    }
    return records;
}

// Filters the parsed file by register, keeping file order. Each call reads the whole file again,
// and the records may be moved out because the list is a temporary of this loop. Tests that need
// to know which record stands above another use the unfiltered version.
std::vector<std::vector<std::string>> recordsOf(const QString& path, const std::string& reg)
{
    std::vector<std::vector<std::string>> found;
    for (auto& record : recordsOf(path))
        if (record.front() == reg)
            found.push_back(std::move(record));
    return found;
}

// Loads the demo data once for the whole suite, and the tests look up their closings in it by
// property rather than by a fixed id. writeFile generates in this process and leaves the closing's
// stored file alone; the tests of the screen and of the lock run the real program instead.
class EcdDemoFilesTest : public ModuleDatabaseTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base's one of the same name, so the base's setup runs
        // only because it is called here.
        ModuleDatabaseTest::SetUpTestSuite();
        demo::DemoGenerator(conn(), demo::DemoOptions{}).generate();
    }

    // The ECD of a closing as the command line writes it: its company's branches, order 1.
    static QString writeFile(long long closingId, const QString& folder)
    {
        // The closing must exist: row 0 is read without a check of the row count.
        const auto closing =
            conn().exec("select codigo_empresa, data_inicial, data_final"
                        "  from norva_fis.apuracao_contabil where id_apuracao_contabil = $1",
                        {std::to_string(closingId)});
        ecd::EcdParameters p;
        p.closingId = closingId;
        p.company = static_cast<int>(closing.integer(0, 0));
        p.initialDate = db::Date::parse(closing.text(0, 1));
        p.finalDate = db::Date::parse(closing.text(0, 2));
        p.order = "1";
        // The branches are named explicitly, because an empty list would mean the branches of the
        // last generation and the book would depend on what ran before.
        p.branchLines = ecd::EcdGenerator::branchLines(conn(), p.company);
        p.target = (folder + "/ECD-" + QString::number(closingId) + ".txt").toStdString();
        // The test only needs the file on disk; the shared demo data stays as the other tests
        // expect it.
        p.storeInClosing = false;
        sped::NoProgress progress;
        ecd::EcdGenerator(conn(), ecd::EcdLayout::layout9()).generate(p, progress);
        return QString::fromStdString(p.target);
    }
};

TEST_F(EcdDemoFilesTest, theAffiliatesFileIsItsOwnBookUnderItsOwnNameAndCnpj)
{
    // The affiliate is recognised by a branch row with coligada = 1 that points to its company,
    // and by a closing that starts on 01/01/2022. Exactly one such closing is expected, since the
    // rest of the test reads row 0 only.
    const auto affiliate = conn().exec(
        "select a.id_apuracao_contabil, e.codigo_empresa, e.razao_social, norva.so_numero(e.cgc)"
        "  from norva_fis.apuracao_contabil a"
        "  join norva_fis.empresa e on e.codigo_empresa = a.codigo_empresa"
        " where a.data_inicial = date '2022-01-01'"
        "   and exists (select 1 from norva_fis.filial f"
        "                where f.codigo_empresa_filial = a.codigo_empresa and f.coligada = 1)");
    ASSERT_EQ(affiliate.rows(), 1);
    const std::string company = affiliate.text(0, 1);
    const std::string name = affiliate.text(0, 2);
    const std::string cnpj = affiliate.text(0, 3);
    const QString file = writeFile(affiliate.integer(0, 0), test::makeTemporaryFolder());

    // The opening record, the opening term and the closing term name the same company.
    const auto opening = recordsOf(file, "0000");
    const auto openingTerm = recordsOf(file, "I030");
    const auto closingTerm = recordsOf(file, "J900");
    ASSERT_EQ(opening.size(), 1u);
    ASSERT_EQ(openingTerm.size(), 1u);
    ASSERT_EQ(closingTerm.size(), 1u);
    // Name and number are joined by a space so that one comparison covers both. The positions
    // differ by register: 4 and 5 in 0000, 5 and 7 in I030.
    EXPECT_EQ(opening[0][4] + " " + opening[0][5], name + " " + cnpj);
    EXPECT_EQ(openingTerm[0][5] + " " + openingTerm[0][7], name + " " + cnpj);
    EXPECT_EQ(closingTerm[0][4], name);

    // The journal is the affiliate's entries of the year, each once.
    std::set<std::string> entries;
    for (const auto& entry : recordsOf(file, "I200"))
        entries.insert(entry[1]);
    std::string list;
    for (const auto& entry : entries)
        list += (list.empty() ? "" : ",") + entry;
    // The entry numbers of the file are passed as one array literal, such as {3101,3102}. The
    // first count is of those that belong to the affiliate, the second of the affiliate's entries
    // dated in 2022.
    EXPECT_EQ(scalar("select count(*) from norva_fis.lancamento_contabil"
                     " where id_lancamento_contabil = any ($1::bigint[])"
                     "   and codigo_empresa = $2::int",
                     {"{" + list + "}", company}),
              scalar("select count(*) from norva_fis.lancamento_contabil where codigo_empresa = $1"
                     " and data between date '2022-01-01' and date '2022-12-31'",
                     {company}));
    // Without entries on either side both counts would be 0 and agree, so the journal must also
    // hold something.
    EXPECT_FALSE(entries.empty());

    // The accounts' balances at the end of the year are the affiliate's own: each account of
    // December with its balance, and no account with a balance left out.
    std::map<std::string, std::string> december;
    // An I155 line carries no date of its own; it belongs to the I150 line above it. The flag
    // remembers whether the last I150 began on 01/12/2022, which makes the file order essential
    // here.
    bool inDecember = false;
    for (const auto& record : recordsOf(file)) {
        if (record[0] == "I150")
            inDecember = record[1] == "01122022";
        else if (record[0] == "I155" && inDecember)
            december[record[1]] = record[7] + " " + record[8];
    }
    // The balance is all debits less all credits up to 31/12/2022, written as the file writes it:
    // no trailing zeros, a decimal comma and the side after a space. A sum of -1500.50 becomes
    // "1500,5 C". Accounts that come to zero are dropped, so they are not looked for in the file.
    const auto own = conn().exec(
        "select btrim(c.classificacao),"
        "       replace(trim_scale(abs(sum(s.total_debito - s.total_credito)))::text, '.', ',')"
        "       || case when sum(s.total_debito - s.total_credito) < 0 then ' C' else ' D' end"
        "  from norva_fis.saldo_conta s"
        "  join norva_fis.conta_contabil c using (codigo_conta_contabil)"
        " where c.codigo_empresa = $1::int and s.data <= date '2022-12-31'"
        " group by 1 having sum(s.total_debito - s.total_credito) <> 0",
        {company});
    ASSERT_GT(own.rows(), 0);
    // An account absent from the file is inserted by operator[] as an empty text, which differs
    // from any balance and so fails under its own code.
    for (int r = 0; r < own.rows(); ++r)
        EXPECT_EQ(december[own.text(r, 0)], own.text(r, 1)) << own.text(r, 0);
}

// The book of a company that closes its result by quarter: the statements of each quarter, from
// the day after the closing before, each with its closing (I350), whose balances before the
// closing (I355) are the quarter's movement of each result account.
TEST_F(EcdDemoFilesTest, theQuarterlyCompanysBookStatesAndClosesEachQuarter)
{
    // If no closing matches, there is no number to convert and std::stoll throws, which fails the
    // test.
    const std::string closing =
        scalar("select a.id_apuracao_contabil from norva_fis.apuracao_contabil a"
               " where a.data_inicial = date '2022-01-01' and a.ecf_forma_apuracao = 'T'");
    const QString file = writeFile(std::stoll(closing), test::makeTemporaryFolder());

    // The periods are joined in file order into one text, so a missing, extra, overlapping or
    // misplaced statement shows in a single comparison.
    std::string statements;
    for (const auto& statement : recordsOf(file, "J005"))
        statements += statement[1] + "-" + statement[2] + " ";
    EXPECT_EQ(statements, "01012022-31032022 01042022-30062022 01072022-30092022 "
                          "01102022-31122022 ");

    // Keyed by the closing's day, then by account. As with the months, an I355 line belongs to the
    // I350 line above it, whose day is kept while reading on.
    std::map<std::string, std::map<std::string, std::string>> beforeClosing;
    std::string day;
    for (const auto& record : recordsOf(file)) {
        if (record[0] == "I350")
            day = record[1];
        else if (record[0] == "I355")
            beforeClosing[day][record[1]] = record[3] + " " + record[4];
    }
    ASSERT_EQ(beforeClosing.size(), 4u);
    // An entry's quarter is named by its last day, to match the I350 date: 15/05/2022 is cut to
    // 01/04, three months on is 01/07, one day back gives "30062022". Debits add and credits
    // subtract, so a negative sum is a credit. Entries of origem 9 stay out of the sums, and
    // accounts whose quarter comes to zero are dropped.
    const auto quarters = conn().exec(R"(
        select to_char(date_trunc('quarter', l.data) + interval '3 months' - interval '1 day',
                       'DDMMYYYY'),
               btrim(c.classificacao),
               replace(trim_scale(abs(sum(case i.tipo when 'D' then i.valor else -i.valor end)))
                       ::text, '.', ',')
               || case when sum(case i.tipo when 'D' then i.valor else -i.valor end) < 0
                       then ' C' else ' D' end
          from norva_fis.lancamento_contabil l
          join norva_fis.item_lancamento_contabil i using (id_lancamento_contabil)
          join norva_fis.conta_contabil c using (codigo_conta_contabil)
          join norva_fis.apuracao_contabil a on a.codigo_empresa = l.codigo_empresa
         where a.id_apuracao_contabil = $1::bigint and c.grupo_contas = 4 and l.origem <> 9
           and l.data between a.data_inicial and a.data_final
         group by 1, 2 having sum(case i.tipo when 'D' then i.valor else -i.valor end) <> 0)",
                                      {closing});
    // Guards against a query that finds nothing to compare the file with.
    ASSERT_GT(quarters.rows(), 0);
    std::map<std::string, std::map<std::string, std::string>> movements;
    for (int r = 0; r < quarters.rows(); ++r)
        movements[quarters.text(r, 0)][quarters.text(r, 1)] = quarters.text(r, 2);
    // Whole maps are compared, so an account or quarter on one side only fails as well as a wrong
    // amount; an I355 line for an account without movement would fail too.
    EXPECT_EQ(beforeClosing, movements);
}

// Counts the I200 lines by entry number over the whole book, the extemporaneous entry included. An
// entry written once for its period and again as extemporaneous would reach a count of 2.
TEST_F(EcdDemoFilesTest, theExtemporaneousEntryOf2022IsNoSecondCopyOfAnEntryOfThePeriod)
{
    const auto closing =
        conn().exec("select a.id_apuracao_contabil from norva_fis.apuracao_contabil a"
                    " where a.data_inicial = date '2022-01-01'"
                    "   and exists (select 1 from norva_fis.lancamento_extemporaneo x"
                    "                where x.id_apuracao_contabil = a.id_apuracao_contabil)");
    ASSERT_EQ(closing.rows(), 1);
    const QString file = writeFile(closing.integer(0, 0), test::makeTemporaryFolder());

    std::map<std::string, int> times;
    std::vector<std::string> extemporaneous;
    for (const auto& entry : recordsOf(file, "I200")) {
        ++times[entry[1]];
        // Field 4 is the entry's kind and field 5 the date that goes with kind X.
        if (entry[4] == "X")
            extemporaneous.push_back(entry[5]);
    }
    for (const auto& [entry, count] : times)
        EXPECT_EQ(count, 1) << "entry " << entry;
    // Reported with its own date, of a year before the book's.
    ASSERT_EQ(extemporaneous.size(), 1u);
    // The date is DDMMYYYY, so the text from position 4 is the year: "05112021" gives "2021". A
    // field shorter than four characters makes substr throw, which also fails the test.
    EXPECT_EQ(extemporaneous[0].substr(4), "2021");
}

// For each closing, fills the screen from the closing's own settings, generates by a click, runs
// the program for the same closing and compares the bytes. Only the program's file goes through
// the validator; the equality checked before extends the result to the screen's file.
TEST_F(EcdDemoFilesTest, theScreenAndTheCommandLineWriteTheSameCleanFileForEachClosingOf2022)
{
    const auto closings = conn().exec(
        "select a.id_apuracao_contabil, a.codigo_empresa, a.ecd_finalidade_escrituracao,"
        "       a.ecf_ecd_tipo, e.forma_escrituracao_sped"
        "  from norva_fis.apuracao_contabil a"
        "  join norva_fis.empresa e on e.codigo_empresa = a.codigo_empresa"
        " where a.data_inicial = date '2022-01-01' order by 1");
    ASSERT_GE(closings.rows(), 2);
    const QString folder = test::makeTemporaryFolder();
    for (int r = 0; r < closings.rows(); ++r) {
        const std::string id = closings.text(r, 0);
        SCOPED_TRACE("closing " + id);
        const QString fromScreen = folder + "/ECD-tela-" + QString::fromStdString(id) + ".txt";
        const std::string fromTool = (folder + "/ECD-linha-").toStdString() + id + ".txt";

        // Created afresh for each closing, before the screen, so that the texts read after the
        // click are those of this closing alone.
        ui::ScopedMessageResponder messages;
        TF_ExportacaoECD_90 screen(shared::dataBase());
        TF_ExportacaoECD_90::Closing closing;
        closing.id = closings.integer(r, 0);
        closing.company = static_cast<int>(closings.integer(r, 1));
        closing.initialDate = QDate(2022, 1, 1);
        closing.finalDate = QDate(2022, 12, 31);
        closing.target = fromScreen;
        closing.finality = static_cast<int>(closings.integer(r, 2));
        closing.ecdType = static_cast<int>(closings.integer(r, 3));
        screen.fillFromClosing(closing);
        screen.show();
        // The order number is written into the book. The program is run below without one, so this
        // must equal the number it takes by itself or the files would differ.
        screen.orderEdit()->setText(QStringLiteral("1"));
        // Books of other forms than the general journal declare it as their nature; the
        // general journal's boxes are disabled and ignored.
        if (screen.natureBox(TF_ExportacaoECD_90::Nature::GeneralJournal)->isEnabled())
            screen.natureBox(TF_ExportacaoECD_90::Nature::GeneralJournal)->setChecked(true);
        screen.B_Visualiza()->click();
        // Only the balance-sheet book has no table of histories.
        const bool histories = closings.text(r, 4) != "B";
        const QString done = QStringLiteral("Processamento Concluído!");
        // The message is checked before the files, since a generation that failed would leave
        // nothing to compare. Books with histories add, after an empty line, the note that one bar
        // was replaced; the exact list also rules out further messages.
        ASSERT_EQ(messages.texts(), QStringList{histories ? done + QStringLiteral("\n\n") +
                                                                ecd::EcdMessages::barsReplaced(1)
                                                          : done});

        // Nature 1 is passed for every closing, general journals included, to match the box ticked
        // on the screen wherever it is enabled.
        const auto written = apuracao("ecd --closing " + id + " --natures 1 --output " +
                                      test::shellQuoted(fromTool));
        ASSERT_EQ(written.status, 0) << written.output;
        const QByteArray screenFile = fileBytes(fromScreen);
        // Needed before the comparison: two unreadable files would both come back empty and count
        // as equal.
        ASSERT_FALSE(screenFile.isEmpty());
        // Compared inside EXPECT_TRUE, so a difference does not print two whole books into the
        // test's output.
        EXPECT_TRUE(screenFile == fileBytes(QString::fromStdString(fromTool)));
        // The line must be there when the book has a table of histories and must be missing when
        // it has none.
        EXPECT_EQ(screenFile.contains("|I075|020|AJUSTE/RECLASSIFICACAO|\r\n"), histories);
        // An unreplaced bar would end the field after "AJUSTE" and shift the rest of the record.
        EXPECT_FALSE(screenFile.contains("AJUSTE|"));

        const auto checked = apuracao("validate " + test::shellQuoted(fromTool));
        EXPECT_EQ(checked.output, fromTool + ": sem problemas de estrutura\n");
        EXPECT_EQ(checked.status, 0) << checked.output;
    }
}

// Two generations of one closing at the same moment, as two users would start them: each either
// writes the book or is refused at once, and what is left is one complete file, the one stored.
TEST_F(EcdDemoFilesTest, twoProcessesGeneratingOneClosingNeverMixTheirFiles)
{
    // One closing is enough here; the smallest id makes the choice the same on every run.
    const std::string id =
        test::scalar(conn(), "select min(id_apuracao_contabil) from norva_fis.apuracao_contabil"
                             " where data_inicial = date '2022-01-01'");
    const QString folder = test::makeTemporaryFolder();
    const std::string target = (folder + "/ECD.txt").toStdString();
    // Both processes get this very command, so they compete for the same closing, the same target
    // name and the same stored copy.
    const std::string command = std::string(APURACAO_PROGRAM) + " --database " +
                                test::shellQuoted(test::TestDatabase::instance().url()) +
                                " ecd --closing " + id + " --natures 1 --store --output " +
                                test::shellQuoted(target);
    const std::string refusal =
        "A ECD desta apuração contábil já está sendo gerada em outra sessão.";

    // Held by this session: the program is refused before it writes anything.
    {
        // Taking the lock from the test's own session makes the refusal certain, without depending
        // on the timing of two processes. The block ends the lock before the rounds below;
        // otherwise all their runs would be refused.
        const sped::GenerationLock running(conn(), sped::GenerationLock::File::Ecd, std::stoll(id));
        ASSERT_TRUE(running.held());
        const auto refused = test::runProgram(command);
        EXPECT_EQ(refused.status, 1) << refused.output;
        EXPECT_NE(refused.output.find(refusal), std::string::npos) << refused.output;
        // An empty folder shows that neither the target nor a temporary file was begun.
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    }

    // How far the two runs overlap varies, so the race is repeated. From the second round on the
    // target already exists and is replaced.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        test::StartedProgram first(command);
        // Both programs are started before either is waited for; finishing the first one here
        // would remove the overlap under test.
        test::StartedProgram second(command);
        int written = 0;
        // Pointers are used because a braced list of the objects themselves would copy them.
        for (test::StartedProgram* run : {&first, &second}) {
            const test::ProgramOutcome outcome = run->finish();
            if (outcome.status == 0) {
                ++written;
            } else {
                // A run that did not succeed may have failed only because the other held the
                // closing; any other error fails the test.
                EXPECT_NE(outcome.output.find(refusal), std::string::npos) << outcome.output;
            }
        }
        // One or two are both right: the runs may exclude each other or follow one another. None
        // would mean that both were refused, though a refusal needs another run that holds the
        // closing.
        EXPECT_GE(written, 1);
        // Only the target may remain, whichever run wrote last; a temporary file left by either
        // run would show here.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("ECD.txt")});
        const auto checked = apuracao("validate " + test::shellQuoted(target));
        EXPECT_EQ(checked.status, 0) << checked.output;
        const QByteArray file = fileBytes(QString::fromStdString(target));
        // The closing keeps the book as database text while the file holds Windows-1252 bytes, so
        // the text is converted before hashing. Equal hashes show that the stored book and the
        // file on disk come out the same, even when both runs wrote.
        EXPECT_EQ(test::scalar(conn(),
                               "select md5(convert_to(ecd_arquivo_gerado, 'WIN1252'))"
                               "  from norva_fis.apuracao_contabil where id_apuracao_contabil = $1",
                               {id}),
                  QCryptographicHash::hash(file, QCryptographicHash::Md5).toHex().toStdString());
    }
}

} // namespace
