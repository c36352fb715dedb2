#include "EcdMessages.h"

#include "sped/RecordWriter.h"

namespace norva::ecd {

QString EcdMessages::reason(const EcdError& error)
{
    switch (error.reason()) {
    case EcdReason::PeriodNotAllowed:
        return tr("Período não permitido nesta versão. Para datas até 31/12/2013 utilizar a "
                  "versão anterior específica para o período!");
    case EcdReason::BranchNotRegistered:
        return tr("Filial (%1) não cadastrada para empresa informada!")
            .arg(QString::fromStdString(error.value()));
    case EcdReason::DatesReversed:
        return tr("A Data Final deverá ser maior que a Data Inicial!");
    case EcdReason::OrderMissing:
        return tr("É necessário preencher o campo Ordem!");
    case EcdReason::OrderNotPositive:
        return tr("O número de ordem do livro deve ser maior que zero!");
    case EcdReason::TargetMissing:
        return tr("É necessário informar o Caminho onde o Arquivo será gerado!");
    case EcdReason::GenerationRunning:
        return tr("A ECD desta apuração contábil já está sendo gerada em outra sessão. Aguarde "
                  "o término e gere novamente.");
    case EcdReason::NatureMissing:
        return tr("É necessário selecionar a Natureza do Livro!");
    case EcdReason::OrderNotWholeNumber:
        return tr("'%1' não é um valor inteiro válido").arg(QString::fromStdString(error.value()));
    case EcdReason::ClosingNotFound:
        return tr("A apuração contábil %1 não está cadastrada.").arg(error.closingId());
    case EcdReason::NoClosingForPeriod:
        return tr("Não há apuração contábil da empresa para o período informado.");
    case EcdReason::SeveralClosingsForPeriod:
        return tr("Há mais de uma apuração contábil da empresa para o período informado.");
    }
    return QString::fromStdString(error.what());
}

QString EcdMessages::fileError(const sped::SpedFileError& error)
{
    const QString path = QString::fromStdString(error.path());
    const QString why = QString::fromLocal8Bit(error.reason());
    switch (error.operation()) {
    case sped::SpedFileError::Operation::Create:
        return tr("Não foi possível criar o arquivo \"%1\": %2").arg(path, why);
    case sped::SpedFileError::Operation::Write:
        return tr("Não foi possível gravar o arquivo \"%1\": %2").arg(path, why);
    case sped::SpedFileError::Operation::Close:
        return tr("Não foi possível fechar o arquivo \"%1\": %2").arg(path, why);
    }
    return QString::fromStdString(error.what());
}

QString EcdMessages::generationError(const EcdGenerationError& error)
{
    QString cause;
    try {
        std::rethrow_exception(error.cause());
    } catch (const EcdError& stop) {
        cause = reason(stop);
    } catch (const sped::SpedFileError& failed) {
        cause = fileError(failed);
    } catch (...) {
        cause = QString::fromStdString(causeText(error.cause()));
    }
    return tr("Ocorreu um erro tentar gerar o arquivo ECD. Segue abaixo o erro retornado.") +
           QLatin1Char('\r') + cause;
}

QString EcdMessages::manualReplacement(const EcdOutcome& outcome)
{
    const QString total = QString::number(outcome.totalLines);
    return tr("Erro ao Substituir totalizadores do arquivo, devido ao tamanho do mesmo. ") +
           QLatin1Char('\r') +
           tr("Substitua manualmente as palavras %1  por %2")
               .arg(QStringLiteral("\"QTD_LIN_I030\""), total) +
           QLatin1Char('\r') + QStringLiteral(", ") +
           tr("%1 por %2").arg(QStringLiteral("\"QTD_LIN_J900\""), total) + QLatin1Char('\r') +
           QStringLiteral(", ") +
           tr("%1 por %2")
               .arg(QStringLiteral("\"QTD_LIN_I990\""), QString::number(outcome.blockILines)) +
           QLatin1Char('\r') + QStringLiteral(", ") +
           tr("%1 por %2")
               .arg(QStringLiteral("\"QTD_LIN_9900\""), QString::number(outcome.lines9900));
}

QString EcdMessages::totalsFailure(const EcdOutcome& outcome)
{
    return tr("O arquivo com as palavras a substituir está em \"%1\".")
               .arg(QString::fromStdString(outcome.temporaryFile)) +
           QLatin1Char('\r') +
           tr("Causa: %1").arg(QString::fromStdString(causeText(outcome.totalsFailure)));
}

} // namespace norva::ecd
