#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace norva::sped {

// A file this run has just created, open for writing.
struct CreatedFile
{
    std::string path;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
};

// Creates a new file in the target's folder, named from the target: the file name up to its
// first ".txt", then `tag`, an underscore and six random characters, then the rest from
// ".txt" on (".txt" is appended to a name without it). Two runs writing the same target never
// share a name, and a file or symbolic link already at a name is never opened: another name
// is tried. Throws SpedFileError when the folder refuses.
CreatedFile createBeside(const std::string& target, std::string_view tag);

} // namespace norva::sped
