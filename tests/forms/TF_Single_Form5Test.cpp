/*
 * Checks that the basic screen can be closed from its menu item and that its toolbar parts exist.
 * Controls are found by object name, so renaming one breaks these tests. Each test calls
 * application() before building its form, because Qt widgets need an application object.
 */
#include "forms/TF_Single_Form5.h"

#include "ModuleTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

namespace norva::test {
namespace {

TEST(TF_Single_Form5, hasAnExitButtonAndAnEscapeItemThatCloseIt)
{
    application();
    forms::TF_Single_Form5 form;
    form.show();
    auto* sair = form.findChild<QToolButton*>("B_Sair");
    auto* sair1 = form.findChild<QAction*>("Sair1");
    auto* menu = form.findChild<QMenu*>("PopupMenu3");
    // findChild() returns null for an unknown name, so this stops the test before the pointers are
    // used.
    ASSERT_TRUE(sair && sair1 && menu);
    EXPECT_EQ(sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(sair->toolTip(), QStringLiteral("Fechar a tela"));
    EXPECT_EQ(sair1->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_TRUE(menu->actions().contains(sair1));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("<Inserir um Título>"));
    EXPECT_FALSE(form.hasFixedBorder());

    // Runs the action directly without a key press; the Escape binding is covered by the shortcut
    // check above.
    sair1->trigger();

    EXPECT_FALSE(form.isVisible());
}

TEST(TF_Single_Form5, putsItsToolbarOnAWhiteStripAboveTheClientArea)
{
    application();
    forms::TF_Single_Form5 form;
    // The form is not shown here, as parentage and names do not depend on visibility.
    for (const char* name : {"Panel_ToolBar", "Panel_TopToolBar", "ToolBar1", "Bevel_Panel"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(form.findChild<QToolButton*>("B_Sair")->parentWidget(), form.toolBar());
}

} // namespace
} // namespace norva::test
