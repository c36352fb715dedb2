/*
 * Checks that a change of language reaches open widgets, new widgets and the module's own
 * captions. LanguageDispatcher is a single shared instance that holds an index from 1 to 3
 * (Portuguese, Spanish, English) and emits languageChanged. The sample widget derives from
 * Retranslating, whose retranslate() sets the texts anew, and draws on both its own strings and
 * those of MessageBox. The fixture adds the test catalogue once and returns to language 1 after
 * each test.
 */
#include "platform/ui/LanguageDispatcher.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/Retranslating.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace norva::ui;

// A form in miniature: its captions set in retranslate(), as every form does.
class LanguageTestWidget : public Retranslating<QWidget>
{
    Q_OBJECT

public:
    LanguageTestWidget()
    {
        auto* layout = new QVBoxLayout(this);
        m_save = new QPushButton(this);
        m_save->setObjectName("btnSalvar");
        m_label = new QLabel(this);
        layout->addWidget(m_save);
        layout->addWidget(m_label);
        // Comes last because retranslate() uses both children. This call also gives a new widget
        // the active language without waiting for a switch.
        retranslate();
    }

    // Public so that the tests can read the texts.
    QPushButton* m_save;
    QLabel* m_label;

protected:
    void retranslate() override
    {
        // The source strings are Portuguese and equal the texts expected for language 1. Q_OBJECT
        // gives tr() this class as its context, so renaming the class parts it from its catalogue
        // entries.
        setWindowTitle(tr("Fechar"));
        m_save->setText(tr("Salvar alterações"));
        // This text belongs to the MessageBox module and not to the widget, so the label shows
        // whether the module's translations switch along with the widget's.
        m_label->setText(MessageBox::buttonCaption(MessageAnswer::Yes));
    }
};

namespace {

class LanguageDispatcherTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The dispatcher outlives the tests, so the catalogue is added once for the suite and not
        // per test.
        LanguageDispatcher::instance().addCatalog(":/test-i18n/ui_test");
    }
    // Other tests in the process expect Portuguese, and the instance keeps its language between
    // them.
    ~LanguageDispatcherTest() override { LanguageDispatcher::instance().setLanguage(1); }
};

TEST_F(LanguageDispatcherTest, SwitchingReLabelsOpenWidgetsShownOrNot)
{
    LanguageTestWidget shown;
    shown.show();
    // Never shown, yet its texts must follow each switch too.
    LanguageTestWidget hidden;

    // English comes twice, after Spanish and after Portuguese, so returning to a language already
    // used is covered.
    const struct
    {
        int language;
        QString save;
        QString title;
        QString yes;
    } cases[] = {
        {2, "Guardar cambios", "Cerrar", "Sí"},
        {3, "Save changes", "Close", "Yes"},
        {1, "Salvar alterações", "Fechar", "Sim"},
        {3, "Save changes", "Close", "Yes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        LanguageDispatcher::instance().setLanguage(c.language);
        EXPECT_EQ(LanguageDispatcher::instance().language(), c.language);
        // No events are processed after setLanguage, so the widgets must have their new texts by
        // the time it returns.
        for (LanguageTestWidget* widget : {&shown, &hidden}) {
            EXPECT_EQ(widget->m_save->text(), c.save);
            EXPECT_EQ(widget->windowTitle(), c.title);
            EXPECT_EQ(widget->m_label->text(), c.yes);
        }
    }
}

TEST_F(LanguageDispatcherTest, AWidgetCreatedAfterTheSwitchStartsInTheActiveLanguage)
{
    LanguageDispatcher::instance().setLanguage(2);
    // Created after the switch, with no later change to correct it, so the text must come from the
    // constructor's own retranslate().
    LanguageTestWidget widget;
    EXPECT_EQ(widget.m_save->text(), "Guardar cambios");
}

TEST_F(LanguageDispatcherTest, AnIndexOutsideTheThreeLanguagesMeansPortuguese)
{
    // 0 and 4 lie just outside the valid range of 1 to 3.
    for (int index : {0, 4, -1, 99}) {
        // Starting from English makes the fallback visible; otherwise the language would already
        // be 1 from the round before.
        LanguageDispatcher::instance().setLanguage(3);
        LanguageDispatcher::instance().setLanguage(index);
        EXPECT_EQ(LanguageDispatcher::instance().language(), 1) << index;
        EXPECT_EQ(MessageBox::buttonCaption(MessageAnswer::No), "Não") << index;
    }
}

TEST_F(LanguageDispatcherTest, TheModuleTablesTranslateItsOwnTexts)
{
    const struct
    {
        int language;
        QStringList captions;
    } cases[] = {
        {1, {"OK", "Cancelar", "Sim", "Não", "Erro", "Aviso", "Informação", "Confirmação"}},
        {2,
         {"Aceptar", "Cancelar", "Sí", "No", "Error", "Advertencia", "Información",
          "Confirmación"}},
        {3, {"OK", "Cancel", "Yes", "No", "Error", "Warning", "Information", "Confirmation"}},
    };
    for (const auto& c : cases) {
        LanguageDispatcher::instance().setLanguage(c.language);
        // The order has to match the lists above: four buttons, then four titles.
        const QStringList captions{MessageBox::buttonCaption(MessageAnswer::Ok),
                                   MessageBox::buttonCaption(MessageAnswer::Cancel),
                                   MessageBox::buttonCaption(MessageAnswer::Yes),
                                   MessageBox::buttonCaption(MessageAnswer::No),
                                   MessageBox::title(MessageKind::Error),
                                   MessageBox::title(MessageKind::Warning),
                                   MessageBox::title(MessageKind::Information),
                                   MessageBox::title(MessageKind::Confirmation)};
        EXPECT_EQ(captions, c.captions) << c.language;
    }
}

TEST_F(LanguageDispatcherTest, TellsOfAChangeOnceAndOfTheSameLanguageNever)
{
    // Set before the spy exists, so that a change made here is not counted.
    LanguageDispatcher::instance().setLanguage(1);
    QSignalSpy changes(&LanguageDispatcher::instance(), &LanguageDispatcher::languageChanged);

    LanguageDispatcher::instance().setLanguage(2);
    LanguageDispatcher::instance().setLanguage(2);
    LanguageDispatcher::instance().setLanguage(3);

    // Three calls but two signals: the second switch to 2 changes nothing. Each signal carries the
    // new index.
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[0][0].toInt(), 2);
    EXPECT_EQ(changes[1][0].toInt(), 3);
}

} // namespace

#include "LanguageDispatcherTest.moc"
