/*
 * Checks the guard that keeps exceptions from leaving an action. guard() runs the action, returns
 * whether it completed, and hands an exception to the installed handler, except for SilentAbort,
 * which it drops. The handler is global state: GuardTest swaps in a recording one and puts the old
 * one back, while the GuardDefault tests either run without one or restore it themselves. With no
 * handler, or with one that throws, the error goes to a message box, which ScopedMessageResponder
 * records.
 */
#include "platform/ui/Guard.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/ScopedMessageResponder.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using namespace norva;
using namespace norva::ui;

namespace {

// Installs a handler that records what reaches it, for the length of a test.
class GuardTest : public testing::Test
{
protected:
    GuardTest()
    {
        // setErrorHandler returns the handler it replaces. The lambda captures this, so it must
        // not stay installed beyond the fixture's life.
        m_previous = setErrorHandler([this](std::exception_ptr error) {
            ++m_handled;
            m_lastMessage = exceptionMessage(error);
            // Holding the exception_ptr keeps the exception alive after guard() returns, so a test
            // can rethrow it.
            m_lastError = error;
        });
    }
    // The GuardDefault tests depend on this as well, since they expect no handler left over from
    // here.
    ~GuardTest() override { setErrorHandler(std::move(m_previous)); }

    int m_handled = 0;
    QString m_lastMessage;
    std::exception_ptr m_lastError;
    ErrorHandler m_previous;
};

// The message is compared only when reachesHandler is true.
struct ThrownCase
{
    const char* name;
    std::function<void()> action;
    bool reachesHandler;
    QString message;
};

class GuardWithThrown : public GuardTest, public testing::WithParamInterface<ThrownCase>
{
};

TEST_P(GuardWithThrown, PassesSilentAbortByAndHandsEveryOtherExceptionToTheHandler)
{
    // False means only that the action did not finish. A silent abort gives it too, so the
    // handler's count is what tells the two apart.
    const bool completed = guard(GetParam().action);

    EXPECT_FALSE(completed);
    EXPECT_EQ(m_handled, GetParam().reachesHandler ? 1 : 0);
    if (GetParam().reachesHandler) {
        EXPECT_EQ(m_lastMessage, GetParam().message);
    }
}

// The int has no what() to read, so it stands for the fallback text "Erro desconhecido."
INSTANTIATE_TEST_SUITE_P(
    Thrown, GuardWithThrown,
    testing::Values(ThrownCase{"SilentAbort", [] { throw db::SilentAbort(); }, false, {}},
                    ThrownCase{"RuntimeError", [] { throw std::runtime_error("Falha ao gravar"); },
                               true, "Falha ao gravar"},
                    ThrownCase{
                        "DatabaseError",
                        [] { throw db::DatabaseError("ORA-00001: violação de chave", "23505"); },
                        true, "ORA-00001: violação de chave"},
                    ThrownCase{"NotAnException", [] { throw 42; }, true, "Erro desconhecido."}),
    [](const testing::TestParamInfo<ThrownCase>& thrown) {
        // Becomes part of the test's name, so each case needs a unique name of letters and digits.
        return std::string(thrown.param.name);
    });

TEST_F(GuardTest, AnActionThatEndsNormallyReachesNoHandler)
{
    int runs = 0;
    EXPECT_TRUE(guard([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(m_handled, 0);
}

TEST_F(GuardTest, TheHandlerReceivesTheExceptionItselfWithItsType)
{
    guard([] { throw db::DatabaseError("sem conexão", "08006"); });

    ASSERT_TRUE(m_lastError);
    try {
        // Rethrowing shows the type that arrived: a copy cut down to a base class would lose
        // sqlState() and land in the last catch.
        std::rethrow_exception(m_lastError);
    } catch (const db::DatabaseError& error) {
        EXPECT_EQ(error.sqlState(), "08006");
    } catch (...) {
        ADD_FAILURE() << "the handler got another type";
    }
}

TEST_F(GuardTest, QtNeverSeesAnExceptionOfAClickOrAQueuedHandler)
{
    QPushButton button;
    // guarded() wraps an action into a callable that can be connected or queued, so the guard
    // applies when Qt calls it and not here.
    QObject::connect(&button, &QPushButton::clicked, &button,
                     guarded([] { throw std::runtime_error("clique"); }));
    QTimer::singleShot(0, &button, guarded([] { throw std::runtime_error("temporizador"); }));

    // click() runs the slot at once, so its message is there on return. The timer's action waits
    // for processEvents(), which is why the second message comes only then.
    EXPECT_NO_THROW(button.click());
    EXPECT_EQ(m_lastMessage, "clique");
    EXPECT_NO_THROW(QCoreApplication::processEvents());
    EXPECT_EQ(m_lastMessage, "temporizador");
    EXPECT_EQ(m_handled, 2);
}

TEST(GuardDefault, WithNoHandlerInstalledTheErrorIsShownInAnErrorBox)
{
    ScopedMessageResponder boxes;

    guard([] { throw std::runtime_error("Sem conexão com o banco."); });
    guard([] { throw db::SilentAbort(); });

    // One box for two failed actions: the silent abort adds none.
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].kind, MessageKind::Error);
    EXPECT_EQ(boxes.requests()[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(boxes.requests()[0].text, "Sem conexão com o banco.");
}

TEST(GuardDefault, AHandlerThatFailsHasItsOwnErrorShownAndNothingEscapes)
{
    ScopedMessageResponder boxes;
    // The handler's own error replaces the original, so only one text is shown.
    ErrorHandler previous = setErrorHandler(
        [](std::exception_ptr) { throw std::runtime_error("A tradução do erro falhou."); });

    EXPECT_NO_THROW(guard([] { throw std::runtime_error("original"); }));
    // Restored before the check, so that the throwing handler does not reach later tests.
    setErrorHandler(std::move(previous));

    EXPECT_EQ(boxes.texts(), QStringList{"A tradução do erro falhou."});
}

TEST(GuardDefault, AHandlerThatAbortsSilentlyShowsNothingMore)
{
    ScopedMessageResponder boxes;
    // An abort from inside the handler also drops the original error, so no box appears for
    // either.
    ErrorHandler previous = setErrorHandler([](std::exception_ptr) { throw db::SilentAbort(); });

    EXPECT_NO_THROW(guard([] { throw std::runtime_error("original"); }));
    setErrorHandler(std::move(previous));

    EXPECT_TRUE(boxes.requests().empty());
}

} // namespace
