#pragma once

#include <QString>
#include <optional>
#include <string>

namespace norva::db {
class Connection;
}

namespace norva::closing {

// The two SPED files a closing keeps, each the last one generated.
enum class SpedFile
{
    Ecd, // ecd_arquivo_gerado
    Ecf, // ecf_arquivo_gerado
};

// Stores the file at `path` whole into the closing (its Windows-1252 text as the database's
// text); nothing when there is no such file. The file goes up in pieces so that a book of any
// size is never held whole here.
void storeClosingFile(db::Connection& connection, long long closingId, SpedFile kind,
                      const QString& path);

// The stored file as the bytes it was written with; nullopt when none is stored.
std::optional<std::string> closingFileBytes(db::Connection& connection, long long closingId,
                                            SpedFile kind);

// Whether a file may be written at `path`: its folder exists and can be written to.
bool folderIsWritable(const QString& path);

// The verification term of a substitute ECD: stores the file's content and name into the
// closing, or clears both. False when the closing is not stored yet.
bool storeTermFile(db::Connection& connection, long long closingId, const QString& path);
void clearTermFile(db::Connection& connection, long long closingId);

} // namespace norva::closing
