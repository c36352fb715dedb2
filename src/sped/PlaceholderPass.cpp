#include "PlaceholderPass.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

namespace norva::sped {

namespace {

namespace fs = std::filesystem;

void replaceFirst(std::string& line, const std::string& text, const std::string& by)
{
    if (const auto at = line.find(text); at != std::string::npos)
        line.replace(at, text.size(), by);
}

std::string stampedName(const std::string& temporary)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%d%m%Y%H%M", &local);

    std::string lower = temporary;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto slash = lower.find_last_of('/');
    const auto at = lower.find("_bkp.txt", slash == std::string::npos ? 0 : slash + 1);
    if (at == std::string::npos)
        return temporary + "." + stamp;
    return temporary.substr(0, at) + stamp + ".txt" + temporary.substr(at + 8);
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
void copyFilling(const std::string& from, const std::string& to,
                 std::span<const Placeholder> placeholders)
{
    const File in = openFile(from, "rb");
    const File out = openFile(to, "wb");
    long long number = 0;
    std::string pending; // the start of a line the last read cut off
    std::string written;
    std::string chunk(1 << 20, '\0');

    const auto emitLine = [&](std::string line) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ++number;
        for (const Placeholder& placeholder : placeholders)
            if (number == placeholder.line)
                replaceFirst(line, placeholder.text, placeholder.value);
        written += line;
        written += "\r\n";
    };
    const auto flush = [&] {
        if (std::fwrite(written.data(), 1, written.size(), out.get()) != written.size())
            throw fs::filesystem_error("cannot write", to,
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
        pending.append(chunk, start, read - start);
        flush();
    }
    if (std::ferror(in.get()))
        throw fs::filesystem_error("cannot read", from,
                                   std::error_code(errno, std::generic_category()));
    if (!pending.empty())
        emitLine(std::move(pending));
    flush();
    if (std::fflush(out.get()) != 0)
        throw fs::filesystem_error("cannot write", to,
                                   std::error_code(errno, std::generic_category()));
}

} // namespace

std::string temporaryName(const std::string& target)
{
    // Looked for in the file's own name, so a folder named "*.txt" is left alone.
    const auto slash = target.find_last_of('/');
    const auto name = slash == std::string::npos ? 0 : slash + 1;
    const auto at = target.find(".txt", name);
    if (at == std::string::npos)
        return target + "_BKP.txt";
    return target.substr(0, at) + "_BKP.txt" + target.substr(at + 4);
}

std::exception_ptr fillPlaceholders(const std::string& temporary, const std::string& target,
                                    std::span<const Placeholder> placeholders)
{
    const std::string stamped = stampedName(temporary);
    try {
        copyFilling(temporary, stamped, placeholders);
        // A rename replaces the target in one step, so it is never left half written.
        std::error_code moved;
        fs::rename(stamped, target, moved);
        if (moved) {
            fs::copy_file(stamped, target, fs::copy_options::overwrite_existing);
            fs::remove(stamped);
        }
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return nullptr;
    } catch (const std::exception&) {
        std::error_code ignored;
        fs::remove(stamped, ignored);
        return std::current_exception();
    }
}

} // namespace norva::sped
