#pragma once

#include "domain/ClosingRecord.h"
#include "platform/ui/MessageRequest.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace norva::db {
class Dataset;
}

namespace norva::closing {

// The closing record's rules as the events of a dataset over the closing table: a new record
// gets its key, stamps, defaults and what the company's latest closing holds (after insert);
// a save is checked and completed, and a close or reopening waits for the company's other one
// and is checked against the neighbouring periods (before post); a closed closing is not
// deleted (before delete). A refusal shows its message ("Apuração Contábil", error icon),
// tells the refusal hook the column to focus and stops the action silently; a refusal of the
// neighbours is raised as an error instead, so the save's transaction and its lock end before
// the user reads it.
class ClosingRules
{
    Q_DECLARE_TR_FUNCTIONS(norva::closing::ClosingRules)

public:
    // Takes over the dataset's afterInsert, beforePost and beforeDelete for as long as it
    // lives.
    explicit ClosingRules(db::Dataset& closings);
    ~ClosingRules();
    ClosingRules(const ClosingRules&) = delete;
    ClosingRules& operator=(const ClosingRules&) = delete;

    // The company a new closing belongs to.
    void setCompany(std::function<int()> company) { m_company = std::move(company); }
    // The caption of the question on special regimes, quoted by its refusal.
    void setPjHabCaption(std::function<QString()> caption) { m_pjHabCaption = std::move(caption); }
    // The legal responsible the editing screen shows; nullopt when none offers the choice.
    void setLegalResponsible(std::function<std::optional<domain::LegalResponsible>()> chosen)
    {
        m_legalResponsible = std::move(chosen);
    }
    // Called after a refusal's message, before the action stops: the screen may take the user
    // to the refusal's column.
    void setRefusalShown(std::function<void(const domain::ClosingRefusal&)> shown)
    {
        m_refusalShown = std::move(shown);
    }
    // The window the messages belong to (the active one when none).
    void setMessageParent(QWidget* parent) { m_messageParent = parent; }

    // The id of the company's latest closing found when the last new closing was made; 0 when
    // there was none, or before any.
    long long latestClosing() const { return m_latestClosing; }
    void forgetLatestClosing() { m_latestClosing = 0; }
    // The refusal of the last save or deletion; none when it went through.
    const std::optional<domain::ClosingRefusal>& lastRefusal() const { return m_lastRefusal; }

    // The user's text of a refusal; the special-regime one quotes `pjHabCaption`.
    static QString refusalText(domain::ClosingRefusalReason reason,
                               const QString& pjHabCaption = {});
    // The caption of the rules' messages.
    static QString caption();

    void afterInsert();
    void beforePost();
    void beforeDelete();

private:
    [[noreturn]] void refuse(const domain::ClosingRefusal& refusal, ui::MessageKind kind);

    db::Dataset& m_closings;
    domain::ClosingRecordRules m_rules;
    std::function<int()> m_company;
    std::function<QString()> m_pjHabCaption;
    std::function<std::optional<domain::LegalResponsible>()> m_legalResponsible;
    std::function<void(const domain::ClosingRefusal&)> m_refusalShown;
    QPointer<QWidget> m_messageParent;
    long long m_latestClosing = 0;
    std::optional<domain::ClosingRefusal> m_lastRefusal;
};

} // namespace norva::closing
