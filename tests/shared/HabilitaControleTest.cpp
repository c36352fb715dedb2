/*
 * Checks how HabilitaControle switches a widget between editable and read-only, which changes the
 * read-only flag, the background, the focus policy and, when enabling, the enabled state. The
 * treatment depends on a kind looked up by the exact class name, and registerControlClass adds
 * names to that lookup. The parameterised tests run the kinds that share one behaviour; the tests
 * after them cover the memo that differs, the classes left alone and the lookup itself.
 * Registrations outlast the call that makes them, so a class expected to be unknown must not be
 * registered elsewhere.
 */
#include "shared/U_NORVA.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace norva::shared;

namespace habilita_test {

// Stand-ins for data-aware controls: classes of their own, registered by name.
class PackMemo : public QPlainTextEdit
{
    Q_OBJECT
};

// QComboBox has no readOnly property, so this class declares one. Code that does not know the
// class can still reach the setter by the property's name.
class DataAwareComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

private:
    bool m_readOnly = false;
};

// Derives from a known class, and so is not one.
class DerivedLineEdit : public QLineEdit
{
    Q_OBJECT
};

// Made known by a test of its own.
class LateEdit : public QLineEdit
{
    Q_OBJECT
};

} // namespace habilita_test

namespace {

using habilita_test::DataAwareComboBox;
using habilita_test::DerivedLineEdit;
using habilita_test::PackMemo;

struct ControlCase
{
    const char* name;
    // A factory instead of a widget, because a QWidget needs a running QApplication and the
    // parameters may be built before it exists. It also gives each test a fresh control.
    std::function<QWidget*()> make;
    bool memo; // plain or data-aware memo: a tab stop also when read-only
};

class HabilitaControleTest : public testing::TestWithParam<ControlCase>
{
protected:
    static void SetUpTestSuite()
    {
        // The names include the namespace, as the meta-object reports them.
        registerControlClass("habilita_test::PackMemo", ControlKind::PackDBMemo);
        registerControlClass("habilita_test::DataAwareComboBox", ControlKind::DBComboBox);
    }

    // A widget without the property gives an invalid variant, which reads as false.
    static bool readOnly(const QWidget* control) { return control->property("readOnly").toBool(); }
    static QColor background(const QWidget* control)
    {
        return control->palette().color(QPalette::Base);
    }
    // Asked from the application when needed, so the test follows the current style instead of a
    // fixed colour.
    static QColor menuColour() { return QApplication::palette("QMenu").color(QPalette::Window); }
};

TEST_P(HabilitaControleTest, disablingMakesTheControlReadOnlyInTheMenuColourAndKeepsItEnabled)
{
    const std::unique_ptr<QWidget> control(GetParam().make());
    // Disabled beforehand to show that the call with false leaves the enabled state as it finds
    // it.
    control->setEnabled(false);
    HabilitaControle(control.get(), false);
    EXPECT_FALSE(control->isEnabled());
    EXPECT_TRUE(readOnly(control.get()));
    // With ClickFocus the Tab key passes over the control, while a click can still focus it, for
    // example to copy its text. Memos stay in the tab order.
    EXPECT_EQ(control->focusPolicy(), GetParam().memo ? Qt::StrongFocus : Qt::ClickFocus);
    EXPECT_EQ(background(control.get()), menuColour());
}

// Starts from a disabled, read-only control, so every property has something to undo, the enabled
// state included.
TEST_P(HabilitaControleTest, enablingMakesTheControlEditableWhiteAndATabStop)
{
    const std::unique_ptr<QWidget> control(GetParam().make());
    control->setEnabled(false);
    HabilitaControle(control.get(), false);
    HabilitaControle(control.get(), true);
    EXPECT_TRUE(control->isEnabled());
    EXPECT_FALSE(readOnly(control.get()));
    EXPECT_EQ(control->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(background(control.get()), QColor(Qt::white));
}

// The last argument names the tests after the controls. GoogleTest accepts only letters, digits
// and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(
    EachKind, HabilitaControleTest,
    testing::Values(ControlCase{"LineEdit", [] { return new QLineEdit; }, false},
                    ControlCase{"PlainTextEdit", [] { return new QPlainTextEdit; }, true},
                    ControlCase{"TextEdit", [] { return new QTextEdit; }, true},
                    ControlCase{"DateEdit", [] { return new QDateEdit; }, false},
                    ControlCase{"DataAwareComboBox", [] { return new DataAwareComboBox; }, false}),
    [](const testing::TestParamInfo<ControlCase>& param) { return param.param.name; });

// This kind differs from the other memos: only the read-only flag and the background follow the
// call. NoFocus and the disabled state are set first because the usual treatment would change
// both.
TEST(HabilitaControle, thePacksMemoKeepsItsEnabledStateAndItsTabStop)
{
    // Registered again here, so the test also works when run without the parameterised suite.
    registerControlClass("habilita_test::PackMemo", ControlKind::PackDBMemo);
    PackMemo memo;
    memo.setEnabled(false);
    memo.setFocusPolicy(Qt::NoFocus);
    HabilitaControle(&memo, true);
    EXPECT_FALSE(memo.isEnabled());
    EXPECT_FALSE(memo.isReadOnly());
    EXPECT_EQ(memo.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(memo.palette().color(QPalette::Base), QColor(Qt::white));
    HabilitaControle(&memo, false);
    EXPECT_TRUE(memo.isReadOnly());
    EXPECT_EQ(memo.focusPolicy(), Qt::NoFocus);
}

TEST(HabilitaControle, controlsOfOtherClassesSubclassesIncludedAreLeftAlone)
{
    // Near misses of known classes: a subclass of QLineEdit, the base class of QDateEdit, a
    // subclass of QTextEdit, and a combo box that was not registered.
    std::vector<std::unique_ptr<QWidget>> others;
    others.emplace_back(new DerivedLineEdit);
    others.emplace_back(new QDateTimeEdit);
    others.emplace_back(new QTextBrowser);
    others.emplace_back(new QComboBox);
    for (const auto& control : others) {
        control->setFocusPolicy(Qt::StrongFocus);
        control->setEnabled(false);
        const QPalette before = control->palette();
        const bool readOnlyBefore = control->property("readOnly").toBool();
        // Both directions are called, so a change made by either one shows in the checks below,
        // unless the second call undoes it.
        HabilitaControle(control.get(), true);
        HabilitaControle(control.get(), false);
        EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
        EXPECT_EQ(control->property("readOnly").toBool(), readOnlyBefore);
        EXPECT_EQ(control->focusPolicy(), Qt::StrongFocus);
        EXPECT_EQ(control->palette(), before) << control->metaObject()->className();
    }
    EXPECT_NO_THROW(HabilitaControle(nullptr, true));
}

// LateEdit is registered in this test alone, or the first lookup would not be empty. Registering
// returns the kind the name had before: nothing the first time, then DBEdit when Edit replaces it.
TEST(HabilitaControle, aClassIsKnownByItsExactName)
{
    QLineEdit edit;
    habilita_test::LateEdit late;
    EXPECT_EQ(controlKindOf(&edit), ControlKind::Edit);
    EXPECT_EQ(controlKindOf(&late), std::nullopt);
    EXPECT_EQ(controlKindOf(nullptr), std::nullopt);
    EXPECT_EQ(registerControlClass("habilita_test::LateEdit", ControlKind::DBEdit), std::nullopt);
    EXPECT_EQ(controlKindOf(&late), ControlKind::DBEdit);
    EXPECT_EQ(registerControlClass("habilita_test::LateEdit", ControlKind::Edit),
              ControlKind::DBEdit);
}

} // namespace

#include "HabilitaControleTest.moc"
