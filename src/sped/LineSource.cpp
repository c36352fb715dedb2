#include "LineSource.h"

#include <cerrno>
#include <cstring>

namespace norva::sped {

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;

} // namespace

LineSource::LineSource(const std::string& path)
{
    m_file = std::fopen(path.c_str(), "rb");
    if (!m_file)
        m_error = errno != 0 ? errno : EIO;
}

LineSource::~LineSource()
{
    if (m_file)
        std::fclose(m_file);
}

bool LineSource::fill()
{
    if (m_eof || !m_file || m_error != 0)
        return false;
    if (m_pos > 0) {
        m_data.erase(0, m_pos);
        m_pos = 0;
    }
    const std::size_t old = m_data.size();
    m_data.resize(old + kChunk);
    errno = 0;
    const std::size_t got = std::fread(m_data.data() + old, 1, kChunk, m_file);
    m_data.resize(old + got);
    if (got < kChunk) {
        if (std::ferror(m_file)) {
            m_error = errno != 0 ? errno : EIO;
            return false;
        }
        m_eof = true;
    }
    return got > 0;
}

bool LineSource::next(std::string_view& text, End& end)
{
    std::size_t searchFrom = m_pos;
    for (;;) {
        const void* found = nullptr;
        if (searchFrom < m_data.size())
            found = std::memchr(m_data.data() + searchFrom, '\n', m_data.size() - searchFrom);
        if (found) {
            const auto lf =
                static_cast<std::size_t>(static_cast<const char*>(found) - m_data.data());
            std::size_t stop = lf;
            end = End::Lf;
            if (stop > m_pos && m_data[stop - 1] == '\r') {
                --stop;
                end = End::CrLf;
            }
            text = std::string_view(m_data).substr(m_pos, stop - m_pos);
            m_pos = lf + 1;
            return true;
        }
        const std::size_t scanned = m_data.size() - m_pos;
        if (!fill()) {
            if (m_error != 0 || m_pos >= m_data.size())
                return false;
            text = std::string_view(m_data).substr(m_pos);
            end = End::None;
            m_pos = m_data.size();
            return true;
        }
        searchFrom = m_pos + scanned;
    }
}

} // namespace norva::sped
