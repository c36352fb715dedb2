#pragma once

#include <QString>
#include <vector>

namespace norva::ui {

// An edit mask in the notation the screens give ("99.999.999/9999-99;0;_": the mask, whether
// the literals are stored (0: no), the blank character), read as Qt's input mask and used to
// take the stored text out of what the control shows.
//   0 digit required, 9 digit optional, # digit or sign optional, L/l letter required/optional,
//   A/a letter or digit required/optional, C/c any character required/optional, > upper
//   case, < lower case, <> no case change, \ the next character as it stands; anything else
//   is a literal.
class EditMask
{
public:
    EditMask() = default;
    explicit EditMask(const QString& mask);

    bool isEmpty() const { return m_mask.isEmpty(); }
    const QString& mask() const { return m_mask; }
    QString qtInputMask() const { return m_qtMask; }
    bool savesLiterals() const { return m_saveLiterals; }
    QChar blank() const { return m_blank; }

    // What is stored from the text the control shows (literals and blanks included): the
    // typed characters only, or the whole text with blanks as spaces when literals are
    // stored. Empty when nothing was typed.
    QString storedText(const QString& displayed) const;

private:
    QString m_mask;
    QString m_qtMask;
    std::vector<bool> m_input; // per shown position, whether the user types there
    bool m_saveLiterals = true;
    QChar m_blank = QLatin1Char('_');
};

} // namespace norva::ui
