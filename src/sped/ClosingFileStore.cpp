#include "ClosingFileStore.h"

#include "Windows1252.h"
#include "platform/db/CopyWriter.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace norva::sped {

void storeClosingFile(db::Connection& conn, long long closingId, ClosingFile kind,
                      const std::string& path)
{
    if (!std::filesystem::exists(path))
        return;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file)
        throw std::runtime_error("cannot read " + path);

    // The file goes up in pieces and is joined on the server, so a book of any size is never
    // held whole in memory here.
    db::Transaction transaction(conn);
    if (conn.exec("select to_regclass('pg_temp.ecd_arquivo_parte')").isNull(0, 0)) {
        conn.exec("create temp table ecd_arquivo_parte (n integer, texto text)");
        // The pieces live a moment: compressing them would be wasted work.
        conn.exec("alter table pg_temp.ecd_arquivo_parte alter column texto set storage external");
    }
    conn.exec("truncate pg_temp.ecd_arquivo_parte");
    {
        db::CopyWriter copy(conn, "pg_temp.ecd_arquivo_parte", "n, texto");
        std::string chunk(1 << 20, '\0');
        long long n = 0;
        std::size_t read = 0;
        while ((read = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0) {
            copy.number(++n).text(fromWindows1252(std::string_view(chunk.data(), read)));
            copy.endRow();
        }
        if (std::ferror(file.get()))
            throw std::runtime_error("cannot read " + path);
        copy.finish();
    }
    // The column's name comes from the enum only.
    const std::string column =
        kind == ClosingFile::Ecd ? "ecd_arquivo_gerado" : "ecf_arquivo_gerado";
    conn.exec("update norva_fis.apuracao_contabil"
              "   set " +
                  column +
                  " = (select coalesce(string_agg(texto, '' order by n), '')"
                  "                          from pg_temp.ecd_arquivo_parte)"
                  " where id_apuracao_contabil = $1::bigint",
              {std::to_string(closingId)});
    conn.exec("truncate pg_temp.ecd_arquivo_parte");
    transaction.commit();
}

} // namespace norva::sped
