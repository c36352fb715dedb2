/*
 * Turns a Sheet into the byte stream of a BIFF8 workbook: a run of records, each an identifier, a
 * length and a body. Bytes builds a body, Stream frames it as a record, and StringTable gathers
 * texts so that cells refer to them by index. biffWorkbook encodes the cells first, because that
 * fills the string table, then writes the globals and, behind them, the worksheet. Fonts and cell
 * formats are referred to by position, so the order of their records must agree with the index
 * constants.
 */
#include "BiffWorkbook.h"

#include "ExcelFormat.h"
#include "SheetLayout.h"
#include "SheetText.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <type_traits>
#include <unordered_map>

namespace norva::sheet {

namespace {

// Record identifiers of BIFF8.
enum RecordId : std::uint16_t
{
    BOF = 0x0809,
    END_OF_FILE = 0x000A,
    CODEPAGE = 0x0042,
    WINDOW1 = 0x003D,
    DATEMODE = 0x0022,
    FONT = 0x0031,
    FORMAT = 0x041E,
    XF = 0x00E0,
    STYLE = 0x0293,
    BOUNDSHEET = 0x0085,
    SST = 0x00FC,
    CONTINUE = 0x003C,
    EXTSST = 0x00FF,
    COLINFO = 0x007D,
    DIMENSIONS = 0x0200,
    LABELSST = 0x00FD,
    NUMBER = 0x0203,
    WINDOW2 = 0x023E,
    PANE = 0x0041,
};

constexpr std::size_t maxRecordData = 8224;
constexpr std::uint16_t firstCustomFormat = 164;
constexpr std::uint16_t boldFont = 5; // font index 4 does not exist in this format
// XF indexes count the XF records in writing order: fifteen style XFs take 0 to 14, the default
// cell format 15, the captions' format 16, then comes one per column, so column 2 uses 19.
constexpr std::uint16_t defaultCellXf = 15;
constexpr std::uint16_t headerXf = 16;
constexpr std::uint16_t firstColumnXf = 17;
constexpr std::size_t minimumStreamSize = 4096;

// A growing little-endian buffer whose writers return the buffer itself, so that fields chain in
// record order. On a temporary, as in Bytes().u16(0), the returned reference lives only until the
// end of the statement, which is enough to pass it to Stream::record.
class Bytes
{
public:
    Bytes& u8(std::uint8_t value)
    {
        m_data.push_back(value);
        return *this;
    }
    Bytes& u16(std::uint16_t value)
    {
        // Low byte first: 0x0809 is stored as 09 08. The wider writers build on this one and so
        // keep the same order.
        u8(static_cast<std::uint8_t>(value & 0xFF));
        return u8(static_cast<std::uint8_t>(value >> 8));
    }
    Bytes& u32(std::uint32_t value)
    {
        u16(static_cast<std::uint16_t>(value & 0xFFFF));
        return u16(static_cast<std::uint16_t>(value >> 16));
    }
    Bytes& f64(double value)
    {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        u32(static_cast<std::uint32_t>(bits & 0xFFFFFFFF));
        return u32(static_cast<std::uint32_t>(bits >> 32));
    }
    Bytes& chars(const std::u16string& text)
    {
        for (char16_t c : text)
            u16(static_cast<std::uint16_t>(c));
        return *this;
    }
    // Unicode string with an 8-bit length (sheet and font names), always 16-bit characters.
    Bytes& shortString(const std::u16string& text)
    {
        u8(static_cast<std::uint8_t>(text.size())).u8(0x01);
        return chars(text);
    }
    // Unicode string with a 16-bit length, always 16-bit characters.
    Bytes& longString(const std::u16string& text)
    {
        u16(static_cast<std::uint16_t>(text.size())).u8(0x01);
        return chars(text);
    }

    std::size_t size() const { return m_data.size(); }
    bool empty() const { return m_data.empty(); }
    const std::vector<std::uint8_t>& data() const { return m_data; }
    std::vector<std::uint8_t>& data() { return m_data; }

private:
    std::vector<std::uint8_t> m_data;
};

// A sequence of finished records. size() is the offset at which the next record will start, and
// positions inside the stream are worked out from it.
class Stream
{
public:
    void record(std::uint16_t id, const Bytes& body)
    {
        m_bytes.u16(id).u16(static_cast<std::uint16_t>(body.size()));
        m_bytes.data().insert(m_bytes.data().end(), body.data().begin(), body.data().end());
    }
    // Overwrites four bytes that must already have been written, low byte first, with a value that
    // became known only later.
    void patch32(std::size_t at, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.data()[at + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(value >> (8 * i));
    }
    std::size_t size() const { return m_bytes.size(); }
    std::vector<std::uint8_t> take() { return std::move(m_bytes.data()); }

private:
    Bytes m_bytes;
};

void bof(Stream& stream, std::uint16_t type)
{
    stream.record(BOF, Bytes().u16(0x0600).u16(type).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06));
}

void font(Stream& stream, std::uint16_t weight)
{
    Bytes body;
    body.u16(200)                        // 10 points, in twips
        .u16(weight >= 700 ? 0x0001 : 0) // the bold flag, kept in step with the weight
        .u16(0x7FFF)                     // automatic colour
        .u16(weight)                     // 400 normal, 700 bold
        .u16(0)                          // no super- or subscript
        .u8(0)                           // no underline
        .u8(2)                           // swiss family
        .u8(0)                           // ANSI character set
        .u8(0)
        .shortString(u"Arial");
    stream.record(FONT, body);
}

void xf(Stream& stream, std::uint16_t fontIndex, std::uint16_t formatIndex, bool style)
{
    Bytes body;
    body.u16(fontIndex)
        .u16(formatIndex)
        .u16(style ? 0xFFF5 : 0x0001) // style XF with no parent, or locked cell XF of style 0
        .u8(0x20)                     // general alignment, bottom
        .u8(0)                        // no rotation
        .u8(0)                        // no indent
        .u8(style ? 0xF4 : 0xF8)      // attributes taken from this record
        .u32(0)                       // no borders
        .u32(0)
        .u16(0x20C0); // automatic pattern colours
    stream.record(XF, body);
}

// The shared string table, split into CONTINUE records where full. A string's header and
// first character never go apart, and a continued string's characters are preceded by their
// option byte again.
class StringTable
{
public:
    // Returns the text's index, the same one for a repeated text. Adding "A", "B", "A" returns 0,
    // 1, 0 and leaves m_total at 3 with two strings stored; the SST header holds both counts.
    std::uint32_t add(std::u16string text)
    {
        ++m_total;
        auto [it, inserted] =
            m_index.try_emplace(std::move(text), static_cast<std::uint32_t>(m_strings.size()));
        if (inserted)
            m_strings.push_back(&it->first);
        return it->second;
    }

    void write(Stream& stream) const
    {
        // Strings per EXTSST bucket: at least 8, and more where needed to stay within 128 buckets.
        // 1000 strings go 8 to a bucket, 2000 go 2127 / 128 = 16 to a bucket, and both make 125
        // buckets.
        const std::size_t perBucket = std::max<std::size_t>(8, (m_strings.size() + 127) / 128);
        struct BucketStart
        {
            std::uint32_t position;
            std::uint16_t offset;
        };
        std::vector<BucketStart> buckets;

        Bytes body;
        std::uint16_t id = SST;
        body.u32(m_total).u32(static_cast<std::uint32_t>(m_strings.size()));
        auto flush = [&] {
            stream.record(id, body);
            body = Bytes();
            id = CONTINUE;
        };
        for (std::size_t s = 0; s < m_strings.size(); ++s) {
            const std::u16string& text = *m_strings[s];
            // Two length bytes and the option byte, plus the first character if there is one. The
            // body never outgrows maxRecordData, so the subtraction below cannot wrap.
            const std::size_t needed = 3 + (text.empty() ? 0 : 2);
            if (maxRecordData - body.size() < needed)
                flush();
            // A bucket notes where its first string starts, counted from the stream's beginning
            // and from its own record's, both including the 4 header bytes not yet written. This
            // has to follow the flush above, or the position would refer to the record just ended.
            if (s % perBucket == 0)
                buckets.push_back({static_cast<std::uint32_t>(stream.size() + 4 + body.size()),
                                   static_cast<std::uint16_t>(4 + body.size())});
            body.u16(static_cast<std::uint16_t>(text.size())).u8(0x01);
            for (std::size_t c = 0; c < text.size(); ++c) {
                // The repeated option byte counts towards the new record's limit, so a full
                // continuation holds 1 + 2 * 4111 = 8223 bytes and no character is cut in half.
                if (maxRecordData - body.size() < 2) {
                    flush();
                    body.u8(0x01);
                }
                body.u16(static_cast<std::uint16_t>(text[c]));
            }
        }
        // The last record goes out here, even without strings: the SST then holds just its two
        // counts.
        flush();

        Bytes ext;
        ext.u16(static_cast<std::uint16_t>(perBucket));
        for (const auto& bucket : buckets)
            ext.u32(bucket.position).u16(bucket.offset).u16(0);
        stream.record(EXTSST, ext);
    }

private:
    std::unordered_map<std::u16string, std::uint32_t> m_index;
    // Pointers to the map's keys, in index order. The map's nodes stay in place when it rehashes,
    // so the pointers hold as long as no entry is erased; a copy of the table would still point
    // into the original.
    std::vector<const std::u16string*> m_strings;
    std::uint32_t m_total = 0;
};

// Narrows without a check. Row and column numbers fit because the sheet keeps to biffMaxRows and
// biffMaxColumns: the last row is 65535, the last column 255 with XF index 272.
std::uint16_t word(std::size_t value)
{
    return static_cast<std::uint16_t>(value);
}

} // namespace

std::vector<std::uint8_t> biffWorkbook(const Sheet& sheet)
{
    const auto& columns = sheet.columns();
    const std::size_t rowCount = sheet.rows().size() + 1;

    // Cells first: the shared string table comes before the worksheet in the stream.
    StringTable strings;
    // The cell records hold no stream positions, so they can be encoded apart and appended later
    // unchanged.
    Stream cells;
    for (std::size_t c = 0; c < columns.size(); ++c)
        cells.record(LABELSST, Bytes().u16(0).u16(word(c)).u16(headerXf).u32(
                                   strings.add(toUtf16(columns[c].caption))));
    std::size_t r = 1;
    for (const auto& row : sheet.rows()) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            const auto xfIndex = word(firstColumnXf + c);
            // The record is chosen by the type the cell holds. An empty cell and an empty text
            // write none, so their position is simply absent from the stream.
            std::visit(
                [&](const auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    Bytes body;
                    body.u16(word(r)).u16(word(c)).u16(xfIndex);
                    if constexpr (std::is_same_v<T, std::string>) {
                        if (!value.empty())
                            cells.record(LABELSST, body.u32(strings.add(toUtf16(value))));
                    } else if constexpr (std::is_same_v<T, double>) {
                        cells.record(NUMBER, body.f64(value));
                    } else if constexpr (std::is_same_v<T, std::int64_t>) {
                        cells.record(NUMBER, body.f64(static_cast<double>(value)));
                    } else if constexpr (std::is_same_v<T, Decimal>) {
                        cells.record(NUMBER, body.f64(value.toDouble()));
                    } else if constexpr (std::is_same_v<T, std::chrono::year_month_day> ||
                                         std::is_same_v<T, DateTime>) {
                        cells.record(NUMBER, body.f64(serialDate(value)));
                    }
                },
                row[c]);
        }
        ++r;
    }

    // Globals.
    Stream stream;
    bof(stream, 0x0005);
    stream.record(CODEPAGE, Bytes().u16(1200)); // UTF-16
    stream.record(
        WINDOW1,
        Bytes().u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258));
    stream.record(DATEMODE, Bytes().u16(0)); // dates count from 1900
    // Four normal fonts take indexes 0 to 3, and the bold one after them gets 5, as boldFont
    // expects.
    for (int i = 0; i < 4; ++i)
        font(stream, 400);
    font(stream, 700);

    std::map<std::string, std::uint16_t> formatIndex;
    std::vector<std::uint16_t> columnFormats;
    for (const auto& column : columns) {
        const std::string code = excelFormat(column);
        if (code == "General") {
            columnFormats.push_back(0);
            continue;
        }
        // Columns with the same code share one FORMAT record. The size is read before the
        // insertion, so codes "#,##0.00", "#,##0.00" and "dd/mm/yyyy" get 164, 164 and 165.
        auto [it, inserted] =
            formatIndex.try_emplace(code, word(firstCustomFormat + formatIndex.size()));
        if (inserted)
            stream.record(FORMAT, Bytes().u16(it->second).longString(toUtf16(code)));
        columnFormats.push_back(it->second);
    }

    xf(stream, 0, 0, true);
    for (int i = 1; i < 15; ++i)
        xf(stream, i < 3 ? 1 : (i < 5 ? 2 : 0), 0, true);
    xf(stream, 0, 0, false);        // the default cell format
    xf(stream, boldFont, 0, false); // captions
    // One XF per column even where formats repeat, so that a column's XF index is firstColumnXf
    // plus its number, as the cells already assume.
    for (auto format : columnFormats)
        xf(stream, 0, format, false);
    stream.record(STYLE, Bytes().u16(0x8000).u8(0).u8(0xFF)); // "Normal", built in, on XF 0

    // The worksheet's position is the first field of the BOUNDSHEET body, behind the 4 header
    // bytes. It is written as 0 and patched once the globals are complete and their length is
    // known.
    const std::size_t sheetPositionAt = stream.size() + 4;
    stream.record(BOUNDSHEET,
                  Bytes().u32(0).u8(0).u8(0).shortString(toUtf16(worksheetName(sheet.title()))));
    // All texts must have been added by now, since a later one would get an index the written
    // table lacks.
    strings.write(stream);
    stream.record(END_OF_FILE, Bytes());

    // Worksheet.
    stream.patch32(sheetPositionAt, static_cast<std::uint32_t>(stream.size()));
    bof(stream, 0x0010);
    const auto widths = columnWidths(sheet);
    // Each COLINFO covers a single column, given as both first and last. The width is in 1/256 of
    // a character; the limit of 60 in columnWidths keeps it at 15360 or less, within 16 bits.
    for (std::size_t c = 0; c < columns.size(); ++c)
        stream.record(COLINFO, Bytes()
                                   .u16(word(c))
                                   .u16(word(c))
                                   .u16(static_cast<std::uint16_t>(widths[c] * 256))
                                   .u16(defaultCellXf)
                                   .u16(0)
                                   .u16(0));
    stream.record(DIMENSIONS, Bytes()
                                  .u32(0)
                                  .u32(static_cast<std::uint32_t>(rowCount))
                                  .u16(0)
                                  .u16(word(columns.size()))
                                  .u16(0));
    auto cellBytes = cells.take();
    // take() moves the bytes out of the stream, so the position has to be patched before this.
    std::vector<std::uint8_t> all = stream.take();
    all.insert(all.end(), cellBytes.begin(), cellBytes.end());

    Stream tail;
    // Grid lines, headings, zeros, default header colour, outline symbols, selected, shown in
    // a page, and the captions' row frozen.
    tail.record(WINDOW2, Bytes()
                             .u16(0x06B6 | 0x0008 | 0x0100)
                             .u16(0)
                             .u16(0)
                             .u16(0x0040)
                             .u16(0)
                             .u16(0)
                             .u16(0)
                             .u32(0));
    tail.record(PANE, Bytes().u16(0).u16(1).u16(1).u16(0).u8(2).u8(0));
    tail.record(END_OF_FILE, Bytes());
    auto tailBytes = tail.take();
    all.insert(all.end(), tailBytes.begin(), tailBytes.end());

    // Excel reads the workbook stream only from the container's regular blocks, which hold
    // streams of 4096 bytes and more: a shorter one is padded.
    if (all.size() < minimumStreamSize)
        all.resize(minimumStreamSize, 0);
    return all;
}

} // namespace norva::sheet
