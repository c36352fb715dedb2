/*
 * Lets Qt views show, sort and edit a dataset through two inverse lists: m_records gives the
 * record of a row, m_rows the row of a record. A read goes from data to value, which turns the row
 * into a record and the column into a field and asks the dataset; an edit goes from setData
 * through setText into the dataset's field. What the dataset reports comes back through the
 * observer methods, which rebuild or patch both lists between Qt's begin and end calls. Wherever
 * fields and order are both rebuilt, resolveFields runs before order, because order looks up the
 * sort field in m_fieldIndex.
 */
#include "DatasetTableModel.h"

#include "DisplayFormat.h"
#include "Guard.h"
#include "TypedInput.h"
#include "platform/db/Dataset.h"

#include <QBrush>
#include <QCollator>
#include <QCoreApplication>
#include <QFont>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <optional>

namespace norva::ui {

namespace {

using db::ValueType;

// value() returns a reference, so its "nothing here" answer has to outlive the call.
const db::Value nullValue;

bool isNumber(ValueType type)
{
    return type == ValueType::Integer || type == ValueType::Decimal;
}

bool isMoment(ValueType type)
{
    return type == ValueType::Date || type == ValueType::DateTime;
}

bool isText(ValueType type)
{
    return type == ValueType::Text || type == ValueType::LargeText;
}

// Widens a plain date to a date with time, so that columns or values of either kind compare on one
// scale. Callers check isMoment first.
db::DateTime momentOf(const db::Value& value)
{
    return value.type() == ValueType::Date ? db::DateTime(value.toDate()) : value.toDateTime();
}

int sign(std::strong_ordering order)
{
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// What a record is ordered by: its value, and for texts the collation key made once.
struct SortKey
{
    // Points at the dataset's own value instead of copying it, so a key is good only while the
    // dataset stays unchanged, here within one run of order().
    const db::Value* value = nullptr;
    // Stays empty for values that are not texts; compare() then goes by type.
    std::optional<QCollatorSortKey> text;
};

// Negative, zero or positive for a before, level with or after b. The cases run from the most
// specific to the most general, and pairs of unlike types that no case covers end up compared as
// plain text.
int compare(const SortKey& a, const SortKey& b)
{
    const db::Value& x = *a.value;
    const db::Value& y = *b.value;
    // A null counts 0 and a value 1: null against value gives 0 - 1 = -1, so nulls come first
    // ascending and last descending; two nulls give 0.
    if (x.isNull() || y.isNull())
        return int(!x.isNull()) - int(!y.isNull());
    if (a.text && b.text)
        return a.text->compare(*b.text);
    // Two integers are compared as they are; the decimal comparison below serves pairs where at
    // least one side is a decimal.
    if (x.type() == ValueType::Integer && y.type() == ValueType::Integer)
        return sign(x.toInteger() <=> y.toInteger());
    if (isNumber(x.type()) && isNumber(y.type()))
        return sign(x.toDecimal() <=> y.toDecimal());
    if (isMoment(x.type()) && isMoment(y.type())) {
        const auto order = momentOf(x) <=> momentOf(y);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    if (x.type() == ValueType::Boolean && y.type() == ValueType::Boolean)
        return int(x.toBool()) - int(y.toBool());
    return x.toText().compare(y.toText());
}

// Texts in the users' language, capitals and small letters alike, so that "Ágio" comes
// between "Adiantamento" and "Banco" and equal texts keep their order.
QCollator& textCollator()
{
    // Made on first use and then shared: sort keys can be compared with each other only when they
    // come from the same collator settings.
    static QCollator collator = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// Counts the observer calls in progress.
class Following
{
public:
    // A depth and not a flag, so that when one notification arrives inside another, the end of the
    // inner one does not clear the mark of the outer. The destructor also counts down when a
    // handler throws.
    explicit Following(int& depth) : m_depth(depth) { ++m_depth; }
    Following(const Following&) = delete;
    Following& operator=(const Following&) = delete;
    ~Following() { --m_depth; }

private:
    int& m_depth;
};

} // namespace

DatasetTableModel::DatasetTableModel(QObject* parent) : QAbstractTableModel(parent) {}

DatasetTableModel::~DatasetTableModel() = default;

void DatasetTableModel::setDataset(db::Dataset* dataset)
{
    // Setting the same dataset again causes no reset, so views keep their selection and scroll
    // position.
    if (dataset == m_dataset)
        return;
    beginResetModel();
    m_observation = dataset ? dataset->observe(*this) : db::DatasetObservation();
    m_dataset = dataset;
    resolveFields();
    order();
    endResetModel();
    // Sent after the reset has ended, so that a listener can use the row at once as an index into
    // the new rows.
    emit currentRowChanged(currentRow());
}

// ---- columns

void DatasetTableModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    // The sort is remembered by position, not by name. With a sort on column 4 and a new list of 3
    // columns, order() would read past the end of m_fieldIndex, so the sort is dropped.
    if (m_sortColumn >= static_cast<int>(m_columns.size()))
        m_sortColumn = -1;
    resolveFields();
    order();
    endResetModel();
}

int DatasetTableModel::addColumn(GridColumn column)
{
    // The new column goes last, so the positions of the others, the sort column among them, stay
    // valid and the rows need no new ordering.
    const int at = columnCount();
    beginInsertColumns({}, at, at);
    m_columns.push_back(std::move(column));
    resolveFields();
    endInsertColumns();
    return at;
}

const GridColumn& DatasetTableModel::column(int column) const
{
    // Throws std::out_of_range for a bad index, unlike value() and text(), which answer with null
    // and an empty text.
    return m_columns.at(static_cast<size_t>(column));
}

int DatasetTableModel::columnIndex(const QString& nameOrField) const
{
    // Names are searched through all columns before any field is, so a name match wins even over
    // an earlier column whose field matches. Unnamed columns are passed over, or an empty argument
    // would find them here.
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (!m_columns[c].name.isEmpty() &&
            m_columns[c].name.compare(nameOrField, Qt::CaseInsensitive) == 0)
            return static_cast<int>(c);
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (QString::fromStdString(m_columns[c].field).compare(nameOrField, Qt::CaseInsensitive) ==
            0)
            return static_cast<int>(c);
    return -1;
}

void DatasetTableModel::setColumnVisible(int column, bool visible)
{
    m_columns.at(static_cast<size_t>(column)).visible = visible;
}

void DatasetTableModel::setTranslationContext(const QByteArray& context)
{
    m_context = context;
    retranslate();
}

QString DatasetTableModel::caption(int column) const
{
    const QString& source = this->column(column).caption;
    if (m_context.isEmpty() || source.isEmpty())
        return source;
    return QCoreApplication::translate(m_context.constData(), source.toUtf8().constData());
}

void DatasetTableModel::retranslate()
{
    // Without columns the range would be 0 to -1, which is not a valid section range.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void DatasetTableModel::resolveFields()
{
    // Starts with no field for any column; with a closed or absent dataset it stays so, and
    // value() then gives null for every cell.
    m_fieldIndex.assign(m_columns.size(), -1);
    if (!m_dataset || !m_dataset->isActive())
        return;
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (const db::Field* field = m_dataset->findField(m_columns[c].field))
            m_fieldIndex[c] = field->index();
}

// ---- rows and records

int DatasetTableModel::record(int row) const
{
    return row >= 0 && row < rowCount() ? m_records[static_cast<size_t>(row)] : -1;
}

int DatasetTableModel::row(int record) const
{
    // Checked against m_rows and not the dataset, whose own count may already differ while a
    // change is being reported.
    return record >= 0 && record < static_cast<int>(m_rows.size())
               ? m_rows[static_cast<size_t>(record)]
               : -1;
}

int DatasetTableModel::currentRow() const
{
    return m_dataset && m_dataset->isActive() ? row(m_dataset->recNo()) : -1;
}

void DatasetTableModel::setCurrentRow(int row)
{
    if (!m_dataset || row < 0 || row >= rowCount())
        return;
    // Ending the edit may take a new record away, renumbering the records after it: the
    // target follows (rowRemoved, rowInserted).
    m_moveTarget = record(row);
    struct Forget
    {
        // Cleared on every way out, also when post or cancel throws; a target left behind would go
        // on being shifted by later insertions and removals.
        int& target;
        ~Forget() { target = -1; }
    } forget{m_moveTarget};
    // Read before the move, since the edit has to end while its record is still the current one.
    const db::DatasetState state = m_dataset->state();
    if (state == db::DatasetState::Edit || state == db::DatasetState::Insert) {
        if (m_dataset->isModified())
            m_dataset->post();
        else
            m_dataset->cancel();
    }
    // The target may have changed meanwhile. If it was record 5 and a cancelled new record 3 went
    // away, it is now 4; if the target itself was removed it is -1, and there is nothing to move
    // to.
    if (m_moveTarget >= 0)
        m_dataset->moveTo(m_moveTarget);
}

void DatasetTableModel::order()
{
    // A closed or absent dataset counts as no records, which empties both lists.
    const int count = m_dataset && m_dataset->isActive() ? m_dataset->recordCount() : 0;
    m_records.resize(static_cast<size_t>(count));
    // Begins from the dataset's order, which is the result when there is no sort, and what the
    // stable sort keeps among equal values.
    std::iota(m_records.begin(), m_records.end(), 0);
    const int field = m_sortColumn >= 0 ? m_fieldIndex[static_cast<size_t>(m_sortColumn)] : -1;
    if (field >= 0 && count > 1) {
        // One key per record, made before sorting, so that texts are collated once each and not at
        // every comparison.
        std::vector<SortKey> keys(static_cast<size_t>(count));
        for (int r = 0; r < count; ++r) {
            SortKey& key = keys[static_cast<size_t>(r)];
            key.value = &m_dataset->valueAt(r, field);
            if (isText(key.value->type()))
                key.text = textCollator().sortKey(QString::fromStdString(key.value->toText()));
        }
        const bool ascending = m_sortOrder == Qt::AscendingOrder;
        // Descending tests c > 0 instead of reversing an ascending result, which would also
        // reverse equal values. For values 5, 7, 5 in records 0, 1, 2 descending gives records 1,
        // 0, 2.
        std::stable_sort(m_records.begin(), m_records.end(), [&](int a, int b) {
            const int c = compare(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)]);
            return ascending ? c < 0 : c > 0;
        });
    }
    indexRows();
}

void DatasetTableModel::indexRows()
{
    // Inverts m_records, which must hold each record number from 0 to its size less one exactly
    // once. Records {2, 0, 1} by row give rows {1, 2, 0} by record.
    m_rows.assign(m_records.size(), -1);
    for (size_t r = 0; r < m_records.size(); ++r)
        m_rows[static_cast<size_t>(m_records[r])] = static_cast<int>(r);
}

void DatasetTableModel::sort(int column, Qt::SortOrder order)
{
    // Any column out of range, not just -1, means the dataset's own order.
    m_sortColumn = column >= 0 && column < columnCount() ? column : -1;
    m_sortOrder = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Views hold their current cell and selection as persistent indexes. Their records are noted
    // before order() changes the rows, then turned into the new rows, so the selection stays on
    // the same records.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> records;
    records.reserve(static_cast<size_t>(before.size()));
    for (const QModelIndex& index : before)
        records.push_back(record(index.row()));
    this->order();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after << index(row(records[static_cast<size_t>(i)]), before[i].column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    emit currentRowChanged(currentRow());
}

// ---- values

const db::Value& DatasetTableModel::value(int row, int column) const
{
    if (!m_dataset || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullValue;
    const int field = m_fieldIndex[static_cast<size_t>(column)];
    // The row is translated to its record here, so callers work in shown rows whatever the sort.
    return field < 0 ? nullValue : m_dataset->valueAt(record(row), field);
}

QString DatasetTableModel::text(int row, int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    return displayText(value(row, column), m_columns[static_cast<size_t>(column)].format);
}

db::ValueType DatasetTableModel::columnType(int column) const
{
    if (!m_dataset || column < 0 || column >= columnCount())
        return ValueType::Null;
    const int field = m_fieldIndex[static_cast<size_t>(column)];
    return field < 0 ? ValueType::Null
                     : m_dataset->fields()[static_cast<size_t>(field)]->dataType();
}

// Reads through value(), so a column without a field yields nulls and leaves the total as it
// started.
db::Decimal DatasetTableModel::sum(int column) const
{
    db::Decimal total;
    for (int r = 0; r < rowCount(); ++r) {
        const db::Value& v = value(r, column);
        if (isNumber(v.type()))
            total += v.toDecimal();
    }
    return total;
}

// ---- looks

void DatasetTableModel::setRowBold(RowPredicate predicate)
{
    m_rowBold = std::move(predicate);
    // Without rows or columns there is no last cell to name, so no signal is sent. The role tells
    // views that just the font has changed.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::FontRole});
}

void DatasetTableModel::setCellHighlight(CellPredicate predicate)
{
    m_cellHighlight = std::move(predicate);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole});
}

void DatasetTableModel::setHighlightColor(const QColor& color)
{
    m_highlightColor = color;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole});
}

// A hook runs while the grid paints, where no message can be shown: one that fails draws
// the cell plainly.
bool DatasetTableModel::rowBold(int row) const
{
    try {
        return m_rowBold && m_dataset && m_rowBold(*m_dataset, record(row));
    } catch (...) {
        return false;
    }
}

bool DatasetTableModel::cellHighlighted(int row, int column) const
{
    try {
        return m_cellHighlight && m_dataset &&
               m_cellHighlight(*m_dataset, record(row), m_columns[static_cast<size_t>(column)]);
    } catch (...) {
        return false;
    }
}

Qt::Alignment DatasetTableModel::alignment(int column) const
{
    const Qt::Alignment declared = m_columns[static_cast<size_t>(column)].alignment;
    // An empty alignment stands for "not declared": numbers then go right and the rest left, as
    // does a column whose type is unknown because the dataset is closed.
    if (declared != Qt::Alignment())
        return declared;
    return (isNumber(columnType(column)) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

// ---- the item model

int DatasetTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

int DatasetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant DatasetTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return text(index.row(), index.column());
    case Qt::EditRole:
        // The editor starts from the value's typed form, not the display format, because setText
        // reads the text back through TypedInput.
        return TypedInput::editText(value(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        return alignment(index.column()).toInt();
    case Qt::FontRole:
        if (rowBold(index.row())) {
            QFont font;
            font.setBold(true);
            return font;
        }
        // An empty answer leaves the view its own font.
        return {};
    case Qt::BackgroundRole:
        if (cellHighlighted(index.row(), index.column()))
            return QBrush(m_highlightColor);
        return {};
    default:
        return {};
    }
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return caption(section);
    if (role == Qt::TextAlignmentRole)
        return column(section).headerAlignment.toInt();
    return {};
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return isEditable(index.column()) ? flags | Qt::ItemIsEditable : flags;
}

void DatasetTableModel::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    // Qt has no separate signal for changed flags, so the cells are announced as changed, with no
    // role named, meaning all of them.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool DatasetTableModel::isEditable(int column) const
{
    // The column's range is checked here, before it is used as an index below.
    if (m_readOnly || !m_dataset || !m_dataset->isActive() || m_dataset->isReadOnly() ||
        column < 0 || column >= columnCount())
        return false;
    const auto c = static_cast<size_t>(column);
    return !m_columns[c].readOnly && m_fieldIndex[c] >= 0;
}

void DatasetTableModel::setText(int row, int column, const QString& text)
{
    if (!isEditable(column) || row < 0 || row >= rowCount())
        return;
    // Moving first ends any edit on another record. The row is not used after this, so it does no
    // harm if ending that edit renumbers the rows.
    if (record(row) != m_dataset->recNo())
        setCurrentRow(row);
    db::Field& field =
        *m_dataset->fields()[static_cast<size_t>(m_fieldIndex[static_cast<size_t>(column)])];
    // Read before edit() is called, so text that cannot be understood throws without putting the
    // record into edit state.
    const db::Value typed = TypedInput::value(text, field.dataType());
    const db::DatasetState state = m_dataset->state();
    if (state != db::DatasetState::Edit && state != db::DatasetState::Insert) {
        // Both tests are needed: values that compare equal but are written differently still count
        // as a change. A record already being edited skips this and is written directly.
        if (typed == field.value() && typed.toText() == field.value().toText())
            return; // the editor closed without a change: no edit for nothing
        m_dataset->edit();
    }
    field.setValue(typed);
}

bool DatasetTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !isEditable(index.column()))
        return false;
    // setText throws on a refusal, and the caller is usually a Qt delegate; the guard turns the
    // exception into a result. No dataChanged is sent from here, as that is the work of
    // rowChanged.
    return guard([&] { setText(index.row(), index.column(), value.toString()); });
}

// ---- what the dataset tells

void DatasetTableModel::datasetReset()
{
    Following following(m_following);
    beginResetModel();
    // Fields are looked up anew because a reopened dataset may have others; the chosen sort column
    // is kept and applied again.
    resolveFields();
    order();
    endResetModel();
}

void DatasetTableModel::currentChanged()
{
    Following following(m_following);
    emit currentRowChanged(currentRow());
}

void DatasetTableModel::rowInserted(int record)
{
    Following following(m_following);
    // Before the record it was inserted ahead of (which now follows it), or at the end.
    const int at =
        record < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(record)] : rowCount();
    // The place was taken from the old numbering. With records {2, 0, 1} by row, inserting record
    // 1 gives place 2; the later numbers move up to {3, 0, 2}, and the new record makes {3, 0, 1,
    // 2}.
    beginInsertRows({}, at, at);
    for (int& r : m_records)
        if (r >= record)
            ++r;
    m_records.insert(m_records.begin() + at, record);
    indexRows();
    endInsertRows();
    // With no move under way the target is -1, below any record number, and stays as it is.
    if (m_moveTarget >= record)
        ++m_moveTarget;
}

void DatasetTableModel::rowRemoved(int record)
{
    Following following(m_following);
    const int at = row(record);
    if (at < 0)
        return;
    // The reverse of an insertion: taking record 0 out of {2, 0, 1} leaves {2, 1}, and closing the
    // gap in the numbers gives {1, 0}.
    beginRemoveRows({}, at, at);
    m_records.erase(m_records.begin() + at);
    for (int& r : m_records)
        if (r > record)
            --r;
    indexRows();
    endRemoveRows();
    if (m_moveTarget == record)
        m_moveTarget = -1;
    else if (m_moveTarget > record)
        --m_moveTarget;
}

void DatasetTableModel::rowChanged(int record)
{
    Following following(m_following);
    const int at = row(record);
    // Just this row is repainted; it is not sorted again, so a row does not jump away while it is
    // being edited.
    if (at >= 0 && columnCount() > 0)
        emit dataChanged(index(at, 0), index(at, columnCount() - 1));
}

void DatasetTableModel::datasetDestroyed()
{
    // Every read checks the dataset; the view hears of it later, and only while this model
    // lives: a dataset goes with the screen that owns it, whose handlers must not hear of it
    // half destroyed.
    m_dataset = nullptr;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Until this runs the old rows remain, each cell reading as null. If setDataset has
            // supplied another dataset by then, the rebuild simply reads that one.
            Following following(m_following);
            beginResetModel();
            resolveFields();
            order();
            endResetModel();
        },
        Qt::QueuedConnection);
}

} // namespace norva::ui
