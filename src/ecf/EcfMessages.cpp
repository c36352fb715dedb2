/*
 * Turns the engine's typed errors and warnings into translated text for the user. A refusal is
 * worded from its reason code and the value it carries. A failed generation wraps another
 * exception, so its cause is thrown again to recover the type, and a refusal found inside goes
 * back through the same wording. Warnings are worded apart, from their kind, account and periods.
 * The functions keep no state, and each returns one string for the caller to show.
 */
#include "EcfMessages.h"

#include "sped/RecordWriter.h"

#include <QStringList>

namespace norva::ecf {

QString EcfMessages::reason(const EcfError& error)
{
    // Put into every message below that names the closing; a missing target is worded without it.
    const QString closing = QString::number(error.closingId());
    switch (error.reason()) {
    case EcfReason::TargetMissing:
        return tr("É necessário informar o Caminho! Por favor, verifique!");
    case EcfReason::ClosingNotFound:
        return tr("A Apuração Contábil %1 não existe.").arg(closing);
    case EcfReason::CompanyMismatch:
        // Both texts go into one arg call, which replaces the markers in a single pass, so a
        // percent sign and digit inside the value is not taken for a marker.
        return tr("A Apuração Contábil %1 não é da empresa %2.")
            .arg(closing, QString::fromStdString(error.value()));
    case EcfReason::GenerationRunning:
        return tr("O arquivo do SPED ECF da Apuração Contábil %1 já está sendo gerado em outra "
                  "sessão.")
            .arg(closing);
    case EcfReason::PeriodMissing:
        return tr("A Apuração Contábil %1 não tem data inicial e data final.").arg(closing);
    case EcfReason::PartBStandardCodeMissing:
        // The markers are numbered, so the closing still fills %1 although %2 comes first in the
        // sentence.
        return tr("A conta da Parte B %2 da Apuração Contábil %1 não tem o código da tabela "
                  "padrão da Parte B, obrigatório no registro M010. Por favor, informe-o.")
            .arg(closing, QString::fromStdString(error.value()));
    case EcfReason::PartBAccountNotLalur:
        return tr("Uma linha do e-Lalur da Apuração Contábil %1 tem lançamento na conta da "
                  "Parte B %2, que não é conta do e-Lalur (IRPJ) dessa apuração. Por favor, "
                  "verifique!")
            .arg(closing, QString::fromStdString(error.value()));
    // The value is a list separated by a comma and a blank. An entry that is exactly 0930 gets an
    // explanation, the others stay as they are: "0930, 0010" becomes "0930 (nenhum signatário),
    // 0010".
    case EcfReason::RequiredDataMissing: {
        QStringList fields;
        for (const QString& field :
             QString::fromStdString(error.value()).split(QStringLiteral(", "), Qt::SkipEmptyParts))
            fields << (field == QLatin1String("0930") ? tr("0930 (nenhum signatário)") : field);
        return tr("Faltam na Apuração Contábil %1 ou no cadastro da sua empresa os dados destes "
                  "campos obrigatórios do SPED ECF (registro e campo): %2. Por favor, "
                  "informe-os.")
            .arg(closing, fields.join(QStringLiteral(", ")));
    }
    case EcfReason::PartBAccountNotLacs:
        return tr("Uma linha do e-Lacs da Apuração Contábil %1 tem lançamento na conta da "
                  "Parte B %2, que não é conta do e-Lacs (CSLL) dessa apuração. Por favor, "
                  "verifique!")
            .arg(closing, QString::fromStdString(error.value()));
    }
    // Reached only by a reason without a case above, since each case returns; the error's own text
    // is then shown.
    return QString::fromStdString(error.what());
}

QString EcfMessages::generationError(const EcfGenerationError& error)
{
    QString cause;
    try {
        // Needs a non-null cause. Handlers are tried in order, so the typed ones must stay ahead
        // of std::exception.
        std::rethrow_exception(error.cause());
    } catch (const EcfError& stop) {
        cause = reason(stop);
    } catch (const sped::SpedFileError& failed) {
        const QString path = QString::fromStdString(failed.path());
        // The reason is decoded from the system's 8-bit encoding, the path from UTF-8.
        const QString why = QString::fromLocal8Bit(failed.reason());
        switch (failed.operation()) {
        case sped::SpedFileError::Operation::Create:
            cause = tr("Não foi possível criar o arquivo \"%1\": %2").arg(path, why);
            break;
        case sped::SpedFileError::Operation::Write:
            cause = tr("Não foi possível gravar o arquivo \"%1\": %2").arg(path, why);
            break;
        case sped::SpedFileError::Operation::Close:
            cause = tr("Não foi possível fechar o arquivo \"%1\": %2").arg(path, why);
            break;
        }
    } catch (const std::exception& other) {
        cause = QString::fromStdString(other.what());
    } catch (...) {
        // An exception outside std::exception carries no text to read, so the wrapper's own text
        // stands in.
        cause = QString::fromStdString(error.what());
    }
    return tr("Ocorreu um erro ao gerar o arquivo do SPED ECF. Segue abaixo o erro retornado.") +
           QLatin1Char('\r') + cause;
}

QString EcfMessages::warning(const EcfWarning& warning)
{
    QStringList periods;
    for (const auto& period : warning.periods)
        periods << QString::fromStdString(period);
    const QString list = periods.join(QStringLiteral(", "));
    switch (warning.kind) {
    case EcfWarning::Kind::QuarterNotClosed:
        return tr("A escrituração não tem lançamentos de encerramento do resultado no último dia "
                  "dos trimestres %1. Os registros K355, K356 e L300 de cada trimestre trazem o "
                  "resultado do próprio trimestre.")
            .arg(list);
    case EcfWarning::Kind::AccountNotMapped:
        return tr("A conta %1 tem saldo nos períodos %2 e não tem conta referencial em vigor: "
                  "ela fica sem os registros J051, K156 e K356 e fora dos registros L100 e L300.")
            .arg(QString::fromStdString(warning.account), list);
    }
    // A kind without a case above still yields its periods.
    return list;
}

} // namespace norva::ecf
