// What the choice controls show for values outside their choices, how they lay out, and how
// the lookup follows its list.
#include "ControlsTestSupport.h"
#include "platform/db/Field.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBRadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>

using namespace norva;
using norva::test::ControlsTest;

namespace {

using ChoiceControls = ControlsTest;

// "X" is neither of the stored values S and N, and 99 is not a key of the list, which holds 1 to
// 3. Each control must then report index -1 rather than keep or guess a choice.
TEST_F(ChoiceControls, AValueOutsideTheChoicesShowsNone)
{
    dataset().edit();
    field("ativo").setValue("X");
    field("conta").setValue(99);

    ui::DBComboBox combo;
    combo.setItems({"Sim", "Não"});
    combo.setValues({"S", "N"});
    combo.setDataSource(&source(), "ativo");
    ui::DBLookupComboBox lookup;
    lookup.setListSource(&contas(), "id", "nome");
    lookup.setDataSource(&source(), "conta");
    ui::DBRadioGroup group;
    group.setItems({"Sim", "Não"});
    group.setValues({"S", "N"});
    group.setDataSource(&source(), "ativo");

    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(lookup.currentIndex(), -1);
    EXPECT_EQ(group.itemIndex(), -1);
}

// The checked and unchecked settings are lists separated by semicolons. Matching any checked text
// ticks the box, while a text found in neither list, such as "Talvez", leaves it unticked.
TEST_F(ChoiceControls, TheCheckBoxTakesAnyOfItsCheckedTexts)
{
    ui::DBCheckBox box;
    box.setValueChecked("Sim;S");
    box.setValueUnchecked("N;Não");
    box.setDataSource(&source(), "ativo");
    EXPECT_TRUE(box.isChecked()); // "S"

    box.click();
    EXPECT_EQ(stored("ativo"), "N"); // the first of the texts is stored
    field("ativo").setValue("Sim");
    EXPECT_TRUE(box.isChecked());
    field("ativo").setValue("Talvez");
    EXPECT_FALSE(box.isChecked());
}

// Five items in two columns make three rows, and the first column is filled before the second:
// item 4 lands at row 4 % 3 = 1, column 4 / 3 = 1.
TEST_F(ChoiceControls, TheRadioGroupLaysItsItemsDownItsColumns)
{
    ui::DBRadioGroup group;
    group.setColumns(2);
    group.setItems({"a", "b", "c", "d", "e"});
    auto* grid = static_cast<QGridLayout*>(group.layout());
    auto cellOf = [&](int item) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(group.button(item)), &row, &column, &rowSpan,
                              &columnSpan);
        return std::pair(row, column);
    };
    EXPECT_EQ(cellOf(0), std::pair(0, 0));
    EXPECT_EQ(cellOf(2), std::pair(2, 0));
    EXPECT_EQ(cellOf(3), std::pair(0, 1));
    EXPECT_EQ(cellOf(4), std::pair(1, 1));
}

// Closing the list empties the lookup, but the field keeps its key 2, so reopening brings "Banco"
// back without the data source being set again.
TEST_F(ChoiceControls, TheLookupFollowsItsList)
{
    ui::DBLookupComboBox lookup;
    lookup.setListSource(&contas(), "id", "nome");
    lookup.setDataSource(&source(), "conta");
    EXPECT_EQ(lookup.count(), 3);

    contas().close();
    EXPECT_EQ(lookup.count(), 0);
    EXPECT_EQ(lookup.currentIndex(), -1);

    contas().open();
    EXPECT_EQ(lookup.count(), 3);
    EXPECT_EQ(lookup.currentText(), "Banco");
    // The list is ordered by id, so the third entry has key 3.
    EXPECT_EQ(lookup.keyAt(2), db::Value(3));
}

// The record starts with tipo 1, shown as item 0. Clicking the second button proposes 2, the
// validator throws, and the group must return to the value still stored.
TEST_F(ChoiceControls, AValueTheFieldRefusesIsNotKeptOnScreen)
{
    field("tipo").setOnValidate([](const db::Field&, const db::Value& proposed) {
        if (proposed == db::Value(2))
            throw db::SilentAbort();
    });
    ui::DBRadioGroup group;
    group.setItems({"Débito", "Crédito"});
    group.setValues({"1", "2"});
    group.setDataSource(&source(), "tipo");

    group.button(1)->click();

    EXPECT_EQ(stored("tipo"), "1");
    EXPECT_EQ(group.itemIndex(), 0);
    EXPECT_TRUE(messages().isEmpty()); // the rule showed its own
}

} // namespace
