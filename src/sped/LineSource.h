#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace norva::sped {

// The physical lines of a file, read in large chunks so memory stays bounded whatever the
// file's size: a line longer than the cap comes back cut at the cap (End::Cut) and the rest
// of it is skipped without being held.
class LineSource
{
public:
    enum class End
    {
        CrLf,
        Lf,
        None,
        Cut // the line was longer than the cap: its end lies in the part skipped
    };

    // A line is held whole up to `maxLine` bytes.
    explicit LineSource(const std::string& path, std::size_t maxLine = std::size_t{32} << 20);
    ~LineSource();
    LineSource(const LineSource&) = delete;
    LineSource& operator=(const LineSource&) = delete;

    // The system's error when the file could not be opened or read; 0 while all is well.
    int error() const { return m_error; }
    // The next line without its line end (a CR before the LF belongs to the end); false at the
    // end of the file or on a read error. The text stays valid until the next call.
    bool next(std::string_view& text, End& end);
    std::size_t maxLine() const { return m_maxLine; }

private:
    bool fill();
    // Drops the rest of a cut line, up to and with its LF; false when the file ends first.
    bool skipRestOfLine();

    std::FILE* m_file = nullptr;
    std::string m_data;
    std::size_t m_pos = 0;
    std::size_t m_maxLine;
    bool m_eof = false;
    bool m_skipPending = false;
    int m_error = 0;
};

} // namespace norva::sped
