/*
 * Checks message boxes in two ways. While a ScopedMessageResponder exists, it takes the place of
 * the dialog, records each request and answers from a queue, so nothing blocks. Without one,
 * MessageBox::show opens a real modal QMessageBox, and a timer set beforehand finds it from inside
 * the dialog's event loop, reads it and presses a button. The real dialogs depend on the language
 * held by LanguageDispatcher, so that fixture goes back to language 1 after each case.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/LanguageDispatcher.h"
#include "platform/ui/ScopedMessageResponder.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace norva::ui;

namespace {

TEST(MessageBoxResponder, RecordsTheKindTextAndButtonsOfEveryBoxInstead)
{
    ScopedMessageResponder boxes;

    // The three shortcuts for notices offer Ok alone and confirm() offers Yes and No; other sets
    // of buttons need show().
    MessageBox::error("Extensão de arquivo não suportada!");
    MessageBox::warning("Data/hora do servidor é muito diferente do computador local.");
    MessageBox::information("Exportação do grid concluída.");
    MessageBox::confirm("Arquivo já existe. Deseja substituí-lo?");
    MessageBox::show(MessageKind::Confirmation, "Salvar?", MessageButtons::YesNoCancel);
    MessageBox::show(MessageKind::Warning, "Continuar?", MessageButtons::OkCancel);

    // Listed in the order of the calls above, since requests are recorded as they come.
    const std::vector<std::tuple<MessageKind, QString, MessageButtons>> expected{
        {MessageKind::Error, "Extensão de arquivo não suportada!", MessageButtons::Ok},
        {MessageKind::Warning, "Data/hora do servidor é muito diferente do computador local.",
         MessageButtons::Ok},
        {MessageKind::Information, "Exportação do grid concluída.", MessageButtons::Ok},
        {MessageKind::Confirmation, "Arquivo já existe. Deseja substituí-lo?",
         MessageButtons::YesNo},
        {MessageKind::Confirmation, "Salvar?", MessageButtons::YesNoCancel},
        {MessageKind::Warning, "Continuar?", MessageButtons::OkCancel},
    };
    // Stops the test on a different count, because the loop indexes requests() by the expected
    // size.
    ASSERT_EQ(boxes.requests().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(boxes.requests()[i].kind, std::get<0>(expected[i])) << i;
        EXPECT_EQ(boxes.requests()[i].text, std::get<1>(expected[i])) << i;
        EXPECT_EQ(boxes.requests()[i].buttons, std::get<2>(expected[i])) << i;
    }
}

TEST(MessageBoxResponder, AnswersWithTheQueuedButtonsThenWithTheFirstButton)
{
    ScopedMessageResponder boxes;
    // Answers are used in the order they were queued: No goes to the first box, Cancel to the
    // second.
    boxes.answerNext(MessageAnswer::No);
    boxes.answerNext(MessageAnswer::Cancel);

    EXPECT_FALSE(MessageBox::confirm("Excluir?"));
    EXPECT_EQ(MessageBox::show(MessageKind::Confirmation, "Salvar?", MessageButtons::YesNoCancel),
              MessageAnswer::Cancel);
    // The queue is empty from here, so the first button of each set answers: Yes for Yes/No, which
    // makes confirm() true, and Ok for Ok/Cancel.
    EXPECT_TRUE(MessageBox::confirm("Excluir?"));
    EXPECT_EQ(MessageBox::show(MessageKind::Warning, "Continuar?", MessageButtons::OkCancel),
              MessageAnswer::Ok);
}

TEST(MessageBoxResponder, ABoxAnsweredWithAButtonItDoesNotHaveIsAnError)
{
    ScopedMessageResponder boxes;
    // Yes is not among the buttons of an Ok/Cancel box. The error shows a wrongly prepared test at
    // once, where a real user could not have given that answer.
    boxes.answerNext(MessageAnswer::Yes);

    EXPECT_THROW(MessageBox::show(MessageKind::Warning, "Atenção", MessageButtons::OkCancel),
                 std::logic_error);
}

TEST(MessageBoxResponder, GoingAwayRestoresTheResponderBeforeIt)
{
    ScopedMessageResponder outer;
    {
        // The newest responder receives the boxes. When it goes out of scope the outer one takes
        // over again and holds only "fora", as "dentro" never reached it.
        ScopedMessageResponder inner;
        MessageBox::information("dentro");
        EXPECT_EQ(inner.texts(), QStringList{"dentro"});
    }
    MessageBox::information("fora");
    EXPECT_EQ(outer.texts(), QStringList{"fora"});
}

// The real dialog: shown modally, found and answered from the event loop.
struct DialogCase
{
    const char* name;
    int language;
    MessageKind kind;
    MessageButtons buttons;
    // Compared without regard to order.
    QStringList captions;
    QString title;
    QString press; // a caption to click; empty presses Escape
    MessageAnswer expected;
};

class ShownMessageBox : public testing::TestWithParam<DialogCase>
{
protected:
    // Cases run in Spanish and English too, and the language would otherwise carry over into later
    // tests.
    ~ShownMessageBox() override { LanguageDispatcher::instance().setLanguage(1); }
};

TEST_P(ShownMessageBox, CarriesTheCaptionsOfTheLanguageAndReturnsTheButtonPressed)
{
    const DialogCase& c = GetParam();
    LanguageDispatcher::instance().setLanguage(c.language);

    QStringList captions;
    QString title;
    bool found = false;
    // Has to be queued before show(), which blocks until the dialog closes; the lambda then runs
    // in the dialog's own event loop. Capturing locals by reference works because they outlive
    // that loop.
    QTimer::singleShot(0, [&] {
        // Null when no modal message box is active; found then stays false.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        found = true;
        title = box->windowTitle();
        // The captions are collected before a button is pressed, because the press ends the
        // dialog.
        for (QAbstractButton* button : box->buttons())
            captions << button->text();
        if (c.press.isEmpty()) {
            // Escape takes no button by name, so the box itself decides the answer; the cases
            // below fix it for each set of buttons.
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton* button : box->buttons())
            if (button->text() == c.press)
                button->click();
    });
    const MessageAnswer answer = MessageBox::show(c.kind, "Texto", c.buttons);

    // Checked first, since the captions and the title mean nothing if the lambda saw no box.
    ASSERT_TRUE(found);
    // Both lists are sorted, so the order in which the box lists its buttons does not matter.
    captions.sort();
    QStringList expectedCaptions = c.captions;
    expectedCaptions.sort();
    EXPECT_EQ(captions, expectedCaptions);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(answer, c.expected);
}

// Three cases press Escape: with a Cancel button it answers Cancel, with only Yes and No it
// answers No, and with Ok alone it answers Ok. The others click a translated caption and expect
// the matching answer, which does not depend on the language.
INSTANTIATE_TEST_SUITE_P(Dialogs, ShownMessageBox,
                         testing::Values(DialogCase{"PortugueseNo",
                                                    1,
                                                    MessageKind::Confirmation,
                                                    MessageButtons::YesNo,
                                                    {"Sim", "Não"},
                                                    "Confirmação",
                                                    "Não",
                                                    MessageAnswer::No},
                                         DialogCase{"PortugueseYes",
                                                    1,
                                                    MessageKind::Confirmation,
                                                    MessageButtons::YesNoCancel,
                                                    {"Sim", "Não", "Cancelar"},
                                                    "Confirmação",
                                                    "Sim",
                                                    MessageAnswer::Yes},
                                         DialogCase{"SpanishOk",
                                                    2,
                                                    MessageKind::Warning,
                                                    MessageButtons::OkCancel,
                                                    {"Aceptar", "Cancelar"},
                                                    "Advertencia",
                                                    "Aceptar",
                                                    MessageAnswer::Ok},
                                         DialogCase{"EnglishEscapeIsCancel",
                                                    3,
                                                    MessageKind::Confirmation,
                                                    MessageButtons::YesNoCancel,
                                                    {"Yes", "No", "Cancel"},
                                                    "Confirmation",
                                                    "",
                                                    MessageAnswer::Cancel},
                                         DialogCase{"EscapeWithoutCancelIsNo",
                                                    1,
                                                    MessageKind::Confirmation,
                                                    MessageButtons::YesNo,
                                                    {"Sim", "Não"},
                                                    "Confirmação",
                                                    "",
                                                    MessageAnswer::No},
                                         DialogCase{"ErrorEscapeIsOk",
                                                    1,
                                                    MessageKind::Error,
                                                    MessageButtons::Ok,
                                                    {"OK"},
                                                    "Erro",
                                                    "",
                                                    MessageAnswer::Ok}),
                         [](const testing::TestParamInfo<DialogCase>& dialog) {
                             // The case's name ends the test's name, so it must be unique and made
                             // of letters and digits.
                             return std::string(dialog.param.name);
                         });

} // namespace

TEST(ShownMessageBoxOfAScreen, TakesTheScreensCaptionAndBreaksLinesAtBareReturns)
{
    QString title;
    QString text;
    // No responder exists yet, so this box is real and has to be closed from its event loop, as in
    // ShownMessageBox.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        // The box has only the Ok button, so the first one closes it whatever its caption.
        box->buttons().front()->click();
    });
    // The last argument is the screen's caption, which becomes the title in place of the one for
    // the kind. The lone \r in the text must reach the box as \n.
    MessageBox::show(MessageKind::Error, "Primeira\rSegunda", MessageButtons::Ok, nullptr,
                     "Apuração Contábil");
    EXPECT_EQ(title, "Apuração Contábil");
    EXPECT_EQ(text, "Primeira\nSegunda");

    // Created only after the real dialog is done; from here on the boxes are recorded and not
    // shown.
    ScopedMessageResponder responder;
    MessageBox::show(MessageKind::Error, "Texto", MessageButtons::Ok, nullptr, "Tela");
    MessageBox::error("Outro");
    ASSERT_EQ(responder.requests().size(), 2u);
    EXPECT_EQ(responder.requests()[0].caption, "Tela");
    // error() passes no caption, and the request records that as empty instead of filling in the
    // title of the kind.
    EXPECT_TRUE(responder.requests()[1].caption.isEmpty());
}
