#include "EcdCommand.h"

#include "ecd/EcdGenerator.h"
#include "platform/db/Connection.h"
#include "platform/db/Date.h"
#include "sped/Validator.h"

#include <iostream>
#include <unistd.h>

namespace norva::cli {

namespace {

// Progress on the terminal: the block and the records written, on one line rewritten in place;
// nothing when the errors go to a file or a pipe.
class TerminalProgress final : public ecd::EcdProgress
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
    const auto closing =
        conn.exec("select codigo_empresa, to_char(data_inicial, 'YYYY-MM-DD'),"
                  "       to_char(data_final, 'YYYY-MM-DD')"
                  "  from norva_fis.apuracao_contabil where id_apuracao_contabil = $1::bigint",
                  {std::to_string(*cl.closing)});
    if (closing.rows() == 0)
        throw std::runtime_error("a apuração contábil " + std::to_string(*cl.closing) +
                                 " não existe");

    ecd::EcdParameters p;
    p.closingId = *cl.closing;
    p.company = static_cast<int>(closing.integer(0, 0));
    if (!closing.isNull(0, 1))
        p.initialDate = db::Date::parse(closing.text(0, 1));
    if (!closing.isNull(0, 2))
        p.finalDate = db::Date::parse(closing.text(0, 2));
    p.order = cl.order.value_or("1");
    p.branchLines = cl.branches ? *cl.branches : ecd::EcdGenerator::branchLines(conn, p.company);
    if (cl.natures)
        for (int n : *cl.natures)
            p.natures[static_cast<std::size_t>(n - 1)] = true;
    p.target = *cl.output;
    p.storeInClosing = cl.store;

    try {
        const auto outcome = [&] {
            TerminalProgress progress;
            return ecd::EcdGenerator(conn, ecd::EcdLayout::layout9()).generate(p, progress);
        }();
        if (!outcome.totalsFilled) {
            std::cerr << outcome.manualReplacement << "\n";
            return 1;
        }
        std::cout << outcome.target << ": " << outcome.totalLines << " linhas\n";
        if (outcome.replacedCharacters > 0)
            std::cout << outcome.replacedCharacters
                      << " caracteres fora do código de página Windows-1252 gravados como '?'\n";
        return 0;
    } catch (const ecd::EcdCheckFailure& refused) {
        std::cerr << "apuracao: " << refused.what() << "\n";
        return 1;
    } catch (const ecd::EcdGenerationError& failed) {
        std::string message = failed.what();
        for (char& c : message)
            if (c == '\r')
                c = '\n';
        std::cerr << "apuracao: " << message << "\n";
        return 1;
    }
}

int runValidate(const CommandLine& cl, std::ostream& out)
{
    if (cl.words.size() != 2)
        throw UsageError{"validate takes one file"};
    const auto problems = sped::validateFile(cl.words[1]);
    for (const auto& problem : problems)
        out << cl.words[1] << ":" << problem.line << ": " << problem.message << "\n";
    if (problems.empty())
        out << cl.words[1] << ": sem problemas de estrutura\n";
    return problems.empty() ? 0 : 1;
}

} // namespace norva::cli
