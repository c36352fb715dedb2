#pragma once

#include "GridColumn.h"
#include "platform/db/DatasetObservation.h"
#include "platform/db/DatasetObserver.h"
#include "platform/db/Decimal.h"
#include "platform/db/Value.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QColor>
#include <functional>
#include <vector>

namespace norva::db {
class Dataset;
}

namespace norva::ui {

// A dataset's records as the rows of a table, in the columns the screen declares; a column not
// declared read-only can be edited while the model is not read-only.
// Rows are the records in the dataset's order, or ordered in the client by one column
// (sort); the dataset itself is never reordered, so rows and record numbers map both ways.
// The model follows the dataset as it opens, closes, moves, inserts, deletes and edits:
// currentRowChanged tells where its current record is, setCurrentRow moves it.
class DatasetTableModel : public QAbstractTableModel, private db::DatasetObserver
{
    Q_OBJECT

public:
    // Whether a row is bold, or a cell highlighted; asked with the dataset's record number.
    using RowPredicate = std::function<bool(const db::Dataset& dataset, int record)>;
    using CellPredicate =
        std::function<bool(const db::Dataset& dataset, int record, const GridColumn& column)>;

    explicit DatasetTableModel(QObject* parent = nullptr);
    ~DatasetTableModel() override;

    // Observes the dataset until another is set or it goes away; nullptr shows nothing.
    void setDataset(db::Dataset* dataset);
    db::Dataset* dataset() const { return m_dataset; }

    void setColumns(std::vector<GridColumn> columns);
    int addColumn(GridColumn column); // its index
    const std::vector<GridColumn>& columns() const { return m_columns; }
    const GridColumn& column(int column) const;
    // By the column's name, else by its field, in any case; -1 when there is none.
    int columnIndex(const QString& nameOrField) const;
    // The declaration only: the view hides the column.
    void setColumnVisible(int column, bool visible);

    // Captions are source texts translated in this context (the class name tr() uses);
    // without one they show as they are.
    void setTranslationContext(const QByteArray& context);
    QString caption(int column) const;
    // The language changed: the captions are asked again.
    void retranslate();

    // The dataset's record number of a row and back; -1 for none.
    int record(int row) const;
    int row(int record) const;
    int currentRow() const;
    // Makes the row's record the dataset's current one. A record being changed is posted
    // first when a field changed, else cancelled, as on any move of the dataset; refusals
    // (SilentAbort, DataError) propagate.
    void setCurrentRow(int row);
    // While the model applies what the dataset told it: a view's current row may then move
    // without the user having moved it.
    bool followingDataset() const { return m_following > 0; }

    // Read-only, no cell can be edited whatever its column says (a view-only screen).
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    // Whether the column's cells can be edited now: its field is in a writable open dataset.
    bool isEditable(int column) const;
    // What the user typed into a cell, written into the row's record (made current first,
    // put in edit state): the text is read as the field's type (TypedInput). Garbage or a
    // refusal of the field throws, and nothing is written.
    void setText(int row, int column, const QString& text);

    // Null when the column's field is not in the dataset.
    const db::Value& value(int row, int column) const;
    QString text(int row, int column) const;
    // The type of the column's field; Null when unknown.
    db::ValueType columnType(int column) const;
    // Of the column over all rows; what is not a number counts as nothing.
    db::Decimal sum(int column) const;

    // Orders the rows by the column's values (stable: equal values keep the dataset's order;
    // nulls first when ascending; texts in Portuguese collation, capitals alike). Column -1
    // goes back to the dataset's order. The order is kept when the dataset is read again;
    // inserted rows appear where they were inserted and edited rows stay where they are until
    // the next ordering.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    void setRowBold(RowPredicate predicate);
    void setCellHighlight(CellPredicate predicate);
    void setHighlightColor(const QColor& color);
    QColor highlightColor() const { return m_highlightColor; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writes through setText inside the guard: false (the message shown) when refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The dataset's current record is now shown at `row` (-1: none).
    void currentRowChanged(int row);

private:
    void datasetReset() override;
    void currentChanged() override;
    void rowInserted(int record) override;
    void rowRemoved(int record) override;
    void rowChanged(int record) override;
    void datasetDestroyed() override;

    void resolveFields();
    void order(); // m_records from the dataset and the sort
    void indexRows();
    bool rowBold(int row) const;
    bool cellHighlighted(int row, int column) const;
    Qt::Alignment alignment(int column) const;

    db::Dataset* m_dataset = nullptr; // what m_observation observes, kept at hand
    db::DatasetObservation m_observation;
    std::vector<GridColumn> m_columns;
    std::vector<int> m_fieldIndex; // per column, the dataset's column; -1 when none
    std::vector<int> m_records;    // per row, its record
    std::vector<int> m_rows;       // per record, its row
    QByteArray m_context;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_following = 0;
    int m_moveTarget = -1; // the record setCurrentRow goes to, while an edit ends
    RowPredicate m_rowBold;
    CellPredicate m_cellHighlight;
    QColor m_highlightColor{255, 255, 170};
    bool m_readOnly = false;
};

} // namespace norva::ui
