/*
 * Words the engine's reasons, file errors and outcomes as translated text, with carriage returns
 * between lines. A stopped generation enters through generationError, which puts an introduction
 * before what cause returns, or through cause alone. That function picks the wording by the type
 * of the stored exception: reason, fileError or the plain causeText. The other functions word an
 * EcdOutcome or a part of it, such as its totals or its left-out items. Nothing is kept between
 * calls, so their order is free.
 */
#include "EcdMessages.h"

#include "sped/RecordWriter.h"

#include <QDate>
#include <algorithm>
#include <limits>

namespace norva::ecd {

namespace {

// A count for a plural form ("%n").
int plural(long long n)
{
    // Qt takes the plural count as an int, so a larger one is capped instead of wrapping:
    // 3,000,000,000 is shown as 2,147,483,647.
    return static_cast<int>(std::min<long long>(n, std::numeric_limits<int>::max()));
}

} // namespace

QString EcdMessages::reason(const EcdError& error)
{
    // There is no default label, so a compiler that checks enum switches can point out a reason
    // added without wording. Such a reason would get the technical what() text after the switch.
    switch (error.reason()) {
    case EcdReason::PeriodNotAllowed:
        return tr("Período não permitido nesta versão. Para datas até 31/12/2013 utilizar a "
                  "versão anterior específica para o período!");
    case EcdReason::AccountantMissing:
        return tr("É necessário informar o nome do Contador no Cadastro de Configuração do "
                  "Exercício Contábil, para a Empresa%1!")
            .arg(QString::fromStdString(error.value()));
    case EcdReason::AccountantMissingForPeriod:
        return tr("É necessário informar o nome do Contador no Cadastro de Configuração do "
                  "Exercício Contábil ou o período de configuração do exercício não é mesmo da "
                  "geração do arquivo, para a Empresa%1!")
            .arg(QString::fromStdString(error.value()));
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
        // A plain %1 writes the number without group separators: closing 12345 reads 12345.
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
    // The system's reason is decoded from the local 8-bit encoding, while the path is read as
    // UTF-8. Exchanging the two could garble accented letters where the encodings differ.
    const QString why = QString::fromLocal8Bit(error.reason());
    switch (error.operation()) {
    case sped::SpedFileError::Operation::Create:
        // Both texts go into one arg call, which fills the markers in a single pass. With chained
        // calls, a path containing "%2" would have the reason inserted into it.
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
    return tr("Ocorreu um erro tentar gerar o arquivo ECD. Segue abaixo o erro retornado.") +
           QLatin1Char('\r') + cause(error);
}

QString EcdMessages::cause(const EcdGenerationError& error)
{
    QString text;
    try {
        // An exception_ptr shows its type only when rethrown, so the handlers do the selection.
        // The pointer must not be null, since rethrowing null is undefined.
        std::rethrow_exception(error.cause());
    } catch (const EcdError& stop) {
        text = reason(stop);
    } catch (const sped::SpedFileError& failed) {
        text = fileError(failed);
    } catch (...) {
        // The catch-all also takes thrown values that are no std::exception, for which causeText
        // has a placeholder.
        text = QString::fromStdString(causeText(error.cause()));
    }
    return text;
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

// Meaningful only when totalsFilled is false. The cause goes straight to causeText, so it is shown
// in its own words, not those of reason or fileError.
QString EcdMessages::totalsFailure(const EcdOutcome& outcome)
{
    return tr("O arquivo com as palavras a substituir está em \"%1\".")
               .arg(QString::fromStdString(outcome.temporaryFile)) +
           QLatin1Char('\r') +
           tr("Causa: %1").arg(QString::fromStdString(causeText(outcome.totalsFailure)));
}

QString EcdMessages::barsReplaced(long long bars)
{
    // The null argument is the disambiguation; the count after it fills %n and selects the plural
    // form.
    return tr("%n barra(s) vertical(is) (\"|\") dentro de textos gravada(s) como \"/\", pois a "
              "barra separa os campos do arquivo.",
              nullptr, plural(bars));
}

QString EcdMessages::leftOutItems(const LeftOutItems& items)
{
    if (items.empty())
        return {};
    // A tr call takes a single %n, so entries and accounts are each worded with their own plural
    // before being placed in the sentence.
    QString text =
        tr("Atenção: partidas de %1 estão em %2 que o arquivo não inclui (inativas ou sem a conta "
           "superior no plano de contas).")
            .arg(tr("%n lançamento(s)", nullptr, plural(items.entries)),
                 tr("%n conta(s)", nullptr, plural(items.accounts))) +
        QLatin1Char('\r') +
        tr("O valor desses lançamentos no I200 não é a soma das suas partidas no I250 e os débitos "
           "e créditos dos meses não fecham. Corrija o plano de contas e gere o arquivo "
           "novamente.");
    for (const auto& item : items.shown)
        text +=
            QLatin1Char('\r') + tr("Lançamento %1 de %2, conta %3")
                                    .arg(QString::fromStdString(item.entry),
                                         QDate(item.date.year(), item.date.month(), item.date.day())
                                             .toString(QStringLiteral("dd/MM/yyyy")),
                                         QString::fromStdString(item.account));
    // The size is made signed before subtracting; otherwise a negative difference could turn into
    // a huge positive one. With 120 pairs and 20 shown, 100 are reported as not listed.
    const long long rest = items.pairs - static_cast<long long>(items.shown.size());
    if (rest > 0)
        text += QLatin1Char('\r') +
                tr("E mais %n ocorrência(s) não listada(s).", nullptr, plural(rest));
    return text;
}

} // namespace norva::ecd
