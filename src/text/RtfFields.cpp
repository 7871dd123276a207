#include "text/RtfFields.h"

namespace nimbral {
namespace {

// Takes a value at the start of `s`, quoted or up to the next space, and drops it from `s`.
QString takeValue(QString& s, bool unquotedToSpace) {
    qsizetype end;
    QString value;
    if (s.startsWith(QLatin1Char('"'))) {
        end = s.indexOf(QLatin1Char('"'), 1);
        value = s.mid(1, end < 0 ? -1 : end - 1);
    } else if (unquotedToSpace) {
        end = s.indexOf(QLatin1Char(' '));
        value = s.left(end);
    } else {
        return value;
    }
    s = end < 0 ? QString() : s.mid(end + 1).trimmed();
    return value;
}

} // namespace

void RtfFields::open(int depth) {
    m_fields.push_back({depth, QString()});
}

void RtfFields::instructionText(const QString& text) {
    if (!m_fields.empty()) m_fields.back().instruction += text;
}

void RtfFields::closeDeeperThan(int depth) {
    while (!m_fields.empty() && m_fields.back().depth > depth)
        m_fields.pop_back();
}

std::optional<QString> RtfFields::link() const {
    return hyperlinkTarget(m_fields.back().instruction);
}

std::optional<QString> RtfFields::hyperlinkTarget(const QString& instruction) {
    QString s = instruction.trimmed();
    if (!s.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive)) return std::nullopt;
    s = s.mid(9).trimmed();
    QString url, anchor;
    // Switches such as \l "anchor" may come first or after the address.
    while (!s.isEmpty()) {
        if (s.startsWith(QLatin1Char('\\'))) {
            const bool isAnchor = s.size() > 1 && s[1] == QLatin1Char('l');
            s = s.mid(2).trimmed();
            const QString value = takeValue(s, false);
            if (isAnchor) anchor = value;
        } else {
            url = takeValue(s, true);
        }
    }
    if (!anchor.isEmpty()) url += QLatin1Char('#') + anchor;
    if (url.isEmpty()) return std::nullopt;
    return url;
}

} // namespace nimbral
