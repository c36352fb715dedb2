#pragma once

#include <stdexcept>
#include <string>

namespace norva::sheet {

// A spreadsheet file that could not be written. Nothing is left at the target path.
class SheetWriteError : public std::runtime_error
{
public:
    SheetWriteError(std::string path, std::string reason);

    const std::string& path() const { return m_path; }
    const std::string& reason() const { return m_reason; }

private:
    std::string m_path;
    std::string m_reason;
};

} // namespace norva::sheet
