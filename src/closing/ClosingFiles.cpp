/*
 * Moves a closing's files between disk and its row in apuracao_contabil. A generated file is
 * stored as text: it is read in pieces, converted from Windows-1252, gathered in a temporary table
 * and joined by the server in one update; reading it back converts the text to Windows-1252 again.
 * The term file is stored as raw bytes together with its file name.
 */
#include "ClosingFiles.h"

#include "platform/db/Connection.h"
#include "platform/db/CopyWriter.h"
#include "sped/Windows1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace norva::closing {

namespace {

// Names come from this enum only, never from outside.
const char* columnOf(SpedFile kind)
{
    return kind == SpedFile::Ecd ? "ecd_arquivo_gerado" : "ecf_arquivo_gerado";
}

std::runtime_error unreadable(const QString& path)
{
    return std::runtime_error(QCoreApplication::translate("norva::closing::ClosingFiles",
                                                          "Não foi possível ler o arquivo %1.")
                                  .arg(path)
                                  .toStdString());
}

} // namespace

void storeClosingFile(db::Connection& connection, long long closingId, SpedFile kind,
                      const QString& path)
{
    QFile file(path);
    // A path without a file leaves the stored column as it is and raises no error, unlike a file
    // that exists but cannot be opened.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw unreadable(path);

    db::Transaction transaction(connection);
    // The temporary table outlives the transaction and serves later calls on the same connection.
    // to_regclass gives null for a missing table, where naming it directly would fail and abort
    // the transaction.
    if (connection.exec("select to_regclass('pg_temp.apuracao_arquivo_parte')").isNull(0, 0)) {
        connection.exec("create temp table apuracao_arquivo_parte (n integer, texto text)");
        connection.exec(
            "alter table pg_temp.apuracao_arquivo_parte alter column texto set storage external");
    }
    connection.exec("truncate pg_temp.apuracao_arquivo_parte");
    {
        db::CopyWriter copy(connection, "pg_temp.apuracao_arquivo_parte", "n, texto");
        long long n = 0;
        while (!file.atEnd()) {
            // Reads up to 1,048,576 bytes at a time, so 2,500,000 bytes give three rows, the last
            // of 402,848 bytes. Windows-1252 has one byte per character, so a cut never splits
            // one.
            const QByteArray chunk = file.read(1 << 20);
            if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
                throw unreadable(path);
            copy.number(++n).text(
                sped::fromWindows1252(std::string_view(chunk.data(), chunk.size())));
            copy.endRow();
        }
        copy.finish();
    }
    // The order by n puts the pieces back in file order, which an aggregate does not promise by
    // itself. An empty file yields no pieces and a null aggregate; coalesce stores '' instead,
    // since closingFileBytes() reports null as no file.
    connection.exec(std::string("update norva_fis.apuracao_contabil set ") + columnOf(kind) +
                        " = (select coalesce(string_agg(texto, '' order by n), '')"
                        "      from pg_temp.apuracao_arquivo_parte)"
                        " where id_apuracao_contabil = $1::bigint",
                    {std::to_string(closingId)});
    connection.exec("truncate pg_temp.apuracao_arquivo_parte");
    transaction.commit();
}

std::optional<std::string> closingFileBytes(db::Connection& connection, long long closingId,
                                            SpedFile kind)
{
    const db::Result stored =
        connection.exec(std::string("select ") + columnOf(kind) +
                            " from norva_fis.apuracao_contabil where id_apuracao_contabil = "
                            "$1::bigint",
                        {std::to_string(closingId)});
    if (stored.rows() == 0 || stored.isNull(0, 0))
        return std::nullopt;
    sped::Replacements replaced;
    return sped::toWindows1252(stored.text(0, 0), replaced);
}

// Looks only at the folder, so the file itself need not exist yet.
bool folderIsWritable(const QString& path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    return folder.exists() && folder.isDir() && folder.isWritable();
}

bool storeTermFile(db::Connection& connection, long long closingId, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw unreadable(path);
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw unreadable(path);
    // The bytes travel as hexadecimal text and decode restores them. "returning 1" gives a row per
    // closing updated, so false means that no closing has this id.
    const db::Result updated =
        connection.exec("update norva_fis.apuracao_contabil"
                        "   set ecd_arquivo_rtf = decode($1, 'hex'), ecd_nome_arquivo_rtf = $2"
                        " where id_apuracao_contabil = $3::bigint returning 1",
                        {content.toHex().toStdString(), QFileInfo(path).fileName().toStdString(),
                         std::to_string(closingId)});
    return updated.rows() > 0;
}

void clearTermFile(db::Connection& connection, long long closingId)
{
    connection.exec("update norva_fis.apuracao_contabil"
                    "   set ecd_arquivo_rtf = null, ecd_nome_arquivo_rtf = null"
                    " where id_apuracao_contabil = $1::bigint",
                    {std::to_string(closingId)});
}

} // namespace norva::closing
