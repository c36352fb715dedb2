/*
 * Lends a search dialog to one query and returns what its Open yields, with a display hook in
 * place only for that run.
 */
#include "BookSearch.h"

#include "platform/db/Value.h"
#include "platform/ui/DatasetGrid.h"

#include <memory>
#include <vector>

namespace norva::taxbooks {

QVariant BookSearch::run(db::Connection& connection, QWidget* parent) const
{
    forms::TF_PesquisaGlobal5* search = forms::F_PesquisaGlobal5();
    // Keeps a dialog made here alive until the return; a shared one is not owned.
    std::unique_ptr<forms::TF_PesquisaGlobal5> own;
    if (search == nullptr) {
        own = std::make_unique<forms::TF_PesquisaGlobal5>(connection, parent);
        search = own.get();
    }
    // Copied so that the hook holds its own string and not this object.
    const QString amount = amountColumn;
    const auto previous = search->setDisplayHook([amount](ui::DatasetGrid& grid) {
        const int index = grid.columnIndex(amount);
        if (amount.isEmpty() || index < 0)
            return;
        std::vector<ui::GridColumn> columns;
        for (int c = 0; c < grid.columnCount(); ++c)
            columns.push_back(grid.column(c));
        columns[static_cast<size_t>(index)].format = QStringLiteral(",0.00");
        grid.setColumns(std::move(columns));
    });
    QVariant picked;
    try {
        picked = search->Open(statement, params, resultColumn, {},
                              forms::TF_PesquisaGlobal5::PesquisaPalavra, defaultOperator,
                              defaultColumn);
    } catch (...) {
        // A shared dialog outlives this call, so the hook must come off before the exception
        // travels on.
        search->setDisplayHook(previous);
        throw;
    }
    search->setDisplayHook(previous);
    return picked;
}

} // namespace norva::taxbooks
