/*
 * Lays out list reports on the pages of a printer or PDF device and paints them. A Layout does all
 * its measuring in the constructor: it places the columns, sizes header and footer, wraps the
 * cells and shares the rows out over pages. paintPage() then draws from those stored positions and
 * lines, so measuring and painting must keep using the same fonts, widths and gaps. render()
 * builds the layouts of all reports before it opens the painter, then paints them in order under
 * one running page number.
 */
#include "ReportRenderer.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace norva::report {

namespace {

// Used both to measure captions and to draw them, so that they wrap alike. Body cells are wrapped
// beforehand and drawn line by line without it.
constexpr int textFlags = Qt::TextWordWrap;

struct Fonts
{
    QFont title;
    QFont header;
    QFont caption;
    QFont body;
    QFont bold;
    QFont footer;
};

Fonts makeFonts()
{
    Fonts fonts;
    fonts.title.setPointSizeF(12);
    fonts.title.setBold(true);
    fonts.header.setPointSizeF(9);
    fonts.caption.setPointSizeF(8);
    fonts.caption.setBold(true);
    fonts.body.setPointSizeF(8);
    // Copied after the size is set, so bold rows have the same point size as plain ones.
    fonts.bold = fonts.body;
    fonts.bold.setBold(true);
    fonts.footer.setPointSizeF(7);
    return fonts;
}

// Where every part of the page goes, in the device's units, and which rows each page holds.
class Layout
{
public:
    // The order of the steps matters: rowHeight() reads the column widths, so the columns are
    // placed before the captions are measured, and paginate() needs the header and footer heights.
    Layout(const ListReport& report, QPaintDevice& device)
        : m_report(report), m_device(device), m_fonts(makeFonts()), m_width(device.width()),
          m_height(device.height())
    {
        const double gap = mm(1.5);
        const double weights = totalWeight();
        // With no positive weight at all, dividing by 1 gives columns of width zero instead of a
        // division by zero.
        const double total = weights > 0 ? weights : 1;
        const auto gaps = static_cast<double>(std::max<qsizetype>(0, report.columns().size() - 1));
        const double usable = m_width - gap * gaps;
        double x = 0;
        for (const auto& column : report.columns()) {
            // With weights 1 and 3 on a width of 190 mm, one gap of 1.5 mm leaves 188.5 mm: the
            // columns get 47.125 and 141.375 mm, and the second starts at 48.625 mm. A negative
            // weight counts as zero here and in totalWeight(), so the shares still add up.
            const double width = usable * std::max(0.0, column.weight) / total;
            m_columns.push_back({x, width});
            x += width + gap;
        }

        QStringList captions;
        for (const auto& column : report.columns())
            captions << column.caption;
        m_titleHeight = lineHeight(m_fonts.title);
        m_captionHeight = rowHeight(captions, m_fonts.caption);
        // Must cover the steps paintHeader() takes. Those end at the lower rule, 2.5 mm short of
        // this height, which is the space left above the first row.
        m_headerHeight =
            m_titleHeight + mm(1) +
            lineHeight(m_fonts.header) * static_cast<double>(report.headerLines().size()) +
            mm(1.5) + m_captionHeight + mm(2.5);
        // paintFooter() puts its rule 1.5 mm into this height and the text 0.5 mm below that, so
        // 0.5 mm stays free under the text.
        m_footerHeight = mm(2) + lineHeight(m_fonts.footer) + mm(0.5);
        paginate();
    }

    // What one page holds of a row: its text lines [firstLine, firstLine + lineCount) of
    // every column, from `top` down.
    struct Line
    {
        qsizetype row; // -1 for the summary
        double top;
        double height;
        qsizetype firstLine = 0;
        qsizetype lineCount = 0;
    };

    const std::vector<std::vector<Line>>& pages() const { return m_pages; }

    void paintPage(QPainter& painter, std::size_t page, std::size_t pageNumber) const
    {
        paintHeader(painter);
        for (const auto& line : m_pages[page]) {
            // Tested before the style lookup, since the summary's -1 is no index into the rows.
            if (line.row < 0) {
                painter.setFont(m_fonts.caption);
                painter.drawText(QRectF(0, line.top + mm(1), m_width, line.height - mm(1)),
                                 textFlags, m_report.summary());
                continue;
            }
            const RowStyle style = m_report.rowStyles()[line.row];
            painter.setFont(style.bold ? m_fonts.bold : m_fonts.body);
            // Indexed by the row's place in the report, not on the page: a row continued over
            // several pages finds the same wrapped lines each time.
            const std::vector<QStringList>& cells = m_rowLines[static_cast<std::size_t>(line.row)];
            for (std::size_t c = 0; c < cells.size(); ++c) {
                ColumnPlace column = m_columns[c];
                if (static_cast<qsizetype>(c) == m_report.indentedColumn()) {
                    // The same formula as in paginate(), or lines wrapped for one width would be
                    // drawn in another. The cap keeps half the column for text: in a column 20 mm
                    // wide, four levels ask for 12 mm and get 10.
                    const double indent = std::min(column.width / 2, indentOf(style));
                    column.x += indent;
                    column.width -= indent;
                }
                const int alignment =
                    static_cast<int>(m_report.columns()[static_cast<qsizetype>(c)].alignment);
                const qsizetype end = std::min(cells[c].size(), line.firstLine + line.lineCount);
                double y = line.top;
                for (qsizetype l = line.firstLine; l < end; ++l, y += m_bodyLineHeight)
                    painter.drawText(QRectF(column.x, y, column.width, m_bodyLineHeight),
                                     alignment | Qt::AlignTop, cells[c][l]);
            }
        }
        paintFooter(painter, pageNumber);
    }

private:
    struct ColumnPlace
    {
        double x;
        double width;
    };

    // An inch is 25.4 mm, so at 300 dpi mm(1.5) is about 17.7 units.
    double mm(double value) const { return value * m_device.logicalDpiY() / 25.4; }
    double indentOf(RowStyle style) const { return mm(3) * std::max(0, style.indent); }

    double totalWeight() const
    {
        double total = 0;
        for (const auto& column : m_report.columns())
            total += std::max(0.0, column.weight);
        return total;
    }

    double lineHeight(const QFont& font) const { return QFontMetricsF(font, &m_device).height(); }

    double rowHeight(const QStringList& texts, const QFont& font) const
    {
        const QFontMetricsF metrics(font, &m_device);
        double height = metrics.height();
        for (qsizetype c = 0; c < texts.size(); ++c) {
            const auto& column = m_columns[static_cast<std::size_t>(c)];
            // The rectangle is practically endless downwards, so only the column's width limits
            // the text and the height returned is that of the wrapped caption.
            const QRectF bounds =
                metrics.boundingRect(QRectF(0, 0, column.width, 1e9), textFlags, texts[c]);
            height = std::max(height, bounds.height());
        }
        return height + mm(0.8);
    }

    // The text of a cell as the lines it wraps into in the column's width; a word wider than
    // the column is broken, so that no text runs into the next column.
    QStringList wrappedLines(const QString& text, double width, const QFont& font) const
    {
        QStringList lines;
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Splitting at line feeds keeps the breaks written in the text, and the carriage return of
        // a CR LF pair is dropped below. An empty text still gives one paragraph.
        for (QString paragraph : text.split(QLatin1Char('\n'))) {
            paragraph.remove(QLatin1Char('\r'));
            QTextLayout layout(paragraph, font, &m_device);
            layout.setTextOption(option);
            layout.beginLayout();
            qsizetype made = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // The width must be set before textStart() and textLength() are read, because this
                // call decides how much text the line takes.
                line.setLineWidth(width);
                // Trailing blanks would push a right-aligned line off its edge.
                QString piece = paragraph.mid(line.textStart(), line.textLength());
                while (!piece.isEmpty() && piece.back().isSpace())
                    piece.chop(1);
                lines << piece;
                ++made;
            }
            layout.endLayout();
            // Every paragraph yields at least one line, so blank lines keep their place.
            if (made == 0)
                lines << QString();
        }
        return lines;
    }

    void paginate()
    {
        const double bodyTop = m_headerHeight;
        const double bodyBottom = m_height - m_footerHeight;
        const double padding = mm(0.8);
        // Taken from the plain body font for bold rows too: pagination counts in this unit and
        // paintPage() steps down by it.
        m_bodyLineHeight = QFontMetricsF(m_fonts.body, &m_device).lineSpacing();
        const auto linesIn = [&](double room) {
            // Zero or negative when the room is too small for a line; the loop below relies on
            // that to change pages.
            return static_cast<qsizetype>(std::floor((room - padding) / m_bodyLineHeight));
        };
        // The first page exists before any row, so a report without rows still prints its header
        // and footer.
        m_pages.emplace_back();
        double y = bodyTop;
        const auto newPage = [&] {
            m_pages.emplace_back();
            y = bodyTop;
        };
        for (qsizetype r = 0; r < m_report.rows().size(); ++r) {
            std::vector<QStringList> cells;
            qsizetype lines = 1;
            const RowStyle style = m_report.rowStyles()[r];
            for (qsizetype c = 0; c < m_report.rows()[r].size(); ++c) {
                double width = m_columns[static_cast<std::size_t>(c)].width;
                // The indent narrows the cell before wrapping, so a deeply indented text may need
                // more lines than the same text without it.
                if (c == m_report.indentedColumn())
                    width -= std::min(width / 2, indentOf(style));
                cells.push_back(wrappedLines(m_report.rows()[r][c], width,
                                             style.bold ? m_fonts.bold : m_fonts.body));
                lines = std::max(lines, cells.back().size());
            }
            m_rowLines.push_back(std::move(cells));
            // A row that fits on a page is kept whole; a taller one fills the space left and
            // goes on over the next pages, line by line.
            if (linesIn(bodyBottom - y) < lines && lines <= linesIn(bodyBottom - bodyTop) &&
                !m_pages.back().empty())
                newPage();
            // Each turn places as many lines as the page still takes. If 10 lines fit below the
            // last row and 50 on a fresh page, a row of 70 lines is split into parts of 10, 50 and
            // 10.
            for (qsizetype first = 0; first < lines;) {
                qsizetype count = std::min(lines - first, linesIn(bodyBottom - y));
                // A new page is opened only when the current one holds something. On an empty page
                // the count is raised to one instead, so the loop always advances and cannot add
                // pages forever.
                if (count <= 0 && !m_pages.back().empty()) {
                    newPage();
                    continue;
                }
                count = std::max<qsizetype>(count, 1); // a page too short for one line shows it
                const double height = static_cast<double>(count) * m_bodyLineHeight + padding;
                m_pages.back().push_back({r, y, height, first, count});
                y += height;
                first += count;
            }
        }
        if (!m_report.summary().isEmpty()) {
            const double height = lineHeight(m_fonts.caption) + mm(2);
            if (y + height > bodyBottom && !m_pages.back().empty())
                newPage();
            // The line range stays at its zero defaults, as the summary is drawn straight from the
            // report and has no wrapped lines.
            m_pages.back().push_back({-1, y, height});
        }
    }

    void paintHeader(QPainter& painter) const
    {
        double y = 0;
        painter.setFont(m_fonts.title);
        painter.drawText(QRectF(0, y, m_width, m_titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         m_report.title());
        y += m_titleHeight + mm(1);
        painter.setFont(m_fonts.header);
        const double line = lineHeight(m_fonts.header);
        for (const QString& text : m_report.headerLines()) {
            painter.drawText(QRectF(0, y, m_width, line), Qt::AlignLeft | Qt::AlignVCenter, text);
            y += line;
        }
        y += mm(0.5);
        rule(painter, y);
        y += mm(0.5);
        painter.setFont(m_fonts.caption);
        for (qsizetype c = 0; c < m_report.columns().size(); ++c) {
            const auto& column = m_columns[static_cast<std::size_t>(c)];
            const auto& source = m_report.columns()[c];
            painter.drawText(QRectF(column.x, y, column.width, m_captionHeight),
                             textFlags | static_cast<int>(source.alignment), source.caption);
        }
        y += m_captionHeight + mm(0.5);
        rule(painter, y);
    }

    void paintFooter(QPainter& painter, std::size_t pageNumber) const
    {
        const double top = m_height - m_footerHeight + mm(1.5);
        rule(painter, top);
        painter.setFont(m_fonts.footer);
        // Signature and page details share this rectangle, one aligned to each side.
        const QRectF line(0, top + mm(0.5), m_width, lineHeight(m_fonts.footer));
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, m_report.signature());
        const QString right =
            ReportRenderer::tr("Emissão: %1").arg(m_report.issueDate().toString("dd/MM/yyyy")) +
            "     " + ReportRenderer::tr("Pag.: %1").arg(pageNumber);
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, right);
    }

    void rule(QPainter& painter, double y) const
    {
        // Saving and restoring keeps the thick pen from reaching whatever is drawn after the rule.
        painter.save();
        painter.setPen(QPen(Qt::black, mm(0.25)));
        painter.drawLine(QPointF(0, y), QPointF(m_width, y));
        painter.restore();
    }

    // Report and device are held by reference, so both must outlive the layout.
    const ListReport& m_report;
    QPaintDevice& m_device;
    Fonts m_fonts;
    double m_width;
    double m_height;
    std::vector<ColumnPlace> m_columns;
    double m_titleHeight = 0;
    double m_captionHeight = 0;
    double m_headerHeight = 0;
    double m_footerHeight = 0;
    double m_bodyLineHeight = 0;
    std::vector<std::vector<QStringList>> m_rowLines; // per row, per column
    std::vector<std::vector<Line>> m_pages;
};

} // namespace

int ReportRenderer::render(const ListReport& report, QPagedPaintDevice& device)
{
    // The temporary list lives until the call returns, which covers the layouts that refer to its
    // element.
    return render(QList<ListReport>{report}, device);
}

int ReportRenderer::render(const QList<ListReport>& reports, QPagedPaintDevice& device)
{
    std::vector<Layout> layouts;
    for (const ListReport& report : reports)
        layouts.emplace_back(report, device);
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error(
            tr("Não foi possível iniciar a impressão do relatório.").toStdString());
    std::size_t number = 0;
    for (const Layout& layout : layouts) {
        const auto& pages = layout.pages();
        for (std::size_t page = 0; page < pages.size(); ++page) {
            // The device already stands on its first page when painting begins, so a new one is
            // needed only between pages; this also starts each further report on its own page.
            if (number > 0)
                device.newPage();
            // The count runs on across reports: after one of 2 pages, the next report begins with
            // page 3.
            layout.paintPage(painter, page, ++number);
        }
    }
    // Ended explicitly rather than by the destructor, so that a failure to finish the output can
    // be reported.
    if (!painter.end())
        throw std::runtime_error(
            tr("Não foi possível concluir a impressão do relatório.").toStdString());
    return static_cast<int>(number);
}

} // namespace norva::report
