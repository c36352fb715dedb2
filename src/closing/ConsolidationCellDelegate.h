#pragma once

#include "platform/ui/GridCellDelegate.h"

#include <QStringList>

namespace norva::closing {

// The editor of a cell of the consolidation grids: a text with a search button (the search
// also on F3), or a choice among fixed values. A search closes the editor without writing it:
// what the search finds is put into the record by whoever handles searchRequested.
class ConsolidationCellDelegate : public ui::GridCellDelegate
{
    Q_OBJECT

public:
    static ConsolidationCellDelegate* search(QObject* parent);
    static ConsolidationCellDelegate* choice(const QStringList& choices, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

signals:
    void searchRequested(const QModelIndex& index);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    ConsolidationCellDelegate(QStringList choices, QObject* parent);
    void requestSearch(QWidget* editor);

    QStringList m_choices; // empty: a search cell
};

} // namespace norva::closing
