/*
 * Creates a new, uniquely named file next to a target, leaving the target itself untouched.
 * createBeside splits the target's name, tries random names until the system creates one
 * exclusively, and returns the path with an open stream that the caller owns.
 */
#include "FileBeside.h"

#include "RecordWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace norva::sped {

namespace {

constexpr std::string_view kNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string randomPart(std::mt19937& random)
{
    std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
    std::string part(6, ' ');
    for (char& c : part)
        c = kNameCharacters[pick(random)];
    return part;
}

} // namespace

CreatedFile createBeside(const std::string& target, std::string_view tag)
{
    // Looked for in the file's own name, so a folder named "*.txt" is left alone.
    const auto slash = target.find_last_of('/');
    // The search starts after the last slash: "/a.txt/ecd.txt" splits into "/a.txt/ecd" and
    // ".txt".
    const auto at = target.find(".txt", slash == std::string::npos ? 0 : slash + 1);
    const std::string head = at == std::string::npos ? target : target.substr(0, at);
    const std::string tail = at == std::string::npos ? ".txt" : target.substr(at);

    std::random_device seed;
    std::mt19937 random(seed());
    std::string path;
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = head;
        path.append(tag).append("_").append(randomPart(random)).append(tail);
        // O_EXCL refuses any existing name, a symbolic link included, dangling or not.
        const int descriptor =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            // Only a taken name leads to another try; any other error ends the search at once.
            if (errno == EEXIST)
                continue;
            throw SpedFileError(SpedFileError::Operation::Create, path, errno);
        }
        CreatedFile created;
        created.path = path;
        created.file.reset(::fdopen(descriptor, "wb"));
        if (!created.file) {
            // Saved first, since close and unlink may overwrite errno. No stream took over the
            // descriptor, so it is closed here, and the empty file is removed.
            const int error = errno;
            ::close(descriptor);
            ::unlink(path.c_str());
            throw SpedFileError(SpedFileError::Operation::Create, path, error);
        }
        return created;
    }
    throw SpedFileError(SpedFileError::Operation::Create, path, EEXIST);
}

} // namespace norva::sped
