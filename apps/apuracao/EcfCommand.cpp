#include "EcfCommand.h"

#include "CommandOutput.h"
#include "ecf/EcfGenerator.h"
#include "ecf/EcfMessages.h"
#include "platform/db/Connection.h"
#include "sped/ClosingFileStore.h"

#include <iostream>
#include <stdexcept>
#include <string>

namespace norva::cli {

int runEcf(const CommandLine& cl, const std::string& connectionString)
{
    if (!cl.closing || !cl.output)
        throw UsageError{"ecf needs --closing ID and --output FILE"};
    db::Connection conn = db::Connection::open(connectionString);
    // Each run is a session of its own: scratch rows of the runs before are cleared here.
    conn.exec("call norva.limpa_clausula_in_orfa()");

    // The file is written in the layout of the closing's period, as the closing detail picks its
    // generator, unless one is asked for: a layout not known is refused rather than the file
    // written in another one. Without a period the engine refuses the closing itself.
    const ecf::EcfLayout* layout = &ecf::EcfLayout::layout9();
    if (cl.layout) {
        layout = ecf::EcfLayout::byNumber(*cl.layout);
    } else {
        const db::Result version =
            conn.exec("select norva_fis.pkg_apuracao_contabil_buscaversaoecf(a.data_inicial,"
                      "                                                     a.ecf_sit_especial)"
                      "  from norva_fis.apuracao_contabil a"
                      " where a.id_apuracao_contabil = $1::bigint and a.data_inicial is not null",
                      {std::to_string(*cl.closing)});
        if (version.rows() == 1) {
            layout = ecf::EcfLayout::byVersion(version.text(0, 0));
            if (!layout)
                throw std::runtime_error("a apuração contábil " + std::to_string(*cl.closing) +
                                         " é do leiaute " + version.text(0, 0) +
                                         " da ECF, que este programa não gera (gera os "
                                         "leiautes 0001 a 0009)");
        }
    }

    ecf::EcfParameters p;
    p.closingId = *cl.closing;
    p.target = *cl.output;
    if (cl.store)
        p.storeFile = [&conn, id = p.closingId](const std::string& target) {
            sped::storeClosingFile(conn, id, sped::ClosingFile::Ecf, target);
        };
    try {
        sped::NoProgress progress;
        const auto outcome = ecf::EcfGenerator(conn, *layout).generate(p, progress);
        for (const auto& warning : outcome.warnings)
            std::cerr << "apuracao: aviso: " << terminalLines(ecf::EcfMessages::warning(warning))
                      << "\n";
        std::cout << outcome.target << ": " << outcome.totalLines << " linhas\n";
        reportCodePage(std::cout, outcome.replacements);
        if (outcome.replacements.bars > 0)
            std::cout << outcome.replacements.bars
                      << " barras verticais em textos gravadas como '/'\n";
        return 0;
    } catch (const ecf::EcfError& refused) {
        std::cerr << "apuracao: " << terminalLines(ecf::EcfMessages::reason(refused)) << "\n";
        return 1;
    } catch (const ecf::EcfGenerationError& failed) {
        std::cerr << "apuracao: " << terminalLines(ecf::EcfMessages::generationError(failed))
                  << "\n";
        return 1;
    }
}

} // namespace norva::cli
