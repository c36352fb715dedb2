/*
 * Generates the file of one closing: the tests that can refuse it come first, then the blocks go
 * to a temporary file that takes the target's name once it is complete. An EcfRun carries the
 * connection, the writer, the layout and the closing's values from block to block. The branch list
 * is committed in a transaction of its own before the run's transaction opens and the list is read
 * back. Refusals ahead of the writing leave as they were thrown, while failures from then on are
 * wrapped in EcfGenerationError.
 */
#include "ecf/EcfGenerator.h"

#include "EcfBlocks.h"
#include "EcfRequiredData.h"
#include "EcfRun.h"
#include "LedgerWarnings.h"
#include "domain/ScratchList.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "sped/GenerationLock.h"
#include "sped/PlaceholderPass.h"
#include "sped/RecordWriter.h"

#include <filesystem>
#include <stdexcept>

namespace norva::ecf {

namespace {

using domain::ScratchKey;

// The closing's values the blocks depend on; the computation's monthly estimate only for an
// annual computation. Without a referential plan of its own, the closing's is the one of its
// qualification: general, financial institution or insurer.
const char* const kClosingQuery = R"(
select ac.codigo_empresa,
       ac.data_inicial,
       ac.data_final,
       ac.ecf_forma_apuracao,
       case when ac.ecf_forma_apuracao = 'A' then ac.ecf_mes_bal_red end,
       ac.ecf_forma_trib_per,
       ac.ecf_forma_tributacao,
       ac.ecf_tip_esc_pre,
       ac.ecf_justiticativa_diferenca,
       coalesce(ac.codigo_plano_referencial,
                case ac.ecf_cod_qualif_pj when '01' then 1 when '02' then 3 when '03' then 4 end)
  from norva_fis.apuracao_contabil ac
 where ac.id_apuracao_contabil = $1::bigint)";

// Columns are read by their position in the select list of kClosingQuery, so a change there must
// be made here too. The caller has already made sure that there is a row and that both dates are
// set. The monthly estimate is null for a computation form other than 'A', whatever the closing
// has stored.
void readClosing(EcfRun& run, const db::Result& closing)
{
    run.company = static_cast<int>(closing.integer(0, 0));
    run.initial = db::Date::parse(closing.text(0, 1));
    run.final = db::Date::parse(closing.text(0, 2));
    run.initialIso = run.initial.toIso();
    run.finalIso = run.final.toIso();
    run.computationForm = closing.value(0, 3);
    run.monthlyEstimate = closing.value(0, 4);
    run.periodTaxation = closing.value(0, 5);
    run.taxationForm = closing.value(0, 6);
    run.presumedBooks = closing.value(0, 7);
    run.differenceJustification = closing.value(0, 8);
    run.referentialPlan = closing.value(0, 9);
}

} // namespace

EcfGenerator::EcfGenerator(db::Connection& connection, const EcfLayout& layout)
    : m_connection(connection), m_layout(layout)
{
}

// The clearing and the insert share one transaction, so the old list is replaced as a whole.
// generate reads the result back for run.branches.
void EcfGenerator::fillBranchList(db::Connection& connection, int company)
{
    db::Transaction transaction(connection);
    domain::ScratchList(connection).clear(ScratchKey::SelectedBranches);
    // The company as an active affiliate, its active branches, and the head office (0). Every
    // branch is a registered company: its key says so.
    connection.exec("insert into norva.clausula_in (chave, numero)"
                    " select $2::numeric, f.id_filial from norva_fis.filial f"
                    "  where f.codigo_empresa_filial = $1::int and f.ativo = 1 and f.coligada = 1"
                    " union all"
                    " select $2::numeric, f.id_filial from norva_fis.filial f"
                    "  where f.codigo_empresa = $1::int and f.ativo = 1 and f.coligada = 0"
                    " union all select $2::numeric, 0",
                    {std::to_string(company), domain::keyText(ScratchKey::SelectedBranches)});
    transaction.commit();
}

EcfOutcome EcfGenerator::generate(const EcfParameters& p, sped::Progress& progress)
{
    db::Connection& conn = m_connection;
    // fillBranchList and the run each open a transaction of their own on this connection.
    if (conn.inTransaction())
        throw std::logic_error("the ECF is generated outside any open transaction");
    if (p.target.empty())
        throw EcfError(EcfReason::TargetMissing);
    const auto closing = conn.exec(kClosingQuery, {std::to_string(p.closingId)});
    if (closing.rows() == 0)
        throw EcfError(EcfReason::ClosingNotFound, p.closingId);
    // Company 0 in the parameters skips this comparison.
    if (p.company != 0 && closing.integer(0, 0) != p.company)
        throw EcfError(EcfReason::CompanyMismatch, p.closingId, std::to_string(p.company));
    // readClosing parses both dates without testing them for null.
    if (closing.isNull(0, 1) || closing.isNull(0, 2))
        throw EcfError(EcfReason::PeriodMissing, p.closingId);
    // Held from the first line written until the file is stored.
    const sped::GenerationLock lock(conn, sped::GenerationLock::File::Ecf, p.closingId);
    if (!lock.held())
        throw EcfError(EcfReason::GenerationRunning, p.closingId);
    checkRequiredData(conn, p.closingId);
    // The taxation form comes straight from the query because the run does not exist yet.
    checkPartB(conn, p.closingId, closing.value(0, 6));

    EcfOutcome outcome;
    outcome.target = p.target;
    std::string temporary;
    try {
        progress.advanced("0", 0);
        sped::RecordWriter out(sped::createTemporary(p.target), sped::FieldMode::Trimmed);
        // Kept outside the try block because the writer is already gone when the handler runs.
        temporary = out.path();
        EcfRun run(conn, out, progress, m_layout);
        run.closingId = p.closingId;
        readClosing(run, closing);
        fillBranchList(conn, run.company);

        run.beginTransaction();
        run.branches =
            db::sqlArray(domain::ScratchList(conn).integers(ScratchKey::SelectedBranches));
        outcome.warnings = ledgerWarnings(run);
        writeBlock0(run);
        writeBlockJ(run);
        writeBlockK(run);
        writeBlockL(run);
        writeBlockM(run);
        writeBlocksVWY(run);
        writeBlock9(run);
        run.commit();
        out.close();
        outcome.totalLines = out.totalLines();
        outcome.replacements = out.replacements();
        // Only a complete file replaces the target, in one step.
        std::filesystem::rename(temporary, p.target);
        // After the rename nothing bears the temporary name, so the handler has nothing to remove.
        temporary.clear();
    } catch (...) {
        // The run's transaction has rolled back on the way out; what was written goes.
        if (!temporary.empty()) {
            // The overload with an error code reports a failed removal without throwing, so the
            // first failure is the one that reaches the caller.
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
        }
        throw EcfGenerationError(std::current_exception());
    }
    // A failure here leaves the finished file at the target. The lock is still held during the
    // call.
    if (p.storeFile) {
        try {
            p.storeFile(p.target);
        } catch (...) {
            throw EcfGenerationError(std::current_exception());
        }
    }
    return outcome;
}

} // namespace norva::ecf
