/*
 * Checks how a data source passes its dataset's news on to bound controls and hands their unsaved
 * text back. Calls on the dataset come out as stateChanged, currentChanged and dataChanged; the
 * last carries the one changed field, or null when the whole record must be read again. In the
 * other direction, typed text waits in a control until updateRecord, a post or a move collects it.
 * When a dataset is destroyed, the pointer to it clears at once, while the signals about it wait
 * for the event loop.
 */
#include "ControlsTestSupport.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DatasetTableModel.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <memory>

using namespace norva;
using norva::db::DatasetState;
using norva::ui::DataSource;

namespace {

using DataSourceTest = test::ControlsTest;

// Null is a meaningful answer here, so callers first assert the emission count, which also keeps
// the index valid.
const db::Field* changedField(const QSignalSpy& spy, qsizetype at)
{
    return spy.at(at).at(0).value<const db::Field*>();
}

TEST_F(DataSourceTest, TellsAMoveAsANewRecordWithEveryFieldChanged)
{
    QSignalSpy moved(&source(), &DataSource::currentChanged);
    QSignalSpy changed(&source(), &DataSource::dataChanged);

    dataset().next();

    EXPECT_EQ(moved.count(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changedField(changed, 0), nullptr);
}

TEST_F(DataSourceTest, TellsTheOneFieldThatChangedWhileEditing)
{
    QSignalSpy states(&source(), &DataSource::stateChanged);
    QSignalSpy changed(&source(), &DataSource::dataChanged);

    dataset().edit();
    field("nome").setValue("Beatriz");

    EXPECT_EQ(states.count(), 1);
    EXPECT_EQ(source().state(), DatasetState::Edit);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changedField(changed, 0), &field("nome"));
}

TEST_F(DataSourceTest, TellsEveryFieldChangedWhenAnEditIsPostedOrCancelled)
{
    // The post pass has to run first: it leaves "Beatriz" in the record, the value the cancel pass
    // returns to after "Zeca".
    for (const bool post : {true, false}) {
        dataset().edit();
        field("nome").setValue(post ? "Beatriz" : "Zeca");
        // Created after setValue, so the single-field signal of the assignment isn't counted.
        QSignalSpy changed(&source(), &DataSource::dataChanged);
        post ? dataset().post() : dataset().cancel();
        ASSERT_EQ(changed.count(), 1) << (post ? "post" : "cancel");
        EXPECT_EQ(changedField(changed, 0), nullptr);
    }
    EXPECT_EQ(field("nome").asText(), "Beatriz");
}

TEST_F(DataSourceTest, DisabledOrWithoutADatasetItIsInactive)
{
    QSignalSpy states(&source(), &DataSource::stateChanged);
    source().setEnabled(false);
    EXPECT_EQ(source().state(), DatasetState::Inactive);
    // Refused without a state signal: the two counted below come from disabling and enabling.
    EXPECT_FALSE(source().edit());
    EXPECT_EQ(source().findField("nome") != nullptr, true); // the fields are still there
    source().setEnabled(true);
    EXPECT_EQ(source().state(), DatasetState::Browse);
    EXPECT_EQ(states.count(), 2);

    DataSource alone;
    EXPECT_EQ(alone.state(), DatasetState::Inactive);
    EXPECT_EQ(alone.findField("nome"), nullptr);
}

TEST_F(DataSourceTest, StartsAnEditOnlyWhenAutoEditAllowsAndTheDatasetIsWritable)
{
    struct Case
    {
        const char* name;
        bool autoEdit;
        bool readOnlyDataset;
        bool edits;
    };
    const Case cases[] = {
        {"auto edit", true, false, true},
        {"no auto edit", false, false, false},
        {"read-only dataset", true, true, false},
    };
    for (const Case& c : cases) {
        source().setAutoEdit(c.autoEdit);
        dataset().setReadOnly(c.readOnlyDataset);
        EXPECT_EQ(source().edit(), c.edits) << c.name;
        EXPECT_EQ(dataset().state(), c.edits ? DatasetState::Edit : DatasetState::Browse) << c.name;
        // Puts the dataset back in Browse, so the next case starts a new edit instead of finding
        // one already running.
        dataset().cancel();
    }
}

TEST_F(DataSourceTest, ForgetsADatasetThatGoesAway)
{
    DataSource orphan;
    {
        // Destroyed at the closing brace. The checks after it run without a turn of the event
        // loop, so the source has to drop its pointer during the destruction itself.
        db::Dataset passing(dataset().connection(), "select 1 as um");
        passing.open();
        orphan.setDataset(&passing);
        EXPECT_TRUE(orphan.isActive());
    }
    EXPECT_EQ(orphan.dataset(), nullptr);
    EXPECT_FALSE(orphan.isActive());
}

TEST_F(DataSourceTest, UpdateRecordWritesWhatTheBoundControlsHoldAndNotYetStored)
{
    ui::DBEdit nome;
    nome.setDataSource(&source(), "NOME");
    ui::DBEdit documento;
    documento.setDataSource(&source(), "documento");

    test::erase(nome);
    QTest::keyClicks(&nome, "Beatriz");
    EXPECT_EQ(stored("nome"), "Carla"); // still typing
    source().updateRecord();

    EXPECT_EQ(stored("nome"), "Beatriz");
    EXPECT_EQ(stored("documento"), "12345678000190");
    EXPECT_FALSE(nome.FieldLink::isModified());
}

TEST_F(DataSourceTest, TypingStillInAControlIsKeptWhenCodePostsOrMoves)
{
    ui::DBEdit nome;
    nome.setDataSource(&source(), "NOME");
    for (const bool move : {false, true}) {
        // Remembered because next() leaves the record; moveTo then brings both passes back to the
        // row that was typed into.
        const int record = dataset().recNo();
        test::erase(nome);
        QTest::keyClicks(&nome, move ? "Dora" : "Elisa");
        // No updateRecord call comes first: post and next have to collect the pending text
        // themselves.
        move ? dataset().next() : dataset().post();
        dataset().moveTo(record);
        EXPECT_EQ(field("nome").asText(), move ? "Dora" : "Elisa") << (move ? "move" : "post");
    }
}

// A screen owns its datasets as members and its views as child widgets, which Qt deletes only
// after the members are gone: the views must not tell the screen's handlers then.
TEST_F(DataSourceTest, AScreenOwningItsDatasetNeedsNoTearDownOfItsOwn)
{
    // The member records is destroyed first, and only then does the QWidget base delete its
    // children source and model. In between, both views outlive their dataset inside a
    // half-destroyed screen.
    struct Screen : QWidget
    {
        explicit Screen(db::Connection& conn) : records(conn, "select * from ctl_registro")
        {
            records.open();
            source = new DataSource(&records, this);
            model = new ui::DatasetTableModel(this);
            model->setDataset(&records);
        }
        db::Dataset records;
        DataSource* source;
        ui::DatasetTableModel* model;
    };
    bool deleting = false;
    int heardWhileDeleting = 0;
    // Captures locals by reference, which holds because screen is deleted before this function
    // returns.
    const auto hear = [&] { heardWhileDeleting += deleting ? 1 : 0; };
    auto* screen = new Screen(dataset().connection());
    QObject::connect(screen->source, &DataSource::stateChanged, hear);
    QObject::connect(screen->source, &DataSource::dataChanged, hear);
    QObject::connect(screen->model, &QAbstractItemModel::modelReset, hear);

    deleting = true;
    delete screen;
    // Lets queued notices arrive, so a signal merely put off past the delete would be counted too.
    QCoreApplication::processEvents();
    EXPECT_EQ(heardWhileDeleting, 0);
}

// A dataset that goes while its views stay is shown as none, once the views hear of it.
TEST_F(DataSourceTest, ViewsOutlivingTheirDatasetShowNothing)
{
    auto records =
        std::make_unique<db::Dataset>(dataset().connection(), "select * from ctl_registro");
    records->open();
    DataSource source(records.get());
    ui::DatasetTableModel model;
    model.setDataset(records.get());
    ASSERT_EQ(model.rowCount(), 2);

    records.reset();
    EXPECT_EQ(source.dataset(), nullptr);
    EXPECT_EQ(model.dataset(), nullptr);
    // The spies start after the dataset is gone and still hear one signal each, which shows that
    // modelReset and stateChanged are held back until processEvents.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy states(&source, &DataSource::stateChanged);
    QCoreApplication::processEvents();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(states.count(), 1);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(source.state(), DatasetState::Inactive);
}

} // namespace
