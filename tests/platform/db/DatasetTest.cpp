/*
 * Pins down the behaviour of a dataset as a cursor over fetched rows: moving, finding, editing,
 * converting values, running events and telling observers. The dataset is a state machine, in
 * which edit or insert leads from Browse to a record being changed, and post, cancel or a move
 * leads back. Posted changes stay pending in the client, so these tests leave the server's rows
 * alone and can open the same three again for every case. Where a handler or validator throws, the
 * tests state exactly what must be left: state, position, values and pending changes.
 */
#include "platform/db/Dataset.h"

#include "TestDatabase.h"
#include "platform/db/DataError.h"
#include "platform/db/SilentAbort.h"

#include <functional>
#include <gtest/gtest.h>

using namespace norva::db;
using norva::test::TestDatabase;

namespace {

// The last column is computed by the query, so the type tests also meet a column that belongs to
// no table. Column positions matter to valueAt: 0 is id, 2 is nome, 3 is valor.
const char* kSelect = "select id, codigo, nome, valor, nascimento, obs, foto, "
                      "upper(nome) as nome_maiusculo from ds_pessoa order by id";

const char* stateName(DatasetState s)
{
    switch (s) {
    case DatasetState::Inactive:
        return "Inactive";
    case DatasetState::Browse:
        return "Browse";
    case DatasetState::Edit:
        return "Edit";
    case DatasetState::Insert:
        return "Insert";
    }
    // Reached only by a value outside the enumeration, since each named state returns above.
    return "?";
}

class DatasetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The rows differ on purpose: Bruno has nulls where Carla has an empty text and empty
        // bytes, and Ana's foto starts with a zero byte, which a conversion through C strings
        // would cut off.
        c.exec("set client_min_messages = warning; drop table if exists ds_pessoa; create table "
               "ds_pessoa ("
               " id integer primary key, codigo varchar(10), nome varchar(60),"
               " valor numeric(16,2), nascimento date, obs text, foto bytea);"
               "insert into ds_pessoa values"
               " (1, 'A1', 'Ana', 10.50, '1990-01-31', 'nota', '\\x00ff'),"
               " (2, 'b2', 'Bruno', -3.00, null, null, null),"
               " (3, 'C3', 'Carla', 0, '2000-02-29', '', ''::bytea)");
    }

    std::unique_ptr<Dataset> opened()
    {
        auto d = std::make_unique<Dataset>(c, kSelect);
        d->open();
        return d;
    }

    // Moves the cursor: afterwards the dataset is at its end with the last record current.
    std::vector<long long> ids(Dataset& d)
    {
        std::vector<long long> out;
        for (d.first(); !d.eof(); d.next())
            out.push_back(d.field("id").asInteger());
        return out;
    }

    // Every event, with the state the dataset was in when it ran.
    void record(Dataset& d)
    {
        // Builds one handler per event name. The state is read when the event runs, so an entry
        // such as "afterPost:Browse" also shows that the state had already changed.
        auto log = [this](const char* name) {
            return [this, name](Dataset& ds) {
                events.push_back(std::string(name) + ":" + stateName(ds.state()));
            };
        };
        DatasetEvents& e = d.events();
        e.beforeOpen = log("beforeOpen");
        e.afterOpen = log("afterOpen");
        e.beforeClose = log("beforeClose");
        e.afterClose = log("afterClose");
        e.beforeInsert = log("beforeInsert");
        e.afterInsert = log("afterInsert");
        e.beforeEdit = log("beforeEdit");
        e.afterEdit = log("afterEdit");
        e.beforePost = log("beforePost");
        e.afterPost = log("afterPost");
        e.beforeCancel = log("beforeCancel");
        e.afterCancel = log("afterCancel");
        e.beforeDelete = log("beforeDelete");
        e.afterDelete = log("afterDelete");
        e.afterScroll = log("afterScroll");
    }

    Connection& c = TestDatabase::instance().conn();
    // Filled by the handlers that record() installs; a test running several cases has to clear it
    // between them.
    std::vector<std::string> events;
};

} // namespace

TEST_F(DatasetTest, walksItsRecordsForwardAndBackward)
{
    auto d = opened();
    EXPECT_EQ(d->state(), DatasetState::Browse);
    EXPECT_EQ(d->recordCount(), 3);
    EXPECT_EQ(d->recNo(), 0);
    EXPECT_TRUE(d->bof());
    EXPECT_FALSE(d->eof());

    // The loop ends with the next() that finds no further record. That sets eof but leaves the
    // cursor on record 2, the last one.
    EXPECT_EQ(ids(*d), (std::vector<long long>{1, 2, 3}));
    EXPECT_TRUE(d->eof());
    EXPECT_EQ(d->recNo(), 2);

    std::vector<long long> backwards;
    for (d->last(); !d->bof(); d->prior())
        backwards.push_back(d->field("ID").asInteger());
    EXPECT_EQ(backwards, (std::vector<long long>{3, 2, 1}));

    d->moveTo(1);
    EXPECT_EQ(d->field("nome").asText(), "Bruno");
    EXPECT_FALSE(d->bof() || d->eof());
    // Records are numbered from 0, so 3 is one past the last. The refused move must leave the
    // cursor at 1.
    EXPECT_THROW(d->moveTo(3), DataError);
    EXPECT_EQ(d->recNo(), 1);
}

TEST_F(DatasetTest, anEmptyResultHasNoCurrentRecordAndReadsNull)
{
    Dataset d(c, "select id, nome from ds_pessoa where id = :id");
    // No row has this id, so the dataset opens without a record.
    d.setParam("id", -1);
    d.open();
    EXPECT_TRUE(d.isEmpty());
    EXPECT_TRUE(d.bof());
    EXPECT_TRUE(d.eof());
    EXPECT_EQ(d.recNo(), -1);
    // Reading is allowed without a record and gives null, while editing and deleting need one and
    // throw.
    EXPECT_TRUE(d.field("nome").isNull());
    EXPECT_THROW(d.edit(), DataError);
    EXPECT_THROW(d.deleteRecord(), DataError);
    d.next();
    EXPECT_EQ(d.recNo(), -1);
}

TEST_F(DatasetTest, fieldsAreFoundInAnyCaseAndTypedByTheirColumns)
{
    auto d = opened();
    // The size is the declared length of a varchar and 0 for the other types. nome_maiusculo is of
    // the server's type text, as obs is, yet is expected as Text rather than LargeText.
    const std::tuple<const char*, ValueType, int> cases[] = {
        {"ID", ValueType::Integer, 0},          {"Codigo", ValueType::Text, 10},
        {"valor", ValueType::Decimal, 0},       {"NASCIMENTO", ValueType::Date, 0},
        {"obs", ValueType::LargeText, 0},       {"foto", ValueType::Bytes, 0},
        {"nome_maiusculo", ValueType::Text, 0},
    };
    for (auto [name, type, size] : cases) {
        EXPECT_EQ(d->field(name).dataType(), type) << name;
        EXPECT_EQ(d->field(name).size(), size) << name;
    }
    // The name keeps the query's spelling, whatever case was used to ask for the field.
    EXPECT_EQ(d->field("NOME").name(), "nome");
    EXPECT_EQ(d->fields().size(), 8u);
    EXPECT_TRUE(d->field("obs").isLargeObject());
    EXPECT_TRUE(d->field("foto").isLargeObject());
    EXPECT_FALSE(d->field("nome").isLargeObject());
    // The length is given explicitly because the bytes begin with a zero, where a plain C string
    // would end.
    EXPECT_EQ(d->field("foto").value(), Value::bytes(std::string("\0\xff", 2)));
    EXPECT_EQ(d->field("valor").value(), Value(Decimal::parse("10.5")));
    EXPECT_THROW(d->field("nada"), DataError);
    // The two lookups differ in this: field() throws for an unknown name, findField() returns
    // null.
    EXPECT_EQ(d->findField("nada"), nullptr);
}

TEST_F(DatasetTest, locatesByOneOrSeveralFieldsAndStaysPutWhenNothingMatches)
{
    auto d = opened();
    // The stored code is "b2", found because the option makes the comparison ignore case.
    EXPECT_TRUE(d->locate("codigo", Value("B2"), {.caseInsensitive = true}));
    EXPECT_EQ(d->recNo(), 1);
    // Field names are separated by semicolons, with blanks allowed, and take the values in the
    // same order.
    EXPECT_TRUE(d->locate("nome; valor", {Value("Carla"), Value(0)}));
    EXPECT_EQ(d->recNo(), 2);
    // The text is compared as the number it stands for, so "10.5" finds the stored 10.50.
    EXPECT_TRUE(d->locate("valor", Value("10.5")));
    EXPECT_EQ(d->recNo(), 0);
    EXPECT_TRUE(d->locate("nome", Value("Br"), {.partialKey = true}));
    EXPECT_EQ(d->recNo(), 1);
    // A null key matches a null field; Bruno's birth date is the only null one.
    EXPECT_TRUE(d->locate("nascimento", Value()));
    EXPECT_EQ(d->recNo(), 1);
    // Without options the comparison is exact, so "bruno" does not find "Bruno", and a failed
    // search does not move the cursor.
    EXPECT_FALSE(d->locate("nome", Value("bruno")));
    EXPECT_FALSE(d->locate("id", Value(9)));
    EXPECT_EQ(d->recNo(), 1);
    // Two fields but one value: a wrong call, reported as an error and not as a record that was
    // not found.
    EXPECT_THROW(d->locate("id;nome", {Value(1)}), DataError);
}

TEST_F(DatasetTest, everyStateTransitionEndsInTheExpectedStateRecordsAndPendingChanges)
{
    // What must hold after the action. The count includes a record still being inserted, while
    // pending speaks of posted changes alone.
    struct Transition
    {
        const char* name;
        std::function<void(Dataset&)> act;
        DatasetState state;
        int records;
        bool pending;
    };
    auto rename = [](Dataset& d) { d.field("nome").setValue("Novo"); };
    // A move posts what was changed and drops what was not: "insert, first" goes back to 3 records
    // with nothing pending, while an explicit post keeps even an untouched new record. In "insert,
    // change, insert" the first new record is posted and the second begun, so 3 + 1 + 1 gives 5.
    // Closing discards the edit as well as the rows. Deleting a record that was only just appended
    // equals cancelling it, so nothing is pending.
    const Transition cases[] = {
        {"open", [](Dataset&) {}, DatasetState::Browse, 3, false},
        {"close", [](Dataset& d) { d.close(); }, DatasetState::Inactive, 0, false},
        {"edit", [](Dataset& d) { d.edit(); }, DatasetState::Edit, 3, false},
        {"edit, change, post", [&](Dataset& d) { d.edit(), rename(d), d.post(); },
         DatasetState::Browse, 3, true},
        {"edit, post unchanged", [](Dataset& d) { d.edit(), d.post(); }, DatasetState::Browse, 3,
         false},
        {"edit, change, cancel", [&](Dataset& d) { d.edit(), rename(d), d.cancel(); },
         DatasetState::Browse, 3, false},
        {"edit while editing", [](Dataset& d) { d.edit(), d.edit(); }, DatasetState::Edit, 3,
         false},
        {"insert", [](Dataset& d) { d.insert(); }, DatasetState::Insert, 4, false},
        {"insert, post", [](Dataset& d) { d.insert(), d.post(); }, DatasetState::Browse, 4, true},
        {"insert, cancel", [](Dataset& d) { d.insert(), d.cancel(); }, DatasetState::Browse, 3,
         false},
        {"append, edit", [](Dataset& d) { d.append(), d.edit(); }, DatasetState::Insert, 4, false},
        {"append, delete", [](Dataset& d) { d.append(), d.deleteRecord(); }, DatasetState::Browse,
         3, false},
        {"delete", [](Dataset& d) { d.deleteRecord(); }, DatasetState::Browse, 2, true},
        {"edit, change, delete", [&](Dataset& d) { d.edit(), rename(d), d.deleteRecord(); },
         DatasetState::Browse, 2, true},
        {"edit, change, next", [&](Dataset& d) { d.edit(), rename(d), d.next(); },
         DatasetState::Browse, 3, true},
        {"edit, next", [](Dataset& d) { d.edit(), d.next(); }, DatasetState::Browse, 3, false},
        {"insert, first", [](Dataset& d) { d.insert(), d.first(); }, DatasetState::Browse, 3,
         false},
        {"insert, change, insert", [&](Dataset& d) { d.insert(), rename(d), d.insert(); },
         DatasetState::Insert, 5, true},
        {"edit, change, close", [&](Dataset& d) { d.edit(), rename(d), d.close(); },
         DatasetState::Inactive, 0, false},
        {"close, open", [](Dataset& d) { d.close(), d.open(); }, DatasetState::Browse, 3, false},
    };
    for (const Transition& t : cases) {
        auto d = opened();
        t.act(*d);
        EXPECT_EQ(d->state(), t.state) << t.name;
        EXPECT_EQ(d->recordCount(), t.records) << t.name;
        EXPECT_EQ(d->updatesPending(), t.pending) << t.name;
    }
}

TEST_F(DatasetTest, insertPutsTheNewRecordBeforeTheCurrentOneAndCancelReturnsToIt)
{
    auto d = opened();
    // From record 1 the new record takes number 1 and Bruno moves to 2, which is where valueAt
    // finds him. Cancelling moves him back to 1.
    d->moveTo(1);
    d->insert();
    EXPECT_EQ(d->recNo(), 1);
    EXPECT_TRUE(d->field("id").isNull());
    EXPECT_TRUE(d->field("nome").oldValue().isNull());
    EXPECT_EQ(d->valueAt(2, 2), Value("Bruno"));
    d->cancel();
    EXPECT_EQ(d->recNo(), 1);
    EXPECT_EQ(d->field("nome").asText(), "Bruno");

    d->append();
    // append() puts the record after the last one whatever the cursor's position, here as number
    // 3.
    EXPECT_EQ(d->recNo(), 3);
    d->field("id").setValue(9);
    d->post();
    EXPECT_EQ(d->valueAt(3, 0), Value(9));
    EXPECT_EQ(d->updateStatus(), UpdateStatus::Inserted);
}

TEST_F(DatasetTest, editingShowsTheNewValueUntilCancelAndKeepsTheOldOneAside)
{
    auto d = opened();
    d->edit();
    d->field("valor").setValue(Decimal::parse("99.99"));
    EXPECT_EQ(d->field("valor").value(), Value(Decimal::parse("99.99")));
    EXPECT_EQ(d->field("valor").oldValue(), Value(Decimal::parse("10.50")));
    // valueAt also shows the value being edited, so a grid reading by row and column agrees with
    // the field.
    EXPECT_EQ(d->valueAt(0, 3), Value(Decimal::parse("99.99")));
    d->cancel();
    EXPECT_EQ(d->field("valor").value(), Value(Decimal::parse("10.50")));

    d->edit();
    d->field("valor").setValue(1);
    d->post();
    EXPECT_EQ(d->field("valor").value(), Value(1));
    // Posting does not renew the old value: it remains the one read from the server.
    EXPECT_EQ(d->field("valor").oldValue(), Value(Decimal::parse("10.50")));
    EXPECT_EQ(d->updateStatus(), UpdateStatus::Modified);
}

TEST_F(DatasetTest, valuesAreConvertedToTheFieldsTypeOrRefused)
{
    auto d = opened();
    // The dataset is in Browse, and a field takes values only while its record is edited or
    // inserted.
    EXPECT_THROW(d->field("nome").setValue("x"), DataError);
    d->edit();
    d->field("valor").setValue("12.5");
    // The text is read day first, which gives 31 December 2020.
    d->field("nascimento").setValue("31/12/2020");
    // A decimal goes into an integer field when nothing is lost: 7.00 becomes 7, but 7.5 is
    // refused below rather than rounded, and the field keeps its 7.
    d->field("id").setValue(Decimal::parse("7.00"));
    EXPECT_EQ(d->field("valor").value().type(), ValueType::Decimal);
    EXPECT_EQ(d->field("nascimento").value(), Value(Date(2020, 12, 31)));
    EXPECT_EQ(d->field("id").value().type(), ValueType::Integer);
    EXPECT_THROW(d->field("id").setValue("abc"), DataError);
    EXPECT_THROW(d->field("id").setValue(Decimal::parse("7.5")), DataError);
    EXPECT_EQ(d->field("id").value(), Value(7));

    auto readOnly = opened();
    readOnly->setReadOnly(true);
    EXPECT_THROW(readOnly->edit(), DataError);
    EXPECT_THROW(readOnly->insert(), DataError);
}

TEST_F(DatasetTest, eventsRunInOrderAndSeeTheStateOfTheirMoment)
{
    struct Case
    {
        const char* name;
        std::function<void(Dataset&)> act;
        std::vector<std::string> events;
    };
    // Before-events see the old state and after-events the new one. Cancelling an append scrolls
    // twice, once on to the new record and once back. A move out of an edit posts first and
    // scrolls afterwards. In the case with first, last and next, the first and third calls change
    // no position, so a single scroll is heard.
    const Case cases[] = {
        {"edit, post",
         [](Dataset& d) { d.edit(), d.field("nome").setValue("X"), d.post(); },
         {"beforeEdit:Browse", "afterEdit:Edit", "beforePost:Edit", "afterPost:Browse"}},
        {"edit, cancel",
         [](Dataset& d) { d.edit(), d.cancel(); },
         {"beforeEdit:Browse", "afterEdit:Edit", "beforeCancel:Edit", "afterCancel:Browse"}},
        {"insert, post",
         [](Dataset& d) { d.insert(), d.post(); },
         {"beforeInsert:Browse", "afterInsert:Insert", "afterScroll:Insert", "beforePost:Insert",
          "afterPost:Browse"}},
        {"append, cancel",
         [](Dataset& d) { d.append(), d.cancel(); },
         {"beforeInsert:Browse", "afterInsert:Insert", "afterScroll:Insert", "beforeCancel:Insert",
          "afterCancel:Browse", "afterScroll:Browse"}},
        {"delete",
         [](Dataset& d) { d.deleteRecord(); },
         {"beforeDelete:Browse", "afterDelete:Browse", "afterScroll:Browse"}},
        {"edit, change, next",
         [](Dataset& d) { d.edit(), d.field("nome").setValue("X"), d.next(); },
         {"beforeEdit:Browse", "afterEdit:Edit", "beforePost:Edit", "afterPost:Browse",
          "afterScroll:Browse"}},
        {"first at the first record, last, next past the end",
         [](Dataset& d) { d.first(), d.last(), d.next(); },
         {"afterScroll:Browse"}},
        {"close, open",
         [](Dataset& d) { d.close(), d.open(); },
         {"beforeClose:Browse", "afterClose:Inactive", "beforeOpen:Inactive", "afterOpen:Browse",
          "afterScroll:Browse"}},
    };
    for (const Case& k : cases) {
        auto d = opened();
        // The handlers go in after the dataset was opened, so its first opening does not appear in
        // the list.
        record(*d);
        events.clear();
        k.act(*d);
        EXPECT_EQ(events, k.events) << k.name;
    }
}

TEST_F(DatasetTest, aSilentAbortFromABeforeEventLeavesTheDatasetAsItWas)
{
    // Refuses whatever step it is attached to. Each block below takes a new dataset, so one
    // refusal does not carry over into the next check.
    auto refuse = [](Dataset&) { throw SilentAbort(); };

    auto d = opened();
    d->events().beforePost = refuse;
    d->edit();
    d->field("nome").setValue("Refused");
    EXPECT_THROW(d->post(), SilentAbort);
    EXPECT_EQ(d->state(), DatasetState::Edit);
    // The typed value survives the refusal and the field still counts as modified, so the user can
    // correct it and post again.
    EXPECT_EQ(d->field("nome").asText(), "Refused");
    EXPECT_TRUE(d->field("nome").isModified());
    EXPECT_FALSE(d->updatesPending());

    d = opened();
    d->events().beforeDelete = refuse;
    EXPECT_THROW(d->deleteRecord(), SilentAbort);
    EXPECT_EQ(d->recordCount(), 3);
    EXPECT_FALSE(d->updatesPending());

    d = opened();
    d->events().beforeInsert = refuse;
    EXPECT_THROW(d->append(), SilentAbort);
    EXPECT_EQ(d->state(), DatasetState::Browse);
    EXPECT_EQ(d->recordCount(), 3);

    d = opened();
    d->events().beforeEdit = refuse;
    EXPECT_THROW(d->edit(), SilentAbort);
    EXPECT_EQ(d->state(), DatasetState::Browse);

    Dataset closed(c, kSelect);
    closed.events().beforeOpen = refuse;
    EXPECT_THROW(closed.open(), SilentAbort);
    EXPECT_FALSE(closed.isActive());
}

TEST_F(DatasetTest, afterInsertFillsTheNewRecordAndAFailureThereTakesItAway)
{
    auto d = opened();
    // The cursor starts on the last record so that the final check can tell whether a failed
    // insert returns to it.
    d->moveTo(2);
    // Runs when the new record is already in place, so it may set fields. Such values count as
    // modifications, and the old values remain null.
    d->events().afterInsert = [](Dataset& ds) {
        ds.field("codigo").setValue("NOVO");
        ds.field("valor").setValue(0);
    };
    d->append();
    EXPECT_EQ(d->field("codigo").asText(), "NOVO");
    EXPECT_TRUE(d->field("codigo").oldValue().isNull());
    EXPECT_TRUE(d->isModified());
    d->cancel();

    // An error here must not leave a half-filled record behind: the new one is removed and the
    // cursor goes back to 2.
    d->events().afterInsert = [](Dataset&) { throw DataError("sequence missing"); };
    EXPECT_THROW(d->insert(), DataError);
    EXPECT_EQ(d->state(), DatasetState::Browse);
    EXPECT_EQ(d->recordCount(), 3);
    EXPECT_EQ(d->recNo(), 2);
}

TEST_F(DatasetTest, aFieldValidatorRefusesAValueAndTheFieldKeepsItsOwn)
{
    auto d = opened();
    std::vector<std::string> seen;
    // Called with the proposed value while the field still holds its old one. Throwing stops the
    // assignment before anything is stored, which is why the second entry in seen also says "was
    // 10.50".
    d->field("valor").setOnValidate([&](const Field& f, const Value& proposed) {
        seen.push_back(f.name() + "=" + proposed.toText() + " was " + f.value().toText());
        if (proposed.toDecimal() < Decimal(0))
            throw SilentAbort();
    });
    // Runs after the value has been stored and may set other fields of the record. A refused value
    // does not reach it, so obs still reads "nota" after the first attempt.
    d->field("valor").setOnChange([](Field& f) {
        f.dataset().field("obs").setValue(Value::largeText("valor " + f.asText()));
    });
    d->edit();
    EXPECT_THROW(d->field("valor").setValue("-1"), SilentAbort);
    EXPECT_EQ(d->field("valor").value(), Value(Decimal::parse("10.50")));
    EXPECT_FALSE(d->field("valor").isModified());
    EXPECT_EQ(d->field("obs").asText(), "nota");

    d->field("valor").setValue("5");
    EXPECT_EQ(d->field("valor").value(), Value(5));
    EXPECT_EQ(d->field("obs").asText(), "valor 5");
    EXPECT_EQ(seen, (std::vector<std::string>{"valor=-1 was 10.50", "valor=5 was 10.50"}));
}

TEST_F(DatasetTest, fieldsAskedForBeforeOpeningMustBeInTheQueryAndKeepTheirHandlers)
{
    Dataset d(c, kSelect);
    // Before opening there are no columns yet, so the field is created on request. open() must
    // fill this same object, or the validator set here and the reference held would be lost.
    Field& valor = d.field("VALOR");
    valor.setOnValidate([](const Field&, const Value&) { throw SilentAbort(); });
    d.open();
    EXPECT_EQ(&d.field("valor"), &valor);
    d.edit();
    EXPECT_THROW(valor.setValue(1), SilentAbort);

    Dataset wrong(c, kSelect);
    // Nothing can contradict the name at this point; opening compares it with the query's columns
    // and fails.
    wrong.field("nao_existe");
    EXPECT_THROW(wrong.open(), DataError);
    EXPECT_FALSE(wrong.isActive());
}

TEST_F(DatasetTest, fieldsOutliveCloseOpenAndRefresh)
{
    auto d = opened();
    // A plain pointer is kept on purpose: screens may hold a field across closing and reopening.
    // While the dataset is closed the field exists but has no value to read.
    Field* nome = &d->field("nome");
    d->close();
    EXPECT_THROW(nome->value(), DataError);
    d->open();
    d->refresh();
    EXPECT_EQ(&d->field("NOME"), nome);
    EXPECT_EQ(nome->asText(), "Ana");
}

TEST_F(DatasetTest, theModifiedFlagMarksFieldsThatTookANewValueInThisEdit)
{
    auto d = opened();
    d->edit();
    // Setting the value already there is no change, so the field is not marked.
    d->field("nome").setValue("Ana");
    d->field("obs").setValue(Value::largeText("outra nota"));
    d->field("foto").setValue(Value::bytes(std::string("\0\x01", 2)));
    EXPECT_FALSE(d->field("nome").isModified());
    EXPECT_TRUE(d->field("obs").isModified());
    EXPECT_TRUE(d->field("foto").isModified());
    EXPECT_FALSE(d->field("valor").isModified());
    EXPECT_TRUE(d->isModified());
    d->post();
    EXPECT_FALSE(d->field("foto").isModified());

    d->edit();
    EXPECT_FALSE(d->isModified());
    // Equal to the value just posted, so it counts as unchanged: each edit is measured from the
    // record as it stood when that edit began.
    d->field("foto").setValue(Value::bytes(std::string("\0\x01", 2)));
    EXPECT_FALSE(d->field("foto").isModified());
    d->field("obs").setValue(Value::largeText("outra nota!"));
    // The text ends as it began, yet the field stays marked. The flag remembers that a different
    // value was taken and is not a comparison made at the end.
    d->field("obs").setValue(Value::largeText("outra nota"));
    EXPECT_TRUE(d->field("obs").isModified());
    d->cancel();

    d->insert();
    EXPECT_FALSE(d->isModified());
    d->field("id").setValue(5);
    EXPECT_TRUE(d->field("id").isModified());
    EXPECT_FALSE(d->field("nome").isModified());
}

TEST_F(DatasetTest, refreshSeesTheServersRowsKeepingTheRecordNumber)
{
    auto d = opened();
    d->moveTo(1);
    // Written directly on the connection, so the dataset cannot know of it until it is refreshed.
    c.exec("update ds_pessoa set nome = 'Bruna' where id = 2");
    d->refresh();
    EXPECT_EQ(d->recNo(), 1);
    EXPECT_EQ(d->field("nome").asText(), "Bruna");

    d->deleteRecord();
    // Reading again would lose the pending deletion, so refresh() refuses while changes wait to be
    // applied.
    EXPECT_THROW(d->refresh(), DataError);
}

TEST_F(DatasetTest, anAttachmentLetsGoWhicheverSideGoesFirst)
{
    struct Count : DatasetObserver
    {
        int resets = 0;
        int destroyed = 0;
        void datasetReset() override { ++resets; }
        void datasetDestroyed() override { ++destroyed; }
    } observer;

    auto d = opened();
    {
        // The attachment ends with this block. The close inside it is the one reset counted; the
        // open after it goes unheard.
        auto attachment = d->observe(observer);
        EXPECT_EQ(attachment.dataset(), d.get());
        d->close();
    }
    d->open(); // the attachment went: not heard
    EXPECT_EQ(observer.resets, 1);

    auto attachment = d->observe(observer);
    // The dataset goes first this time. It has to clear the attachment's pointer, so that letting
    // go afterwards does not reach into a destroyed object.
    d.reset();
    EXPECT_EQ(observer.destroyed, 1);
    EXPECT_EQ(attachment.dataset(), nullptr);
    attachment.reset(); // after its dataset: nothing to let go of
}

TEST_F(DatasetTest, observersHearOfRowsComingGoingAndChanging)
{
    struct Log : DatasetObserver
    {
        std::vector<std::string> lines;
        void datasetReset() override { lines.push_back("reset"); }
        void rowInserted(int row) override { lines.push_back("inserted " + std::to_string(row)); }
        void rowRemoved(int row) override { lines.push_back("removed " + std::to_string(row)); }
        void rowChanged(int row) override { lines.push_back("changed " + std::to_string(row)); }
        void fieldChanged(const Field& f) override { lines.push_back("field " + f.name()); }
    } log;
    auto d = opened();
    auto observation = d->observe(log);
    d->moveTo(1);
    d->insert();
    d->field("id").setValue(4);
    d->post();
    d->deleteRecord();
    d->cancelUpdates();
    observation.reset();
    d->close();
    // moveTo leaves no entry. The insert before record 1 gives "inserted 1". Setting id gives the
    // field's line and the row's, and the post repeats "changed 1". The deletion gives "removed
    // 1", and cancelUpdates announces a reset instead of single rows. The close comes after the
    // observation was let go, so it adds nothing.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"inserted 1", "field id", "changed 1",
                                                   "changed 1", "removed 1", "reset"}));
}
