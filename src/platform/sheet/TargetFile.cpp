/*
 * Creates an empty, uniquely named file in the target's own folder, then either renames it over
 * the target or removes it. One flag tells the destructor whether the temporary file is still
 * there to remove.
 */
#include "TargetFile.h"

#include "SheetWriteError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace norva::sheet {

TargetFile::TargetFile(std::filesystem::path target) : m_target(std::move(target))
{
    std::filesystem::path folder = m_target.parent_path();
    if (folder.empty())
        folder = ".";
    // The same folder keeps both names on one file system, which rename needs.
    std::string pattern = (folder / ("." + m_target.filename().string() + ".XXXXXX")).string();
    // mkstemp overwrites the X's in place, so it needs a writable buffer ending in a null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        throw SheetWriteError(m_target.string(), std::strerror(errno));
    // mkstemp creates the file private; the finished file gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    m_temporary = name.data();
}

TargetFile::~TargetFile()
{
    if (!m_committed)
        std::remove(m_temporary.c_str());
}

void TargetFile::commit()
{
    if (std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        fail(std::strerror(errno));
    m_committed = true;
}

void TargetFile::fail(const std::string& reason)
{
    std::remove(m_temporary.c_str());
    m_committed = true; // nothing left to remove
    throw SheetWriteError(m_target.string(), reason);
}

} // namespace norva::sheet
