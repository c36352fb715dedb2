/*
 * Reads a file in 1 MiB chunks and hands out its lines one at a time as views into a single
 * buffer. next() searches that buffer from m_pos for an LF and calls fill() for more bytes when
 * none is within reach. fill() first throws away what lies before m_pos, so earlier views and
 * offsets die there. A line over the cap leaves m_skipPending set, and the following next() drops
 * its remainder before reading on.
 */
#include "LineSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace norva::sped {

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;

} // namespace

LineSource::LineSource(const std::string& path, std::size_t maxLine)
    : m_maxLine(maxLine > 0 ? maxLine : 1)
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
    // Cleared so that a value left by some earlier call is not taken for this read's error; EIO
    // stands in when the failure sets none.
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

bool LineSource::skipRestOfLine()
{
    for (;;) {
        const void* found = nullptr;
        if (m_pos < m_data.size())
            found = std::memchr(m_data.data() + m_pos, '\n', m_data.size() - m_pos);
        if (found) {
            m_pos = static_cast<std::size_t>(static_cast<const char*>(found) - m_data.data()) + 1;
            return true;
        }
        m_pos = m_data.size(); // nothing of the skipped part is kept
        if (!fill())
            return false;
    }
}

bool LineSource::next(std::string_view& text, End& end)
{
    if (m_skipPending) {
        m_skipPending = false;
        if (!skipRestOfLine())
            return false;
    }
    std::size_t searchFrom = m_pos;
    for (;;) {
        const void* found = nullptr;
        // A CR LF may end a line of exactly the cap: look one byte past it for the LF.
        const std::size_t limit = std::min(m_data.size(), m_pos + m_maxLine + 2);
        if (searchFrom < limit)
            found = std::memchr(m_data.data() + searchFrom, '\n', limit - searchFrom);
        if (found) {
            const auto lf =
                static_cast<std::size_t>(static_cast<const char*>(found) - m_data.data());
            std::size_t stop = lf;
            end = End::Lf;
            if (stop > m_pos && m_data[stop - 1] == '\r') {
                --stop;
                end = End::CrLf;
            }
            if (stop - m_pos <= m_maxLine) {
                text = std::string_view(m_data).substr(m_pos, stop - m_pos);
                m_pos = lf + 1;
                return true;
            }
        }
        if (m_data.size() - m_pos > m_maxLine) {
            text = std::string_view(m_data).substr(m_pos, m_maxLine);
            end = End::Cut;
            m_pos += m_maxLine;
            // The skip waits for the next call because it may refill the buffer, which would
            // invalidate the text just returned.
            m_skipPending = true;
            return true;
        }
        // Kept relative to m_pos, since fill() may move the unread bytes to the front; bytes
        // already searched are not searched again.
        const std::size_t scanned = limit - m_pos;
        if (!fill()) {
            // A file that ends in LF yields no extra empty line, and a partial line before a read
            // error is not returned.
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
