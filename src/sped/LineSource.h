#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace norva::sped {

// The physical lines of a file, read in large chunks so memory stays bounded whatever the
// file's size (a line is held whole, however long).
class LineSource
{
public:
    enum class End
    {
        CrLf,
        Lf,
        None
    };

    explicit LineSource(const std::string& path);
    ~LineSource();
    LineSource(const LineSource&) = delete;
    LineSource& operator=(const LineSource&) = delete;

    // The system's error when the file could not be opened or read; 0 while all is well.
    int error() const { return m_error; }
    // The next line without its line end (a CR before the LF belongs to the end); false at the
    // end of the file or on a read error. The text stays valid until the next call.
    bool next(std::string_view& text, End& end);

private:
    bool fill();

    std::FILE* m_file = nullptr;
    std::string m_data;
    std::size_t m_pos = 0;
    bool m_eof = false;
    int m_error = 0;
};

} // namespace norva::sped
