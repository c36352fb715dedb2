// Two users closing and reopening neighbouring periods of one company at the same moment, each
// in a program of its own as on two desks.
#include "ProgramRun.h"
#include "TempFolder.h"
#include "TestDatabase.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace norva::test {
namespace {

// The test's own session, apart from those the two programs open, so it can look at the locks
// while both are busy.
db::Connection& db()
{
    return TestDatabase::instance().conn();
}

// Closings 401 (2021) and 402 (2022) of company 40, valid to be closed.
void resetClosings(bool firstClosed, bool secondClosed)
{
    db().exec("delete from norva_fis.apuracao_contabil where codigo_empresa = 40");
    // The closing date and user are set together or are both null. With true and false, 2021 is
    // closed by ana on 2022-02-01 and 2022 is open.
    db().exec("insert into norva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa,"
              " data_inicial, data_final, data_fechamento, usuario_fechamento,"
              " ecf_contador_cod_qualif, ecf_contador_resp_legal, ecf_procurador_resp_legal)"
              " values (401, 40, '2021-01-01', '2021-12-31', $1::timestamp, $2, 203, 'S', 'N'),"
              "        (402, 40, '2022-01-01', '2022-12-31', $3::timestamp, $4, 203, 'S', 'N')",
              {firstClosed ? db::Param("2022-02-01") : std::nullopt,
               firstClosed ? db::Param("ana") : std::nullopt,
               secondClosed ? db::Param("2023-02-01") : std::nullopt,
               secondClosed ? db::Param("ana") : std::nullopt});
}

bool isClosed(long long id)
{
    return scalar(db(),
                  "select data_fechamento is not null from norva_fis.apuracao_contabil"
                  " where id_apuracao_contabil = $1::bigint",
                  {std::to_string(id)}) == "t";
}

// Waits until the file exists.
bool fileSeen(const std::string& path)
{
    // Gives up after about 30 seconds (1500 times 20 ms), so a program that ends without writing
    // can't hang the test. The last look decides, so a file that appears during the final pause
    // still counts.
    for (int i = 0; i < 1500 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::filesystem::exists(path);
}

// Waits until a session waits for the company's neighbour lock.
bool lockAwaited()
{
    for (int i = 0; i < 250; ++i) {
        // In pg_locks, objsubid 2 marks an advisory lock taken with two integer keys: classid
        // holds the first and objid the second, here company 40. Only a request not yet granted
        // counts, so the session holding the lock isn't mistaken for the one waiting. The polling
        // lasts about 5 seconds.
        if (scalar(db(), "select count(*) from pg_locks where locktype = 'advisory'"
                         " and classid = 1314258947::oid and objid = 40::oid and objsubid = 2"
                         " and not granted") != "0")
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Without release the program gets no fourth argument and commits at once; with it, the
// transaction stays open until that file exists.
std::string save(long long id, const char* action, const std::string& release = {})
{
    return std::string(CLOSING_SAVE_PROGRAM) + " " + shellQuoted(TestDatabase::instance().url()) +
           " " + std::to_string(id) + " " + action +
           (release.empty() ? "" : " " + shellQuoted(release));
}

TEST(NeighbourGuard, ASecondUserClosingOrReopeningANeighbourWaitsAndSeesTheFirstOnesSave)
{
    db().exec("insert into norva_fis.empresa (codigo_empresa, razao_social) values (40, 'Vizinhos')"
              " on conflict do nothing");
    // Both cases start with 2021 closed and 2022 open, where either action alone is allowed.
    // Whoever writes first wins: if 2021 is reopened, closing 2022 is refused and both end open;
    // if 2022 is closed, reopening 2021 is refused and both end closed.
    const struct
    {
        const char* name;
        bool firstClosed, secondClosed;
        long long firstUserClosing;
        const char* firstAction;
        long long secondUserClosing;
        const char* secondAction;
        const char* refusal;
        bool firstClosedAfter, secondClosedAfter;
    } cases[] = {
        {"reopening 2021 while 2022 is being closed", true, false, 401, "reopen", 402, "close",
         "Operação não permitida! Existem períodos de apuração anterior ao atual em aberto.", false,
         false},
        {"closing 2022 while 2021 is being reopened", true, false, 402, "close", 401, "reopen",
         "Operação não permitida! Existem períodos de apuração posterior ao atual já fechados.",
         true, true},
    };
    for (const auto& c : cases) {
        resetClosings(c.firstClosed, c.secondClosed);
        // A new folder for each case, so a release file from the case before can't let the first
        // program commit early.
        TempFolder folder;
        const std::string release = folder.file("release");
        StartedProgram first(save(c.firstUserClosing, c.firstAction, release));
        // The second program starts only once the first has written, otherwise it might get the
        // lock first and the roles would be swapped.
        const bool firstWrote = fileSeen(release + ".written");
        StartedProgram second(save(c.secondUserClosing, c.secondAction));
        const bool secondWaited = firstWrote && lockAwaited();
        // The file is made whatever was seen above, and the assertions wait until both programs
        // have finished; a failed check therefore can't leave the first program waiting for its
        // release.
        std::ofstream(release).put('x');
        const ProgramOutcome firstOutcome = first.finish();
        const ProgramOutcome secondOutcome = second.finish();

        ASSERT_TRUE(firstWrote) << c.name << ": " << firstOutcome.output;
        EXPECT_TRUE(secondWaited) << c.name;
        EXPECT_EQ(firstOutcome.status, 0) << c.name << ": " << firstOutcome.output;
        // Status 3 is the program's refusal. The text is compared as well, because any exception
        // caught there also ends with 3.
        EXPECT_EQ(secondOutcome.status, 3) << c.name << ": " << secondOutcome.output;
        EXPECT_NE(secondOutcome.output.find(c.refusal), std::string::npos)
            << c.name << ": " << secondOutcome.output;
        // Never an open period behind a closed later one.
        EXPECT_EQ(isClosed(401), c.firstClosedAfter) << c.name;
        EXPECT_EQ(isClosed(402), c.secondClosedAfter) << c.name;
    }
}

} // namespace
} // namespace norva::test
