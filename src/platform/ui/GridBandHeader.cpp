/*
 * Paints a row of band captions, each drawn as one header section stretched over its columns.
 * bandRect works out a band's place from the view's horizontal header on every call, and
 * paintEvent draws that rectangle with the text from caption, so no position is stored that could
 * go stale. The signals of the header and the scroll bar therefore need only ask for a repaint.
 * The view is held by reference and has to outlive the use of this widget.
 */
#include "GridBandHeader.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>

namespace norva::ui {

GridBandHeader::GridBandHeader(QTableView& view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("bands"));
    QHeaderView* header = view.horizontalHeader();
    auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(view.horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    // There are no bands yet; setBands shows the row once it is given some, and hides it again for
    // an empty list.
    hide();
}

void GridBandHeader::setBands(std::vector<GridBand> bands)
{
    m_bands = std::move(bands);
    setVisible(!m_bands.empty());
    updateGeometry();
    update();
}

void GridBandHeader::setTranslationContext(const QByteArray& context)
{
    m_context = context;
    update();
}

QString GridBandHeader::caption(int band) const
{
    if (band < 0 || static_cast<size_t>(band) >= m_bands.size())
        return {};
    const QString& source = m_bands[static_cast<size_t>(band)].caption;
    // Without a context there is no table to look in. translate() also gives back the source text
    // when no translation is found.
    if (m_context.isEmpty() || source.isEmpty())
        return source;
    return QCoreApplication::translate(m_context.constData(), source.toUtf8().constData());
}

QRect GridBandHeader::bandRect(int band) const
{
    if (band < 0 || static_cast<size_t>(band) >= m_bands.size())
        return {};
    const GridBand& b = m_bands[static_cast<size_t>(band)];
    const QHeaderView* header = m_view.horizontalHeader();
    // right < left means that no shown column was found yet. Sections scrolled off to the left
    // have negative positions, so a negative left alone would not tell.
    int left = 0;
    int right = -1;
    for (int c = b.firstColumn; c < b.firstColumn + b.span && c < header->count(); ++c) {
        if (c < 0 || header->isSectionHidden(c))
            continue;
        const int x = header->sectionViewportPosition(c);
        if (right < left) {
            left = x;
            right = x + header->sectionSize(c);
        } else {
            // Sections at 100 (50 wide) and 150 (80 wide) give left 100 and right 230. After
            // columns are moved, the band reaches from its leftmost to its rightmost column.
            left = std::min(left, x);
            right = std::max(right, x + header->sectionSize(c));
        }
    }
    if (right < left)
        return {};
    // The header's sections start where the view's viewport does.
    const int offset = m_view.viewport()->mapTo(this->parentWidget(), QPoint(0, 0)).x() - x();
    // With an offset of 20 the band from 100 to 230 becomes x 120, width 130. The parent widget
    // must be an ancestor of the view's viewport, as mapTo() requires.
    return QRect(left + offset, 0, right - left, height());
}

QSize GridBandHeader::sizeHint() const
{
    return QSize(m_view.horizontalHeader()->sizeHint().width(),
                 m_view.horizontalHeader()->sizeHint().height());
}

void GridBandHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int band = 0; band < static_cast<int>(m_bands.size()); ++band) {
        const QRect rect = bandRect(band);
        if (rect.isEmpty())
            continue;
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = rect;
        option.text = caption(band);
        option.textAlignment = Qt::AlignCenter;
        option.orientation = Qt::Horizontal;
        option.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}

} // namespace norva::ui
