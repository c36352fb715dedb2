#include "EcdCommand.h"

#include "CommandOutput.h"
#include "domain/Closings.h"
#include "ecd/EcdGenerator.h"
#include "ecd/EcdMessages.h"
#include "platform/db/Connection.h"
#include "platform/db/Date.h"
#include "sped/ShownText.h"
#include "sped/Validator.h"

#include <iostream>
#include <unistd.h>

namespace norva::cli {

namespace {

// Progress on the terminal: the block and the records written, on one line rewritten in place;
// nothing when the errors go to a file or a pipe.
class TerminalProgress final : public sped::Progress
{
public:
    void advanced(std::string_view block, long long records) override
    {
        if (!m_terminal)
            return;
        std::cerr << "\rbloco " << block << ": " << records << " registros" << std::flush;
        m_shown = true;
    }
    ~TerminalProgress() override
    {
        if (m_shown)
            std::cerr << "\n";
    }

private:
    bool m_terminal = ::isatty(STDERR_FILENO) == 1;
    bool m_shown = false;
};

} // namespace

int runEcd(const CommandLine& cl, const std::string& connectionString)
{
    if (!cl.closing || !cl.output)
        throw UsageError{"ecd needs --closing ID and --output FILE"};
    db::Connection conn = db::Connection::open(connectionString);
    // Each run is a session of its own: scratch rows of the runs before are cleared here.
    conn.exec("call norva.limpa_clausula_in_orfa()");
    const auto closing = domain::Closings(conn).byId(*cl.closing);
    if (!closing)
        throw std::runtime_error("a apuração contábil " + std::to_string(*cl.closing) +
                                 " não existe");

    // The layout of the closing's period, as the closing detail picks its generator, unless
    // one is asked for.
    const ecd::EcdLayout* layout = nullptr;
    if (cl.layout) {
        layout = ecd::EcdLayout::byNumber(*cl.layout);
    } else if (!closing->start) {
        // Without a period no layout is known; the engine refuses the period itself.
        layout = &ecd::EcdLayout::layout9();
    } else {
        const std::string version =
            conn.exec("select norva_fis.pkg_apuracao_contabil_buscaversaoecd($1::date)",
                      {closing->start->toIso()})
                .text(0, 0);
        layout = ecd::EcdLayout::byVersion(version);
        if (!layout)
            throw std::runtime_error("a apuração contábil " + std::to_string(*cl.closing) +
                                     " é do leiaute " + version +
                                     " da ECD, que este programa não gera (gera os leiautes "
                                     "1.00 e 3.00 a 9.00)");
    }

    ecd::EcdParameters p;
    p.closingId = *cl.closing;
    p.company = closing->company;
    p.initialDate = closing->start;
    p.finalDate = closing->end;
    p.order = cl.order.value_or("1");
    p.branchLines = cl.branches ? *cl.branches : ecd::EcdGenerator::branchLines(conn, p.company);
    if (cl.natures)
        for (int n : *cl.natures)
            p.natures[static_cast<std::size_t>(n - 1)] = true;
    p.target = *cl.output;
    p.storeInClosing = cl.store;
    // The layouts of 2012 to 2015 state the finality the closing detail sets: a substitute
    // book (with its NIRE) or an original one.
    p.finality = conn.exec("select coalesce(ecd_finalidade_escrituracao, 0) = 1"
                           "  from norva_fis.apuracao_contabil where id_apuracao_contabil = $1",
                           {std::to_string(*cl.closing)})
                             .text(0, 0) == "t"
                     ? 1
                     : 0;

    try {
        const auto outcome = [&] {
            TerminalProgress progress;
            return ecd::EcdGenerator(conn, *layout).generate(p, progress);
        }();
        // A warning, not a failure: the file is written all the same.
        if (!outcome.leftOut.empty())
            std::cerr << "apuracao: "
                      << terminalLines(ecd::EcdMessages::leftOutItems(outcome.leftOut)) << "\n";
        if (!outcome.totalsFilled) {
            std::cerr << terminalLines(ecd::EcdMessages::manualReplacement(outcome)) << "\n"
                      << terminalLines(ecd::EcdMessages::totalsFailure(outcome)) << "\n";
            return 1;
        }
        std::cout << outcome.target << ": " << outcome.totalLines << " linhas\n";
        reportCodePage(std::cout, outcome.replacements);
        if (outcome.replacements.bars > 0)
            std::cout << terminalLines(ecd::EcdMessages::barsReplaced(outcome.replacements.bars))
                      << "\n";
        return 0;
    } catch (const ecd::EcdCheckFailure& refused) {
        std::cerr << "apuracao: " << terminalLines(ecd::EcdMessages::reason(refused)) << "\n";
        return 1;
    } catch (const ecd::EcdGenerationError& failed) {
        std::cerr << "apuracao: " << terminalLines(ecd::EcdMessages::generationError(failed))
                  << "\n";
        return 1;
    }
}

int runValidate(const CommandLine& cl, std::ostream& out)
{
    if (cl.words.size() != 2)
        throw UsageError{"validate takes one file"};
    const auto problems = sped::validateFile(cl.words[1]);
    // The name is echoed as the messages' values are: no control character reaches the terminal.
    const std::string name = sped::withControlsEscaped(cl.words[1]);
    bool clean = true;
    for (const auto& problem : problems) {
        out << name << ":" << problem.line << ": " << problem.message << "\n";
        clean = clean && problem.remark;
    }
    if (clean)
        out << name << ": sem problemas de estrutura\n";
    return clean ? 0 : 1;
}

} // namespace norva::cli
