#pragma once

#include "DatasetTableModel.h"
#include "GridBand.h"
#include "Retranslating.h"

#include <QWidget>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QTableView;

namespace norva::ui {

class GridBandHeader;

// A grid over a dataset: a table of the declared columns, under an optional row of bands and
// over a footer line of summaries. Cells of columns declared not read-only can be edited (the
// text is written into the field, the record going to edit state) unless the grid is
// read-only. Enter moves to the next column, from the last back to the first (nextColumn). The
// selected row and the dataset's current record follow each other; a click on a column's title
// orders the rows by it (in the client; again reverses); an empty grid shows the grid's own "no
// data" text (GridTexts). Screens name it as their component (setObjectName("cxGridXxx")); the
// table view is then "cxGridXxxDBTableView1".
class DatasetGrid : public Retranslating<QWidget>
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit DatasetGrid(QWidget* parent = nullptr);
    ~DatasetGrid() override;

    void setDataset(db::Dataset* dataset);
    db::Dataset* dataset() const { return m_model->dataset(); }
    DatasetTableModel& model() { return *m_model; }
    const DatasetTableModel& model() const { return *m_model; }
    QTableView* view() const { return m_view; }

    void setColumns(std::vector<GridColumn> columns);
    int addColumn(GridColumn column); // its index
    const GridColumn& column(int column) const { return m_model->column(column); }
    int columnCount() const { return m_model->columnCount(); }
    // By the column's name, else its field; -1 when none.
    int columnIndex(const QString& nameOrField) const { return m_model->columnIndex(nameOrField); }
    void setColumnVisible(int column, bool visible);
    bool isColumnVisible(int column) const;
    // The visible columns, in the order they are shown (the user may move them).
    std::vector<int> visibleColumns() const;
    // Captions (of columns and bands) are translated in this context (see
    // DatasetTableModel).
    void setTranslationContext(const QByteArray& context);

    // Read-only, no cell can be edited whatever its column says.
    void setReadOnly(bool readOnly) { m_model->setReadOnly(readOnly); }
    bool isReadOnly() const { return m_model->isReadOnly(); }

    // A header row over the column titles; an empty list takes it away.
    void setBands(std::vector<GridBand> bands);
    const std::vector<GridBand>& bands() const;
    GridBandHeader* bandHeader() const { return m_bands; }

    // The column of the current cell (the first visible one when none).
    int focusedColumn() const { return currentColumn(); }
    // Moves the current cell to the next visible column as shown, from the last back to the
    // first, on the same row: what Enter does.
    void nextColumn();

    // What a click on the column's title does: orders the rows by it ascending, or reverses
    // the order when it already orders them; the current record stays current.
    void clickTitle(int column);
    int sortColumn() const { return m_model->sortColumn(); }
    Qt::SortOrder sortOrder() const { return m_model->sortOrder(); }

    // Footer: the number of rows written with `format` ("Total:,0" gives "Total:1.234"), and
    // the sum over all rows of the column of `field` (declared, shown or hidden) written with
    // `format`. Without a format the count reads "Count = 1234" and the sum "Sum = " and the
    // column's own format, with the grid's own texts. clearCountSummary and an empty field
    // remove them; the footer line shows only while there is a summary.
    void setCountSummary(const QString& format);
    void clearCountSummary();
    void setSumSummary(const std::string& field, const QString& format = {});
    QString countText() const;
    QString sumText() const;

    // The whole text of a memo column's cell in a read-only pop-up under it (GridColumn::
    // memoPopup); nothing for another column. The pop-up closes when it loses the focus.
    void openMemo(int row, int column);
    QPlainTextEdit* memoPopup() const { return m_memo; }

    void setRowBold(DatasetTableModel::RowPredicate predicate);
    void setCellHighlight(DatasetTableModel::CellPredicate predicate);
    void setHighlightColor(const QColor& color) { m_model->setHighlightColor(color); }

signals:
    // A row was double-clicked; the dataset is on its record.
    void doubleClicked();

protected:
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyColumn(int column);
    void followDataset(int row);
    void followView(const QModelIndex& current);
    int currentColumn() const;
    void updateFooter();
    void updateNoData();

    DatasetTableModel* m_model;
    QTableView* m_view;
    GridBandHeader* m_bands;
    QLabel* m_noData;
    QWidget* m_footer;
    QLabel* m_count;
    QLabel* m_sum;
    bool m_counting = false;
    QString m_countFormat;
    std::string m_sumField;
    QString m_sumFormat;
    bool m_syncing = false;        // the view is being moved to the dataset's record
    QFrame* m_memoFrame = nullptr; // made on first use
    QPlainTextEdit* m_memo = nullptr;
};

} // namespace norva::ui
