/*
 * Finishes a generated file whose totals were unknown while it was being written.
 * fillPlaceholders() streams the temporary file into a second new file, putting the values in on
 * the way, and that copy takes the target's name only after it was written and closed without
 * error. Failures inside travel as exceptions up to fillPlaceholders(), which removes the copy and
 * returns the exception to its caller.
 */
#include "PlaceholderPass.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

namespace norva::sped {

namespace {

namespace fs = std::filesystem;

// The value may differ in length from the text, as the line is rebuilt in memory; a line without
// the text stays as it is.
void replaceFirst(std::string& line, const std::string& text, const std::string& by)
{
    if (const auto at = line.find(text); at != std::string::npos)
        line.replace(at, text.size(), by);
}

std::string stamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Twelve digits and the terminator fit: 5 March 2024, 14:07 gives "050320241407".
    char text[16];
    std::strftime(text, sizeof text, "%d%m%Y%H%M", &local);
    return text;
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File openFile(const std::string& path, const char* mode)
{
    File file(std::fopen(path.c_str(), mode), &std::fclose);
    if (!file)
        throw fs::filesystem_error("cannot open", path,
                                   std::error_code(errno, std::generic_category()));
    return file;
}

// Copies line by line through large buffers: the file may be gigabytes long.
void copyFilling(const std::string& from, const CreatedFile& to,
                 std::span<const Placeholder> placeholders)
{
    const File in = openFile(from, "rb");
    std::FILE* const out = to.file.get();
    long long number = 0;
    std::string pending; // the start of a line the last read cut off
    std::string written;
    std::string chunk(1 << 20, '\0');

    // Lines are counted by line feeds, so a record that carries a document with line breaks takes
    // several numbers. Either line ending comes out as CR LF.
    const auto emitLine = [&](std::string line) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ++number;
        // Several placeholders may name one line; each works on the result of the one before.
        for (const Placeholder& placeholder : placeholders)
            if (number == placeholder.line)
                replaceFirst(line, placeholder.text, placeholder.value);
        written += line;
        written += "\r\n";
    };
    const auto flush = [&] {
        if (std::fwrite(written.data(), 1, written.size(), out) != written.size())
            throw fs::filesystem_error("cannot write", to.path,
                                       std::error_code(errno, std::generic_category()));
        written.clear();
    };

    std::size_t read = 0;
    while ((read = std::fread(chunk.data(), 1, chunk.size(), in.get())) > 0) {
        std::size_t start = 0;
        for (std::size_t at = 0; at < read; ++at) {
            if (chunk[at] != '\n')
                continue;
            pending.append(chunk, start, at - start);
            emitLine(std::move(pending));
            pending.clear();
            start = at + 1;
        }
        // Keeps the unfinished tail for the next read: "|99" here and "00|" there still form one
        // line, so a placeholder text cut by the chunk's edge is found.
        pending.append(chunk, start, read - start);
        flush();
    }
    // fread returns 0 both at the end and on an error; without this check a truncated copy would
    // replace the target.
    if (std::ferror(in.get()))
        throw fs::filesystem_error("cannot read", from,
                                   std::error_code(errno, std::generic_category()));
    if (!pending.empty())
        emitLine(std::move(pending));
    flush();
    if (std::fflush(out) != 0)
        throw fs::filesystem_error("cannot write", to.path,
                                   std::error_code(errno, std::generic_category()));
}

} // namespace

CreatedFile createTemporary(const std::string& target)
{
    return createBeside(target, "_BKP");
}

// The temporary file is reopened by its path, so its writer must have flushed or closed it before
// this call.
std::exception_ptr fillPlaceholders(const std::string& temporary, const std::string& target,
                                    std::span<const Placeholder> placeholders)
{
    std::string copy;
    try {
        CreatedFile filled = createBeside(target, stamp());
        // Set only once the file exists, so the handler can tell whether there is a copy to
        // remove.
        copy = filled.path;
        copyFilling(temporary, filled, placeholders);
        // release() gives up ownership first, so the stream is not closed twice; the result is
        // checked because a write error may show only at the close.
        if (std::fclose(filled.file.release()) != 0)
            throw fs::filesystem_error("cannot write", copy,
                                       std::error_code(errno, std::generic_category()));
        // A rename replaces the target in one step, so it is never left half written; a
        // symbolic link at the target's name is replaced, not followed.
        fs::rename(copy, target);
        // The target is already in place, so failing to delete the temporary file must not be
        // reported as a failed pass.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return nullptr;
    } catch (const std::exception&) {
        // Only the copy this pass created is removed.
        std::error_code ignored;
        if (!copy.empty())
            fs::remove(copy, ignored);
        return std::current_exception();
    }
}

} // namespace norva::sped
