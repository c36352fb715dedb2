#pragma once

#include <filesystem>
#include <string>

namespace norva::sheet {

// A file written beside its target under a temporary name and moved over the target only
// when complete, so a failed write never leaves a partial file behind. Throws SheetWriteError.
class TargetFile
{
public:
    explicit TargetFile(std::filesystem::path target);
    TargetFile(const TargetFile&) = delete;
    TargetFile& operator=(const TargetFile&) = delete;
    ~TargetFile(); // removes the temporary file unless committed

    // Where the writer puts the content; the file exists, empty.
    const std::string& temporaryPath() const { return m_temporary; }
    std::string targetPath() const { return m_target.string(); }

    void commit();
    [[noreturn]] void fail(const std::string& reason);

private:
    std::filesystem::path m_target;
    std::string m_temporary;
    bool m_committed = false;
};

} // namespace norva::sheet
