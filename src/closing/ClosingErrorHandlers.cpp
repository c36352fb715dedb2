/*
 * Answers a posting error with a screen of inconsistencies instead of a plain message.
 * Registration pairs a test on the message text with a handler; the handler has the server record
 * the inconsistencies, reads them through the screen's dataset, shows the screen only when there
 * are rows, and then erases them.
 */
#include "ClosingErrorHandlers.h"

#include "TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "shared/ErrorHandlers.h"
#include "shared/U_NORVA.h"

namespace norva::closing {

namespace {

void showPostingInconsistencies(const shared::ErrorFacts&, const shared::ModalRunner& runModal)
{
    db::Connection& conn = shared::dataBase();
    conn.exec("call norva_fis.pkg_inconsistencia_contabil_grava_inconsistencia()");
    std::exception_ptr failure;
    try {
        TF_ProcessarContabilizacaoInconsistencia screen(conn);
        db::Dataset& inconsistencias = screen.Q_Inconsistencia();
        inconsistencias.close();
        inconsistencias.open();
        if (!inconsistencias.isEmpty())
            runModal(screen);
    } catch (...) {
        // Held back instead of leaving at once, so that the clean-up below runs first; the rethrow
        // after it passes on the original exception.
        failure = std::current_exception();
    }
    // The recorded inconsistencies are the failed posting's only: they go in every case.
    conn.exec("call norva_fis.pkg_inconsistencia_contabil_zera_inconsistencia();"
              " delete from norva_fis.inconsistencia_contabilizacao");
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

void registerErrorHandlers()
{
    // "CTB_ONLINE" is how the suite's posting routines mark their errors.
    shared::ErrorHandlers::instance().add(
        "closing.postingInconsistencies",
        {shared::messageContains(QStringLiteral("CTB_ONLINE")), showPostingInconsistencies});
}

} // namespace norva::closing
