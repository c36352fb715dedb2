/*
 * Shows a dataset as a table, with bands above the column titles and a count and a sum below. The
 * model holds columns and rows, so most methods change the model and then bring the view, the
 * footer or the empty-grid label into line. The current record travels both ways: followDataset
 * moves the selection when the model reports another row, and followView moves the dataset when
 * the user selects one, with m_syncing keeping the first from setting off the second. A row of the
 * model is not a record number; m_model->record translates.
 */
#include "DatasetGrid.h"

#include "DisplayFormat.h"
#include "GridBandHeader.h"
#include "GridCellDelegate.h"
#include "GridTexts.h"
#include "Guard.h"
#include "platform/db/Dataset.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace norva::ui {

DatasetGrid::DatasetGrid(QWidget* parent)
    : Retranslating<QWidget>(parent), m_model(new DatasetTableModel(this)),
      m_view(new QTableView(this)), m_bands(new GridBandHeader(*m_view, this)),
      m_noData(new QLabel(m_view->viewport())), m_footer(new QWidget(this)),
      m_count(new QLabel(m_footer)), m_sum(new QLabel(m_footer))
{
    // Comes before the connections below: setModel gives the view a new selection model, and a
    // connection made to an earlier one would hear nothing.
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the cells of columns not read-only take these (DatasetTableModel::flags).
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    auto* delegate = new GridCellDelegate(m_view);
    m_view->setItemDelegate(delegate);
    // Enter in an open editor thus moves on just as Enter on the view does in eventFilter.
    connect(delegate, &GridCellDelegate::enterPressed, this, &DatasetGrid::nextColumn);
    m_view->installEventFilter(this);
    m_view->setWordWrap(false);
    m_view->verticalHeader()->hide();
    QHeaderView* header = m_view->horizontalHeader();
    // The header reports sectionClicked only for clickable sections. Movable ones let the order on
    // screen differ from the model's column numbers, which visibleColumns takes into account.
    header->setSectionsClickable(true);
    header->setSectionsMovable(true);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(false);

    m_noData->setObjectName("noData");
    m_noData->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_noData->setMargin(8);
    // The label lies over the whole viewport, so the mouse has to reach the view through it.
    m_noData->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Keys arrive at the view but mouse presses and resizes at its viewport, so the filter watches
    // both objects.
    m_view->viewport()->installEventFilter(this);

    m_footer->setObjectName("footer");
    m_count->setObjectName("footerCount");
    m_sum->setObjectName("footerSum");
    m_sum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* footerLayout = new QHBoxLayout(m_footer);
    footerLayout->setContentsMargins(4, 2, 4, 2);
    footerLayout->addWidget(m_count);
    footerLayout->addStretch();
    footerLayout->addWidget(m_sum);
    m_footer->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bands);
    layout->addWidget(m_view);
    layout->addWidget(m_footer);

    connect(header, &QHeaderView::sectionClicked, this,
            [this](int section) { guard([&] { clickTitle(section); }); });
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit doubleClicked();
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { followView(current); });
    connect(m_model, &DatasetTableModel::currentRowChanged, this, &DatasetGrid::followDataset);
    auto rowsChanged = [this] {
        updateNoData();
        updateFooter();
    };
    connect(m_model, &QAbstractItemModel::modelReset, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    // By Qt's convention an empty role list means that any role may have changed. A notice about
    // looks alone, such as a font, cannot alter the sum and skips the footer.
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
                    updateFooter();
            });
    // The view's name follows the grid's: a grid named "grid" has a view named "gridDBTableView1".
    connect(this, &QObject::objectNameChanged, this,
            [this](const QString& name) { m_view->setObjectName(name + "DBTableView1"); });
    // Also gives the label and the footer their first state, before the model has signalled
    // anything.
    retranslate();
}

DatasetGrid::~DatasetGrid()
{
    // The children go after this point; nothing they signal may reach the grid any more.
    QObject::disconnect(m_view->selectionModel(), nullptr, this, nullptr);
    QObject::disconnect(m_model, nullptr, this, nullptr);
}

void DatasetGrid::setDataset(db::Dataset* dataset)
{
    m_model->setDataset(dataset);
    updateNoData();
    updateFooter();
}

// ---- columns

void DatasetGrid::setColumns(std::vector<GridColumn> columns)
{
    m_model->setColumns(std::move(columns));
    for (int c = 0; c < columnCount(); ++c)
        applyColumn(c);
    updateFooter();
}

int DatasetGrid::addColumn(GridColumn column)
{
    const int index = m_model->addColumn(std::move(column));
    applyColumn(index);
    updateFooter();
    return index;
}

// The view keeps visibility and width on its own, so a column's declaration is copied to it
// whenever columns are set or added. A declared width of 40 under a caption that needs 65 becomes
// 65; a width of 0 or less leaves the section as it is.
void DatasetGrid::applyColumn(int column)
{
    const GridColumn& declared = m_model->column(column);
    m_view->setColumnHidden(column, !declared.visible);
    // Never narrower than its caption: a cut caption leaves the user guessing the column.
    if (declared.width > 0)
        m_view->setColumnWidth(
            column, std::max(declared.width, m_view->horizontalHeader()->sectionSizeHint(column)));
}

void DatasetGrid::setColumnVisible(int column, bool visible)
{
    m_model->setColumnVisible(column, visible);
    m_view->setColumnHidden(column, !visible);
}

bool DatasetGrid::isColumnVisible(int column) const
{
    return column >= 0 && column < columnCount() && !m_view->isColumnHidden(column);
}

std::vector<int> DatasetGrid::visibleColumns() const
{
    const QHeaderView* header = m_view->horizontalHeader();
    std::vector<int> columns;
    // Walks the positions on screen but collects model column numbers: with the last of three
    // columns dragged to the front and none hidden, the result is 2, 0, 1.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            columns.push_back(logical);
    }
    return columns;
}

void DatasetGrid::setTranslationContext(const QByteArray& context)
{
    m_model->setTranslationContext(context);
    m_bands->setTranslationContext(context);
}

void DatasetGrid::setBands(std::vector<GridBand> bands)
{
    m_bands->setBands(std::move(bands));
}

const std::vector<GridBand>& DatasetGrid::bands() const
{
    return m_bands->bands();
}

void DatasetGrid::nextColumn()
{
    const std::vector<int> visible = visibleColumns();
    if (visible.empty())
        return;
    const int current = currentColumn();
    const auto at = std::find(visible.begin(), visible.end(), current);
    // Wraps from the last visible column to the first, on the same row: with 2, 0, 1 on screen, 0
    // leads to 1 and 1 leads back to 2.
    const int next = at == visible.end() || at + 1 == visible.end() ? visible.front() : *(at + 1);
    const QModelIndex currentIndex = m_view->selectionModel()->currentIndex();
    // A view without a current cell falls back on the model's current row; a negative row means
    // there is none to step along.
    const int row = currentIndex.isValid() ? currentIndex.row() : m_model->currentRow();
    if (row < 0)
        return;
    const QModelIndex index = m_model->index(row, next);
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_view->scrollTo(index);
}

// ---- ordering

void DatasetGrid::clickTitle(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    // Only the column already sorted ascending turns descending; any other click starts ascending,
    // so repeated clicks on one title alternate.
    const Qt::SortOrder order = column == sortColumn() && sortOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    // Sorting comes before the indicator, so an exception here leaves the arrow on the earlier
    // order.
    m_model->sort(column, order);
    QHeaderView* header = m_view->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order);
}

// ---- the current record

void DatasetGrid::followDataset(int row)
{
    // setCurrentIndex emits currentRowChanged at once, which calls followView; the flag makes that
    // call return. The rollback restores the flag on every way out, the early return included.
    QScopedValueRollback<bool> syncing(m_syncing, true);
    QItemSelectionModel* selection = m_view->selectionModel();
    if (row < 0) {
        selection->clear();
        return;
    }
    // Only the row follows the dataset; the column the user was in is kept.
    const QModelIndex index = m_model->index(row, currentColumn());
    selection->setCurrentIndex(index,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(index);
}

void DatasetGrid::followView(const QModelIndex& current)
{
    // Rows the model moves while it follows the dataset are no choice of the user's.
    if (m_syncing || m_model->followingDataset() || !current.isValid() || !dataset())
        return;
    // The row is translated to a record before comparing, since sorting can put record 5 in row 0.
    // When they already agree there is nothing to move.
    if (m_model->record(current.row()) == dataset()->recNo())
        return;
    // By now the view shows the new row, so a refused move has to put the selection back.
    if (!guard([&] { m_model->setCurrentRow(current.row()); }))
        followDataset(m_model->currentRow()); // refused: back to the dataset's record
}

// Falls back from the current cell to the first visible column on screen, and to 0 when none is
// visible.
int DatasetGrid::currentColumn() const
{
    const QModelIndex current = m_view->selectionModel()->currentIndex();
    if (current.isValid() && !m_view->isColumnHidden(current.column()))
        return current.column();
    const std::vector<int> visible = visibleColumns();
    return visible.empty() ? 0 : visible.front();
}

// ---- footer

void DatasetGrid::setCountSummary(const QString& format)
{
    // A flag of its own, because an empty format is a valid request for the default text and
    // cannot mean "no count".
    m_counting = true;
    m_countFormat = format;
    updateFooter();
}

void DatasetGrid::clearCountSummary()
{
    m_counting = false;
    m_countFormat.clear();
    updateFooter();
}

void DatasetGrid::setSumSummary(const std::string& field, const QString& format)
{
    // An empty field name turns the sum off.
    m_sumField = field;
    m_sumFormat = format;
    updateFooter();
}

QString DatasetGrid::countText() const
{
    if (!m_counting)
        return {};
    const int rows = m_model->rowCount();
    // Without a format, 12 rows read as the Count text followed by " = 12"; with one, the number
    // alone is formatted.
    if (m_countFormat.isEmpty())
        return GridTexts::text(GridText::Count) + " = " + QString::number(rows);
    return formatNumber(db::Decimal(rows), m_countFormat);
}

QString DatasetGrid::sumText() const
{
    if (m_sumField.empty())
        return {};
    // Looked up by name on each update, so a sum may be set before its column exists; until then
    // its label stays empty.
    const int column = m_model->columnIndex(QString::fromStdString(m_sumField));
    if (column < 0)
        return {};
    const db::Decimal total = m_model->sum(column);
    // Without a format of its own the total takes the column's.
    if (m_sumFormat.isEmpty())
        return GridTexts::text(GridText::Sum) + " = " +
               formatNumber(total, m_model->column(column).format);
    return formatNumber(total, m_sumFormat);
}

void DatasetGrid::updateFooter()
{
    m_count->setText(countText());
    m_count->setVisible(m_counting);
    m_sum->setText(sumText());
    m_sum->setVisible(!m_sumField.empty());
    // With neither summary set, the footer takes no room in the layout.
    m_footer->setVisible(m_counting || !m_sumField.empty());
}

void DatasetGrid::updateNoData()
{
    m_noData->setText(GridTexts::text(GridText::NoData));
    // No layout manages the label inside the viewport, so its size is set by hand here and on each
    // resize in eventFilter.
    m_noData->setGeometry(m_view->viewport()->rect());
    m_noData->setVisible(m_model->rowCount() == 0);
}

// ---- looks

void DatasetGrid::setRowBold(DatasetTableModel::RowPredicate predicate)
{
    m_model->setRowBold(std::move(predicate));
}

void DatasetGrid::setCellHighlight(DatasetTableModel::CellPredicate predicate)
{
    m_model->setCellHighlight(std::move(predicate));
}

void DatasetGrid::retranslate()
{
    m_model->retranslate();
    // A caption in another language may be longer.
    QHeaderView* header = m_view->horizontalHeader();
    // Sections only grow: one of 80 whose new caption needs 95 becomes 95, while one dragged to
    // 120 stays at 120.
    for (int c = 0; c < columnCount(); ++c)
        if (header->sectionSize(c) < header->sectionSizeHint(c))
            header->resizeSection(c, header->sectionSizeHint(c));
    m_bands->update();
    updateNoData();
    updateFooter();
}

void DatasetGrid::openMemo(int row, int column)
{
    if (row < 0 || row >= m_model->rowCount() || column < 0 || column >= columnCount() ||
        !m_model->column(column).memoPopup)
        return;
    // Built on first use and then reused; as a child of the grid it is destroyed with it. Being a
    // popup, it closes on a click outside.
    if (!m_memoFrame) {
        m_memoFrame = new QFrame(this, Qt::Popup);
        m_memoFrame->setObjectName("memoFrame");
        m_memoFrame->setFrameShape(QFrame::Box);
        m_memo = new QPlainTextEdit(m_memoFrame);
        m_memo->setObjectName("memoPopup");
        m_memo->setReadOnly(true);
        auto* layout = new QVBoxLayout(m_memoFrame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_memo);
    }
    const QModelIndex index = m_model->index(row, column);
    m_memo->setPlainText(m_model->data(index, Qt::EditRole).toString());
    const QRect cell = m_view->visualRect(index);
    // At least 300 wide and always 160 high: a cell of 120 opens a box of 300, a cell of 420 one
    // of 420.
    m_memoFrame->resize(std::max(cell.width(), 300), 160);
    // visualRect counts from the viewport's corner, while a popup is a window placed in screen
    // coordinates.
    m_memoFrame->move(m_view->viewport()->mapToGlobal(cell.bottomLeft()));
    m_memoFrame->show();
    m_memo->setFocus();
}

// Sees the events of the view and its viewport before they do. Returning true keeps an event from
// them; the resize is only noted and goes on to the viewport.
bool DatasetGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        m_noData->setGeometry(m_view->viewport()->rect());
    // A click on the current cell of a memo column opens its text (the first click selects).
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The press comes here before the view moves its current index, so a match with
        // currentIndex means the cell was current already.
        const QModelIndex index = m_view->indexAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && index.isValid() &&
            index == m_view->currentIndex() && m_model->column(index.column()).memoPopup) {
            openMemo(index.row(), index.column());
            return true;
        }
    }
    // An open cell editor takes Enter itself (GridCellDelegate) and moves on after writing.
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            nextColumn();
            return true;
        }
        // F2 is also the view's own edit key; taken here only for memo columns, it still opens the
        // editor in other columns that can be edited.
        const bool opensMemo =
            key == Qt::Key_F2 || (key == Qt::Key_Down && keyEvent->modifiers() & Qt::AltModifier);
        const QModelIndex current = m_view->currentIndex();
        if (opensMemo && current.isValid() && m_model->column(current.column()).memoPopup) {
            openMemo(current.row(), current.column());
            return true;
        }
    }
    return Retranslating<QWidget>::eventFilter(watched, event);
}

} // namespace norva::ui
