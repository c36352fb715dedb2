#pragma once

#include <span>
#include <string_view>

namespace norva::db {
class Dataset;
}

namespace norva::closing {

// The columns of a closing row that its screens edit, in the order the list query reads them:
// all of norva_fis.apuracao_contabil but the stored files, which only single-column
// statements read and write.
std::span<const std::string_view> closingRowColumns();

// Makes `query` the closing list's query: the closings of the company bound to :empresa, by id,
// with DT_I and DT_F (the period's first and last day as "dd/mm") beside the row, and the
// statements that insert, modify and delete a row. The seven special regimes read "N" when
// they were never set.
void configureClosingQuery(db::Dataset& query);

} // namespace norva::closing
