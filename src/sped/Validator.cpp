/*
 * Checks an ECD or ECF file against the tables of its layout and returns the problems found,
 * ordered by line. validateFile has layoutOf read the first records to pick the tables, then opens
 * the file again for one FileCheck pass. There run joins records that span lines and hands them to
 * checkRecord, which counts each one, places it in the block and level structure, tests its fields
 * and feeds the balance and code checks. Totals and missing registers are judged from the gathered
 * counts after the last line. The pass lists its findings through report and remark, under one
 * shared limit.
 */
#include "Validator.h"

#include "BookComposition.h"
#include "EcdBalances.h"
#include "EcfBalances.h"
#include "LayoutTables.h"
#include "LineSource.h"
#include "OfficialCodes.h"
#include "RecordFields.h"
#include "ShownText.h"
#include "sped/Digits.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace norva::sped {

namespace {

// Totals kept per kind of record: a sound file has one per block or a few; past this many the
// extra ones are already reported as registers over their limit.
constexpr std::size_t kMaxTotals = 256;
// 9900 rows kept for their checks: a sound file has one per register of its layout.
constexpr std::size_t kMaxRows9900 = 4096;
// Counts of registers the layout lacks: each is reported where it stands anyway.
constexpr std::size_t kMaxOtherRegisters = 1024;

// The blocks an ECF file must hold itself: the official program recovers blocks C and E from
// the books already filed, computes block N, and the others hold what only some entities
// declare.
constexpr std::string_view kEcfRequiredBlocks = "0JK9";

// Reads a count written in a total record. Text that is not a plain run of digits gives no value,
// so callers can tell a bad count from a count of zero.
std::optional<long long> toCount(std::string_view text)
{
    // Eighteen digits reach at most 999999999999999999, which fits a long long, so the loop below
    // cannot overflow. Leading zeros use up the eighteen as well.
    if (!allDigits(text) || text.size() > 18)
        return std::nullopt;
    long long value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
}

// True for a DDMMYYYY date that exists in the Gregorian calendar: 29022024 passes, while 29021900
// fails because 1900 divides by 100 but not by 400.
bool isRealDate(std::string_view text)
{
    if (text.size() != 8 || !allDigits(text))
        return false;
    const int day = (text[0] - '0') * 10 + (text[1] - '0');
    const int month = (text[2] - '0') * 10 + (text[3] - '0');
    const int year =
        (text[4] - '0') * 1000 + (text[5] - '0') * 100 + (text[6] - '0') * 10 + (text[7] - '0');
    // The month must be known to lie in 1..12 before it indexes the table of days below.
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= (month == 2 && leap ? 29 : days[month - 1]);
}

// Digits, then optionally a comma and at most `decimals` digits (any number when -1).
bool isDecimal(std::string_view text, int decimals, bool allowSign)
{
    // Only one leading minus is taken off, and only where the field allows it; any other sign
    // stays in the text and fails the digit test.
    if (allowSign && text.starts_with('-'))
        text.remove_prefix(1);
    const std::size_t comma = text.find(',');
    const std::string_view whole = text.substr(0, comma);
    if (!allDigits(whole))
        return false;
    if (comma == std::string_view::npos)
        return true;
    // The split is at the first comma, so a second one lands in the fraction and fails. With two
    // decimals, "1234,5" passes, "1,234" fails for its three digits and "1.234,56" fails for the
    // point in its whole part.
    const std::string_view fraction = text.substr(comma + 1);
    return allDigits(fraction) &&
           (decimals < 0 || fraction.size() <= static_cast<std::size_t>(decimals));
}

std::string shown(std::string_view value)
{
    return shownValue(value);
}

// The length of the valid UTF-8 sequence of a character beyond ASCII at the start of `text`;
// 0 when there is none.
std::size_t utf8Sequence(std::string_view text)
{
    // Reading past the end gives 0, which lies outside every range tested below, so a sequence cut
    // short by the end of the line is rejected without a separate length test.
    const auto at = [&](std::size_t i) -> unsigned char {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    };
    const unsigned char lead = at(0);
    std::size_t length = 0;
    // The second byte has a narrower range after some lead bytes. These bounds refuse overlong
    // forms (after E0 and F0), the surrogates D800..DFFF (after ED) and anything beyond U+10FFFF
    // (after F4).
    unsigned char low = 0x80, high = 0xBF; // of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at(1) < low || at(1) > high)
        return 0;
    // From the third byte on, the plain continuation range 80..BF holds whatever the lead byte
    // was.
    for (std::size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF)
            return 0;
    }
    return length;
}

std::string byteCount(std::size_t bytes)
{
    // Whole multiples of 1 MiB are shown in that unit: 2097152 gives "2 MiB", while 2097153 gives
    // "2097153 bytes".
    if (bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

std::string hexByte(unsigned char b)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[b >> 4] + digits[b & 0xF];
}

// The register code of a line: the text between its first two bars (or before the first bar
// of a line that lacks its opening one, so one missing bar is one problem).
std::string_view registerOf(std::string_view text)
{
    // Both "|I010|x|" and "I010|x|" give "I010". With no further bar the rest of the line is
    // taken, so the result may be empty or very long; callers must not expect four characters. It
    // is a view into the line and lives no longer than the line does.
    const std::size_t from = text.starts_with('|') ? 1 : 0;
    const std::size_t bar = text.find('|', from);
    return bar == std::string_view::npos ? text.substr(from) : text.substr(from, bar - from);
}

// One pass over the file with the tables of its layout.
class FileCheck
{
public:
    // The layout, limits and problem list are held by reference and must outlive this object. The
    // callbacks given to the helper checks hold this, so the object must also stay where it was
    // built.
    FileCheck(const LayoutTables& layout, const ValidationLimits& limits,
              std::vector<Problem>& problems)
        : m_layout(layout), m_limits(limits), m_problems(problems),
          m_codes(
              layout,
              [this](long long line, std::string message) { report(line, std::move(message)); },
              [this](long long line, std::string message) { remark(line, std::move(message)); }),
          m_counts(layout.registers().size(), 0), m_firstLine(layout.registers().size(), 0)
    {
        m_blockSeen.fill(false);
        m_blockLines.fill(0);
        m_blockWithoutData.fill(false);
        // Exactly one of the two balance checks is created, by the kind of the layout; later code
        // tests which one is there rather than asking for the kind again.
        if (layout.kind() == SpedKind::Ecd)
            m_balances.emplace(layout, [this](long long line, std::string message) {
                report(line, std::move(message));
            });
        else
            m_ecfBalances.emplace(layout, [this](long long line, std::string message) {
                report(line, std::move(message));
            });
    }

    // To be called once per object: the counts, the block state and the open levels are not reset
    // at the start.
    void run(LineSource& source);
    // Problems found beyond the limit, not listed.
    long long omitted() const { return m_omitted; }

private:
    // A record that is open at its level, meaning that later records of a deeper level hang under
    // it until another record takes its place.
    struct Level
    {
        const RegisterRule* rule = nullptr; // null where a missing parent was assumed
        // Registers met directly under this record and how many of each, to hold them to
        // maxPerParent. The list starts empty for each new parent record.
        std::vector<std::pair<const RegisterRule*, long long>> children;
    };
    // A count that the file states about itself, kept with its line so that a mismatch found at
    // the end is reported where the count was written. In the 9900 rows reg is the register being
    // counted and a count of -1 means it could not be read; in the other lists reg is the record
    // that states the count.
    struct Declared
    {
        long long line;
        std::string reg;
        long long count;
    };

    bool report(long long line, std::string message);
    void remark(long long line, std::string message);
    void balanceRules(long long line, const RegisterRule& rule,
                      const std::vector<std::string_view>& fields);
    void checkPhysicalLine(long long line, std::string_view text, LineSource::End end,
                           bool documentLine);
    const RegisterRule* countRecord(long long line, std::string_view reg);
    void checkCutRecord(long long line, std::string_view text);
    void checkRecord(long long line, std::string_view text);
    bool splitAroundDocument(std::string_view inner, std::size_t fieldCount);
    void checkStructure(long long line, const RegisterRule& rule);
    void checkHierarchy(long long line, const RegisterRule& rule);
    bool checkFieldCount(long long line, const RegisterRule& rule, std::size_t found);
    void checkField(long long line, const RegisterRule& rule, const FieldRule& field,
                    std::string_view value);
    void collectTotals(long long line, const RegisterRule& rule);
    void checkTotals(long long lastLine);
    void checkComposition();
    void checkEcfRequired();

    const LayoutTables& m_layout;
    const ValidationLimits& m_limits;
    std::vector<Problem>& m_problems;
    long long m_omitted = 0;
    std::optional<EcdBalances> m_balances;
    std::optional<EcfBalances> m_ecfBalances;
    OfficialCodes m_codes;

    // The code page: decided at the first byte beyond ASCII.
    bool m_encodingSeen = false;
    // Has a meaning only once m_encodingSeen is set; until then the file has held nothing but
    // ASCII.
    bool m_utf8 = false;

    // Records counted so far, including the one being checked. The lines of a record that spans
    // several count as one, and empty lines do not count.
    long long m_records = 0;
    std::vector<long long> m_counts;                          // per register of the layout
    std::vector<long long> m_firstLine;                       // per register of the layout
    std::unordered_map<std::string, long long> m_otherCounts; // registers the layout lacks
    // Lines per block, indexed by the first character of the register code, so that lines with a
    // code the layout lacks are counted in the block they claim to be in.
    std::array<long long, 256> m_blockLines{};
    // I510 records read so far; it is the number of fields expected in records whose rule says
    // FromI510.
    long long m_i510 = 0;

    // Blocks: the one being read, whether it was closed, and which were seen.
    char m_block = 0;
    // Starts as true so that the first block is not told to follow one left open.
    bool m_blockClosed = true;
    // Set when a block begins and cleared by its next record, which has to be the block's opening
    // one.
    bool m_openingPending = false;
    // The furthest position reached in the block order, not that of the current block; -1 before
    // any block.
    int m_lastBlockPosition = -1;
    std::array<bool, 256> m_blockSeen{};
    std::array<bool, 256> m_blockWithoutData{}; // its opening record says IND_DAD "1"
    bool m_seen9999 = false;
    // Keeps the complaint about records after 9999 to one, however many of them follow.
    bool m_afterEndReported = false;

    std::vector<Level> m_levels; // the open record of each level
    // How many entries of m_levels are in force. The vector may be longer; entries from m_depth on
    // are left over from closed records and must not be read.
    std::size_t m_depth = 0;

    // The fields of the record being checked, with REG at index 0, so field i of a rule is at i +
    // 1. These are views into the line, or into the joined text of a record with a document, and
    // are stale once that record has been dealt with.
    std::vector<std::string_view> m_fields;
    std::vector<Declared> m_closings;   // x990 records and their counts
    std::vector<Declared> m_fileTotals; // 9999, and I030 and J900 of the ECD
    std::vector<Declared> m_rows9900;
};

bool FileCheck::report(long long line, std::string message)
{
    // A file that breaks a rule on every line would bury the user; the first ones tell enough.
    if (m_problems.size() >= m_limits.maxProblems) {
        ++m_omitted;
        return false;
    }
    m_problems.push_back({line, std::move(message)});
    return true;
}

// Adds a notice rather than an error, told apart by the flag in the last member. Notices use up
// the same limit as errors, and those left out are counted in the same total.
void FileCheck::remark(long long line, std::string message)
{
    if (m_problems.size() >= m_limits.maxProblems) {
        ++m_omitted;
        return;
    }
    m_problems.push_back({line, std::move(message), true});
}

// Passes a record on to the balance check of this kind of file and to the code check. Empty fields
// mean that the record is there but could not be read, so those checks still learn of it and of
// its line.
void FileCheck::balanceRules(long long line, const RegisterRule& rule,
                             const std::vector<std::string_view>& fields)
{
    if (m_balances)
        m_balances->record(line, rule, fields);
    if (m_ecfBalances)
        m_ecfBalances->record(line, rule, fields);
    m_codes.record(line, rule, fields);
}

// Drives the pass: joins the lines of a record with a document, sends the others on one by one and
// ends with the checks that need the whole file.
void FileCheck::run(LineSource& source)
{
    std::string_view text;
    LineSource::End end;
    long long line = 0;
    // A record whose document spans lines (J801): its first line, and whether lines came
    // between it and its last one. Only the ends are kept: the checks read the fields before
    // the document and the marker after it, and the document may be tens of megabytes.
    std::string pending;
    bool pendingMiddle = false;
    long long pendingLine = 0;
    std::string pendingMarker;

    while (source.next(text, end)) {
        ++line;
        // A non-empty pending doubles as the sign that a document is open; it always begins with
        // the record's opening bar, so it cannot be empty while in use. Until the marker comes,
        // lines are taken as document text even if they look like records.
        if (!pending.empty()) {
            checkPhysicalLine(line, text, end, true);
            if (end != LineSource::End::Cut && text.ends_with(pendingMarker)) {
                // Dropped middle lines leave one empty line in their place. The first line keeps
                // the fields before the document and the last one the marker, which is what
                // splitAroundDocument needs. The record is reported at its first line.
                pending.append(pendingMiddle ? "\r\n\r\n" : "\r\n").append(text);
                checkRecord(pendingLine, pending);
                pending.clear();
                pendingMiddle = false;
            } else {
                pendingMiddle = true;
            }
            continue;
        }
        // A cut line lacks its end, so its last fields and any closing marker are unknown. It is
        // handled before the marker test, which would otherwise open a document on the strength of
        // text that was not fully read.
        if (end == LineSource::End::Cut) {
            checkPhysicalLine(line, text, end, false);
            checkCutRecord(line, text);
            continue;
        }
        const RegisterRule* rule =
            text.starts_with('|') ? m_layout.find(registerOf(text)) : nullptr;
        // For code J801 the marker is "|J801FIM|". A record that has it on its first line is
        // checked at once; otherwise that line is copied, because the view in text does not
        // outlast the next read.
        if (rule && rule->endsWithMarker) {
            const std::string marker = "|" + rule->code + "FIM|";
            checkPhysicalLine(line, text, end, true);
            if (text.ends_with(marker)) {
                checkRecord(line, text);
            } else {
                pending.assign(text);
                pendingLine = line;
                pendingMarker = marker;
            }
            continue;
        }
        checkPhysicalLine(line, text, end, false);
        // An empty line is reported but not passed on, so it adds nothing to the record or block
        // counts.
        if (text.empty()) {
            report(line, "Linha vazia.");
            continue;
        }
        checkRecord(line, text);
    }
    // The file ended inside a document. Its fields are not checked, but it still counts as one
    // record in the total for the file.
    if (!pending.empty()) {
        report(pendingLine, "O registro " + shown(registerOf(pending)) +
                                " não termina: falta a linha que acaba em \"" + pendingMarker +
                                "\".");
        ++m_records;
    }
    // After a failed read the counts cover only part of the file, and the checks below would
    // report things as missing that were merely not reached. validateFile puts the read failure in
    // place of the list.
    if (source.error() != 0)
        return;
    if (!m_seen9999)
        report(line, "O arquivo não termina com o registro 9999.");
    // From here on the counts are final. They include the total records themselves, which is why
    // the totals are compared now and not where they stand.
    checkTotals(line);
    m_codes.finish();
    if (m_ecfBalances) {
        m_ecfBalances->finish();
        checkEcfRequired();
    }
    if (m_balances) {
        m_balances->finish();
        checkComposition();
    }
}

// Checks a line as bytes, apart from its meaning as a record: first its ending, then the code page
// and stray control characters. At most one bad character is reported per line, next to any
// problem with the ending. documentLine lets tabs through.
void FileCheck::checkPhysicalLine(long long line, std::string_view text, LineSource::End end,
                                  bool documentLine)
{
    if (end == LineSource::End::Cut)
        report(line, "Linha com mais de " + byteCount(text.size()) +
                         ": o resto dela não foi lido; a validação segue na linha seguinte.");
    else if (end == LineSource::End::Lf)
        report(line, "Linha terminada só por LF; o leiaute pede CR LF.");
    else if (end == LineSource::End::None)
        report(line, "A última linha não termina com CR LF.");
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x80 && !m_encodingSeen) {
            m_encodingSeen = true;
            // The first byte beyond ASCII settles the code page for the whole file. C3 A9 is a
            // valid pair and means UTF-8; E9 followed by a space is not a sequence, so the file is
            // read as Windows-1252.
            m_utf8 = utf8Sequence(text.substr(i)) > 0;
            if (m_utf8)
                report(line, "O arquivo está em UTF-8 (o primeiro caractere de mais de um byte "
                             "está nesta linha); o leiaute pede a página de código "
                             "Windows-1252, de um byte por caractere.");
        }
        if (b >= 0x80 && m_utf8) {
            // Told once for the whole file, not at each byte of its characters.
            if (const std::size_t length = utf8Sequence(text.substr(i)); length > 0) {
                // Skips to the last byte of the character; the loop's own ++i then steps past it.
                // In a UTF-8 file, bytes that form no valid sequence go on to the Windows-1252
                // test below.
                i += length - 1;
                continue;
            }
        }
        if (b >= 0x20 && b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            continue;
        if (b == '\t' && documentLine)
            continue; // a tab inside an embedded document is part of the document
        // The column counts bytes from 1, so in a UTF-8 file it can be greater than the number of
        // characters before the fault.
        const std::string column = std::to_string(i + 1);
        if (b == '\r')
            report(line, "CR sem LF na coluna " + column + ".");
        else if (b >= 0x80)
            report(line, "O byte " + hexByte(b) + " na coluna " + column +
                             " não existe na página de código Windows-1252.");
        else
            report(line, "Caractere de controle " + hexByte(b) + " na coluna " + column + ".");
        return; // one per line is enough to find the fault
    }
}

// Counts a record in the file, in its register and in its block, and returns its rule, or null
// when the layout has none. It must run once per record and before checkStructure, which relies on
// m_records already including the current one.
const RegisterRule* FileCheck::countRecord(long long line, std::string_view reg)
{
    ++m_records;
    const RegisterRule* rule = reg.size() == 4 ? m_layout.find(reg) : nullptr;
    if (rule) {
        const auto index = static_cast<std::size_t>(rule->position);
        // The old count is tested, so the line is kept only for the first record of the register;
        // later checks report at that line.
        if (m_counts[index]++ == 0)
            m_firstLine[index] = line;
    } else if (const auto it = m_otherCounts.find(std::string(reg)); it != m_otherCounts.end()) {
        // Codes the layout lacks are counted too, so that a 9900 row listing one can still be
        // compared. The bounds on number and length keep a damaged file from filling memory.
        ++it->second;
    } else if (m_otherCounts.size() < kMaxOtherRegisters && reg.size() <= 16) {
        m_otherCounts.emplace(std::string(reg), 1);
    }
    if (!reg.empty())
        ++m_blockLines[static_cast<unsigned char>(reg.front())];
    return rule;
}

// A line cut at the limit still counts as the record it begins with and holds its place in
// the structure, so that the totals and the hierarchy do not fail because of it.
void FileCheck::checkCutRecord(long long line, std::string_view text)
{
    if (m_seen9999 && !m_afterEndReported) {
        report(line, "Registro depois do registro 9999.");
        m_afterEndReported = true;
    }
    const RegisterRule* rule = countRecord(line, registerOf(text));
    if (!rule)
        return;
    if (!m_seen9999)
        checkStructure(line, *rule);
    // The fields are withheld because the last one read may be only part of its value.
    balanceRules(line, *rule, {});
}

// Checks one whole record, in an order that matters: it is counted and placed in the structure
// even when its bars are wrong, so that one bad line does not also upset the totals and the
// parents of the records after it. Only then are its fields split, tested and passed on.
void FileCheck::checkRecord(long long line, std::string_view text)
{
    if (m_seen9999 && !m_afterEndReported) {
        report(line, "Registro depois do registro 9999.");
        m_afterEndReported = true;
    }
    const std::string_view reg = registerOf(text);
    const RegisterRule* rule = countRecord(line, reg);

    if (!rule) {
        if (!text.starts_with('|'))
            report(line, "A linha não começa com \"|\".");
        else
            report(line, "O registro " + shown(reg) + " não existe no " + m_layout.name() + ".");
        return;
    }
    if (!m_seen9999)
        checkStructure(line, *rule);
    // One shared empty list, which stands for the fields of a record that could not be split or
    // whose number of fields was not confirmed.
    static const std::vector<std::string_view> unreadable;
    if (!text.starts_with('|')) {
        report(line, "A linha não começa com \"|\".");
        balanceRules(line, *rule, unreadable);
        return;
    }
    if (text.size() < 2 || !text.ends_with('|')) {
        report(line, "A linha não termina com \"|\".");
        balanceRules(line, *rule, unreadable);
        return;
    }

    // Without its outer bars "|I010|x|9.00|" becomes "I010|x|9.00", which splits into three parts
    // with REG first. Splitting with the bars left on would add empty fields at both ends.
    const std::string_view inner = text.substr(1, text.size() - 2);
    // When the document cannot be told apart from the fields around it, the record is split at
    // every bar like any other, and the field count then shows what is wrong.
    if (!rule->endsWithMarker || !splitAroundDocument(inner, rule->fields.size()))
        splitBars(inner, m_fields);

    // A layout without official tables has no field list to hold the file to: its fields
    // are read where the module writes them, for the totals and balance rules only.
    const bool counted = m_layout.officialFields()
                             ? checkFieldCount(line, *rule, m_fields.size() - 1)
                             : m_fields.size() == rule->fields.size() + 1;
    if (counted && m_layout.officialFields()) {
        for (std::size_t i = 0; i < rule->fields.size(); ++i)
            checkField(line, *rule, rule->fields[i], m_fields[i + 1]);
    }
    if (rule->code == "I510")
        ++m_i510;
    if (rule->opensBlock() && m_fields.size() > 1)
        m_blockWithoutData[static_cast<unsigned char>(rule->block)] = m_fields[1] == "1";
    // Balance checks find fields by their index, so a record with one too many or too few would
    // give them values from the wrong columns; they get the empty list instead.
    balanceRules(line, *rule, counted ? m_fields : unreadable);
    collectTotals(line, *rule);
}

bool FileCheck::splitAroundDocument(std::string_view inner, std::size_t fieldCount)
{
    // REG and the fields before the document are split at bars; the document, which may hold
    // bars of its own, is what lies between them and the final marker field.
    m_fields.clear();
    std::size_t from = 0;
    // Takes fieldCount - 1 pieces, REG included, leaving the document and the marker to make up
    // fieldCount + 1. With four fields, "J801|a|b|x|y|J801FIM" gives J801, a and b here, then the
    // document "x|y" and the marker.
    for (std::size_t k = 0; k + 1 < fieldCount; ++k) {
        const std::size_t bar = inner.find('|', from);
        if (bar == std::string_view::npos)
            return false;
        m_fields.push_back(inner.substr(from, bar - from));
        from = bar + 1;
    }
    // Searched from the end, since bars inside the document come earlier. A last bar before from
    // means that nothing is left to part the document from the marker.
    const std::size_t lastBar = inner.rfind('|');
    if (fieldCount < 2 || lastBar == std::string_view::npos || lastBar < from)
        return false;
    m_fields.push_back(inner.substr(from, lastBar - from));
    m_fields.push_back(inner.substr(lastBar + 1));
    return true;
}

// Follows the blocks as records go by: opening, closing, order and repetition, then hands over to
// checkHierarchy for levels. It is not called after 9999, so records beyond the end change no
// block state.
void FileCheck::checkStructure(long long line, const RegisterRule& rule)
{
    if (rule.level == 0) {
        if (rule.code == "0000") {
            // A misplaced 0000 is reported and otherwise ignored; letting it through would restart
            // the first block and drop the open levels in the middle of the file.
            if (m_records != 1) {
                report(line, "O registro 0000 só pode estar na primeira linha.");
                return;
            }
            m_block = rule.block;
            m_blockSeen[static_cast<unsigned char>(m_block)] = true;
            m_lastBlockPosition = m_layout.blockPosition(m_block);
            m_blockClosed = false;
            // 0000 belongs to its block but does not open it, so the opening record is still
            // expected next.
            m_openingPending = true;
            m_levels.resize(std::max<std::size_t>(m_levels.size(), 1));
            m_levels[0].rule = &rule;
            m_levels[0].children.clear();
            m_depth = 1;
        } else {
            if (!m_blockClosed)
                report(line, "O bloco " + std::string(1, m_block) +
                                 " não foi encerrado pelo registro " + std::string(1, m_block) +
                                 "990.");
            m_seen9999 = true;
            // Nothing stays open after the last record of the file.
            m_depth = 0;
        }
        return;
    }

    const char block = rule.block;
    const std::string name(1, block);
    if (block != m_block) {
        if (!m_blockClosed)
            report(line, "O bloco " + std::string(1, m_block) +
                             " não foi encerrado pelo registro " + std::string(1, m_block) +
                             "990 antes do bloco " + name + ".");
        const int position = m_layout.blockPosition(block);
        // A repeated block is reported as such and not also as out of order, so one mistake gives
        // one message.
        if (m_blockSeen[static_cast<unsigned char>(block)])
            report(line, "O bloco " + name + " aparece mais de uma vez no arquivo.");
        else if (position < m_lastBlockPosition)
            report(line, "O bloco " + name + " está fora da ordem dos blocos (" +
                             m_layout.blockOrder() + ").");
        m_blockSeen[static_cast<unsigned char>(block)] = true;
        // The furthest position is kept even after a block out of place. After positions 3 and 1,
        // a block at 2 is reported as well, since it too belongs before 3.
        m_lastBlockPosition = std::max(m_lastBlockPosition, position);
        m_block = block;
        m_blockClosed = false;
        m_openingPending = true;
    } else if (m_blockClosed) {
        report(line, "Registro " + rule.code + " depois do encerramento do bloco " + name + ".");
    }
    if (m_openingPending) {
        m_openingPending = false;
        if (!rule.opensBlock()) {
            report(line, "O bloco " + name + " deve começar pelo registro " + name + "001.");
            // The block's records hang under the missing opening, not under the last block.
            m_levels.resize(std::max<std::size_t>(m_levels.size(), 2));
            m_levels[1].rule = nullptr;
            m_levels[1].children.clear();
            m_depth = 2;
        }
    }
    // Set after the test for records following the close, so the closing record is not reported
    // against itself.
    if (rule.closesBlock())
        m_blockClosed = true;
    checkHierarchy(line, rule);
}

// Keeps the chain of open records, one per level, and checks each new record against the one just
// above it. The level is at least 1 here, because checkStructure deals with level 0 itself, so
// level - 1 is a valid index.
void FileCheck::checkHierarchy(long long line, const RegisterRule& rule)
{
    const auto level = static_cast<std::size_t>(rule.level);
    if (m_depth < level) {
        report(line, "O registro " + rule.code + " (nível " + std::to_string(level) +
                         ") não tem antes dele o registro pai" +
                         (rule.parent.empty() ? std::string() : " " + rule.parent) + ".");
        if (m_levels.size() < level)
            m_levels.resize(level);
        // The gap is filled with unknown parents so that one missing record is told once. With two
        // levels open, a level 4 record leaves entries 2 and 3 without a rule and is placed at 4;
        // level 4 records after it then find an unknown parent and are not reported again.
        for (std::size_t k = m_depth; k < level; ++k) {
            m_levels[k].rule = nullptr;
            m_levels[k].children.clear();
        }
    } else {
        // An entry without a rule passes both tests below: neither the kind of parent nor the
        // number of children can be judged against a record that was only assumed.
        Level& parent = m_levels[level - 1];
        if (parent.rule && !rule.parent.empty() && parent.rule->code != rule.parent) {
            report(line, "O registro " + rule.code + " deve estar abaixo de um registro " +
                             rule.parent + ", não de um " + parent.rule->code + ".");
        } else if (parent.rule) {
            auto it = std::find_if(parent.children.begin(), parent.children.end(),
                                   [&](const auto& child) { return child.first == &rule; });
            if (it == parent.children.end()) {
                parent.children.emplace_back(&rule, 0);
                it = parent.children.end() - 1;
            }
            // Reported once, at the first record over the limit.
            if (++it->second == rule.maxPerParent + 1 && rule.maxPerParent > 0)
                report(line, "O registro " + rule.code + " aparece mais de " +
                                 std::to_string(rule.maxPerParent) +
                                 (rule.maxPerParent == 1 ? " vez" : " vezes") +
                                 " abaixo do registro " + parent.rule->code + ".");
        }
    }
    if (m_levels.size() <= level)
        m_levels.resize(level + 1);
    // The new record replaces the one open at its level and, through m_depth, closes all deeper
    // ones. Clearing its children starts the count per parent again; the parent's own list is
    // kept, so siblings go on adding up.
    m_levels[level].rule = &rule;
    m_levels[level].children.clear();
    m_depth = level + 1;
}

// True only when the rule has a fixed number of fields and the record has that many, so the caller
// may pair values with rules by position. A false result is not always a problem: some records
// have no list to be held to. REG is not part of found.
bool FileCheck::checkFieldCount(long long line, const RegisterRule& rule, std::size_t found)
{
    std::size_t expected = rule.fields.size();
    if (rule.fieldCount == RegisterRule::FieldCount::Unchecked)
        return false;
    if (rule.fieldCount == RegisterRule::FieldCount::FromI510) {
        // Without a single I510 there is nothing to compare with.
        if (m_i510 == 0)
            return false;
        expected = static_cast<std::size_t>(m_i510);
    }
    // A count that agrees with the I510 records still returns false, since those columns are set
    // by the file itself and not by the field rules of the layout.
    if (found == expected)
        return rule.fieldCount == RegisterRule::FieldCount::Fixed;
    report(line, "O registro " + rule.code + " tem " + std::to_string(found) +
                     (found == 1 ? " campo" : " campos") + " e o leiaute pede " +
                     std::to_string(expected) + ".");
    return false;
}

// Tests one value against its field rule, from its form to its size and then its allowed values.
// The first failure ends it, so a value gives at most one problem and later tests can rely on the
// earlier ones.
void FileCheck::checkField(long long line, const RegisterRule& rule, const FieldRule& field,
                           std::string_view value)
{
    // Built only for a problem: this runs for every field of the file.
    const auto where = [&] { return " no campo " + field.code + " do registro " + rule.code; };
    // A field of blanks only is empty, as the official program reads it.
    if (value.find_first_not_of(' ') == std::string_view::npos) {
        if (field.required)
            report(line,
                   "Campo obrigatório " + field.code + " do registro " + rule.code + " vazio.");
        return;
    }
    std::size_t length = value.size();
    switch (field.type) {
    case FieldRule::Type::Date:
        if (!isRealDate(value))
            report(line, "Data inválida " + shown(value) + where() + " (DDMMAAAA).");
        // A date has its length and characters settled by its form, so the limits below are not
        // applied to it.
        return;
    case FieldRule::Type::Integer:
        if (!allDigits(value)) {
            report(line, "Número inteiro inválido " + shown(value) + where() + ".");
            return;
        }
        break;
    case FieldRule::Type::Decimal:
        if (!isDecimal(value, field.decimals, field.signedNumber)) {
            std::string hint;
            if (field.decimals == 0)
                hint = " (sem casas decimais)";
            else if (field.decimals > 0)
                hint = " (vírgula decimal e até " + std::to_string(field.decimals) +
                       " casas decimais)";
            else
                hint = " (algarismos e vírgula decimal)";
            report(line, "Número inválido " + shown(value) + where() + hint + ".");
            return;
        }
        // Only digits count towards the maximum length of a number: "-1234,56" has a length of 6.
        length = static_cast<std::size_t>(std::count_if(value.begin(), value.end(), isDigit));
        break;
    case FieldRule::Type::Text:
        if (field.digitsOnly && !allDigits(value)) {
            report(line, "Só algarismos são permitidos" + where() + ": " + shown(value) + ".");
            return;
        }
        break;
    }
    // A number's digits all zero, or a minus sign, is not above zero.
    if (field.greaterThanZero &&
        (value.find('-') != std::string_view::npos ||
         std::none_of(value.begin(), value.end(), [](char c) { return c >= '1' && c <= '9'; }))) {
        report(line, "Valor " + shown(value) + where() + " deve ser maior que zero.");
        return;
    }
    if (field.maxLength > 0 && length > static_cast<std::size_t>(field.maxLength)) {
        report(line, "Texto longo demais" + where() + ": " + std::to_string(length) +
                         " caracteres, o máximo é " + std::to_string(field.maxLength) + ".");
        return;
    }
    if (field.values.empty())
        return;
    const auto allowed = [&](std::string_view v) {
        return std::find(field.values.begin(), field.values.end(), v) != field.values.end();
    };
    // Some fields hold several one-character codes side by side. There each character must be in
    // the list; elsewhere the whole value must match one entry.
    bool ok = true;
    if (field.valuesPerCharacter) {
        for (std::size_t i = 0; ok && i < value.size(); ++i)
            ok = allowed(value.substr(i, 1));
    } else {
        ok = allowed(value);
    }
    if (!ok) {
        std::string list;
        for (const auto& v : field.values)
            list += (list.empty() ? "" : ", ") + v;
        report(line,
               "Valor " + shown(value) + " não permitido" + where() + " (valores: " + list + ").");
    }
}

// Stores the counts a record states about the file; nothing is compared yet, because more records
// may follow. Without official tables no field has been tested by now, so sizes and numbers are
// checked here again.
void FileCheck::collectTotals(long long line, const RegisterRule& rule)
{
    const auto field = [&](std::size_t index) -> std::string_view {
        return index < m_fields.size() ? m_fields[index] : std::string_view();
    };
    if (rule.code == "9900") {
        // A row whose count is unreadable is still kept, as -1: it lists its register, which must
        // not be reported as missing from the 9900 rows. The shortened code bounds the memory used
        // by a damaged row.
        if (m_fields.size() >= 3 && m_rows9900.size() < kMaxRows9900) {
            const auto count = toCount(field(2));
            m_rows9900.push_back({line, std::string(field(1).substr(0, 16)), count.value_or(-1)});
        }
        return;
    }
    // Both lists stop growing once either is full. A record with the wrong number of fields is
    // left out, since its count might be read from another column.
    if (m_fields.size() != rule.fields.size() + 1 || m_closings.size() >= kMaxTotals ||
        m_fileTotals.size() >= kMaxTotals)
        return;
    if (rule.closesBlock()) {
        if (const auto count = toCount(field(1)))
            m_closings.push_back({line, rule.code, *count});
    } else if (rule.code == "9999") {
        if (const auto count = toCount(field(1)))
            m_fileTotals.push_back({line, rule.code, *count});
    } else if (m_layout.kind() == SpedKind::Ecd && (rule.code == "I030" || rule.code == "J900")) {
        // The count stands at a place set by the layout, so it is looked up by field name. The
        // index leaves REG out, hence the + 1; -1 means the layout has no such field.
        const int index = rule.fieldIndex("QTD_LIN");
        if (index >= 0) {
            if (const auto count = toCount(field(static_cast<std::size_t>(index) + 1)))
                m_fileTotals.push_back({line, rule.code, *count});
        }
    }
}

// Compares the stated counts with those gathered in the pass, then checks the 9900 rows both ways:
// each row against the registers in the file, and each layout register in the file against the
// rows.
void FileCheck::checkTotals(long long lastLine)
{
    for (const Declared& closing : m_closings) {
        // The block is the first character of the closing code, and its own line is among those
        // counted. For block 9 the count also includes 9999, whose code begins with the same
        // character.
        const long long lines = m_blockLines[static_cast<unsigned char>(closing.reg.front())];
        if (closing.count != lines)
            report(closing.line, "O registro " + closing.reg + " informa " +
                                     std::to_string(closing.count) + " linhas e o bloco " +
                                     closing.reg.substr(0, 1) + " tem " + std::to_string(lines) +
                                     ".");
    }
    for (const Declared& total : m_fileTotals) {
        if (total.count != m_records)
            report(total.line, "O registro " + total.reg + " informa " +
                                   std::to_string(total.count) + " linhas e o arquivo tem " +
                                   std::to_string(m_records) + ".");
    }

    // With no rows at all, one message takes the place of one per register.
    if (m_rows9900.empty()) {
        report(lastLine, "O arquivo não tem registros 9900.");
        return;
    }
    std::unordered_map<std::string, long long> listed;
    for (const Declared& row : m_rows9900) {
        // The first row for a register is the one compared; a second is reported as a repeat and
        // its count is not looked at.
        if (!listed.emplace(row.reg, row.line).second) {
            report(row.line, "Segunda linha 9900 para o registro " + shown(row.reg) + ".");
            continue;
        }
        long long lines = 0;
        if (const RegisterRule* rule = m_layout.find(row.reg))
            lines = m_counts[static_cast<std::size_t>(rule->position)];
        else if (const auto it = m_otherCounts.find(row.reg); it != m_otherCounts.end())
            lines = it->second;
        if (lines == 0)
            report(row.line, "O registro 9900 lista o registro " + shown(row.reg) +
                                 ", que não está no arquivo.");
        else if (row.count >= 0 && row.count != lines)
            report(row.line, "O registro 9900 informa " + std::to_string(row.count) +
                                 " linhas do registro " + shown(row.reg) + " e o arquivo tem " +
                                 std::to_string(lines) + ".");
    }
    std::vector<std::pair<long long, std::string>> missing;
    for (const RegisterRule& rule : m_layout.registers()) {
        const auto index = static_cast<std::size_t>(rule.position);
        // Goes over the layout's registers only: a code the layout lacks has been reported where
        // it stands, so no row is asked for it.
        if (m_counts[index] > 0 && !listed.contains(rule.code))
            missing.emplace_back(m_firstLine[index], rule.code);
    }
    for (const auto& [line, reg] : missing)
        report(line, "Falta a linha 9900 do registro " + reg + ".");
}

// Holds the registers of an ECD book to the table for its form: some must be there, some must not,
// and some depend on another register. It works from counts over the whole file, so it must follow
// the pass.
void FileCheck::checkComposition()
{
    const char form = m_balances->bookForm();
    if (form == 0)
        return; // the field check reports a form that is none
    const BookComposition& table = BookComposition::ecdLayout9();
    const std::string formText = "escrituração de forma " + std::string(1, form) + " (" +
                                 std::string(BookComposition::formName(form)) + ")";
    const std::string book = "na " + formText;
    const auto countOf = [&](const RegisterRule& rule) {
        return m_counts[static_cast<std::size_t>(rule.position)];
    };
    const auto firstLineOf = [&](const RegisterRule& rule) {
        return m_firstLine[static_cast<std::size_t>(rule.position)];
    };
    for (const BookComposition::Row& row : table.rows()) {
        // Block C holds what the official program recovers from the previous book: the
        // program fills it, not the file.
        if (row.code.starts_with('C'))
            continue;
        const RegisterRule* rule = m_layout.find(row.code);
        if (!rule || rule->level == 0)
            continue; // the file's first and last records are the structure check's
        const BookComposition::Use use = table.use(row.code, form);
        // A register that is present can only be wrong by being forbidden. It is told once, at its
        // first line, however often it occurs.
        if (countOf(*rule) > 0) {
            if (use == BookComposition::Use::Forbidden)
                report(firstLineOf(*rule),
                       "O registro " + row.code + " não se aplica à " + formText + ".");
            continue;
        }
        if (use == BookComposition::Use::Optional) {
            // The manual's notes make some optional registers required beside another one.
            const RegisterRule* with =
                row.requiredWith.empty() ? nullptr : m_layout.find(row.requiredWith);
            // The message goes to the line of the register that makes this one necessary, as a
            // missing record has no line of its own.
            if (with && countOf(*with) > 0)
                report(firstLineOf(*with), "Falta o registro " + row.code + ", obrigatório " +
                                               book + " quando há registro " + row.requiredWith +
                                               ".");
            continue;
        }
        if (use != BookComposition::Use::Required)
            continue;
        if (rule->level == 1) {
            // A block that is there without its opening or closing is the structure check's;
            // a block left out is told once, by its opening.
            if (!m_blockSeen[static_cast<unsigned char>(rule->block)] && rule->opensBlock())
                report(0, "Falta o bloco " + std::string(1, rule->block) + " (registro " +
                              row.code + "), obrigatório " + book + ".");
            continue;
        }
        // Required under its parent: not when the parent is missing (reported itself, or
        // optional) or is the opening of a block declared without data.
        const RegisterRule* parent = m_layout.find(rule->parent);
        // A register without a parent in the layout, or whose parent has no record, is passed over
        // here.
        if (!parent || countOf(*parent) == 0 ||
            (parent->opensBlock() && m_blockWithoutData[static_cast<unsigned char>(rule->block)]))
            continue;
        report(firstLineOf(*parent),
               "Falta o registro " + row.code + ", obrigatório " + book + ".");
    }
}

// Looks for what an ECF file lacks: blocks that must be present, blocks that claim data but hold
// none, and registers required under a parent that is there.
void FileCheck::checkEcfRequired()
{
    const auto countOf = [&](const RegisterRule& rule) {
        return m_counts[static_cast<std::size_t>(rule.position)];
    };
    for (const char block : kEcfRequiredBlocks) {
        if (!m_blockSeen[static_cast<unsigned char>(block)])
            report(0, "Falta o bloco " + std::string(1, block) + " (registro " +
                          std::string(1, block) + "001), obrigatório na ECF.");
    }
    for (const RegisterRule& rule : m_layout.registers()) {
        // Opening and closing records make two lines, so a block of two lines or fewer has no
        // record of data. That contradicts an opening that does not declare the block empty.
        if (rule.opensBlock() && m_blockSeen[static_cast<unsigned char>(rule.block)] &&
            !m_blockWithoutData[static_cast<unsigned char>(rule.block)] && countOf(rule) > 0 &&
            m_blockLines[static_cast<unsigned char>(rule.block)] <= 2 && rule.block != '9')
            report(m_firstLine[static_cast<std::size_t>(rule.position)],
                   "O bloco " + std::string(1, rule.block) + " informa que tem dados (" +
                       rule.code + " com IND_DAD 0) e não tem registro algum.");
        // Level 1 is the structure check's; 9100 holds the program's own warnings.
        if (rule.level < 2 || rule.minPerParent == 0 || countOf(rule) > 0 || rule.code == "9100")
            continue;
        // Required under its parent: not when the parent is missing (reported itself, or
        // optional) or is the opening of a block declared without data.
        const RegisterRule* parent = m_layout.find(rule.parent);
        if (!parent || countOf(*parent) == 0 ||
            (parent->opensBlock() && m_blockWithoutData[static_cast<unsigned char>(rule.block)]))
            continue;
        report(m_firstLine[static_cast<std::size_t>(parent->position)],
               "Falta o registro " + rule.code + ", obrigatório abaixo do registro " +
                   parent->code + ".");
    }
}

// Reads the kind and layout of the file from its first records; null with a problem when the
// validator has no tables for it.
const LayoutTables* layoutOf(const std::string& path, const ValidationLimits& limits,
                             std::vector<Problem>& problems)
{
    // A separate reader, used only to find the layout and dropped afterwards; validateFile starts
    // again from the first line with its own.
    LineSource source(path, limits.maxLineBytes);
    std::string_view text;
    LineSource::End end;
    if (!source.next(text, end)) {
        if (source.error() != 0)
            problems.push_back({0, std::string("Não foi possível ler o arquivo: ") +
                                       std::strerror(source.error())});
        else
            problems.push_back({0, "O arquivo está vazio."});
        return nullptr;
    }
    if (end == LineSource::End::Cut)
        problems.push_back(
            {1, "Linha com mais de " + byteCount(text.size()) + ": o resto dela não foi lido."});
    // Tested before the 0000 record, because the mark stands in front of the first bar and the
    // file would otherwise be told only that its first line is wrong.
    if (text.starts_with("\xEF\xBB\xBF")) {
        problems.push_back({1, "O arquivo está em UTF-8 (começa pela marca de ordem de bytes); "
                               "o leiaute pede a página de código Windows-1252, de um byte por "
                               "caractere."});
        return nullptr;
    }
    if (!text.starts_with("|0000|")) {
        problems.push_back({1, "A primeira linha deve ser o registro 0000."});
        return nullptr;
    }
    std::vector<std::string_view> fields;
    // Dropping the opening bar puts REG at index 0, so the name that tells ECD from ECF is at 1
    // and, in an ECF, the version at 2.
    splitBars(text.substr(1), fields);
    const std::string_view name = fields.size() > 1 ? fields[1] : std::string_view();
    if (name == "LECF") {
        const std::string_view version = fields.size() > 2 ? fields[2] : std::string_view();
        const LayoutTables* tables = LayoutTables::ecfByVersion(version);
        if (!tables) {
            problems.push_back({1, "Leiaute " + shown(version) +
                                       " da ECF não suportado: o validador conhece os leiautes "
                                       "0001 a 0009."});
            return nullptr;
        }
        // The tables are still returned: the flag makes this a notice of what is left unchecked,
        // and the pass goes on. It is already in the list when the pass begins, so it counts
        // towards the limit.
        if (!tables->officialFields())
            problems.push_back({1,
                                "Leiaute " + shown(version) +
                                    " da ECF sem tabelas oficiais completas: conferidos os "
                                    "registros, a hierarquia, as quantidades, os totais e os "
                                    "saldos; as listas de campos e os códigos das tabelas "
                                    "oficiais não foram conferidos.",
                                true});
        return tables;
    }
    if (name != "LECD") {
        problems.push_back({1, "O registro 0000 não é de uma ECD (LECD) nem de uma ECF (LECF)."});
        return nullptr;
    }

    // IDENT_MF stands at the same place in the 0000 of every layout known here.
    const LayoutTables& ecd = LayoutTables::ecdLayout9();
    // fieldIndex leaves REG out while fields includes it, hence the + 1 below. A 0000 too short to
    // reach IDENT_MF is let through here, and its field count is left to the pass.
    const int identMf = ecd.find("0000")->fieldIndex("IDENT_MF");
    if (identMf >= 0 && fields.size() > static_cast<std::size_t>(identMf) + 1 &&
        fields[static_cast<std::size_t>(identMf) + 1] == "S") {
        problems.push_back({1, "Escrituração em moeda funcional (IDENT_MF \"S\"): o validador "
                               "não conhece os campos adicionais dela."});
        return nullptr;
    }
    long long line = 1;
    // An ECD states its version in I010 and not in 0000, so lines are read until the first I010;
    // in "|I010|x|9.00|" the version is at index 2. The first one decides, and later ones are not
    // looked at.
    while (source.next(text, end)) {
        ++line;
        if (!text.starts_with("|I010|"))
            continue;
        splitBars(text.substr(1), fields);
        const std::string_view version = fields.size() > 2 ? fields[2] : std::string_view();
        if (const LayoutTables* tables = LayoutTables::ecdByVersion(version)) {
            if (!tables->officialFields())
                problems.push_back({line,
                                    "Leiaute " + shown(version) +
                                        " da ECD sem tabelas oficiais: conferidos os registros, "
                                        "a hierarquia, as quantidades, os totais, os saldos e o "
                                        "plano de contas; as listas de campos e os códigos das "
                                        "tabelas oficiais não foram conferidos.",
                                    true});
            return tables;
        }
        problems.push_back({line, "Leiaute " + shown(version) +
                                      " da ECD não suportado: o validador conhece os leiautes "
                                      "1.00 e 3.00 a 9.00."});
        return nullptr;
    }
    // The loop ends both at the end of the file and on a failed read; only the error code tells a
    // missing I010 from one that was never reached.
    if (source.error() != 0)
        problems.push_back(
            {0, std::string("Não foi possível ler o arquivo: ") + std::strerror(source.error())});
    else
        problems.push_back({0, "Sem o registro I010 não se sabe o leiaute da ECD."});
    return nullptr;
}

} // namespace

std::vector<Problem> validateFile(const std::string& path, const ValidationLimits& limits)
{
    std::vector<Problem> problems;
    // Null means that the file cannot be checked any further, and the reason is already in
    // problems. A layout may also come with notices, which stay in the list.
    const LayoutTables* layout = layoutOf(path, limits, problems);
    if (!layout)
        return problems;

    LineSource source(path, limits.maxLineBytes);
    FileCheck check(*layout, limits, problems);
    check.run(source);
    if (source.error() != 0) {
        // What was found before the read failed is not the whole story; the failure is.
        problems.assign(1, {0, std::string("Não foi possível ler o arquivo: ") +
                                   std::strerror(source.error())});
        return problems;
    }
    // Needed because the checks made after the last line report at earlier lines. The sort is
    // stable, so problems of one line keep the order in which they were found.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const Problem& a, const Problem& b) { return a.line < b.line; });
    // Added after the sort; with its line of 0 it would otherwise move to the top of the list
    // instead of closing it.
    if (check.omitted() > 0)
        problems.push_back({0, "Mais " + std::to_string(check.omitted()) +
                                   " problemas não foram listados: a lista para nos primeiros " +
                                   std::to_string(limits.maxProblems) + "."});
    return problems;
}

} // namespace norva::sped
