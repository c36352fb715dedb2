#include "U_NORVA.h"

#include "VariantValue.h"
#include "platform/db/DataError.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/Statement.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <stdexcept>

namespace norva::shared {

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

std::string sql(const QString& text)
{
    return text.toStdString();
}

// Names pasted into a statement's text: letters, digits, "_" and "$", not starting with a
// digit; a table may carry its schema.
bool isIdentifier(const QString& name, bool qualified)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    static const QRegularExpression withSchema(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    return (qualified ? withSchema : plain).match(name).hasMatch();
}

void requireIdentifier(const QString& name, bool qualified)
{
    if (!isIdentifier(name, qualified))
        throw db::DataError("BuscaCampo: \"" + name.toStdString() +
                            "\" is not a plain table or column name");
}

bool isDecimal(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<db::Decimal>();
}

// The text a key or a list value travels as; the server reads it as the column's type.
QString variantText(const QVariant& value)
{
    if (isDecimal(value))
        return QString::fromStdString(value.value<db::Decimal>().toString());
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UChar: // a number here, not a character
        return QString::number(value.toLongLong());
    case QMetaType::Float:
        return QString::number(static_cast<double>(value.toFloat()), 'g', 7);
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

enum class ClausulaColumn
{
    Numero,
    Data,
    Caracter,
};

std::optional<ClausulaColumn> clausulaColumnOf(const QVariant& value)
{
    if (isDecimal(value))
        return ClausulaColumn::Numero;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return ClausulaColumn::Numero;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ClausulaColumn::Data;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return ClausulaColumn::Caracter;
    default:
        return std::nullopt;
    }
}

// Null reads as empty text; two values that are equal as numbers or dates never differ.
bool valueDiffers(const db::Value& now, const db::Value& before)
{
    if (!now.isNull() && !before.isNull() && now == before)
        return false;
    return now.toText() != before.toText();
}

} // namespace

db::Connection& dataBase()
{
    return db::Database::named("Data_Base").connection();
}

QString NomeEmpresa(long long codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return QCoreApplication::translate("U_NORVA", "<Todas>");
    db::Statement query(dataBase(), "select razao_social as nome from norva_fis.empresa "
                                    "where codigo_empresa = :empresa");
    query.setParam("empresa", codigoEmpresa);
    return QString::fromStdString(query.scalar().toText()).toUpper();
}

QImage LogotipoEmpresa() noexcept
{
    try {
        db::Statement query(dataBase(), "select logotipo from norva_fis.empresa "
                                        "where codigo_empresa = norva.pkg_norva_get_empresa()");
        const db::Value logo = query.scalar();
        if (logo.isNull())
            return {};
        const std::string bytes = logo.toBytes();
        return QImage::fromData(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    } catch (...) {
        return {};
    }
}

QString UsuarioBanco()
{
    db::Statement query(dataBase(), "select session_user as \"USER\"");
    return QString::fromStdString(query.scalar().toText());
}

QVariant EmpresaAtual()
{
    db::Statement query(dataBase(), "select norva.pkg_norva_get_empresa() as empresa");
    return QVariant(static_cast<int>(query.scalar().toInteger()));
}

long long ProximoSequencial(const QString& nomeSequencia)
{
    const QString nome = nomeSequencia.trimmed();
    try {
        // The name travels as a bound value read as a regclass, never as statement text.
        db::Statement query(dataBase(),
                            "select nextval(cast(:sequencia as regclass)) as sequencial");
        query.setParam("sequencia", nome.toStdString());
        return query.scalar().toInteger();
    } catch (...) {
        fail(QCoreApplication::translate("U_NORVA", "Sequence %1 não existe!").arg(nome));
    }
}

QDateTime DataServidor()
{
    // To the second, as the suite's stamps are.
    db::Statement query(dataBase(),
                        "select date_trunc('second', clock_timestamp())::timestamp as \"Data\"");
    return toVariant(query.scalar()).toDateTime();
}

QVariant BuscaCampo(const QString& tabela, const QString& coluna, const QString& colunaChave,
                    const QVariant& chave, const QString& condicao)
{
    requireIdentifier(tabela, true);
    requireIdentifier(coluna, false);
    requireIdentifier(colunaChave, false);
    QString text =
        QStringLiteral("select %1 from %2 where %3 = :chave").arg(coluna, tabela, colunaChave);
    if (!condicao.isEmpty())
        text += QStringLiteral("\nand (%1)").arg(condicao);
    db::Statement query(dataBase(), sql(text));
    query.setParam("chave", variantText(chave).toStdString());
    return toVariant(query.scalar());
}

int EmpresaDaFilial(long long codigo)
{
    // A branch's owner comes before the company itself.
    db::Statement query(dataBase(), "select codigo_empresa from ("
                                    " select 1 as ordem, f.codigo_empresa"
                                    "   from norva_fis.filial f"
                                    "  where f.codigo_empresa_filial = :codigo_empresa"
                                    " union all"
                                    " select 2, e.codigo_empresa"
                                    "   from norva_fis.empresa e"
                                    "  where e.codigo_empresa = :codigo_empresa"
                                    ") x order by ordem limit 1");
    query.setParam("codigo_empresa", codigo);
    return static_cast<int>(query.scalar().toInteger());
}

void LimpaClausulaIn(int chave)
{
    db::Statement query(dataBase(), "delete from norva.clausula_in where chave = :chave");
    query.setParam("chave", chave);
    query.execute();
}

void InsereClausulaIn(int chave, const QVariant& valor)
{
    const std::optional<ClausulaColumn> column = clausulaColumnOf(valor);
    if (!column)
        fail(QCoreApplication::translate("U_NORVA", "Tipo de dado inválido!"));
    const char* columnName = *column == ClausulaColumn::Numero ? "numero"
                             : *column == ClausulaColumn::Data ? "data"
                                                               : "caracter";
    db::Statement query(dataBase(), std::string("insert into norva.clausula_in (chave, ") +
                                        columnName + ") values (:chave, :dados)");
    query.setParam("chave", chave);
    // As text: the server converts it to the column's type.
    query.setParam("dados", variantText(valor).toStdString());
    query.execute();
}

bool RegistroAlterado(const db::Dataset* dataset)
{
    if (!dataset || !dataset->isActive() || dataset->recNo() < 0)
        return false;
    const db::DatasetState state = dataset->state();
    for (const db::Field* field : dataset->fields()) {
        if (field->isLargeObject()) {
            if (field->isModified())
                return true;
        } else if (state == db::DatasetState::Edit) {
            if (valueDiffers(field->value(), field->oldValue()))
                return true;
        } else if (state == db::DatasetState::Insert) {
            if (!field->isNull())
                return true;
        }
    }
    return false;
}

} // namespace norva::shared
