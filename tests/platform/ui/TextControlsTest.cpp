// What the typed controls make of the user's text: case, masks, sizes, Brazilian numbers,
// dates, and the garbage they refuse with a message, storing nothing.
#include "ControlsTestSupport.h"
#include "platform/db/DataError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBCalcEdit.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"

#include <QTest>

using namespace norva;
using norva::db::DatasetState;
using norva::test::ControlsTest;

namespace {

using TextControls = ControlsTest;

// The stored name is "Carla", as the Escape test shows, so the first expectation proves that upper
// case also applies to text loaded from the record, not just to keys typed.
TEST_F(TextControls, UpperCaseTurnsWhatIsTypedAndStoredToCapitals)
{
    ui::DBEdit edit;
    // Set before the data source, so the first load already goes through the conversion.
    edit.setCharCase(ui::DBEdit::CharCase::Upper);
    edit.setDataSource(&source(), "nome");
    EXPECT_EQ(edit.text(), "CARLA");

    test::erase(edit);
    // A name with "ã" shows that the conversion covers accented letters: "joão" must give "JOÃO",
    // not "JOãO".
    test::typeText(edit, "joão");
    EXPECT_EQ(edit.text(), "JOÃO");
    test::leave(edit);

    EXPECT_EQ(stored("nome"), "JOÃO");
}

// The part of the mask between the semicolons decides what is stored. With 0 the punctuation is
// dropped, so "123.456.789-09" on screen is stored as "12345678909"; with 1 the literals are
// stored too, as in the third case.
TEST_F(TextControls, AMaskWithoutLiteralsStoresTheDigitsOnly)
{
    struct Case
    {
        const char* mask;
        const char* typed;
        const char* shown;
        const char* stored;
    };
    const Case cases[] = {
        {"99.999.999/9999-99;0;_", "12345678000190", "12.345.678/0001-90", "12345678000190"},
        {"999.999.999-99;0;_", "12345678909", "123.456.789-09", "12345678909"},
        {"99.999.999/9999-99;1;_", "11222333000181", "11.222.333/0001-81", "11.222.333/0001-81"},
    };
    for (const Case& c : cases) {
        ui::DBEdit edit;
        edit.setEditMask(c.mask);
        edit.setDataSource(&source(), "documento");
        test::retype(edit, c.typed);
        EXPECT_EQ(edit.displayText(), c.shown) << c.mask;
        EXPECT_EQ(stored("documento"), c.stored) << c.mask;
        // Throws away the pending edit, so the next mask starts from the record as the fixture
        // made it.
        dataset().cancel();
    }
}

// The way back from the field: digits stored without punctuation are laid out in the mask,
// 12345678000190 giving 12.345.678/0001-90.
TEST_F(TextControls, AMaskedEditShowsStoredDigitsWithTheLiterals)
{
    ui::DBEdit edit;
    edit.setEditMask("99.999.999/9999-99;0;_");
    edit.setDataSource(&source(), "documento");
    EXPECT_EQ(edit.displayText(), "12.345.678/0001-90");
}

// The limit of 20 comes from the bound field, since the test never sets one. Of the 25 characters
// typed the last five are lost, without an error.
TEST_F(TextControls, TheFieldsSizeLimitsTheText)
{
    ui::DBEdit edit;
    edit.setDataSource(&source(), "nome");
    EXPECT_EQ(edit.maxLength(), 20);
    test::retype(edit, QString(25, u'x'));
    EXPECT_EQ(stored("nome"), std::string(20, 'x'));
}

// Leaving after Escape is the real check: the abandoned "Zeca" must not be written when the
// control loses the focus.
TEST_F(TextControls, EscapePutsTheFieldsValueBack)
{
    ui::DBEdit edit;
    edit.setDataSource(&source(), "nome");
    test::erase(edit);
    QTest::keyClicks(&edit, "Zeca");
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_EQ(edit.text(), "Carla");
    test::leave(edit);
    EXPECT_EQ(stored("nome"), "Carla");
}

// The value is read without a call to leave, so Enter alone has to write it.
TEST_F(TextControls, EnterWritesTheText)
{
    ui::DBEdit edit;
    edit.setDataSource(&source(), "nome");
    test::erase(edit);
    QTest::keyClicks(&edit, "Zeca");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(stored("nome"), "Zeca");
}

// With a comma present the dots are thousands separators and the comma is the decimal mark.
// Without a comma, the single dot of "12.5" is a decimal mark, while the two dots of "1.234.567"
// separate groups of three. Scale is kept as typed: "-3,10" stores -3.10, not -3.1.
TEST_F(TextControls, TheCalculatorEditReadsBrazilianTypingAsAnExactDecimal)
{
    struct Case
    {
        const char* typed;
        const char* stored;
    };
    // The last value would expose a detour through double. Near 98765432109876 doubles are 1/64
    // apart, so ,54 would become .546875 and round to .55.
    const Case cases[] = {
        {"1.234,56", "1234.56"},
        {"1234,5", "1234.5"},
        {"-3,10", "-3.10"},
        {"12.5", "12.5"},
        {"1.234.567", "1234567"},
        {"0,1", "0.1"},
        {"98765432109876,54", "98765432109876.54"},
    };
    // One control serves every case, so each value is typed over the one before it in the same
    // pending record.
    ui::DBCalcEdit edit;
    edit.setDataSource(&source(), "valor");
    for (const Case& c : cases) {
        test::retype(edit, c.typed);
        EXPECT_EQ(stored("valor"), c.stored) << c.typed;
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// In the format the comma asks for grouping and the dot marks the decimals, yet the output uses
// the Brazilian signs the other way round. The percent sign is only appended, so 1234.56 shows as
// 1.234,56% and is not multiplied by 100. An empty format leaves out the grouping.
TEST_F(TextControls, TheCalculatorEditShowsItsDisplayFormatWithoutTheFocus)
{
    struct Case
    {
        const char* format;
        const char* shown;
    };
    const Case cases[] = {{",0.00", "1.234,56"},
                          {"#,0.00", "1.234,56"},
                          {"##,###,##0.00%", "1.234,56%"},
                          {"", "1234,56"}};
    ui::DBCalcEdit edit;
    edit.setDataSource(&source(), "valor");
    for (const Case& c : cases) {
        // The format changes while the control is already bound, so the text must be redrawn at
        // once, without a reload of the record.
        edit.setDisplayFormat(c.format);
        EXPECT_EQ(edit.text(), c.shown) << c.format;
    }
}

TEST_F(TextControls, GarbageIsRefusedWithAMessageAndNothingIsStored)
{
    struct Case
    {
        const char* control;
        const char* field;
        const char* typed;
        const char* message;
    };
    // The numbers fail on letters, on a second comma and on dots that do not separate groups of
    // three. The dates are complete but impossible, except "0101", whose missing year leaves
    // 01/01/ in the message. The last case is a plain edit refusing a fraction for its field.
    const Case cases[] = {
        {"calc", "valor", "12a", "Valor inválido: 12a"},
        {"calc", "valor", "abc", "Valor inválido: abc"},
        {"calc", "valor", "1,2,3", "Valor inválido: 1,2,3"},
        {"calc", "valor", "12.34.5", "Valor inválido: 12.34.5"},
        {"date", "data", "31022022", "Data inválida: 31/02/2022"},
        {"date", "data", "29022023", "Data inválida: 29/02/2023"},
        {"date", "data", "13132024", "Data inválida: 13/13/2024"},
        {"date", "data", "0101", "Data inválida: 01/01/"},
        {"number edit", "tipo", "1,5", "Valor inválido: 1,5"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QLineEdit> edit;
        if (std::string_view(c.control) == "calc")
            edit = std::make_unique<ui::DBCalcEdit>();
        else if (std::string_view(c.control) == "date")
            edit = std::make_unique<ui::DBDateEdit>();
        else
            edit = std::make_unique<ui::DBEdit>();
        // FieldLink is reached by a cross-cast from QLineEdit. The reference form throws
        // std::bad_cast if a control is not a FieldLink, so a wrong type cannot go on as a null
        // pointer.
        auto& link = dynamic_cast<ui::FieldLink&>(*edit);
        link.setDataSource(&source(), c.field);
        const std::string before = stored(c.field);
        // Messages pile up over the cases, so the check is for one more than before, not for one
        // in all.
        const qsizetype shownBefore = messages().size();

        test::retype(*edit, c.typed);

        // An assertion, not an expectation, because back() on an empty list is undefined.
        ASSERT_EQ(messages().size(), shownBefore + 1) << c.typed;
        EXPECT_EQ(messages().back(), c.message);
        EXPECT_EQ(stored(c.field), before) << c.typed;
        EXPECT_TRUE(link.isModified()) << "the text stays for the user to correct";
        EXPECT_THROW(link.updateRecord(), db::DataError) << "a save is refused as well";
        // Drops the refused text before the control is destroyed and the next case begins.
        dataset().cancel();
    }
}

// Text and displayText differ on an empty date: text leaves out the blanks and keeps the two
// slashes, while displayText shows the blanks as underscores. Null is checked before and after
// post, so saving must not turn it into a date either.
TEST_F(TextControls, AnEmptiedDateIsNullNeverDayZero)
{
    ui::DBDateEdit edit;
    edit.setDataSource(&source(), "data");
    test::retype(edit, "");
    EXPECT_TRUE(field("data").isNull());
    dataset().post();
    EXPECT_TRUE(field("data").isNull());
    EXPECT_EQ(edit.text(), "//");
    EXPECT_EQ(edit.displayText(), "__/__/____");
}

TEST_F(TextControls, TypingIntoAnEmptyDatasetMakesItsFirstRecord)
{
    // No row has a negative id, so the dataset opens empty. It is separate from the fixture's
    // dataset and shares just its connection.
    db::Dataset empty(dataset().connection(), "select * from ctl_registro where id < 0");
    empty.open();
    ui::DataSource emptySource(&empty);
    ui::DBEdit edit;
    edit.setDataSource(&emptySource, "nome");

    test::retype(edit, "Nova");

    // With no record to edit, typing has to start an insert. The record is still pending here, as
    // nothing has posted it.
    EXPECT_EQ(empty.state(), DatasetState::Insert);
    EXPECT_EQ(empty.field("nome").asText(), "Nova");
}

// The typed text is never written: cancel brings back "Carla", and the move to the next record,
// whose name is empty, must clear the control instead of keeping the old text.
TEST_F(TextControls, AMoveDropsWhatWasTypedAndShowsTheNewRecord)
{
    ui::DBEdit edit;
    edit.setDataSource(&source(), "nome");
    test::erase(edit);
    QTest::keyClicks(&edit, "Zeca");
    dataset().cancel();
    EXPECT_EQ(edit.text(), "Carla");
    dataset().next();
    EXPECT_EQ(edit.text(), "");
}

} // namespace
