/*
 * Checks that an ECF account's balances close and that the mapping lines under it add up to the
 * account. A K155 or K355 record becomes the current parent, and the K156 or K356 lines after it
 * are added to its running sums. read() turns a record into signed figures, debit positive and
 * credit negative, and checks their arithmetic where the layout has a movement. The sums are
 * compared when the next record of level 3 or less arrives, or in finish(), which must follow the
 * last record.
 */
#include "EcfBalances.h"

#include "FileAmounts.h"
#include "ShownText.h"

#include <optional>
#include <tuple>

namespace norva::sped {

EcfBalances::EcfBalances(const LayoutTables& layout, Report report) : m_report(std::move(report))
{
    m_k030Period = fieldPosition(layout, "K030", "PER_APUR");
    // K155 and K156 differ only in the name of the account field, so one loop fills both through
    // the pointer.
    for (auto [reg, account, at] :
         {std::tuple{"K155", "COD_CTA", &m_k155}, std::tuple{"K156", "COD_CTA_REF", &m_k156}}) {
        *at = {
            fieldPosition(layout, reg, account),          fieldPosition(layout, reg, "VL_SLD_INI"),
            fieldPosition(layout, reg, "IND_VL_SLD_INI"), fieldPosition(layout, reg, "VL_DEB"),
            fieldPosition(layout, reg, "VL_CRED"),        fieldPosition(layout, reg, "VL_SLD_FIN"),
            fieldPosition(layout, reg, "IND_VL_SLD_FIN")};
    }
    m_k355.account = fieldPosition(layout, "K355", "COD_CTA");
    m_k356.account = fieldPosition(layout, "K356", "COD_CTA_REF");
    // Only the account and final balance are looked up for these two. read() takes an opening
    // position that is not above zero to mean a record without movement.
    for (auto* at : {&m_k355, &m_k356}) {
        const char* reg = at == &m_k355 ? "K355" : "K356";
        at->final = fieldPosition(layout, reg, "VL_SLD_FIN");
        at->finalSide = fieldPosition(layout, reg, "IND_VL_SLD_FIN");
    }
}

void EcfBalances::record(long long line, const RegisterRule& rule,
                         const std::vector<std::string_view>& fields)
{
    const std::string& reg = rule.code;
    // An account's mapping lines end at the next record of its level or above.
    if (m_inParent && rule.level <= 3)
        closeParent();
    const bool readable = !fields.empty();
    if (reg == "K030") {
        // An unreadable K030 clears the name, so later messages do not cite the period before it.
        m_period = readable ? std::string(fieldAt(fields, m_k030Period)) : std::string();
    } else if (reg == "K155" || reg == "K355") {
        // Starting afresh drops the previous account's sums, which closeParent must already have
        // compared.
        m_parent = Parent{};
        m_parent.line = line;
        m_parent.reg = reg;
        m_inParent = true;
        if (!readable)
            return;
        const Positions& at = reg == "K155" ? m_k155 : m_k355;
        m_parent.account = std::string(fieldAt(fields, at.account));
        m_parent.readable = read(line, reg, at, fields, m_parent.own);
    } else if ((reg == "K156" && m_inParent && m_parent.reg == "K155") ||
               (reg == "K356" && m_inParent && m_parent.reg == "K355")) {
        ++m_parent.childCount;
        Figures child;
        // An unreadable mapping line makes the sum partial, so closeParent skips the account. The
        // other lines still go through read() and have their own arithmetic checked.
        if (!readable || !read(line, reg, reg == "K156" ? m_k156 : m_k356, fields, child)) {
            m_parent.childrenReadable = false;
            return;
        }
        m_parent.children.opening += child.opening;
        m_parent.children.debits += child.debits;
        m_parent.children.credits += child.credits;
        m_parent.children.final += child.final;
    }
}

void EcfBalances::finish()
{
    if (m_inParent)
        closeParent();
}

// Returns false, leaving the figures untouched, when an amount or side cannot be read. A balance
// that does not close is reported but still returns true, so the declared figures enter the sums.
bool EcfBalances::read(long long line, std::string_view reg, const Positions& at,
                       const std::vector<std::string_view>& fields, Figures& figures)
{
    const bool withMovement = at.opening > 0;
    const auto signedBalance = [&](int amount, int side) -> std::optional<Cents> {
        const auto value = fileCentsOf(fieldAt(fields, amount));
        const std::string_view indicator = fieldAt(fields, side);
        if (!value || (indicator != "D" && indicator != "C"))
            return std::nullopt;
        return indicator == "C" ? -*value : *value;
    };
    const auto final = signedBalance(at.final, at.finalSide);
    if (!withMovement) {
        if (!final)
            return false;
        // Opening, debits and credits keep the caller's values, which is why closeParent must not
        // compare them for such a record.
        figures.final = *final;
        return true;
    }
    const auto opening = signedBalance(at.opening, at.openingSide);
    const auto debits = fileCentsOf(fieldAt(fields, at.debits));
    const auto credits = fileCentsOf(fieldAt(fields, at.credits));
    if (!opening || !debits || !credits || !final)
        return false;
    figures = {*opening, *debits, *credits, *final};
    // An opening of 200,00 D with debits of 50,00 and credits of 300,00 gives 20000 + 5000 - 30000
    // = -5000, a final balance of 50,00 C.
    const Cents expected = *opening + *debits - *credits;
    if (*final != expected)
        m_report(line, "O saldo final " + balanceText(*final) + " da conta " +
                           shownValue(fieldAt(fields, at.account)) + " (" + std::string(reg) +
                           ", período " + shownValue(m_period) + ") não confere: saldo inicial " +
                           balanceText(*opening) + " + débitos " + amountText(*debits) +
                           " - créditos " + amountText(*credits) + " = " + balanceText(expected) +
                           ".");
    return true;
}

void EcfBalances::closeParent()
{
    m_inParent = false;
    // An account without mapping lines is passed over, since a sum of zero would wrongly differ
    // from its balance.
    if (!m_parent.readable || !m_parent.childrenReadable || m_parent.childCount == 0)
        return;
    const bool patrimonial = m_parent.reg == "K155";
    const std::string children = patrimonial ? "K156" : "K356";
    const std::string where = "dos registros " + children + " da conta " +
                              shownValue(m_parent.account) + " (" + m_parent.reg + ", período " +
                              shownValue(m_period) + ")";
    const auto compare = [&](const char* what, Cents sum, Cents own, bool balance) {
        if (sum == own)
            return;
        // Balances carry their side in the sign and go through balanceText; debits and credits are
        // plain amounts.
        const auto text = [&](Cents v) { return balance ? balanceText(v) : amountText(v); };
        m_report(m_parent.line, std::string(what) + " " + where + " somam " + text(sum) +
                                    "; o registro " + m_parent.reg + " informa " + text(own) + ".");
    };
    const Figures& sum = m_parent.children;
    const Figures& own = m_parent.own;
    // The layouts of 2014 to 2017 state only the final balance of a K156.
    if (patrimonial && m_k156.opening > 0) {
        compare("Os saldos iniciais", sum.opening, own.opening, true);
        compare("Os débitos", sum.debits, own.debits, false);
        compare("Os créditos", sum.credits, own.credits, false);
    }
    // Both kinds of account state a final balance. A K155 closing at 100,00 C matches mapping
    // lines of 60,00 C and 40,00 C: -6000 - 4000 = -10000.
    compare("Os saldos finais", sum.final, own.final, true);
}

} // namespace norva::sped
