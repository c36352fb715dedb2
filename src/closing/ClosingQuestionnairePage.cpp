/*
 * Binds the questionnaire's radio groups to the columns of the closing row and applies the rules
 * between answers. The constructor binds each group and then listens to the row's dataChanged, so
 * an answer travels from control to field to fieldChanged, which picks the rule to run. The rate
 * question is rebuilt from a table of year bands whenever the start year or the language changes.
 * The owning form calls the public methods for what depends on the record as a whole: the year,
 * the closed state and the first display.
 */
#include "ClosingQuestionnairePage.h"

#include "platform/db/Field.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"
#include "ui_ClosingQuestionnairePage.h"

#include <QLabel>
#include <array>

namespace norva::closing {

namespace {

// Must equal the context given to QT_TRANSLATE_NOOP in the table below; with another context the
// lookup finds no translation and the Portuguese source text is shown.
constexpr const char* kContext = "norva::closing::ClosingQuestionnairePage";

constexpr const char* kRateColumn = "ECF_IND_ALIQ_CSLL";
constexpr const char* kHabilitationColumn = "ECF_IND_PJ_HAB";
constexpr const char* kRttColumn = "ECF_OPT_EXT_RTT";
constexpr const char* kFcontColumn = "ECF_DIF_FCONT";

// The rate question of the social contribution by the closing's start year. Opening a closing
// and typing its start date use the same table, so that the answer a new date gives is always
// one of the choices the closing offers when it is opened again.
struct RateBand
{
    // First start year of the band; it reaches up to the year before the preceding entry's.
    int fromYear;
    const char* label;
    // Captions and values are paired by index, and the first `count` entries are read. The
    // two-choice band fills its third place with an empty string.
    std::array<const char*, 3> captions;
    std::array<const char*, 3> values;
    int count;
    int columns;
    int width;
    const char* defaultValue;
};

// Kept from the newest year to the oldest, because rateBandOf takes the first band that fits. With
// 0 at the front, every year would get the oldest question.
constexpr std::array<RateBand, 3> kRateBands = {{
    {2019,
     QT_TRANSLATE_NOOP("norva::closing::ClosingQuestionnairePage",
                       "PJ Sujeita à Alíquota da CSLL de 9% ou 15% ou 20%"),
     {"9%", "15%", "20%"},
     {"1", "4", "3"},
     3,
     3,
     159,
     "1"},
    {2015,
     QT_TRANSLATE_NOOP("norva::closing::ClosingQuestionnairePage",
                       "PJ Sujeita à Alíquota da CSLL de 9% ou 17% ou 20%"),
     {"9%", "17%", "20%"},
     {"1", "2", "3"},
     3,
     3,
     159,
     "2"},
    {0,
     QT_TRANSLATE_NOOP("norva::closing::ClosingQuestionnairePage",
                       "PJ Sujeita à Alíquota da CSLL de 15%"),
     {QT_TRANSLATE_NOOP("norva::closing::ClosingQuestionnairePage", "Sim"),
      QT_TRANSLATE_NOOP("norva::closing::ClosingQuestionnairePage", "Não"), ""},
     {"S", "N", ""},
     2,
     2,
     114,
     "N"},
}};

const RateBand& rateBandOf(int startYear)
{
    // 2020 stops at the 2019 band; 2017 fails that one and stops at 2015; 2014 falls through to
    // the band of 0.
    for (const RateBand& band : kRateBands)
        if (startYear >= band.fromYear)
            return band;
    // Reached for a negative year, which no band accepts.
    return kRateBands.back();
}

bool answersYes(const db::Field* field)
{
    // A missing column, a null and any text other than a capital "S" all count as not yes.
    return field && !field->isNull() && field->asText() == "S";
}

} // namespace

ClosingQuestionnairePage::ClosingQuestionnairePage(ui::DataSource* closingRow, QWidget* parent)
    : Retranslating<QWidget>(parent), m_ui(std::make_unique<Ui::ClosingQuestionnairePage>()),
      m_closingRow(closingRow)
{
    m_ui->setupUi(this);

    // The four columns named by constants are also looked up by the rules below, so binding and
    // rule cannot drift apart.
    const std::pair<ui::DBRadioGroup*, const char*> bindings[] = {
        {m_ui->cxDBRadioOptREFIS, "ECF_OPT_REFIS"},
        {m_ui->cxDBRadioOptPAES, "ECF_OPT_PAES"},
        {m_ui->cxDBRadioOptRTT, kRttColumn},
        {m_ui->cxDBRadioCSLL, kRateColumn},
        {m_ui->cxDBRadioAdmFunClu, "ECF_IND_ADM_FUN_CLU"},
        {m_ui->cxDBRadioPartCons, "ECF_IND_PART_CONS"},
        {m_ui->cxDBRadioOpExt, "ECF_IND_OP_EXT"},
        {m_ui->cxDBRadioPartExt, "ECF_IND_PART_EXT"},
        {m_ui->cxDBRadioAtivExt, "ECF_IND_ATIV_EXT"},
        {m_ui->cxDBRadioAtivRural, "ECF_IND_ATIV_RURAL"},
        {m_ui->cxDBRadioDoaEleit, "ECF_IND_DOA_ELEIT"},
        {m_ui->cxDBRadioComExp, "ECF_IND_COM_EXP"},
        {m_ui->cxDBRadioCapInf, "ECF_IND_CAP_INF"},
        {m_ui->cxDBRadioPoloAM, "ECF_IND_POLO_AM"},
        {m_ui->cxDBRadioZonExp, "ECF_IND_ZON_EXP"},
        {m_ui->cxDBRadioOPVinc, "ECF_IND_OP_VINC"},
        {m_ui->cxDBRadioPJEnquad, "ECF_IND_PJ_ENQUAD"},
        {m_ui->cxDBRadioIndFin, "ECF_IND_FIN"},
        {m_ui->cxDBRadioRedIsen, "ECF_IND_RED_ISEN"},
        {m_ui->cxDBRadioPartColig, "ECF_IND_PART_COLIG"},
        {m_ui->cxDBRadioRecExt, "ECF_IND_REC_EXT"},
        {m_ui->cxDBRadioVendExp, "ECF_IND_VEND_EXP"},
        {m_ui->cxDBRadioPgtoExt, "ECF_IND_PGTO_EXT"},
        {m_ui->cxDBRadioEcomTi, "ECF_IND_ECOM_TI"},
        {m_ui->cxDBRadioRoyRec, "ECF_IND_ROY_REC"},
        {m_ui->cxDBRadioRoyPag, "ECF_IND_ROY_PAG"},
        {m_ui->cxDBRadioRendServ, "ECF_IND_REND_SERV"},
        {m_ui->cxDBRadioAreaCom, "ECF_IND_AREA_COM"},
        {m_ui->cxDBRadioInovTec, "ECF_IND_INOV_TEC"},
        {m_ui->cxDBRadioDifFCont, kFcontColumn},
        {m_ui->rdgIndLucExp, "ECF_IND_LUC_EXP"},
        {m_ui->cxDBRadioPJHab, kHabilitationColumn},
        {m_ui->RdG_IND_REPES, "IND_REPES"},
        {m_ui->RdG_IND_RECAP, "IND_RECAP"},
        {m_ui->RdG_IND_PADIS, "IND_PADIS"},
        {m_ui->RdG_IND_REIDI, "IND_REIDI"},
        {m_ui->RdG_IND_RECINE, "IND_RECINE"},
        {m_ui->RdG_IND_RETID, "IND_RETID"},
        {m_ui->RdG_IND_OUTROS, "IND_OUTROS"},
    };
    for (const auto& [question, column] : bindings) {
        question->setDataSource(closingRow, column);
        // Kept for applyEnabling; the widgets belong to the form, not to this list.
        m_questions.push_back(question);
    }
    // After the controls' own connections: a rule sees the answer its control already shows.
    if (closingRow)
        connect(closingRow, &ui::DataSource::dataChanged, this,
                [this](const db::Field* field) { fieldChanged(field); });

    // m_rateYear is still 0 here, so the rate question starts with the choices of the oldest band
    // until a year is given.
    retranslate();
}

// Defined here because the header merely declares the Ui class, and the unique_ptr needs the
// complete type to delete it.
ClosingQuestionnairePage::~ClosingQuestionnairePage() = default;

// Rebuilds the rate question without resetting it: a change of language is no new start date, so
// the stored answer stays.
void ClosingQuestionnairePage::retranslate()
{
    m_ui->retranslateUi(this);
    // The form's texts give the rate question of before 2015; the closing's year decides.
    buildRateChoices(m_rateYear, false);
}

void ClosingQuestionnairePage::showRateChoicesOfList(int startYear)
{
    // Without a start date the choices and m_rateYear stay those of the year shown before.
    if (startYear > 0)
        buildRateChoices(startYear, false);
}

void ClosingQuestionnairePage::resetRateForStartYear(int startYear)
{
    if (startYear > 0)
        buildRateChoices(startYear, true);
}

void ClosingQuestionnairePage::buildRateChoices(int startYear, bool resetValue)
{
    const RateBand& band = rateBandOf(startYear);
    // Remembered so that retranslate can rebuild the same band.
    m_rateYear = startYear;
    QStringList captions, values;
    for (int i = 0; i < band.count; ++i) {
        // Captions follow the language; the values go to the database and are never translated.
        captions << QCoreApplication::translate(kContext, band.captions[i]);
        values << QString::fromLatin1(band.values[i]);
    }
    ui::DBRadioGroup& rate = *m_ui->cxDBRadioCSLL;
    m_ui->lblCSLL->setText(QCoreApplication::translate(kContext, band.label));
    rate.setColumns(band.columns);
    rate.setItems(captions);
    rate.setValues(values);
    rate.setMinimumWidth(band.width);
    if (!resetValue || !m_closingRow)
        return;
    // The default is written only if the column exists and the row goes into editing. A start in
    // 2020 gives "1" (9%), one in 2016 gives "2" (17%), one in 2010 gives "N".
    if (db::Field* answer = m_closingRow->findField(kRateColumn); answer && m_closingRow->edit())
        answer->setValue(band.defaultValue);
}

void ClosingQuestionnairePage::setSpecialRegimesVisible(bool visible)
{
    // Labels and groups are listed in pairs, so that no caption is left standing beside a hidden
    // question.
    const std::array<QWidget*, 14> regimes = {
        m_ui->Lbl_Repes,  m_ui->RdG_IND_REPES,  m_ui->Lbl_Recap, m_ui->RdG_IND_RECAP,
        m_ui->Lbl_Padis,  m_ui->RdG_IND_PADIS,  m_ui->Lbl_Reidi, m_ui->RdG_IND_REIDI,
        m_ui->Lbl_Recine, m_ui->RdG_IND_RECINE, m_ui->Lbl_Retid, m_ui->RdG_IND_RETID,
        m_ui->Lbl_Outros, m_ui->RdG_IND_OUTROS,
    };
    for (QWidget* w : regimes)
        w->setVisible(visible);
}

void ClosingQuestionnairePage::showFromRecord()
{
    // Without a closing row the regimes are hidden.
    setSpecialRegimesVisible(m_closingRow &&
                             answersYes(m_closingRow->findField(kHabilitationColumn)));
}

void ClosingQuestionnairePage::applyEnabling(bool closed, int startYear)
{
    // This pass re-enables everything for an open closing, so the year's exception must follow it.
    // An open closing of 2016 ends with all questions enabled but two; a closed one of 2015 with
    // none.
    for (ui::DBRadioGroup* question : m_questions) {
        question->setEnabled(!closed);
        question->setReadOnly(closed);
    }
    // From 2016 the ECF no longer asks about the transition regime.
    if (startYear >= 2016) {
        m_ui->cxDBRadioOptRTT->setEnabled(false);
        m_ui->cxDBRadioDifFCont->setEnabled(false);
    }
}

QString ClosingQuestionnairePage::pjHabCaption() const
{
    return m_ui->lblPJHab->text();
}

bool ClosingQuestionnairePage::fieldIs(const db::Field* field, const char* name) const
{
    // Compares field objects, not names. The callers have m_closingRow, since fieldChanged is
    // connected only when there is one.
    return field == m_closingRow->findField(name);
}

void ClosingQuestionnairePage::fieldChanged(const db::Field* field)
{
    // Only an answer given to the record being changed: a move to another record or a
    // reading of the row is no answer.
    if (!field || !m_closingRow->isEditing())
        return;
    ui::guard([&] {
        if (fieldIs(field, kHabilitationColumn))
            cxDBRadioPJHabClick();
        else if (fieldIs(field, kRttColumn) || fieldIs(field, kFcontColumn))
            cxDBRadioOptRTTPropertiesChange();
    });
}

void ClosingQuestionnairePage::cxDBRadioPJHabClick()
{
    setSpecialRegimesVisible(answersYes(m_closingRow->findField(kHabilitationColumn)));
}

void ClosingQuestionnairePage::cxDBRadioOptRTTPropertiesChange()
{
    // Runs after a change of either answer, so with RTT at "S" an FCONT answer given later is
    // removed too. With any other RTT answer FCONT is left alone.
    if (!answersYes(m_closingRow->findField(kRttColumn)))
        return;
    db::Field* fcont = m_closingRow->findField(kFcontColumn);
    // The null test also ends the chain: clearing FCONT is itself a change that may lead back
    // here, and the second time there is nothing to clear.
    if (fcont && !fcont->isNull())
        fcont->clear();
}

} // namespace norva::closing
