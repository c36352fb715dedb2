#include "U_NORVA.h"

#include "VariantValue.h"
#include "domain/Companies.h"
#include "domain/ScratchList.h"
#include "domain/Session.h"
#include "platform/db/Dataset.h"

#include <QCoreApplication>
#include <stdexcept>

namespace norva::shared {

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

QString todasAsEmpresas()
{
    return QCoreApplication::translate("U_NORVA", "<Todas>");
}

bool isDecimal(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<db::Decimal>();
}

// Integers of any width and sign: ids come back from sequences and fields as 64-bit ones.
// Bytes are numbers here; a plain char stays a character.
bool isInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return true;
    default:
        return false;
    }
}

// The text a key or a list value travels as; the server reads it as the column's type.
QString variantText(const QVariant& value)
{
    if (isDecimal(value))
        return QString::fromStdString(value.value<db::Decimal>().toString());
    if (value.typeId() == QMetaType::ULongLong)
        return QString::number(value.toULongLong());
    if (isInteger(value))
        return QString::number(value.toLongLong());
    switch (value.typeId()) {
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
    if (isDecimal(value) || isInteger(value))
        return ClausulaColumn::Numero;
    switch (value.typeId()) {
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
    return domain::dataBase();
}

QString NomeEmpresa(long long codigoEmpresa)
{
    // "<Todas>" needs no session, nor the component to find one in.
    if (codigoEmpresa <= 0)
        return todasAsEmpresas();
    return NomeEmpresa(dataBase(), codigoEmpresa);
}

QString NomeEmpresa(db::Connection& connection, long long codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return todasAsEmpresas();
    const db::Value nome = domain::lookUpColumn(connection, "norva_fis.empresa", "razao_social",
                                                "codigo_empresa", std::to_string(codigoEmpresa));
    return QString::fromStdString(nome.toText()).toUpper();
}

QImage LogotipoEmpresa() noexcept
{
    try {
        const std::optional<std::string> logo = domain::Session(dataBase()).companyLogo();
        if (!logo)
            return {};
        return QImage::fromData(QByteArrayView(logo->data(), static_cast<qsizetype>(logo->size())));
    } catch (...) {
        return {};
    }
}

QString UsuarioBanco()
{
    return QString::fromStdString(domain::Session(dataBase()).user());
}

QVariant EmpresaAtual()
{
    return EmpresaAtual(dataBase());
}

QVariant EmpresaAtual(db::Connection& connection)
{
    return QVariant(domain::Session(connection).company());
}

long long ProximoSequencial(const QString& nomeSequencia)
{
    const QString nome = nomeSequencia.trimmed();
    try {
        return domain::Session(dataBase()).nextValue(nome.toStdString());
    } catch (...) {
        // Whatever failed (the component too), the user hears of the sequence.
        fail(QCoreApplication::translate("U_NORVA", "Sequence %1 não existe!").arg(nome));
    }
}

QDateTime DataServidor()
{
    return DataServidor(dataBase());
}

QDateTime DataServidor(db::Connection& connection)
{
    return toVariant(domain::Session(connection).serverClock()).toDateTime();
}

QVariant BuscaCampo(const QString& tabela, const QString& coluna, const QString& colunaChave,
                    const QVariant& chave, const QString& condicao)
{
    return toVariant(domain::lookUpColumn(
        dataBase(), tabela.toStdString(), coluna.toStdString(), colunaChave.toStdString(),
        variantText(chave).toStdString(), condicao.toStdString()));
}

int EmpresaDaFilial(long long codigo)
{
    return domain::Companies(dataBase()).owningCompany(codigo);
}

void LimpaClausulaIn(int chave)
{
    domain::ScratchList(dataBase()).clear(static_cast<domain::ScratchKey>(chave));
}

void InsereClausulaIn(int chave, const QVariant& valor)
{
    const std::optional<ClausulaColumn> column = clausulaColumnOf(valor);
    if (!column)
        fail(QCoreApplication::translate("U_NORVA", "Tipo de dado inválido!"));
    // As text: the server converts it to the column's type.
    const std::string dados = variantText(valor).toStdString();
    domain::ScratchList lista(dataBase());
    const auto key = static_cast<domain::ScratchKey>(chave);
    switch (*column) {
    case ClausulaColumn::Numero:
        lista.addNumber(key, std::string_view(dados));
        break;
    case ClausulaColumn::Data:
        lista.addDate(key, dados);
        break;
    case ClausulaColumn::Caracter:
        lista.addText(key, dados);
        break;
    }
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
