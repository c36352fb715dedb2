#include "RecordWriter.h"

#include "Windows1252.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace norva::sped {

namespace {

// The buffer goes to the system when it holds this much: few system calls, bounded memory.
constexpr std::size_t kChunk = std::size_t{1} << 20;

std::string_view trimmed(std::string_view text)
{
    // Blanks and control characters, as the ECF's writer always removed them.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

const char* operationName(SpedFileError::Operation operation)
{
    switch (operation) {
    case SpedFileError::Operation::Create:
        return "create";
    case SpedFileError::Operation::Write:
        return "write";
    case SpedFileError::Operation::Close:
        return "close";
    }
    return "use";
}

} // namespace

RecordWriter::RecordWriter(const std::string& path, FieldMode mode) : m_path(path), m_mode(mode)
{
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file)
        fail(SpedFileError::Operation::Create, errno);
    start();
}

RecordWriter::RecordWriter(CreatedFile created, FieldMode mode)
    : m_path(std::move(created.path)), m_mode(mode), m_file(created.file.release())
{
    start();
}

void RecordWriter::start()
{
    // Our buffer is the only one, so a full disk shows at the write that meets it.
    std::setvbuf(m_file, nullptr, _IONBF, 0);
    m_buffer.reserve(kChunk + kChunk / 4);
}

RecordWriter::~RecordWriter()
{
    if (m_file) {
        if (!m_buffer.empty())
            std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file);
        std::fclose(m_file);
    }
}

void RecordWriter::record(std::string_view reg, std::span<const std::string_view> fields)
{
    if (!m_file)
        throw std::logic_error("registro gravado depois de fechado o arquivo " + m_path);
    m_buffer.push_back('|');
    put(reg);
    m_buffer.push_back('|');
    for (std::string_view field : fields) {
        if (m_mode == FieldMode::Trimmed)
            field = trimmed(field);
        const std::size_t from = m_buffer.size();
        put(field);
        // A line break inside a text would split the record in two lines, a bar would split
        // the field in two: the bar becomes the slash the layout allows, and is counted. No
        // other control character (a tab typed in a memo) is allowed in a line either.
        for (std::size_t k = from; k < m_buffer.size(); ++k) {
            if (static_cast<unsigned char>(m_buffer[k]) < ' ') {
                m_buffer[k] = ' ';
            } else if (m_buffer[k] == '|') {
                m_buffer[k] = '/';
                ++m_replaced.bars;
            }
        }
        m_buffer.push_back('|');
    }
    m_buffer.append("\r\n");
    countLine(reg);
    ++m_physical;
    if (m_buffer.size() >= kChunk)
        writeOut();
}

void RecordWriter::rawRecord(std::string_view reg, std::string_view textAfterRegister)
{
    if (!m_file)
        throw std::logic_error("registro gravado depois de fechado o arquivo " + m_path);
    m_buffer.push_back('|');
    put(reg);
    m_buffer.push_back('|');
    put(textAfterRegister);
    m_buffer.append("\r\n");
    countLine(reg);
    m_physical += 1 + std::count(textAfterRegister.begin(), textAfterRegister.end(), '\n');
    if (m_buffer.size() >= kChunk)
        writeOut();
}

long long RecordWriter::count(std::string_view reg) const
{
    const auto it = m_counts.find(std::string(reg));
    return it == m_counts.end() ? 0 : it->second;
}

std::vector<std::string> RecordWriter::registers() const
{
    std::vector<std::string> codes;
    codes.reserve(m_counts.size());
    for (const auto& [reg, lines] : m_counts) {
        if (lines > 0)
            codes.push_back(reg);
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

long long RecordWriter::blockCount(char block) const
{
    return m_blocks[static_cast<unsigned char>(block)];
}

void RecordWriter::flush()
{
    if (!m_file)
        return;
    writeOut();
    if (std::fflush(m_file) != 0)
        fail(SpedFileError::Operation::Write, errno);
}

void RecordWriter::close()
{
    if (!m_file)
        return;
    std::FILE* file = m_file;
    try {
        writeOut();
    } catch (...) {
        m_file = nullptr;
        std::fclose(file);
        throw;
    }
    m_file = nullptr;
    if (std::fclose(file) != 0)
        fail(SpedFileError::Operation::Close, errno);
}

void RecordWriter::put(std::string_view utf8)
{
    appendWindows1252(m_buffer, utf8, m_replaced);
}

void RecordWriter::countLine(std::string_view reg)
{
    if (!m_lastCount || reg != m_lastReg) {
        // The map's nodes never move, so the pointer stays good as registers are added.
        m_lastCount = &m_counts.try_emplace(std::string(reg), 0).first->second;
        m_lastReg.assign(reg);
    }
    ++*m_lastCount;
    if (!reg.empty())
        ++m_blocks[static_cast<unsigned char>(reg.front())];
    ++m_total;
}

void RecordWriter::writeOut()
{
    if (m_buffer.empty())
        return;
    errno = 0;
    const std::size_t written = std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file);
    const int error = errno;
    const bool complete = written == m_buffer.size();
    m_buffer.clear();
    if (!complete)
        fail(SpedFileError::Operation::Write, error != 0 ? error : EIO);
}

SpedFileError::SpedFileError(Operation operation, std::string path, int error)
    : std::runtime_error(std::string("cannot ") + operationName(operation) + " the file \"" + path +
                         "\": " + std::strerror(error)),
      m_operation(operation), m_path(std::move(path)), m_error(error)
{
}

std::string SpedFileError::reason() const
{
    return std::strerror(m_error);
}

void RecordWriter::fail(SpedFileError::Operation operation, int error) const
{
    throw SpedFileError(operation, m_path, error);
}

} // namespace norva::sped
