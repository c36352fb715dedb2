#include "ecd/EcdGenerator.h"

#include "ClosingFileStore.h"
#include "EcdBlocks.h"
#include "EcdRun.h"
#include "EcdText.h"
#include "LeftOutItems.h"
#include "domain/Closings.h"
#include "domain/Companies.h"
#include "domain/ScratchList.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "sped/GenerationLock.h"
#include "sped/PlaceholderPass.h"
#include "sped/RecordWriter.h"

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace norva::ecd {

namespace {

using domain::ScratchKey;

std::string trimmed(const std::string& text)
{
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// The selected branches: the branches typed, looked up among the head company's active ones
// (0 is the head office). An empty list keeps the branches of the last generation.
void writeSelectedBranches(db::Connection& conn, int company, const std::vector<std::string>& lines)
{
    bool anyText = false;
    for (const auto& line : lines)
        anyText = anyText || !line.empty();
    if (!anyText)
        return;
    std::vector<std::string> codes;
    for (const auto& line : lines) {
        if (std::string code = trimmed(line); !code.empty())
            codes.push_back(std::move(code));
    }
    const auto branches = domain::Companies(conn).activeBranchIds(company, codes);
    // The branches before the first unknown one are kept, as they always were.
    std::vector<long long> known;
    std::size_t at = 0;
    for (; at < branches.size() && branches[at]; ++at)
        known.push_back(*branches[at]);
    domain::ScratchList scratch(conn);
    scratch.clear(ScratchKey::SelectedBranches);
    scratch.addNumbers(ScratchKey::SelectedBranches, known);
    if (at < branches.size())
        throw EcdCheckFailure(EcdReason::BranchNotRegistered, codes[at]);
}

// For a consolidated closing, the non-affiliate branches of the companies it consolidates,
// and the head office; nothing otherwise.
void writeConsolidatedBranches(db::Connection& conn, const domain::Closing* closing)
{
    domain::ScratchList scratch(conn);
    scratch.clear(ScratchKey::ConsolidatedBranches);
    if (!closing || !closing->consolidated)
        return;
    conn.exec("insert into norva.clausula_in (chave, numero)"
              " select $2::numeric, f.id_filial from norva_fis.filial f"
              "  where f.codigo_empresa in (select c.codigo_empresa"
              "                               from norva_fis.ecd_empresa_consolidada c"
              "                              where c.id_apuracao_contabil = $1::bigint)"
              "    and f.ativo = 1 and f.coligada = 0"
              " union all select $2::numeric, 0",
              {std::to_string(closing->id), domain::keyText(ScratchKey::ConsolidatedBranches)});
}

// The checks of the typed parameters; a missing date was already refused as a period outside
// the layout.
void checkParameters(const EcdParameters& p)
{
    if (*p.initialDate > *p.finalDate)
        throw EcdCheckFailure(EcdReason::DatesReversed);
    if (p.order.empty())
        throw EcdCheckFailure(EcdReason::OrderMissing);
    // The book's order number is greater than zero; text that is no number at all stops the
    // writing later, as it always did.
    if (const std::optional<long long> order = wholeNumber(p.order); order && *order <= 0)
        throw EcdCheckFailure(EcdReason::OrderNotPositive, p.order);
    if (p.target.empty())
        throw EcdCheckFailure(EcdReason::TargetMissing);
}

// The older layouts stop before writing when the fiscal year's set-up names no accountant:
// layout 1 only for the summary books, which carry the digest of the name; layouts 3 and 4
// always, a period without its set-up included.
void checkAccountant(db::Connection& conn, const EcdLayout& layout, int company,
                     const db::Result& accountant)
{
    using Check = EcdLayout::AccountantCheck;
    if (layout.accountantCheck == Check::None ||
        (accountant.rows() > 0 && !accountant.isNull(0, 0)))
        return;
    if (layout.accountantCheck == Check::Always)
        throw EcdCheckFailure(EcdReason::AccountantMissingForPeriod, std::to_string(company));
    const auto form = conn.exec("select forma_escrituracao_sped from norva_fis.empresa"
                                " where codigo_empresa = $1::int",
                                {std::to_string(company)});
    const std::string text = form.rows() ? form.text(0, 0) : std::string();
    if (text.starts_with('R') || text.starts_with('B'))
        throw EcdCheckFailure(EcdReason::AccountantMissing, std::to_string(company));
}

} // namespace

EcdGenerator::EcdGenerator(db::Connection& connection, const EcdLayout& layout)
    : m_connection(connection), m_layout(layout)
{
}

int EcdGenerator::defaultCompany(db::Connection& connection)
{
    const domain::Companies companies(connection);
    const auto current = companies.sessionCompany();
    return current ? companies.plainBranchOwner(*current) : 0;
}

std::vector<std::string> EcdGenerator::branchLines(db::Connection& connection, int company)
{
    std::vector<std::string> lines;
    for (const int code : domain::Companies(connection).bookBranchCodes(company))
        lines.push_back(std::to_string(code));
    return lines;
}

EcdOutcome EcdGenerator::generate(const EcdParameters& p, sped::Progress& progress)
{
    db::Connection& conn = m_connection;
    if (conn.inTransaction())
        throw std::logic_error("the ECD is generated outside any open transaction");

    // The branches typed are the head company's (an affiliate's own code is a branch of its
    // owner); the book itself is the closing's company's, an affiliate keeping books of its own.
    const domain::Companies companies(conn);
    const int head = companies.headCompany(p.company);
    if (!p.initialDate || !p.finalDate || *p.initialDate < m_layout.earliestDate ||
        *p.finalDate < m_layout.earliestDate)
        throw EcdCheckFailure(EcdReason::PeriodNotAllowed);
    writeSelectedBranches(conn, head, p.branchLines);
    // A screen opened by itself names no closing: the closing of the period of the company
    // keeping the chosen company's books is the one the book is written from.
    const domain::Closings closings(conn);
    std::vector<domain::Closing> found;
    if (p.closingId != 0) {
        if (auto named = closings.byId(p.closingId))
            found.push_back(*named);
    } else {
        found =
            closings.ofPeriod(companies.plainBranchOwner(p.company), *p.initialDate, *p.finalDate);
    }
    const domain::Closing* closing = found.size() == 1 ? &found.front() : nullptr;
    const int company = closing ? closing->company : companies.plainBranchOwner(p.company);
    if (m_layout.consolidation)
        writeConsolidatedBranches(conn, closing);
    checkParameters(p);
    // Held from the first line written until the file is stored.
    std::optional<sped::GenerationLock> lock;
    if (closing) {
        lock.emplace(conn, sped::GenerationLock::File::Ecd, closing->id);
        if (!lock->held())
            throw EcdCheckFailure(EcdReason::GenerationRunning, std::to_string(closing->id));
    }

    const auto accountant =
        conn.exec("select contador_nome from norva_fis.configuracao_exercicio"
                  " where codigo_empresa = $1::int"
                  "   and data_inicio between $2::date and $3::date"
                  "   and data_final between $2::date and $3::date"
                  " order by data_inicio, id_configuracao_exercicio",
                  {std::to_string(company), p.initialDate->toIso(), p.finalDate->toIso()});

    checkAccountant(conn, m_layout, company, accountant);

    std::string temporary;
    EcdOutcome outcome;
    outcome.target = p.target;
    std::array<sped::Placeholder, 3> placeholders;
    try {
        progress.advanced("0", 0);
        sped::RecordWriter out(sped::createTemporary(p.target), sped::FieldMode::Verbatim);
        temporary = out.path();
        EcdRun run(conn, out, progress, m_layout, p);
        run.company = company;
        run.initial = *p.initialDate;
        run.final = *p.finalDate;
        run.initialIso = run.initial.toIso();
        run.finalIso = run.final.toIso();
        run.accountantName = accountant.rows() ? accountant.text(0, 0) : std::string();

        run.beginTransaction();
        const domain::ScratchList scratch(conn);
        run.branches = db::sqlArray(scratch.integers(ScratchKey::SelectedBranches));
        run.consolidatedBranches =
            m_layout.consolidation
                ? db::sqlArray(scratch.integers(ScratchKey::ConsolidatedBranches))
                : std::string("{}");
        if (found.empty())
            throw p.closingId ? EcdError(EcdReason::ClosingNotFound, {}, p.closingId)
                              : EcdError(EcdReason::NoClosingForPeriod);
        if (found.size() > 1)
            throw EcdError(EcdReason::SeveralClosingsForPeriod);
        run.closingId = closing->id;
        run.consolidatedClosing = closing->consolidated;

        readBookForm(run);
        outcome.leftOut = findLeftOutItems(run);
        writeBlock0(run);
        writeBookAndChart(run);
        writeBalancesAndJournal(run);
        writeBlockJ(run);
        if (run.consolidatedClosing && run.writes("K001"))
            writeBlockK(run);
        writeBlock9(run);
        run.commit();
        out.close();

        outcome.totalLines = out.totalLines();
        outcome.blockILines = out.blockCount('I');
        outcome.lines9900 = out.count("9900");
        outcome.replacements = out.replacements();
        const std::string total = std::to_string(outcome.totalLines);
        placeholders = {
            sped::Placeholder{run.lineI030, "QTD_LIN_I030", total},
            sped::Placeholder{run.lineJ900, "QTD_LIN_J900", total},
            sped::Placeholder{run.lineI990, "QTD_LIN_I990", std::to_string(outcome.blockILines)}};
    } catch (...) {
        // The run's transaction has rolled back on the way out; what was written goes, so a
        // refusal or a failure leaves the folder as it was.
        if (!temporary.empty()) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
        }
        throw EcdGenerationError(std::current_exception());
    }

    outcome.totalsFailure = sped::fillPlaceholders(temporary, p.target, placeholders);
    outcome.totalsFilled = !outcome.totalsFailure;
    if (!outcome.totalsFilled) {
        outcome.temporaryFile = temporary;
        return outcome;
    }
    if (p.storeInClosing)
        storeGeneratedFile(conn, closing->id, p.target);
    return outcome;
}

} // namespace norva::ecd
