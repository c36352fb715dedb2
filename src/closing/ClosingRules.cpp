/*
 * Ties the closing rules of the domain layer to the events of a dataset. The constructor installs
 * the three handlers and the destructor removes them; in between, inserting fills the new record,
 * posting checks it and deleting is tested first. Each handler wraps the dataset in
 * DatasetClosingFields, lets the domain rules decide and turns a refusal into an exception that
 * stops the action. The screen takes part through optional hooks, which supply the company, the
 * legal responsible and a caption, and learn of a refusal.
 */
#include "ClosingRules.h"

#include "domain/Session.h"
#include "platform/db/Dataset.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/MessageBox.h"

#include <stdexcept>

namespace norva::closing {

namespace {

constexpr const char* kSequence = "NORVA_FIS.SQ_APURACAO_CONTABIL";

} // namespace

ClosingRules::ClosingRules(db::Dataset& closings)
    : m_closings(closings), m_rules(closings.connection())
{
    // The handlers capture `this`, so the object must stay where it is while they are installed.
    auto& events = m_closings.events();
    events.afterInsert = [this](db::Dataset&) { afterInsert(); };
    events.beforePost = [this](db::Dataset&) { beforePost(); };
    events.beforeDelete = [this](db::Dataset&) { beforeDelete(); };
}

ClosingRules::~ClosingRules()
{
    // The dataset is held by reference and must still exist here. Handlers left behind would call
    // a destroyed object at the next insert, post or delete.
    auto& events = m_closings.events();
    events.afterInsert = nullptr;
    events.beforePost = nullptr;
    events.beforeDelete = nullptr;
}

QString ClosingRules::caption()
{
    return tr("Apuração Contábil");
}

QString ClosingRules::refusalText(domain::ClosingRefusalReason reason, const QString& pjHabCaption)
{
    using Reason = domain::ClosingRefusalReason;
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // out a new reason without a text.
    switch (reason) {
    case Reason::MonthlyEstimateMissing:
        return tr("Se Forma de Apuração igual \"Anual\" a forma de apuração da estivativa mensal "
                  "deve ser informada!");
    case Reason::MonthlyEstimateWithQuarterly:
        return tr("Se Forma de Apuração igual \"Trimestral\" a Forma de Apuração da Estivativa "
                  "Mensal não deve ser informada!");
    case Reason::MonthlyEstimateMustBeOutside:
        return tr("Se Forma de Apuração igual \"Anual\"\rForma de Tributação no Período "
                  "diferente \"Real\" ou \"Real Estimativa\"\rForma de Apuração da Estimativa "
                  "Mensal deve ser \"Fora do Período\"!");
    case Reason::MonthlyEstimateInvalid:
        return tr("Se Forma de Apuração igual \"Anual\"\rForma de Tributação no Período igual "
                  "\"Real\" ou \"Real Estimativa\"\rForma de Apuração da Estimativa Mensal deve "
                  "ser \"Fora do Período\" ou \"Receita Bruta\" ou \"Balanço ou Balancete\"!");
    case Reason::NoLegalResponsible:
        return tr("Um dos assinantes deve ser o Responsável Legal pela Apuração");
    case Reason::AccountantWithoutRegistration:
        return tr("O assinante da escrituração que estiver qualificado como Contador deverá ter "
                  "os dados do CRC preenchidos.");
    case Reason::TermResponsibleUnqualified:
        return tr("A qualificação do responsável pelo termo de verificação para fins de "
                  "substituição da ECD não foi informado.");
    case Reason::TermResponsibleWithoutRegistration:
        return tr("O responsável pelo termo de verificação para fins de substituição da ECD "
                  "deverá ter os dados do CRC preenchidos.");
    case Reason::SubstitutionReasonMissing:
        return tr("O Motivo Substituição da ECD deve ser prenchido para os casos de Finalidade "
                  "Escrituração Substituta e versão 7.00 do Layout.");
    case Reason::SpecialRegimeMissing:
        return tr("O campo \"%1\"\restá valendo 'Sim' e neste caso é necessário que ao menos um "
                  "dos próximos campos da mesma aba esteja valendo 'Sim' também!")
            .arg(pjHabCaption);
    case Reason::OpenEarlierPeriod:
        return tr("Operação não permitida! Existem períodos de apuração anterior ao atual em "
                  "aberto.");
    case Reason::ClosedLaterPeriod:
        return tr("Operação não permitida! Existem períodos de apuração posterior ao atual já "
                  "fechados.");
    case Reason::ClosedNotDeletable:
        return tr("Não é possível excluir o período de apuração contábil pois o mesmo se "
                  "encontra fechado!");
    }
    // A value that matches no case yields an empty text.
    return {};
}

void ClosingRules::afterInsert()
{
    // Cleared first: if the sequence fails below, latestClosing() gives 0 and not the id found for
    // an earlier insert.
    m_latestClosing = 0;
    db::Connection& connection = m_closings.connection();
    const domain::Session session(connection);
    domain::ClosingCreation creation;
    try {
        creation.id = session.nextValue(kSequence);
    } catch (const domain::SequenceUnavailable&) {
        // The record goes again: a closing without its key is never made.
        throw std::runtime_error(QCoreApplication::translate("U_NORVA", "Sequence %1 não existe!")
                                     .arg(QString::fromLatin1(kSequence))
                                     .toStdString());
    }
    // With no company hook set, the closing is created for company 0.
    creation.company = m_company ? m_company() : 0;
    // The creation date comes from the server's clock, so a wrong date on the workstation does not
    // reach the record.
    creation.creationDate = session.serverClock().date();
    creation.user = session.user();
    domain::DatasetClosingFields record(m_closings);
    m_latestClosing = m_rules.create(record, creation);
}

void ClosingRules::beforePost()
{
    // Forgets the refusal of an earlier attempt, so that lastRefusal() speaks of this save alone.
    m_lastRefusal.reset();
    domain::DatasetClosingFields record(m_closings);
    domain::SaveInputs inputs;
    if (m_legalResponsible)
        inputs.legalResponsible = m_legalResponsible();
    const domain::SaveCheck check = m_rules.checkBeforeSave(record, inputs);
    // This is a notice and not a refusal by itself: after the user confirms it, the checks go on,
    // and the save stops here only if check.refusal is set as well.
    if (check.specialDateBeforeStart)
        ui::MessageBox::show(
            ui::MessageKind::Error,
            tr("Data Situação Especial precisa ser maior que Data Inicial! Por favor, verifique!"),
            ui::MessageButtons::Ok, m_messageParent, caption());
    if (check.refusal)
        refuse(*check.refusal, ui::MessageKind::Error);

    // Looks at the value before the edit, because a reopening has already emptied the current one:
    // a stored closing date that the user cleared still gives true. An insert gives false without
    // asking for an old value.
    const bool wasClosed = m_closings.state() == db::DatasetState::Edit &&
                           !m_closings.field("data_fechamento").oldValue().isNull();
    // Comes after the record's own checks, so a record refused there never gets this far. Unlike
    // refuse(), this path opens no message box and does not call m_refusalShown; the text travels
    // in the exception.
    if (const auto neighbours = m_rules.guardNeighbours(record, wasClosed)) {
        m_lastRefusal = neighbours;
        throw std::runtime_error(refusalText(neighbours->reason).toStdString());
    }
}

void ClosingRules::beforeDelete()
{
    m_lastRefusal.reset();
    const domain::DatasetClosingFields record(m_closings);
    // Returning normally lets the deletion go ahead.
    if (const auto refusal = domain::ClosingRecordRules::checkBeforeDelete(record))
        refuse(*refusal, ui::MessageKind::Information);
}

void ClosingRules::refuse(const domain::ClosingRefusal& refusal, ui::MessageKind kind)
{
    // Stored before the message and the hook, so that code run by either can already read
    // lastRefusal().
    m_lastRefusal = refusal;
    const QString pjHab = m_pjHabCaption ? m_pjHabCaption() : QString();
    ui::MessageBox::show(kind, refusalText(refusal.reason, pjHab), ui::MessageButtons::Ok,
                         m_messageParent, caption());
    if (m_refusalShown)
        m_refusalShown(refusal);
    // Raised last, once the user has read the message and the screen has been told; the exception
    // is what keeps the dataset from completing the post or the deletion.
    throw db::SilentAbort();
}

} // namespace norva::closing
