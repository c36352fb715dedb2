/*
 * Drives an ItemList form against the test database and checks what its user can see and do.
 * Rights and rows are put in place first, then the list is built on the shared component's
 * connection and shown. The toolbar buttons and the popup menu's actions are looked up by object
 * name, so a renamed widget fails here. What goes wrong in the form is read from the fixture's
 * errors list, and confirmation questions are answered through its messages object.
 */
#include "FormsTestSupport.h"
#include "platform/db/Dataset.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

namespace norva::test {
namespace {

class TF_EntryGrid5Test : public FormsTest
{
};

// The first three flags withhold a right, so true means denied, while the last three are the
// expected enabled states, so true means usable. Cases are filled in by position, so the field
// order must match the initialisers of the suite below.
struct RightsCase
{
    const char* name;
    bool noInsert;
    bool noUpdate;
    bool noDelete;
    bool withRows;
    bool novo;
    bool altera;
    bool exclui;
};

class ListButtonsFollowRights : public FormsTest, public testing::WithParamInterface<RightsCase>
{
};

TEST_P(ListButtonsFollowRights, onShowingTheList)
{
    const RightsCase& c = GetParam();
    // Rights and rows are settled before the list is built, so that showing it already finds the
    // state under test.
    setRights(c.noInsert, c.noUpdate, c.noDelete);
    if (c.withRows)
        insertItem(1, "Primeiro", "10.00");
    ItemList list(dataBaseComponent().connection());
    list.show();

    const auto* novo1 = list.findChild<QAction*>("Novo1");
    const auto* altera1 = list.findChild<QAction*>("Altera1");
    const auto* exclui1 = list.findChild<QAction*>("Exclui1");
    // Stops the test here when an action is missing, since the pointers are dereferenced below.
    ASSERT_TRUE(novo1 && altera1 && exclui1);
    EXPECT_EQ(list.findChild<QToolButton*>("B_Novo")->isEnabled(), c.novo);
    EXPECT_EQ(list.findChild<QToolButton*>("B_Altera")->isEnabled(), c.altera);
    EXPECT_EQ(list.findChild<QToolButton*>("B_Exclui")->isEnabled(), c.exclui);
    // A menu action has its own enabled state, so it is checked apart from the toolbar button that
    // does the same job.
    EXPECT_EQ(novo1->isEnabled(), c.novo);
    EXPECT_EQ(altera1->isEnabled(), c.altera);
    EXPECT_EQ(exclui1->isEnabled(), c.exclui);
    // The state of B_Altera cannot show a missing update right: in NoUpdateWithRows it is enabled
    // although noUpdate is true. The flag itself has to be checked as well.
    EXPECT_EQ(list.NO_Update(), c.noUpdate);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Novo depends on its right alone, while Altera and Exclui also need a row. AllowedEmpty withholds
// nothing and still expects true, false, false; NoDeleteWithRows expects true, true, false.
INSTANTIATE_TEST_SUITE_P(
    Rights, ListButtonsFollowRights,
    testing::Values(RightsCase{"AllowedWithRows", false, false, false, true, true, true, true},
                    RightsCase{"AllowedEmpty", false, false, false, false, true, false, false},
                    RightsCase{"NoInsertWithRows", true, false, false, true, false, true, true},
                    RightsCase{"NoInsertEmpty", true, false, false, false, false, false, false},
                    RightsCase{"NoDeleteWithRows", false, false, true, true, true, true, false},
                    RightsCase{"NoDeleteEmpty", false, false, true, false, true, false, false},
                    // A user who may not change still opens the detail, view-only.
                    RightsCase{"NoUpdateWithRows", false, true, false, true, true, true, true}),
    [](const testing::TestParamInfo<RightsCase>& rights) { return rights.param.name; });

TEST_F(TF_EntryGrid5Test, hasTheToolbarAndMenuOfAListWithTheirCaptionsHintsAndShortcuts)
{
    ItemList list(dataBaseComponent().connection());
    struct Button
    {
        const char* name;
        const char* caption;
        const char* hint;
        bool shown;
    };
    for (const Button& b :
         {Button{"B_Novo", "&Novo", "Cria um novo registro", true},
          Button{"B_Altera", "&Altera", "Altera o registro corrente", true},
          Button{"B_Exclui", "&Exclui", "Exclui o registro corrente", true},
          Button{"B_Localiza", "&Localiza", "Localiza um registro", true},
          Button{"B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro", false},
          Button{"B_Filtro", "&Filtro", "Filtra os dados", true},
          Button{"B_Print", "&Imprime", "Imprime relatório de conferência", true},
          Button{"B_Sair", "&Sair", "Fechar a janela", true}}) {
        const auto* button = list.findChild<QToolButton*>(b.name);
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint));
        // The list is not shown in this test, so isVisible() would be false for each button.
        // isHidden() tells whether the button itself was hidden.
        EXPECT_EQ(!button->isHidden(), b.shown) << b.name;
    }
    struct Item
    {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
        bool shown;
    };
    const auto* menu = list.findChild<QMenu*>("PopupMenu1");
    ASSERT_NE(menu, nullptr);
    for (const Item& i : {Item{"Novo1", "&Novo", QKeySequence(Qt::Key_Insert), true},
                          Item{"Altera1", "&Altera", QKeySequence(Qt::ALT | Qt::Key_Return), true},
                          Item{"Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), true},
                          Item{"Filtro1", "&Filtro", QKeySequence(Qt::CTRL | Qt::Key_F), false},
                          Item{"Imprime1", "&Imprime", QKeySequence(Qt::CTRL | Qt::Key_P), false},
                          Item{"Sair1", "&Sair", QKeySequence(Qt::ALT | Qt::Key_F4), true}}) {
        const auto* item = list.findChild<QAction*>(i.name);
        ASSERT_NE(item, nullptr) << i.name;
        // Finding the action in the form is not enough, as it must also hang in the popup menu.
        EXPECT_TRUE(menu->actions().contains(item)) << i.name;
        EXPECT_EQ(item->text(), QString::fromUtf8(i.caption));
        EXPECT_EQ(item->shortcut(), i.shortcut) << i.name;
        // Filtro1 and Imprime1 are hidden in the menu although B_Filtro and B_Print are shown in
        // the toolbar.
        EXPECT_EQ(item->isVisible(), i.shown) << i.name;
    }
    EXPECT_EQ(list.windowTitle(), QStringLiteral("EntryGrid5"));
}

TEST_F(TF_EntryGrid5Test, deletingTheLastRecordDisablesChangeAndDelete)
{
    insertItem(1, "Primeiro", "10.00");
    ItemList list(dataBaseComponent().connection());
    list.show();
    // click() runs the delete to its end before returning, so the answer must be queued
    // beforehand.
    messages.answerNext(ui::MessageAnswer::Yes);

    list.findChild<QToolButton*>("B_Exclui")->click();

    EXPECT_EQ(itemCount(), "0");
    EXPECT_FALSE(list.findChild<QToolButton*>("B_Altera")->isEnabled());
    EXPECT_FALSE(list.findChild<QAction*>("Exclui1")->isEnabled());
}

TEST_F(TF_EntryGrid5Test, doesNotStayOpenWhenTheRightsCannotBeRead)
{
    db::Transaction undone(conn()); // its rollback brings the function back
    // An uncommitted rename is visible only in its own session, so this relies on the list reading
    // through the session that conn() uses.
    conn().exec("alter function norva.pkg_norva_get_no_update() rename to pkg_norva_sem_update");
    {
        ItemList list(dataBaseComponent().connection());
        list.show();
        // Lets events posted while showing run first, so that a close that was queued counts too.
        QApplication::processEvents();

        EXPECT_FALSE(list.isVisible());
        // front() needs a non-empty list, hence the assertion that ends the test.
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.front().contains(QStringLiteral("pkg_norva_get_no_update")))
            << errors.front().toStdString();
        EXPECT_FALSE(list.MainTable().isActive());
    }
}

} // namespace
} // namespace norva::test
