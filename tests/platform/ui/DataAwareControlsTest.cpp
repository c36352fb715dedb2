// What every data-aware control does with its field, over one table of cases: shows the
// current record, stores what the user gives it (null when emptied), shows null as nothing,
// follows the dataset's moves, and refuses the user's changes when read-only.
#include "ControlsTestSupport.h"
#include "platform/db/DataError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBCalcEdit.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBPlainDateEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBRichMemo.h"
#include "shared/U_NORVA.h"

#include <QApplication>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>

using namespace norva;
using norva::db::DatasetState;
using norva::test::ControlsTest;

namespace {

using Make = std::function<std::unique_ptr<QWidget>(ui::DataSource&, db::Dataset& contas)>;
using Shown = std::function<QString(QWidget&)>;
using Give = std::function<void(QWidget&, const QString& input)>;

// One row of the table that drives the tests. The functions hide the concrete control type behind
// QWidget, so the same test bodies serve each control.
struct ControlCase
{
    const char* name;
    const char* field;
    Make make;
    Shown shown;
    Give give; // what the user does to give the control `input`, up to leaving it
    // What the control shows for record 1 of the scratch table, before any input.
    QString shownOnFirstRecord;
    QString input;
    std::string stored;      // as the data layer writes it
    QString shownAfterwards; // what the control then shows
    // Empty unless a case says otherwise: the date edits keep their "//" and the check boxes read
    // "unchecked".
    QString shownForNull{};
    bool clearable = false; // emptying it stores null
};

// Returns a factory rather than a control, so the widget is made only when a fixture calls it. The
// field pointer is captured as it is and must outlive the factory; the cases pass string literals.
template <typename Control> Make bound(const char* field, std::function<void(Control&)> setUp = {})
{
    return [field, setUp](ui::DataSource& source, db::Dataset&) -> std::unique_ptr<QWidget> {
        auto control = std::make_unique<Control>();
        // The set-up comes before the binding, so items, values or display format are already
        // there when the control first shows its field.
        if (setUp)
            setUp(*control);
        control->setDataSource(&source, field);
        return control;
    };
}

// The cast is unchecked, so this may be used only for controls derived from QLineEdit.
QString lineText(QWidget& w)
{
    return static_cast<QLineEdit&>(w).text();
}

// Serves both memo cases: a QPlainTextEdit is recognised at run time, and anything else is taken
// to be a QTextEdit.
QString plainText(QWidget& w)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&w))
        return plain->toPlainText();
    return static_cast<QTextEdit&>(w).toPlainText();
}

QString comboText(QWidget& w)
{
    return static_cast<QComboBox&>(w).currentText();
}

// No selection is index -1 and reads as an empty text, which matches the default shownForNull.
QString checkedItem(QWidget& w)
{
    auto& group = static_cast<ui::DBRadioGroup&>(w);
    const int index = group.itemIndex();
    return index < 0 ? QString() : group.items().at(index);
}

QString checkState(QWidget& w)
{
    return static_cast<QCheckBox&>(w).isChecked() ? "checked" : "unchecked";
}

// The concrete class is a template parameter because pick is called on it, not on QComboBox. An
// item text that is not in the list would pass -1, so the input of a case must be one of its
// items.
template <typename Combo> void pickItem(QWidget& w, const QString& item)
{
    auto& combo = static_cast<Combo&>(w);
    combo.pick(combo.findText(item));
}

// Finds the button by the item's position: "Crédito" is item 1, so button 1 is clicked.
void clickItem(QWidget& w, const QString& item)
{
    auto& group = static_cast<ui::DBRadioGroup&>(w);
    group.button(static_cast<int>(group.items().indexOf(item)))->click();
}

// A click only toggles, so the input is ignored. Both check box cases begin checked and end
// unchecked.
void click(QWidget& w, const QString&)
{
    static_cast<QCheckBox&>(w).click();
}

// Covers some controls twice where the field or the settings change the outcome, such as an edit
// over text and over an integer. Screen and storage differ on purpose: typing "15022023" shows
// "15/02/2023" and stores "2023-02-15", and "9.876,5" shows "9.876,50" and stores "9876.5".
std::vector<ControlCase> controlCases()
{
    const auto yesNo = [](ui::DBComboBox& c) {
        c.setItems({"Sim", "Não"});
        // Items and values pair up by position, so picking "Não" stores "N".
        c.setValues({"S", "N"});
    };
    return {
        {.name = "DBEdit",
         .field = "nome",
         .make = bound<ui::DBEdit>("nome"),
         .shown = lineText,
         .give = test::retype,
         .shownOnFirstRecord = "Carla",
         .input = "Beatriz Souza",
         .stored = "Beatriz Souza",
         .shownAfterwards = "Beatriz Souza",
         .clearable = true},
        {.name = "DBEditOverANumber",
         .field = "tipo",
         .make = bound<ui::DBEdit>("tipo"),
         .shown = lineText,
         .give = test::retype,
         .shownOnFirstRecord = "1",
         .input = "42",
         .stored = "42",
         .shownAfterwards = "42",
         .clearable = true},
        {.name = "DBMemo",
         .field = "obs",
         .make = bound<ui::DBMemo>("obs"),
         .shown = plainText,
         .give = test::retype,
         .shownOnFirstRecord = "duas\nlinhas",
         .input = "outra nota",
         .stored = "outra nota",
         .shownAfterwards = "outra nota",
         .clearable = true},
        {.name = "DBRichMemo",
         .field = "obs",
         .make = bound<ui::DBRichMemo>("obs"),
         .shown = plainText,
         .give = test::retype,
         .shownOnFirstRecord = "duas\nlinhas",
         .input = "outra nota",
         .stored = "outra nota",
         .shownAfterwards = "outra nota",
         .clearable = true},
        {.name = "DBDateEdit",
         .field = "data",
         .make = bound<ui::DBDateEdit>("data"),
         .shown = lineText,
         .give = test::retype,
         .shownOnFirstRecord = "01/03/2024",
         .input = "15022023",
         .stored = "2023-02-15",
         .shownAfterwards = "15/02/2023",
         .shownForNull = "//",
         .clearable = true},
        {.name = "DBPlainDateEdit",
         .field = "data",
         .make = bound<ui::DBPlainDateEdit>("data"),
         .shown = lineText,
         .give = test::retype,
         .shownOnFirstRecord = "01/03/2024",
         .input = "29022024",
         .stored = "2024-02-29",
         .shownAfterwards = "29/02/2024",
         .shownForNull = "//",
         .clearable = true},
        {.name = "DBCalcEdit",
         .field = "valor",
         .make =
             bound<ui::DBCalcEdit>("valor", [](ui::DBCalcEdit& c) { c.setDisplayFormat(",0.00"); }),
         .shown = lineText,
         .give = test::retype,
         .shownOnFirstRecord = "1.234,56",
         .input = "9.876,5",
         .stored = "9876.5",
         .shownAfterwards = "9.876,50",
         .clearable = true},
        {.name = "DBComboBoxStoringValues",
         .field = "ativo",
         .make = bound<ui::DBComboBox>("ativo", yesNo),
         .shown = comboText,
         .give = pickItem<ui::DBComboBox>,
         .shownOnFirstRecord = "Sim",
         .input = "Não",
         .stored = "N",
         .shownAfterwards = "Não"},
        {.name = "DBComboBoxStoringTexts",
         .field = "nome",
         .make = bound<ui::DBComboBox>("nome",
                                       [](ui::DBComboBox& c) {
                                           // No values are set here, so the item text itself is
                                           // what goes into the field.
                                           c.setItems({"Ana", "Carla", "Zeca"});
                                       }),
         .shown = comboText,
         .give = pickItem<ui::DBComboBox>,
         .shownOnFirstRecord = "Carla",
         .input = "Zeca",
         .stored = "Zeca",
         .shownAfterwards = "Zeca"},
        {.name = "DBLookupComboBox",
         .field = "conta",
         .make = [](ui::DataSource& source, db::Dataset& contas) -> std::unique_ptr<QWidget> {
             // Written out instead of using bound, because the lookup also needs the list dataset.
             // Record 1 holds key 2 and shows "Banco"; picking "Clientes" stores key 3.
             auto c = std::make_unique<ui::DBLookupComboBox>();
             c->setListSource(&contas, "id", "nome");
             c->setDataSource(&source, "conta");
             return c;
         },
         .shown = comboText,
         .give = pickItem<ui::DBLookupComboBox>,
         .shownOnFirstRecord = "Banco",
         .input = "Clientes",
         .stored = "3",
         .shownAfterwards = "Clientes"},
        {.name = "DBRadioGroup",
         .field = "tipo",
         .make = bound<ui::DBRadioGroup>("tipo",
                                         [](ui::DBRadioGroup& g) {
                                             g.setItems({"Débito", "Crédito"});
                                             // The values are given as texts although the column
                                             // is an integer: "2" is stored for the second item.
                                             g.setValues({"1", "2"});
                                             g.setColumns(2);
                                         }),
         .shown = checkedItem,
         .give = clickItem,
         .shownOnFirstRecord = "Débito",
         .input = "Crédito",
         .stored = "2",
         .shownAfterwards = "Crédito"},
        {.name = "DBCheckBoxOverAText",
         .field = "ativo",
         .make = bound<ui::DBCheckBox>("ativo",
                                       [](ui::DBCheckBox& c) {
                                           // The column holds a letter, so the box is told which
                                           // texts mean checked and unchecked. The boolean case
                                           // below needs no such setting.
                                           c.setValueChecked("S");
                                           c.setValueUnchecked("N");
                                       }),
         .shown = checkState,
         .give = click,
         .shownOnFirstRecord = "checked",
         .input = {},
         .stored = "N",
         .shownAfterwards = "unchecked",
         .shownForNull = "unchecked"},
        {.name = "DBCheckBoxOverABoolean",
         .field = "marcado",
         .make = bound<ui::DBCheckBox>("marcado"),
         .shown = checkState,
         .give = click,
         .shownOnFirstRecord = "checked",
         .input = {},
         .stored = "false",
         .shownAfterwards = "unchecked",
         .shownForNull = "unchecked"},
    };
}

// ControlsTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DataAwareControl : public ControlsTest, public testing::WithParamInterface<ControlCase>
{
protected:
    // The base is built first, so the datasets are open and the source is bound when the factory
    // runs.
    DataAwareControl() : m_control(GetParam().make(source(), contas())) {}

    QWidget& control() { return *m_control; }
    QString shown() { return GetParam().shown(*m_control); }
    void give(const QString& input) { GetParam().give(*m_control, input); }

private:
    // Destroyed before the members of the base, so the control goes while its source and datasets
    // still exist.
    std::unique_ptr<QWidget> m_control;
};

TEST_P(DataAwareControl, ShowsTheCurrentRecordAndStoresWhatTheUserGivesIt)
{
    const ControlCase& c = GetParam();
    EXPECT_EQ(shown(), c.shownOnFirstRecord);

    give(c.input);

    // The test never calls edit itself: the user's change put the dataset into the Edit state.
    EXPECT_EQ(dataset().state(), DatasetState::Edit);
    EXPECT_EQ(stored(c.field), c.stored);
    EXPECT_EQ(shown(), c.shownAfterwards);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    dataset().post();
    // Posting must not alter what the control shows.
    EXPECT_EQ(shown(), c.shownAfterwards);
}

// The second record is null but for its key, so moving there must show nothing and moving back
// must restore the first values. Disabling the source has the same effect as null, even though the
// current record has a value.
TEST_P(DataAwareControl, FollowsTheDatasetShowingNullAsNothing)
{
    const ControlCase& c = GetParam();
    dataset().next();
    EXPECT_EQ(shown(), c.shownForNull);
    dataset().prior();
    EXPECT_EQ(shown(), c.shownOnFirstRecord);
    source().setEnabled(false);
    EXPECT_EQ(shown(), c.shownForNull);
}

// The controls the user can empty (a choice never is).
using ClearableControl = DataAwareControl;

// The alias names the same fixture class but gives the tests a suite of their own, which takes
// only the clearable cases. Giving an empty text selects all, deletes, types nothing and leaves.
TEST_P(ClearableControl, EmptiedStoresNull)
{
    const ControlCase& c = GetParam();
    give("");
    EXPECT_EQ(stored(c.field), "<null>");
    EXPECT_EQ(shown(), c.shownForNull);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_P(DataAwareControl, ReadOnlyRefusesTheUsersChangeAndLooksInactive)
{
    const ControlCase& c = GetParam();
    // setProperty returns true only for a property the class declares, so this also proves that
    // the control has a readOnly property rather than gaining a dynamic one.
    ASSERT_TRUE(control().setProperty("readOnly", true));

    give(c.input);

    // A refused change must not even start an edit, and the control must show the stored value
    // again.
    EXPECT_EQ(dataset().state(), DatasetState::Browse);
    EXPECT_EQ(shown(), c.shownOnFirstRecord);
    if (qobject_cast<QCheckBox*>(&control()))
        return; // a check box has no background to speak of
    // A read-only control takes the window colour of the menu palette as its background, and turns
    // white once it can be edited again.
    const QColor menu = QApplication::palette("QMenu").color(QPalette::Window);
    EXPECT_EQ(control().palette().color(QPalette::Base), menu);
    ASSERT_TRUE(control().setProperty("readOnly", false));
    EXPECT_EQ(control().palette().color(QPalette::Base), QColor(Qt::white));
}

// With automatic editing off, the first change meets a browsing dataset and is undone on screen.
// That return matters for the second attempt: a check box left unticked by the first click would
// be ticked again by the next and store the wrong value.
TEST_P(DataAwareControl, WithoutAutoEditTheUsersChangeIsRefusedWhileBrowsing)
{
    const ControlCase& c = GetParam();
    source().setAutoEdit(false);
    give(c.input);
    EXPECT_EQ(dataset().state(), DatasetState::Browse);
    EXPECT_EQ(shown(), c.shownOnFirstRecord);

    dataset().edit(); // the form started the edit: the change goes in
    give(c.input);
    EXPECT_EQ(stored(c.field), c.stored);
}

// GoogleTest accepts only letters, digits and underscores here and needs each name to be unique
// within the suite, which also binds the name of any case added to the table.
std::string caseName(const testing::TestParamInfo<ControlCase>& p)
{
    return p.param.name;
}

// Filters a fresh copy of the table. The seven cases typed through retype pass; the combo boxes,
// the radio group and the check boxes do not.
std::vector<ControlCase> clearableCases()
{
    std::vector<ControlCase> clearable;
    for (const ControlCase& c : controlCases())
        if (c.clearable)
            clearable.push_back(c);
    return clearable;
}

// Building the table makes factories but no widgets. Those appear in the fixture's constructor,
// when the application that widgets require already exists.
INSTANTIATE_TEST_SUITE_P(Each, DataAwareControl, testing::ValuesIn(controlCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Each, ClearableControl, testing::ValuesIn(clearableCases()), caseName);

// The eight data-aware kinds HabilitaControle switches, under the class names it knows.
TEST_F(ControlsTest, HabilitaControleSwitchesEveryDataAwareKindItKnows)
{
    // The controls are not bound to any source, so the switch is tested on its own, without a
    // field or a dataset.
    std::vector<std::unique_ptr<QWidget>> controls;
    controls.push_back(std::make_unique<ui::DBEdit>());
    controls.push_back(std::make_unique<ui::DBMemo>());
    controls.push_back(std::make_unique<ui::DBDateEdit>());
    controls.push_back(std::make_unique<ui::DBLookupComboBox>());
    controls.push_back(std::make_unique<ui::DBPlainDateEdit>());
    controls.push_back(std::make_unique<ui::DBCalcEdit>());
    controls.push_back(std::make_unique<ui::DBComboBox>());
    controls.push_back(std::make_unique<ui::DBRichMemo>());
    const QColor menu = QApplication::palette("QMenu").color(QPalette::Window);
    for (const auto& control : controls) {
        const char* name = control->metaObject()->className();
        // An unknown kind ends the test here, before the switch is applied to it.
        ASSERT_TRUE(shared::controlKindOf(control.get()).has_value()) << name;
        // False disables: it must set readOnly and the menu background together, and the call with
        // true below must undo both.
        shared::HabilitaControle(control.get(), false);
        EXPECT_TRUE(control->property("readOnly").toBool()) << name;
        EXPECT_EQ(control->palette().color(QPalette::Base), menu) << name;
        shared::HabilitaControle(control.get(), true);
        EXPECT_FALSE(control->property("readOnly").toBool()) << name;
        EXPECT_EQ(control->palette().color(QPalette::Base), QColor(Qt::white)) << name;
    }
}

} // namespace
