#pragma once

#include "GridBand.h"

#include <QByteArray>
#include <QRect>
#include <QWidget>
#include <vector>

class QTableView;

namespace norva::ui {

// The header row of a grid's bands, drawn over the titles of the columns each band spans and
// following them as they are resized, moved, hidden or scrolled.
class GridBandHeader : public QWidget
{
    Q_OBJECT

public:
    explicit GridBandHeader(QTableView& view, QWidget* parent = nullptr);

    void setBands(std::vector<GridBand> bands);
    const std::vector<GridBand>& bands() const { return m_bands; }
    void setTranslationContext(const QByteArray& context);
    QString caption(int band) const;
    // Where the band is drawn, in this widget; empty when none of its columns shows.
    QRect bandRect(int band) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView& m_view;
    std::vector<GridBand> m_bands;
    QByteArray m_context;
};

} // namespace norva::ui
