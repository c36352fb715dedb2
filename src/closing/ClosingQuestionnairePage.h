#pragma once

#include "platform/ui/Retranslating.h"

#include <QWidget>
#include <memory>
#include <vector>

namespace Ui {
class ClosingQuestionnairePage;
}

namespace norva::db {
class Field;
}

namespace norva::ui {
class DataSource;
class DBRadioGroup;
} // namespace norva::ui

namespace norva::closing {

// The "Questionário" page of the closing detail: the yes/no answers the ECF writes into its
// parameter and indicator records, each bound to its column of the closing row, with the
// social-contribution rate whose choices depend on the closing's start year, the special
// regimes asked only of a habilitated company, the RTT option that excludes the FCONT answer,
// and the enabling of a closed or a later closing. The detail form runs the rules through the
// public calls; the page reacts by itself to the answers the user gives.
class ClosingQuestionnairePage : public ui::Retranslating<QWidget>
{
    Q_OBJECT

public:
    explicit ClosingQuestionnairePage(ui::DataSource* closingRow, QWidget* parent = nullptr);
    ~ClosingQuestionnairePage() override;

    // The rate choices of the start year, keeping the stored answer (opening a closing).
    void showRateChoicesOfList(int startYear);
    // The rate choices of the start year and the year's default answer (a new start date).
    // A year of 0 (no start date) changes nothing.
    void resetRateForStartYear(int startYear);
    // Shows or hides the seven special-regime questions; hidden ones keep their answers.
    void setSpecialRegimesVisible(bool visible);
    // On show: the special regimes are asked when the closing says the company is habilitated.
    void showFromRecord();
    // Every question is answerable exactly when the closing is open; from 2016 on the RTT and
    // FCONT questions never are. `startYear` 0: no start date.
    void applyEnabling(bool closed, int startYear);
    // The caption of lblPJHab, which the save rule of the special regimes quotes.
    QString pjHabCaption() const;

protected:
    void retranslate() override;

private:
    // The rate question as the year's table gives it; with `resetValue`, its default answer.
    void buildRateChoices(int startYear, bool resetValue);
    void fieldChanged(const db::Field* field);
    // A click on the habilitation question: the special regimes follow its answer.
    void cxDBRadioPJHabClick();
    // A change of the RTT or the FCONT answer: an RTT option leaves no FCONT answer.
    void cxDBRadioOptRTTPropertiesChange();
    bool fieldIs(const db::Field* field, const char* name) const;

    std::unique_ptr<Ui::ClosingQuestionnairePage> m_ui;
    ui::DataSource* m_closingRow;
    std::vector<ui::DBRadioGroup*> m_questions;
    int m_rateYear = 0; // the year the rate choices show; 0: the form before 2015
};

} // namespace norva::closing
