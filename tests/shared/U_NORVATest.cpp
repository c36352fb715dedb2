/*
 * Runs shared functions against a live PostgreSQL session and checks what they return, write or
 * throw. The fixtures use conn() directly to prepare rows and read results back, while the
 * functions under test work through the component of test::dataBaseComponent(), which is given the
 * same handle. The session company, the sequence and the inserted rows can outlive a test, so the
 * fixtures reset what matters and the inserts tolerate rows already there. A test that closes the
 * component has to hand it the handle back before it ends.
 */
#include "shared/U_NORVA.h"

#include "ModuleTestSupport.h"
#include "platform/db/DataError.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <stdexcept>

using namespace norva;
using namespace norva::shared;
using norva::test::ModuleDatabaseTest;

namespace {

std::string hexBytes(const QByteArray& bytes)
{
    // PostgreSQL reads this hex form as bytea: the bytes 01 ff become the text \x01ff.
    return "\\x" + bytes.toHex().toStdString();
}

QByteArray pngPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A QImage built from a size alone has uninitialised pixels, so it is filled before it is
    // encoded.
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The message of what the call throws; empty when it does not throw.
template <typename Call> std::string errorOf(Call&& call)
{
    // Only exceptions derived from std::exception are turned into text; anything else passes
    // through and fails the test.
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// A head company (1) with a branch (2) and an affiliate (3), and a company on its own (4).
class U_NORVATest : public ModuleDatabaseTest
{
protected:
    static void SetUpTestSuite()
    {
        // The base goes first because the inserts below need conn(). Derived fixtures run this
        // setup again, hence the "on conflict do nothing".
        ModuleDatabaseTest::SetUpTestSuite();
        conn().exec("insert into norva_fis.empresa (codigo_empresa, razao_social) values"
                    " (1, 'Comércio Norva Ltda'), (2, 'Norva Filial Sul'),"
                    " (3, 'Norva Coligada'), (4, 'Indústria Avulsa S.A.')"
                    " on conflict do nothing");
        // Company 2 belongs to 1 as a branch (coligada 0) and 3 belongs to 1 as an affiliate
        // (coligada 1). Later tests expect exactly these two rows in filial.
        conn().exec("insert into norva_fis.filial (id_filial, codigo_empresa,"
                    " codigo_empresa_filial, codigo_filial, coligada) values"
                    " (1, 1, 2, 1, 0), (2, 1, 3, 2, 1) on conflict do nothing");
    }

    // The company is kept in the database session, which the tests share, so a value left set
    // would leak into the next test.
    void TearDown() override { conn().exec("call norva.pkg_norva_set_empresa(null)"); }

    static void setSessionCompany(int company)
    {
        conn().exec("call norva.pkg_norva_set_empresa(" + std::to_string(company) + ")");
    }
};

TEST_F(U_NORVATest, nomeEmpresaOfZeroOrLessIsAllCompaniesWithoutAskingTheDatabase)
{
    db::Database& component = test::dataBaseComponent();
    component.close(); // any query would now fail
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-5), "<Todas>");
    // The counterpart of the two lines above: a real code does need the query, which proves that
    // the component is closed.
    EXPECT_THROW(NomeEmpresa(1), db::DataError);
    // Later tests call the library through this component, so it gets the shared handle back. The
    // checks above are EXPECT, not ASSERT, so that a failed one still reaches this line.
    component.adoptHandle(conn().handle());
}

TEST_F(U_NORVATest, nomeEmpresaIsTheCompanysNameInUpperCaseAndEmptyForAnUnknownCode)
{
    // The stored name is "Comércio Norva Ltda": the accented é has to be raised too, not only the
    // ASCII letters.
    EXPECT_EQ(NomeEmpresa(1), "COMÉRCIO NORVA LTDA");
    EXPECT_EQ(NomeEmpresa(99), "");
}

TEST_F(U_NORVATest, logotipoEmpresaIsTheSessionCompanysPictureAndNothingWhenThereIsNone)
{
    conn().exec("update norva_fis.empresa set logotipo = $1 where codigo_empresa = 1",
                {hexBytes(pngPicture(40, 20))});
    // Company 2 has bytes that do not decode as an image, and company 4 never gets a logo, so both
    // ways of having no picture are covered.
    conn().exec("update norva_fis.empresa set logotipo = $1 where codigo_empresa = 2",
                {hexBytes("not a picture")});
    setSessionCompany(1);
    EXPECT_EQ(LogotipoEmpresa().size(), QSize(40, 20));
    setSessionCompany(2);
    EXPECT_TRUE(LogotipoEmpresa().isNull());
    setSessionCompany(4);
    EXPECT_TRUE(LogotipoEmpresa().isNull());
    // With no company in the session there is no row to take a logo from, and the result is again
    // a null image.
    conn().exec("call norva.pkg_norva_set_empresa(null)");
    EXPECT_TRUE(LogotipoEmpresa().isNull());
}

TEST_F(U_NORVATest, logotipoEmpresaNeverThrowsEvenWithoutASession)
{
    db::Database& component = test::dataBaseComponent();
    component.close();
    QImage logo;
    // The assignment sits inside the macro so that the returned image can still be checked
    // afterwards.
    EXPECT_NO_THROW(logo = LogotipoEmpresa());
    EXPECT_TRUE(logo.isNull());
    component.adoptHandle(conn().handle());
}

TEST_F(U_NORVATest, usuarioBancoIsTheSessionsLogin)
{
    // session_user is the role that logged in; unlike current_user, it does not follow a SET ROLE.
    EXPECT_EQ(UsuarioBanco().toStdString(), scalar("select session_user"));
    EXPECT_FALSE(UsuarioBanco().isEmpty());
}

TEST_F(U_NORVATest, empresaAtualIsTheSessionCompanyAsAnIntegerAndZeroWithoutOne)
{
    setSessionCompany(4);
    const QVariant company = EmpresaAtual();
    EXPECT_EQ(company.typeId(), QMetaType::Int);
    EXPECT_EQ(company.toInt(), 4);
    conn().exec("call norva.pkg_norva_set_empresa(null)");
    // toInt() also gives 0 for a null variant, so this fixes the number read without a company,
    // not the variant's type.
    EXPECT_EQ(EmpresaAtual().toInt(), 0);
}

TEST_F(U_NORVATest, proximoSequencialTrimsTheNameAndTakesTheNextValues)
{
    const long long first = ProximoSequencial("  norva_fis.sq_apuracao_contabil \t");
    // Getting exactly first + 1 shows that the padded lower-case name and the upper-case one reach
    // the same sequence. It also needs a step of 1 and nobody else drawing from it meanwhile.
    EXPECT_EQ(ProximoSequencial("NORVA_FIS.SQ_APURACAO_CONTABIL"), first + 1);
}

TEST_F(U_NORVATest, proximoSequencialTurnsEveryFailureIntoSequenceDoesNotExist)
{
    struct Case
    {
        const char* name;
        const char* message;
    };
    // The message quotes the name after trimming, as the first case shows. A table is refused like
    // a missing sequence although the name exists, and a name that carries a second statement is
    // taken whole as one unknown name.
    const Case cases[] = {
        {"  norva_fis.sq_nao_existe  ", "Sequence norva_fis.sq_nao_existe não existe!"},
        {"norva_fis.empresa", "Sequence norva_fis.empresa não existe!"},
        {"norva_fis.sq_apuracao_contabil; drop table norva_fis.filial",
         "Sequence norva_fis.sq_apuracao_contabil; drop table norva_fis.filial não existe!"},
        {"", "Sequence  não existe!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { ProximoSequencial(c.name); }), c.message) << c.name;
    // Both rows of filial are still there, so the drop inside the third name was not executed.
    EXPECT_EQ(scalar("select count(*) from norva_fis.filial"), "2");
}

TEST_F(U_NORVATest, dataServidorIsTheServersClockToTheSecond)
{
    // clock_timestamp() advances even inside a transaction, where now() would stand still. The
    // text runs from year to second at fixed width, so comparing strings compares times.
    const std::string before = scalar("select to_char(clock_timestamp(), 'YYYY-MM-DD HH24:MI:SS')");
    const QDateTime server = DataServidor();
    const std::string after = scalar("select to_char(clock_timestamp(), 'YYYY-MM-DD HH24:MI:SS')");
    const std::string read = server.toString("yyyy-MM-dd HH:mm:ss").toStdString();
    EXPECT_LE(before, read);
    // to_char cuts off the fraction of a second, so a DataServidor that rounded up could land
    // after this upper bound.
    EXPECT_LE(read, after);
    EXPECT_EQ(server.time().msec(), 0);
}

TEST_F(U_NORVATest, buscaCampoReadsOneColumnByItsKeyAndNullWhenThereIsNoRow)
{
    EXPECT_EQ(BuscaCampo("norva_fis.empresa", "razao_social", "codigo_empresa", 4).toString(),
              "Indústria Avulsa S.A.");
    // Names in capitals and a key given as text find the same row, and the last argument narrows
    // the search further: company 3 is an affiliate of 1, so the answer is 1.
    EXPECT_EQ(BuscaCampo("NORVA_FIS.FILIAL", "CODIGO_EMPRESA", "CODIGO_EMPRESA_FILIAL",
                         QString("3"), "coligada = 1"),
              QVariant(1));
    // The row for company 3 exists but has coligada 1, so the extra condition leaves no row and
    // the result is null.
    EXPECT_TRUE(
        BuscaCampo("norva_fis.filial", "codigo_empresa", "codigo_empresa_filial", 3, "coligada = 0")
            .isNull());
    // The key is compared as one value. If its quote ended the literal, the condition would hold
    // for every row and a company code would come back.
    EXPECT_TRUE(
        BuscaCampo("norva_fis.empresa", "codigo_empresa", "razao_social", QString("x' or '1'='1"))
            .isNull());
}

TEST_F(U_NORVATest, buscaCampoRefusesNamesThatAreNotPlainIdentifiers)
{
    struct Case
    {
        const char* table;
        const char* column;
        const char* keyColumn;
    };
    // A table may have one schema prefix, as in norva_fis.empresa, but not two, and a column may
    // have none. Aliases, quotes, spaces and comment marks are refused in whichever of the three
    // names they appear.
    const Case cases[] = {
        {"norva_fis.empresa; delete from norva_fis.filial", "razao_social", "codigo_empresa"},
        {"norva_fis.empresa e", "razao_social", "codigo_empresa"},
        {"a.b.c", "razao_social", "codigo_empresa"},
        {"", "razao_social", "codigo_empresa"},
        {"norva_fis.empresa", "razao_social from norva_fis.filial --", "codigo_empresa"},
        {"norva_fis.empresa", "e.razao_social", "codigo_empresa"},
        {"norva_fis.empresa", "razao_social", "1 = 1 or codigo_empresa"},
        {"norva_fis.empresa", "razao_social", "\"codigo_empresa\""},
    };
    for (const Case& c : cases)
        EXPECT_THROW(BuscaCampo(c.table, c.column, c.keyColumn, 1), db::DataError) << c.table;
    // The first table name carries a delete on filial; the two rows show that it did not run.
    EXPECT_EQ(scalar("select count(*) from norva_fis.filial"), "2");
}

TEST_F(U_NORVATest, empresaDaFilialMapsABranchToItsOwnerAndACompanyToItself)
{
    struct Case
    {
        long long code;
        int owner;
    };
    // Branch 2 and affiliate 3 both lead to 1, while 1 and 4 are nobody's branch and give
    // themselves. Code 77 is no company at all and gives 0, not 77.
    const Case cases[] = {{2, 1}, {3, 1}, {1, 1}, {4, 4}, {77, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(EmpresaDaFilial(c.code), c.owner) << c.code;
}

class ClausulaInTest : public U_NORVATest
{
protected:
    // Each test starts from an empty table, because some of them count or list all that it holds.
    void SetUp() override { conn().exec("delete from norva.clausula_in"); }

    // Gives the list of one key as numero|data|caracter, rows joined by ";" and "-" standing for
    // null, for example "5000000001|-|-;6000000004|-|-". The inner coalesces are needed because ||
    // with a null makes the whole row null, which string_agg would skip; the outer one turns the
    // null of an empty list into empty text.
    static std::string rows(int key)
    {
        return scalar("select coalesce(string_agg(coalesce(numero::text, '-') || '|' ||"
                      " coalesce(to_char(data, 'YYYY-MM-DD HH24:MI:SS'), '-') || '|' ||"
                      " coalesce(caracter, '-'), ';' order by numero, data, caracter), '')"
                      " from norva.clausula_in where chave = $1",
                      {std::to_string(key)});
    }
};

TEST_F(ClausulaInTest, insereClausulaInWritesEachValueInTheColumnOfItsType)
{
    struct Case
    {
        const char* name;
        QVariant value;
        const char* row; // numero|data|caracter
    };
    // Several values sit just outside a narrower type: 4000000000 and -2147483649 do not fit a
    // signed 32-bit integer, 65535 does not fit a signed short, and 18446744073709551615 does not
    // fit a bigint. The byte types must go in as numbers, not as characters. Text stays text even
    // when it looks numeric, so "0012" keeps its zeros, and a plain date is stored at midnight.
    const Case cases[] = {
        {"real 12.0", QVariant(12.0), "12|-|-"},
        {"real with decimals", QVariant(1234.5678), "1234.5678|-|-"},
        {"single", QVariant(1.5f), "1.5|-|-"},
        {"integer", QVariant(-7), "-7|-|-"},
        {"small integer", QVariant::fromValue<short>(300), "300|-|-"},
        {"byte", QVariant::fromValue<uchar>(200), "200|-|-"},
        {"signed byte", QVariant::fromValue<signed char>(-5), "-5|-|-"},
        {"word", QVariant::fromValue<ushort>(65535), "65535|-|-"},
        {"unsigned integer", QVariant(uint(4000000000u)), "4000000000|-|-"},
        {"long", QVariant::fromValue<long>(-2147483649L), "-2147483649|-|-"},
        // Past the 53 bits a double keeps: the id must arrive exactly.
        {"64-bit id", QVariant(qlonglong(9007199254740993LL)), "9007199254740993|-|-"},
        {"unsigned 64-bit integer", QVariant(qulonglong(18446744073709551615ULL)),
         "18446744073709551615|-|-"},
        {"exact decimal", QVariant::fromValue(db::Decimal::parse("98765.43")), "98765.43|-|-"},
        {"date", QVariant(QDate(2024, 2, 29)), "-|2024-02-29 00:00:00|-"},
        {"date and time", QVariant(QDateTime(QDate(2024, 1, 31), QTime(13, 45, 10))),
         "-|2024-01-31 13:45:10|-"},
        {"text with leading zeros", QVariant(QString("0012")), "-|-|0012"},
        {"8-bit text", QVariant(QByteArray("ABC")), "-|-|ABC"},
    };
    for (const Case& c : cases) {
        // Emptied every round, so that rows(3) shows the row of this case alone.
        LimpaClausulaIn(3);
        InsereClausulaIn(3, c.value);
        EXPECT_EQ(rows(3), c.row) << c.name;
    }
}

TEST_F(ClausulaInTest, insereClausulaInRefusesOtherTypesAndWritesNothing)
{
    struct Case
    {
        const char* name;
        QVariant value;
    };
    // A plain char is refused, although the signed and unsigned byte types are accepted as
    // numbers.
    const Case cases[] = {
        {"null", QVariant()},
        {"boolean", QVariant(true)},
        {"character", QVariant::fromValue<char>('7')},
        {"time", QVariant(QTime(10, 0))},
        {"list", QVariant(QStringList{"a"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { InsereClausulaIn(3, c.value); }), "Tipo de dado inválido!")
            << c.name;
    // The refusal comes before any insert, so not even a row of nulls is left behind.
    EXPECT_EQ(scalar("select count(*) from norva.clausula_in"), "0");
}

TEST_F(ClausulaInTest, idsFromASequenceAndFromAFieldGoInAsTheyCame)
{
    // setval marks the value as already used, so the next one drawn is 5000000001, beyond 32 bits.
    conn().exec("select setval('norva_fis.sq_apuracao_contabil', 5000000000)");
    const long long id = ProximoSequencial("norva_fis.sq_apuracao_contabil");
    InsereClausulaIn(3, id);
    conn().exec("create temporary table if not exists ids_grandes (id bigint primary key)");
    conn().exec("insert into ids_grandes values (6000000004) on conflict do nothing");
    const QVariant field = BuscaCampo("pg_temp.ids_grandes", "id", "id", 6000000004LL);
    // The type is asserted first: a field read as text or as a double would be stored another way,
    // and the check below would fail without showing why.
    ASSERT_EQ(field.typeId(), QMetaType::LongLong);
    InsereClausulaIn(3, field);
    EXPECT_EQ(rows(3), "5000000001|-|-;6000000004|-|-");
}

TEST_F(ClausulaInTest, limpaClausulaInEmptiesOnlyItsOwnList)
{
    InsereClausulaIn(3, 1);
    InsereClausulaIn(3, 2);
    InsereClausulaIn(4, QString("x"));
    LimpaClausulaIn(3);
    EXPECT_EQ(rows(3), "");
    EXPECT_EQ(rows(4), "-|-|x");
}

// A record with a short text, a number, a date, a large text and bytes.
class RegistroAlteradoTest : public U_NORVATest
{
protected:
    static void SetUpTestSuite()
    {
        U_NORVATest::SetUpTestSuite();
        conn().exec("create table if not exists public.registro_teste (id integer primary key,"
                    " nome varchar(40), valor numeric(12, 2), dia date, nota text, foto bytea)");
        // Record 1 has a value in every field; record 2 has an empty name and nulls elsewhere, for
        // the cases that start from nothing.
        conn().exec("insert into public.registro_teste values"
                    " (1, 'Primeiro', 10.50, date '2024-01-31', 'nota', '\\x01'),"
                    " (2, '', null, null, null, null) on conflict do nothing");
    }

    // The query is only prepared here and each test opens it itself, since one of them needs it
    // closed. Ordering by id lets moveTo() address the records by position.
    RegistroAlteradoTest() : m_query(conn(), "select * from public.registro_teste order by id") {}

    db::Dataset m_query;
};

TEST_F(RegistroAlteradoTest, isFalseWithoutAnOpenQueryOrACurrentRecord)
{
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(&m_query));
    db::Dataset empty(conn(), "select * from public.registro_teste where id < 0");
    empty.open();
    EXPECT_FALSE(RegistroAlterado(&empty));
    m_query.open();
    // Open on a record but not in an edit, there is nothing to compare and the answer is still
    // false.
    EXPECT_FALSE(RegistroAlterado(&m_query));
}

TEST_F(RegistroAlteradoTest, anInsertedRecordChangesWithItsFirstValue)
{
    m_query.open();
    m_query.append();
    // A fresh record does not count as changed until a field receives a value.
    EXPECT_FALSE(RegistroAlterado(&m_query));
    m_query.field("nome").setValue("Novo");
    EXPECT_TRUE(RegistroAlterado(&m_query));
}

TEST_F(RegistroAlteradoTest, anEditedRecordChangesWhenAFieldsTextDiffers)
{
    struct Case
    {
        const char* name;
        // Position in the result, from 0: 0 is the record with id 1, and 1 is the one with id 2.
        int record;
        const char* field;
        db::Value value;
        bool changed;
    };
    // Values are compared by what they amount to: 10.5 equals the stored 10.50, and null over an
    // empty name is no change, while 3 over a null amount is one.
    const Case cases[] = {
        {"same text", 0, "nome", db::Value("Primeiro"), false},
        {"other text", 0, "nome", db::Value("Segundo"), true},
        {"same amount written otherwise", 0, "valor", db::Value(db::Decimal::parse("10.5")), false},
        {"other amount", 0, "valor", db::Value(db::Decimal::parse("10.51")), true},
        {"other date", 0, "dia", db::Value(db::Date(2024, 2, 1)), true},
        {"empty text over null-like empty", 1, "nome", db::Value(), false},
        {"a value where there was none", 1, "valor", db::Value(db::Decimal(3)), true},
    };
    m_query.open();
    for (const Case& c : cases) {
        m_query.moveTo(c.record);
        m_query.edit();
        EXPECT_FALSE(RegistroAlterado(&m_query)) << c.name;
        m_query.field(c.field).setValue(c.value);
        EXPECT_EQ(RegistroAlterado(&m_query), c.changed) << c.name;
        // Drops the value just set, so that the next case starts again from the stored record.
        m_query.cancel();
    }
}

TEST_F(RegistroAlteradoTest, largeFieldsCountWhenChangedInTheCurrentEdit)
{
    m_query.open();
    m_query.edit();
    m_query.field("nota").setValue(db::Value::largeText("outra nota"));
    EXPECT_TRUE(RegistroAlterado(&m_query));
    m_query.cancel();

    m_query.edit();
    m_query.field("foto").setValue(db::Value::bytes(std::string("\x02", 1)));
    EXPECT_TRUE(RegistroAlterado(&m_query));
    // Ends the edit but keeps the change in the cache.
    m_query.post();
    // Posted into the cache: no longer a change of the current edit.
    EXPECT_FALSE(RegistroAlterado(&m_query));
    // Discards the cached change so that it is not left pending.
    m_query.cancelUpdates();
}

} // namespace
