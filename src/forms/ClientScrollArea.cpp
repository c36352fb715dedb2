/*
 * Keeps a form's content at the full size it wants and lets the window shrink around it. sizeHint
 * offers the content's size cut to screenRoom, and fitClient resizes the content itself, both when
 * the area is resized and when eventFilter sees a layout request from the content.
 */
#include "ClientScrollArea.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

namespace norva::forms {

ClientScrollArea::ClientScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Sized here rather than by the scroll area, which would squeeze it to its minimum.
    setWidgetResizable(false);
    // The form's own background shows through, as it did without the frame.
    viewport()->setAutoFillBackground(false);
}

QSize ClientScrollArea::screenRoom() const
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The floor of 200 by 150 keeps the result positive even when the reserved part is larger than
    // the screen.
    return (screen->availableGeometry().size() - m_reserved).expandedTo(QSize(200, 150));
}

QSize ClientScrollArea::sizeHint() const
{
    if (widget() == nullptr)
        return QScrollArea::sizeHint();
    const QSize wanted = widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
    const QSize room = screenRoom();
    // With 900 by 1200 wanted and room for 1000 by 700, the hint starts as 900 by 700; the height
    // overflows, so the width grows by a vertical bar, say 16, to 916.
    QSize hint = wanted.boundedTo(room);
    // A scroll bar takes room from the other side.
    if (wanted.height() > room.height())
        hint.rwidth() =
            std::min(room.width(), wanted.width() + verticalScrollBar()->sizeHint().width());
    if (wanted.width() > room.width())
        hint.rheight() =
            std::min(room.height(), wanted.height() + horizontalScrollBar()->sizeHint().height());
    return hint;
}

QSize ClientScrollArea::minimumSizeHint() const
{
    return sizeHint().boundedTo(QSize(200, 150));
}

bool ClientScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    const bool handled = QScrollArea::eventFilter(watched, event);
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        fitClient();
        // The hint follows the content, so the surrounding layout must ask for it again.
        updateGeometry();
    }
    return handled;
}

void ClientScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    fitClient();
}

void ClientScrollArea::fitClient()
{
    if (QWidget* client = widget())
        client->resize(viewport()->size().expandedTo(
            client->sizeHint().expandedTo(client->minimumSizeHint())));
}

} // namespace norva::forms
