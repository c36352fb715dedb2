#pragma once

#include "ClosingRefusal.h"
#include "platform/db/Date.h"
#include "platform/db/Value.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace norva::db {
class Connection;
class Dataset;
} // namespace norva::db

namespace norva::domain {

// The columns of one closing row (norva_fis.apuracao_contabil) by their lower-case names, as
// the record rules read and change them: a screen's record being edited, or plain values.
class ClosingFields
{
public:
    virtual ~ClosingFields() = default;
    virtual db::Value value(std::string_view column) const = 0;
    virtual void setValue(std::string_view column, const db::Value& value) = 0;
};

// Plain values: a column never set reads null.
class ClosingValues : public ClosingFields
{
public:
    db::Value value(std::string_view column) const override;
    void setValue(std::string_view column, const db::Value& value) override;

private:
    std::map<std::string, db::Value, std::less<>> m_values;
};

// The current record of a dataset over the closing table, being inserted or edited.
class DatasetClosingFields : public ClosingFields
{
public:
    explicit DatasetClosingFields(db::Dataset& dataset) : m_dataset(dataset) {}
    db::Value value(std::string_view column) const override;
    void setValue(std::string_view column, const db::Value& value) override;

private:
    db::Dataset& m_dataset;
};

// Which signatory the screen marks as the legal responsible.
enum class LegalResponsible
{
    None,
    Accountant,
    Attorney,
};

// What the screen that saves tells the rules: the legal responsible it shows; nullopt when no
// screen offers the choice, and the stored flags stay.
struct SaveInputs
{
    std::optional<LegalResponsible> legalResponsible;
};

// The outcome of the checks before a save. The special date's notice, when set, comes before
// the refusal: the save went on past it.
struct SaveCheck
{
    std::optional<ClosingRefusal> refusal;
    bool specialDateBeforeStart = false;
};

// Who and what a new closing starts with.
struct ClosingCreation
{
    long long id = 0;
    int company = 0;
    db::Date creationDate; // the server's day
    std::string user;      // the database user
};

// The last day of an open closing's period: 31 December of the start's year, or the special
// situation's date (the day before for code 9, whose period ends the day before) when there
// is a special situation dated after the start. Null dates count as day zero, as they always
// did here. `specialDateBeforeStart` tells that a special situation's date came before the
// start and was ignored.
db::Date closingEnd(const std::optional<db::Date>& start, int specialSituation,
                    const std::optional<db::Date>& specialDate, bool* specialDateBeforeStart);

// The record rules of a closing: what a new one starts with, the checks and completions before
// it is saved, the guard of neighbouring periods, and when it may be deleted.
class ClosingRecordRules
{
public:
    explicit ClosingRecordRules(db::Connection& connection);

    // Fills a new record: key, company, creation stamps and the defaults, then what the
    // company's latest closing by start date holds, with the ids of the signatories'
    // qualifications; what its taxation form leaves out stays empty. Returns the id of that
    // closing, 0 when the company had none.
    long long create(ClosingFields& record, const ClosingCreation& creation) const;

    // Takes the signatories' qualification codes from their chosen qualifications, clears the
    // registration of signatories that are not accountants, writes the legal responsible flags,
    // checks a closed record's declaration data, checks the substitution reason and sets an
    // open record's last day, in that order; the first refusal stops there.
    SaveCheck checkBeforeSave(ClosingFields& record, const SaveInputs& inputs) const;

    // When the save closes or reopens the closing (`wasClosed` tells how it was stored): waits
    // for the company's other closing or reopening to end (a lock held to the end of the
    // transaction the save runs in) and refuses a close behind an open earlier period or a
    // reopening before a closed later one. Nothing when the save does not change it.
    std::optional<ClosingRefusal> guardNeighbours(const ClosingFields& record,
                                                  bool wasClosed) const;

    // A closed closing stays.
    static std::optional<ClosingRefusal> checkBeforeDelete(const ClosingFields& record);

    // The ECD layout text ("7.00") of a bookkeeping starting on the date.
    std::string ecdLayoutVersion(const db::Date& start) const;

    // Whether a taxation form (ECF_FORMA_TRIBUTACAO; 0 for none) keeps the bookkeeping type of
    // presumed profit, and the criterion of revenue recognition.
    static bool presumedProfitBookkeeping(long long taxationForm);
    static bool revenueCriterionApplies(long long taxationForm);

private:
    void showQualifications(ClosingFields& record) const;
    static void leaveOutWhatTheTaxationForbids(ClosingFields& record);
    void copyFromLatest(ClosingFields& record, int company, long long* latest) const;
    void takeQualificationCodes(ClosingFields& record) const;

    db::Connection& m_connection;
};

} // namespace norva::domain
