#pragma once

#include "FileBeside.h"
#include "Windows1252.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace norva::sped {

// Creating, writing or closing the file failed (a full disk, a folder that cannot be
// written...): what was done, to which file, and the system's error number. `what()` is a
// technical text; a screen words it for the user.
class SpedFileError : public std::runtime_error
{
public:
    enum class Operation
    {
        Create,
        Write,
        Close
    };

    SpedFileError(Operation operation, std::string path, int error);

    Operation operation() const { return m_operation; }
    const std::string& path() const { return m_path; }
    int error() const { return m_error; }
    // The system's text of the error number.
    std::string reason() const;

private:
    Operation m_operation;
    std::string m_path;
    int m_error;
};

// How field texts go into a line: the ECD writes them exactly as given, the ECF trims them.
enum class FieldMode
{
    Verbatim,
    Trimmed
};

// Writes SPED records, one per line: "|REG|field|...|field|" and CR LF, in Windows-1252, and
// counts the lines per register and per block (the block is the register's first character).
// No field splits its record: a line break or another control character inside it is written
// as a blank, a bar as '/'.
class RecordWriter
{
public:
    // Creates the file, replacing one of the same name.
    RecordWriter(const std::string& path, FieldMode mode);
    // Writes into a file the run created.
    RecordWriter(CreatedFile created, FieldMode mode);
    ~RecordWriter(); // closes quietly; call close() to see errors
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    void record(std::string_view reg, std::span<const std::string_view> fields);
    void record(std::string_view reg, std::initializer_list<std::string_view> fields)
    {
        record(reg, std::span<const std::string_view>(fields.begin(), fields.size()));
    }
    // A record whose text after "|REG|" is given whole (J801 carries a document with line
    // breaks); it still counts as one line.
    void rawRecord(std::string_view reg, std::string_view textAfterRegister);

    long long count(std::string_view reg) const;
    // Every register that wrote a line, in code order.
    std::vector<std::string> registers() const;
    long long blockCount(char block) const;
    long long totalLines() const { return m_total; }
    // Lines as the file holds them: a record carrying a document counts each of its lines.
    long long physicalLines() const { return m_physical; }
    // The characters the code page could not hold and the bars inside fields, so far.
    const Replacements& replacements() const { return m_replaced; }

    // Hands what is buffered to the system.
    void flush();
    void close();
    const std::string& path() const { return m_path; }

private:
    void put(std::string_view utf8);
    void countLine(std::string_view reg);
    void writeOut();
    void start();
    [[noreturn]] void fail(SpedFileError::Operation operation, int error) const;

    std::string m_path;
    FieldMode m_mode;
    std::FILE* m_file = nullptr;
    std::string m_buffer;
    std::unordered_map<std::string, long long> m_counts;
    std::array<long long, 256> m_blocks{};
    long long m_total = 0;
    long long m_physical = 0;
    Replacements m_replaced;
    // Records come in runs of one register: the counter of the last one is kept at hand.
    std::string m_lastReg;
    long long* m_lastCount = nullptr;
};

} // namespace norva::sped
