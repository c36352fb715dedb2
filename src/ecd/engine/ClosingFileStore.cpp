#include "ClosingFileStore.h"

#include "sped/Windows1252.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace norva::ecd {

void storeGeneratedFile(db::Connection& conn, long long closingId, const std::string& path)
{
    if (!std::filesystem::exists(path))
        return;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error("não foi possível ler o arquivo " + path);
    conn.exec("update norva_fis.apuracao_contabil set ecd_arquivo_gerado = $1"
              " where id_apuracao_contabil = $2::bigint",
              {sped::fromWindows1252(bytes), std::to_string(closingId)});
}

} // namespace norva::ecd
