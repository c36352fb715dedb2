/*
 * Times one ECD generation and splits its seconds among groups of registers. While the generator
 * runs, the progress sink stores only line counts and instants; once the end time is taken, the
 * finished file is read back to find which register follows each noted count. Notes and registers
 * are matched by index, so the two vectors must keep the same length and order.
 */
#include "EcdBlockShares.h"

#include "BenchSupport.h"
#include "domain/Closings.h"
#include "ecd/EcdGenerator.h"
#include "platform/db/Connection.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace norva::bench {

namespace {

// The notes of the engine's progress: the lines written so far at each report, and when.
class NotedProgress final : public sped::Progress
{
public:
    struct Note
    {
        long long lines;
        Clock::time_point at;
    };
    void advanced(std::string_view, long long records) override
    {
        notes.push_back({records, Clock::now()});
    }
    std::vector<Note> notes;
};

// The group a register's time is reported under.
std::string groupOf(const std::string& reg)
{
    // Empty when no line follows the noted count, or when that line is too short to hold a
    // register.
    if (reg.empty())
        return "other";
    if (reg[0] == '0')
        return "0";
    if (reg[0] == 'J' || reg[0] == 'K' || reg[0] == '9')
        return std::string(1, reg[0]);
    if (reg == "I050" || reg == "I051" || reg == "I052")
        return "I050/I051";
    if (reg == "I075" || reg == "I100")
        return "I075/I100";
    if (reg == "I150" || reg == "I155")
        return "I150/I155";
    if (reg == "I200" || reg == "I250")
        return "I200/I250";
    if (reg == "I300" || reg == "I310")
        return "I300/I310";
    if (reg == "I350" || reg == "I355")
        return "I350/I355";
    // Codes of equal length compare as text in numeric order, so "I510" and "I550" fall inside the
    // range.
    if (reg >= "I500" && reg <= "I555")
        return "I500-I555";
    // Catches every code not tested above; a register to be shown apart needs its own test before
    // this line.
    return "I001-I030";
}

// The register of each line the notes point at: of line n + 1 for every noted count n.
std::vector<std::string> registersAfter(const std::string& file,
                                        const std::vector<NotedProgress::Note>& notes)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file);
    std::vector<std::string> registers(notes.size());
    std::string line;
    long long number = 0;
    std::size_t next = 0;
    // One pass over the file is enough because the noted counts never go down; reading stops once
    // the last note has its register.
    while (next < notes.size() && std::getline(in, line)) {
        ++number;
        // A line starts with a delimiter, so "|I050|..." gives "I050".
        const std::string reg = line.size() > 5 ? line.substr(1, 4) : std::string();
        for (; next < notes.size() && notes[next].lines + 1 <= number; ++next)
            registers[next] = reg;
    }
    return registers;
}

} // namespace

BlockShares ecdBlockShares(const std::string& url, long long closingId, int layoutNumber,
                           const std::vector<int>& natures, const std::string& file)
{
    db::Connection conn = db::Connection::open(url);
    conn.exec("call norva.limpa_clausula_in_orfa()");
    const auto closing = domain::Closings(conn).byId(closingId);
    if (!closing || !closing->start)
        throw std::runtime_error("no closing " + std::to_string(closingId));
    const ecd::EcdLayout* layout =
        layoutNumber ? ecd::EcdLayout::byNumber(layoutNumber)
                     : ecd::EcdLayout::byVersion(
                           conn.exec("select norva_fis.pkg_apuracao_contabil_buscaversaoecd("
                                     "$1::date)",
                                     {closing->start->toIso()})
                               .text(0, 0));
    if (!layout)
        throw std::runtime_error("no ECD layout for closing " + std::to_string(closingId));
    ecd::EcdParameters p;
    p.closingId = closingId;
    p.company = closing->company;
    p.initialDate = closing->start;
    p.finalDate = closing->end;
    p.order = "1";
    p.branchLines = ecd::EcdGenerator::branchLines(conn, p.company);
    // Natures count from 1 and the flags from 0: nature 12 sets index 11.
    for (const int n : natures)
        p.natures[static_cast<std::size_t>(n - 1)] = true;
    p.target = file;

    NotedProgress progress;
    // The clock starts after the connection, the layout lookup and the parameters, so none of them
    // is counted.
    const auto start = Clock::now();
    ecd::EcdGenerator(conn, *layout).generate(p, progress);
    const auto end = Clock::now();

    BlockShares shares;
    shares.seconds = std::chrono::duration<double>(end - start).count();
    const auto registers = registersAfter(file, progress.notes);
    // Groups stay in order of first appearance; one that comes back later adds to its existing
    // entry.
    const auto add = [&](const std::string& group, Clock::time_point from, Clock::time_point to) {
        const double s = std::chrono::duration<double>(to - from).count();
        for (auto& [name, value] : shares.groups)
            if (name == group) {
                value += s;
                return;
            }
        shares.groups.emplace_back(group, s);
    };
    // The stretches touch end to end, so the groups add up to the whole time. With reports at 2 s
    // and 5 s and the end at 6 s, "0" gets 2 s, the group of registers[0] 3 s and "totals" 1 s.
    Clock::time_point from = start;
    for (std::size_t k = 0; k < progress.notes.size(); ++k) {
        // The stretch up to this report did the work of the lines after the report before it.
        add(groupOf(k == 0 ? std::string("0000") : registers[k - 1]), from, progress.notes[k].at);
        from = progress.notes[k].at;
    }
    add("totals", from, end);
    return shares;
}

std::string sharesText(const BlockShares& shares)
{
    std::string text;
    for (const auto& [group, seconds] : shares.groups) {
        char part[64];
        // Each share is rounded by itself, so the printed figures may not add up to exactly 100.
        std::snprintf(part, sizeof part, "%s%s %.0f %%", text.empty() ? "" : ", ", group.c_str(),
                      100.0 * seconds / shares.seconds);
        text += part;
    }
    return text;
}

} // namespace norva::bench
