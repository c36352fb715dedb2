/*
 * Checks the arithmetic and continuity of an ECD's balances and entries as records arrive in file
 * order, and hands each finding to a callback. An I150 opens a period that I155 lines fill; an
 * I200 opens an entry that I250 lines fill. Totals are judged when a later record of level 3 or
 * less closes the period or entry, or in finish(), which must follow the last record. A closed
 * period becomes the reference for the next. Balances are signed cents, debit positive and credit
 * negative, and a line that cannot be read silences the sums it belongs to.
 */
#include "EcdBalances.h"

#include "FileAmounts.h"
#include "ShownText.h"
#include "sped/Digits.h"
#include "sped/NumberText.h"

#include <algorithm>
#include <optional>

namespace norva::sped {

namespace {

// Days since 1 March of year 0 for a DDMMAAAA date; -1 when it is none.
long dayOf(std::string_view text)
{
    // The length and digit checks must come first: the lines below index eight characters and turn
    // them into numbers without a further test.
    if (text.size() != 8 || !allDigits(text))
        return -1;
    const int day = (text[0] - '0') * 10 + (text[1] - '0');
    const int month = (text[2] - '0') * 10 + (text[3] - '0');
    int year =
        (text[4] - '0') * 1000 + (text[5] - '0') * 100 + (text[6] - '0') * 10 + (text[7] - '0');
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month is tested before it indexes the table. 29/02/2023 gives -1 because 2023 is no leap
    // year, while 29/02/2000 passes through the division by 400.
    if (month < 1 || month > 12 || day < 1 || day > (month == 2 && leap ? 29 : days[month - 1]))
        return -1;
    // Counted from March so that the leap day ends the year.
    const int m = month > 2 ? month - 3 : month + 9;
    if (month <= 2)
        --year;
    // (153 * m + 2) / 5 gives the days in the months since March: 0, 31, 61, 92 for m = 0 to 3.
    // 31/12/2020 has m = 9 and adds 275 + 30 = 305; 01/01/2021 has m = 10, still in year 2020, and
    // adds 306. Adjacent dates thus differ by one, which startPeriod relies on.
    return 365L * year + year / 4 - year / 100 + year / 400 + (153 * m + 2) / 5 + day - 1;
}

// "31122023" becomes "31/12/2023". Only the length is tested, so an impossible date can still be
// quoted in a message, and text of another length is shown as written.
std::string dateText(std::string_view ddmmaaaa)
{
    if (ddmmaaaa.size() != 8)
        return std::string(ddmmaaaa);
    return std::string(ddmmaaaa.substr(0, 2)) + "/" + std::string(ddmmaaaa.substr(2, 2)) + "/" +
           std::string(ddmmaaaa.substr(4));
}

// An account of I155 or I250, with its cost centre when there is one; for messages.
std::string accountName(std::string_view account, std::string_view costCentre)
{
    std::string text = "conta " + shownValue(account);
    // A cost centre that is empty or only spaces is left out of the name, though the key built in
    // balance() keeps it as written.
    if (costCentre.find_first_not_of(' ') != std::string_view::npos)
        text += " (centro de custos " + shownValue(costCentre) + ")";
    return text;
}

} // namespace

EcdBalances::EcdBalances(const LayoutTables& layout, Report report) : m_report(std::move(report))
{
    // Positions are looked up by name once, here, so that reading a record only needs an index per
    // field.
    m_0000 = {fieldPosition(layout, "0000", "DT_INI"), fieldPosition(layout, "0000", "DT_FIN")};
    m_i010Form = fieldPosition(layout, "I010", "IND_ESC");
    m_i150 = {fieldPosition(layout, "I150", "DT_INI"), fieldPosition(layout, "I150", "DT_FIN")};
    m_i155 = {
        fieldPosition(layout, "I155", "COD_CTA"),    fieldPosition(layout, "I155", "COD_CCUS"),
        fieldPosition(layout, "I155", "VL_SLD_INI"), fieldPosition(layout, "I155", "IND_DC_INI"),
        fieldPosition(layout, "I155", "VL_DEB"),     fieldPosition(layout, "I155", "VL_CRED"),
        fieldPosition(layout, "I155", "VL_SLD_FIN"), fieldPosition(layout, "I155", "IND_DC_FIN")};
    m_i200 = {fieldPosition(layout, "I200", "NUM_LCTO"), fieldPosition(layout, "I200", "VL_LCTO")};
    m_i250 = {fieldPosition(layout, "I250", "COD_CTA"), fieldPosition(layout, "I250", "VL_DC"),
              fieldPosition(layout, "I250", "IND_DC")};
}

void EcdBalances::record(long long line, const RegisterRule& rule,
                         const std::vector<std::string_view>& fields)
{
    const std::string& reg = rule.code;
    // A period's balances end at the next record of its level or above; an entry's items too.
    if (m_inPeriod && rule.level <= 3)
        closePeriod();
    // Both closings come before the dispatch below, because startPeriod and startEntry overwrite
    // m_period and m_entry, and the closed period must first become m_previous.
    if (m_inEntry && rule.level <= 3)
        closeEntry();
    // An unreadable 0000 or I010 is ignored and leaves the earlier values in place, while an
    // unreadable I150 or I200 still opens its period or entry, so that the lines under it are not
    // taken for the preceding one's.
    const bool readable = !fields.empty();
    if (reg == "0000" && readable) {
        m_fileStart = std::string(fieldAt(fields, m_0000.start));
        m_fileEnd = std::string(fieldAt(fields, m_0000.end));
        m_fileStartDay = dayOf(m_fileStart);
        m_fileEndDay = dayOf(m_fileEnd);
    } else if (reg == "I010" && readable) {
        // Only a single letter of this set is kept. Until one is read m_form stays 0, and
        // closePeriod then skips the sums that hold for G and R books.
        const std::string_view form = fieldAt(fields, m_i010Form);
        if (form.size() == 1 && std::string_view("GRABZ").find(form.front()) != std::string::npos)
            m_form = form.front();
    } else if (reg == "I150") {
        startPeriod(line, fields);
    } else if (reg == "I155") {
        if (!m_inPeriod)
            return; // the structure check reports the missing I150
        if (readable)
            balance(line, fields);
        else
            m_period.readable = false;
    } else if (reg == "I200") {
        startEntry(line, fields);
    } else if (reg == "I250") {
        // Items with no open entry have no value to be compared with and are passed over.
        if (!m_inEntry)
            return;
        if (readable)
            item(fields);
        else
            m_entry.readable = false;
    }
}

void EcdBalances::finish()
{
    // No later record is left to close the last period or entry. Closing the period first also
    // moves it to m_previous, which the comparison below reads as the last period of the file.
    if (m_inPeriod)
        closePeriod();
    if (m_inEntry)
        closeEntry();
    if (m_periods > 0 && m_hasPrevious && m_previous.endDay >= 0 && m_fileEndDay >= 0 &&
        m_previous.endDay != m_fileEndDay)
        m_report(m_previous.line, "O último período de saldos (I150) termina em " +
                                      dateText(m_previous.end) + " e a escrituração em " +
                                      dateText(m_fileEnd) + " (registro 0000).");
}

std::string EcdBalances::periodName(const Period& period) const
{
    return "período de " + dateText(period.start) + " a " + dateText(period.end);
}

void EcdBalances::startPeriod(long long line, const std::vector<std::string_view>& fields)
{
    m_period = Period{};
    m_period.line = line;
    m_inPeriod = true;
    ++m_periods;
    if (fields.empty()) {
        // With no dates there is nothing to follow on from, so neither the period's sums nor its
        // accounts' openings are compared.
        m_period.readable = false;
        m_continuous = false;
        return;
    }
    m_period.start = std::string(fieldAt(fields, m_i150.start));
    m_period.end = std::string(fieldAt(fields, m_i150.end));
    m_period.startDay = dayOf(m_period.start);
    m_period.endDay = dayOf(m_period.end);
    // Stays false on the early returns below. It guards both the comparison of openings in
    // balance() and the search for vanished accounts in closePeriod(), which make sense only
    // between adjacent periods.
    m_continuous = false;
    if (m_period.startDay < 0 || m_period.endDay < 0)
        return; // the date check reports it
    // The first period has no predecessor, so its start is held against the bookkeeping's start,
    // provided the 0000 record gave a valid one.
    if (!m_hasPrevious) {
        if (m_fileStartDay >= 0 && m_period.startDay != m_fileStartDay)
            m_report(line, "O primeiro período de saldos (I150) começa em " +
                               dateText(m_period.start) + " e a escrituração em " +
                               dateText(m_fileStart) + " (registro 0000).");
        return;
    }
    if (m_previous.endDay < 0)
        return;
    // After a period ending on 31/01/2023 only a start on 01/02/2023 is continuous; a gap and an
    // overlap are both reported.
    m_continuous = m_period.startDay == m_previous.endDay + 1;
    if (!m_continuous)
        m_report(line, "O " + periodName(m_period) +
                           " (I150) não começa no dia seguinte ao fim do período anterior (" +
                           dateText(m_previous.end) + ").");
}

void EcdBalances::balance(long long line, const std::vector<std::string_view>& fields)
{
    const std::string_view account = fieldAt(fields, m_i155.account);
    const std::string_view costCentre = fieldAt(fields, m_i155.costCentre);
    const std::string name = accountName(account, costCentre);
    // The separator keeps pairs apart that would otherwise join to the same text: account "12"
    // with centre "3" and account "1" with centre "23". closePeriod splits the key at the first
    // separator.
    std::string key(account);
    key.push_back('\x1f');
    key.append(costCentre);

    const auto [it, added] = m_period.accounts.try_emplace(std::move(key));
    if (!added) {
        m_report(line,
                 "A " + name + " tem mais de um registro I155 no " + periodName(m_period) + ".");
        // The first record's figures stand and the repeated one's are not added, so the period's
        // sums are incomplete and must not be judged.
        m_period.readable = false;
        return;
    }
    Account& state = it->second;
    // The account stays in the map even if its amounts fail below. closePeriod then sees it as
    // present, and the next period skips the comparison with its unknown final balance.
    state.known = false;

    const auto opening = fileCentsOf(fieldAt(fields, m_i155.opening));
    const auto debits = fileCentsOf(fieldAt(fields, m_i155.debits));
    const auto credits = fileCentsOf(fieldAt(fields, m_i155.credits));
    const auto closing = fileCentsOf(fieldAt(fields, m_i155.closing));
    const std::string_view openingSide = fieldAt(fields, m_i155.openingSide);
    const std::string_view closingSide = fieldAt(fields, m_i155.closingSide);
    for (const auto& [side, code] :
         {std::pair{openingSide, "IND_DC_INI"}, std::pair{closingSide, "IND_DC_FIN"}}) {
        if (side.find_first_not_of(' ') == std::string_view::npos)
            m_report(line, std::string("Indicador ") + code + " vazio na " + name +
                               " (I155): o saldo leva D ou C, mesmo quando é zero.");
    }
    // The match is exact: a lower-case or padded indicator counts as unreadable.
    const auto sideOk = [](std::string_view side) { return side == "D" || side == "C"; };
    if (!opening || !debits || !credits || !closing || !sideOk(openingSide) ||
        !sideOk(closingSide)) {
        m_period.readable = false; // the field checks report what is wrong
        return;
    }
    const Cents start = openingSide == "C" ? -*opening : *opening;
    const Cents end = closingSide == "C" ? -*closing : *closing;
    // An opening of 100,00 C with debits of 25,00 and credits of 10,00 gives -10000 + 2500 - 1000
    // = -8500, a closing balance of 85,00 C.
    const Cents expected = start + *debits - *credits;
    if (end != expected)
        m_report(line, "O saldo final " + balanceText(end) + " da " + name +
                           " (I155) não confere: saldo inicial " + balanceText(start) +
                           " + débitos " + amountText(*debits) + " - créditos " +
                           amountText(*credits) + " = " + balanceText(expected) + ".");
    // The declared balance is kept, not the computed one, so an arithmetic error here is not
    // reported again when the next period opens with the same declared figure.
    state.final = end;
    state.known = true;
    m_period.opening += start;
    m_period.closing += end;
    m_period.debits += *debits;
    m_period.credits += *credits;

    if (!m_continuous)
        return;
    // An account missing from the previous period counts as having closed at zero, so a new
    // account may only open at zero.
    Cents before = 0;
    if (const auto previous = m_previous.accounts.find(it->first);
        previous != m_previous.accounts.end()) {
        if (!previous->second.known)
            return;
        before = previous->second.final;
    }
    if (start != before)
        m_report(line, "O saldo inicial " + balanceText(start) + " da " + name + " no " +
                           periodName(m_period) + " difere do saldo final " + balanceText(before) +
                           " do período anterior.");
}

void EcdBalances::closePeriod()
{
    m_inPeriod = false;
    const bool journal = m_form == 'G' || m_form == 'R';
    // Signed balances cancel out in a complete period: 500,00 D and 500,00 C add 50000 - 50000 =
    // 0. One missing line would upset that, hence the readable test.
    if (journal && m_period.readable) {
        if (m_period.opening != 0)
            m_report(m_period.line, "Os saldos iniciais do " + periodName(m_period) +
                                        " (I155) somam " + balanceText(m_period.opening) +
                                        "; a soma deve ser zero.");
        if (m_period.closing != 0)
            m_report(m_period.line, "Os saldos finais do " + periodName(m_period) +
                                        " (I155) somam " + balanceText(m_period.closing) +
                                        "; a soma deve ser zero.");
        if (m_period.debits != m_period.credits)
            m_report(m_period.line, "Os débitos (" + amountText(m_period.debits) +
                                        ") e os créditos (" + amountText(m_period.credits) +
                                        ") do " + periodName(m_period) + " (I155) diferem.");
    }
    if (m_continuous) {
        // A balance cannot vanish: an account the period leaves out opened it at zero.
        std::vector<std::pair<std::string, Cents>> lost;
        for (const auto& [key, account] : m_previous.accounts) {
            if (account.known && account.final != 0 && !m_period.accounts.contains(key))
                lost.emplace_back(key, account.final);
        }
        // The unordered map has no fixed order; sorting by key keeps the messages in the same
        // order from run to run.
        std::sort(lost.begin(), lost.end());
        for (const auto& [key, final] : lost) {
            const std::size_t separator = key.find('\x1f');
            m_report(m_period.line, "A " +
                                        accountName(std::string_view(key).substr(0, separator),
                                                    std::string_view(key).substr(separator + 1)) +
                                        " terminou o período anterior com saldo " +
                                        balanceText(final) + " e não tem registro I155 no " +
                                        periodName(m_period) + ".");
        }
    }
    // Done even for an unreadable period, so the next one is compared with its direct neighbour.
    // The accounts are moved, not copied, and those of the period before it are dropped.
    m_previous = std::move(m_period);
    m_period = Period{};
    m_hasPrevious = true;
}

void EcdBalances::startEntry(long long line, const std::vector<std::string_view>& fields)
{
    m_entry = Entry{};
    m_entry.line = line;
    m_inEntry = true;
    if (fields.empty()) {
        m_entry.readable = false;
        return;
    }
    m_entry.number = std::string(fieldAt(fields, m_i200.number));
    // Blank numbers are not recorded, so several of them do not count as repeats.
    if (m_entry.number.find_first_not_of(' ') != std::string::npos) {
        const auto [first, added] = m_entryLines.try_emplace(m_entry.number, line);
        if (!added)
            m_report(line, "O número de lançamento " + shownValue(m_entry.number) +
                               " (I200) se repete; a primeira vez foi na linha " +
                               std::to_string(first->second) + ".");
    }
    const auto value = fileCentsOf(fieldAt(fields, m_i200.value));
    if (value)
        m_entry.value = *value;
    else
        m_entry.readable = false;
}

void EcdBalances::item(const std::vector<std::string_view>& fields)
{
    const auto value = fileCentsOf(fieldAt(fields, m_i250.value));
    const std::string_view side = fieldAt(fields, m_i250.side);
    if (!value || (side != "D" && side != "C")) {
        // A skipped item leaves the sums partial, so closeEntry makes no comparison for the whole
        // entry.
        m_entry.readable = false;
        return;
    }
    (side == "D" ? m_entry.debits : m_entry.credits) += *value;
}

void EcdBalances::closeEntry()
{
    m_inEntry = false;
    if (!m_entry.readable)
        return;
    const std::string entry =
        "O lançamento " + shownValue(m_entry.number) + " vale " + amountText(m_entry.value);
    // The auxiliary journal of a summarised book may carry one side only of its entries.
    if (m_form == 'A') {
        // One matching side is enough here: an entry worth 100,00 with debits of 100,00 and no
        // credits passes.
        if (m_entry.debits != m_entry.value && m_entry.credits != m_entry.value)
            m_report(m_entry.line, entry + " (I200) e nem os débitos (" +
                                       amountText(m_entry.debits) + ") nem os créditos (" +
                                       amountText(m_entry.credits) +
                                       ") das suas partidas (I250) somam esse valor.");
        return;
    }
    // Each side is tested by itself, so an entry with a nonzero value and no items gives two
    // messages.
    if (m_entry.debits != m_entry.value)
        m_report(m_entry.line, entry + " (I200) e os débitos das suas partidas (I250) somam " +
                                   amountText(m_entry.debits) + ".");
    if (m_entry.credits != m_entry.value)
        m_report(m_entry.line, entry + " (I200) e os créditos das suas partidas (I250) somam " +
                                   amountText(m_entry.credits) + ".");
}

} // namespace norva::sped
