#pragma once

#include "platform/db/Dataset.h"
#include "platform/ui/DatasetGrid.h"

#include <vector>

namespace norva::test {

// Five people read from a list of values: a text with a null and two equal names (in two
// cases of letters), amounts with a null and a negative one, dates with a null, moments.
//   id  nome     valor     data        momento
//   1   Carla    10.50     01/03/2024  01/03/2024 08:05:09
//   2   Ana      -3.00     null        null
//   3   bruno    1234.56   15/01/2024  15/01/2024 17:30:00
//   4   Ana      0.10      10/02/2024  10/02/2024 00:00:00
//   5   null     null      31/12/2023  31/12/2023 23:59:59
extern const char* const peopleSql;

// The grid's usual columns over the people: id ("Código"), nome ("Nome"), valor ("Valor",
// ",0.00"), data ("Data").
std::vector<ui::GridColumn> peopleColumns();

// The ids of the rows, in the order the model shows them.
std::vector<long long> idsInRowOrder(const ui::DatasetTableModel& model);

// The current record's id.
long long currentId(db::Dataset& dataset);

// The grid on the offscreen screen, laid out, so that clicks land on its cells and titles.
void showGrid(ui::DatasetGrid& grid);
// Mouse clicks as the user makes them.
void clickTitle(ui::DatasetGrid& grid, int column);
void clickRow(ui::DatasetGrid& grid, int row);
void doubleClickRow(ui::DatasetGrid& grid, int row);

} // namespace norva::test
