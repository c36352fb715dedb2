#pragma once

#include <QScrollArea>

namespace norva::forms {

// The frame around a form's client area: as large as the controls ask for, never beyond what
// the screen leaves for it, and scrolled when the controls need more. The controls always get
// the room they ask for (a combo shows its whole text), however small the window: a form made
// for a large monitor stays whole, and usable, on a laptop's.
class ClientScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit ClientScrollArea(QWidget* parent = nullptr);

    // What the window takes around the client area (its toolbar, title and borders), kept
    // free of the screen.
    void setReservedAround(const QSize& reserved) { m_reserved = reserved; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize screenRoom() const;
    // The client area as large as the viewport, and never smaller than it asks for.
    void fitClient();

    QSize m_reserved;
};

} // namespace norva::forms
