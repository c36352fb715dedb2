/*
 * Translates a screen's edit mask into Qt's input mask and takes the value to store out of the
 * text a control shows. The constructor does the translation once and records for each shown
 * position whether the user types there. storedText() relies on that record lining up with the
 * displayed text, character by character.
 */
#include "EditMask.h"

#include <QStringList>

namespace norva::ui {

namespace {

// The characters Qt's input masks give a meaning to: a literal among them is escaped.
bool meaningfulToQt(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\").contains(c);
}

QChar qtInputChar(QChar c)
{
    switch (c.unicode()) {
    // The two notations use these digits in opposite senses: here '0' is required and '9'
    // optional, in Qt '9' is required and '0' optional.
    case '0':
        return u'9';
    case '9':
        return u'0';
    case '#':
        return u'#';
    case 'L':
        return u'A';
    case 'l':
        return u'a';
    case 'A':
        return u'N';
    case 'a':
        return u'n';
    case 'C':
        return u'X';
    case 'c':
        return u'x';
    default:
        // A null character tells the constructor that `c` is a literal.
        return {};
    }
}

} // namespace

EditMask::EditMask(const QString& mask) : m_mask(mask)
{
    const QStringList parts = mask.split(u';');
    const QString body = parts.value(0);
    if (parts.size() > 1)
        m_saveLiterals = parts[1].trimmed() != QStringLiteral("0");
    if (parts.size() > 2 && !parts[2].isEmpty())
        m_blank = parts[2].front();
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == u'\\' && i + 1 < body.size()) {
            const QChar literal = body[++i];
            m_qtMask += meaningfulToQt(literal) ? QString(u'\\') + literal : QString(literal);
            m_input.push_back(false);
        } else if (c == u'<' && i + 1 < body.size() && body[i + 1] == u'>') {
            m_qtMask += u'!';
            ++i;
        } else if (c == u'>' || c == u'<') {
            // Case marks take up no place in the shown text, so they add nothing to m_input; an
            // entry here would shift all later positions.
            m_qtMask += c;
        } else if (c == u'!') {
            // Trimming of blanks: what is stored is taken from the positions anyway.
        } else if (const QChar input = qtInputChar(c); !input.isNull()) {
            m_qtMask += input;
            m_input.push_back(true);
        } else {
            m_qtMask += meaningfulToQt(c) ? QString(u'\\') + c : QString(c);
            m_input.push_back(false);
        }
    }
    if (!m_qtMask.isEmpty())
        m_qtMask += u';' + QString(m_blank);
}

QString EditMask::storedText(const QString& displayed) const
{
    if (m_mask.isEmpty())
        return displayed;
    QString typed;
    for (qsizetype i = 0; i < displayed.size() && static_cast<size_t>(i) < m_input.size(); ++i)
        if (m_input[static_cast<size_t>(i)] && displayed[i] != m_blank)
            typed += displayed[i];
    // An untouched mask stores nothing, even when literals are saved, so "__/__/____" does not
    // become a text of bare slashes.
    if (typed.trimmed().isEmpty())
        return {};
    if (!m_saveLiterals)
        return typed;
    // With literals stored, "12/__/____" becomes "12/  /": inner blanks turn into spaces and the
    // outer ones are trimmed.
    QString whole = displayed;
    return whole.replace(m_blank, u' ').trimmed();
}

} // namespace norva::ui
