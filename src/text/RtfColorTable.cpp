/*
 * Builds the RTF colour tables from the reader's events: start, then control words, then text
 * whose ";" ends each entry. It builds the plain table and the expanded one separately, and their
 * entries line up by index. color() prefers the expanded entry when it yields a colour and
 * otherwise uses the plain 0-255 entry. Index 0 and automatic entries give nothing.
 */
#include "text/RtfColorTable.h"

#include <algorithm>

namespace nimbral {
namespace {

// Clamps a component to the range 0 to Color::unit.
int component(long long value) {
    return int(std::clamp<long long>(value, 0, Color::unit));
}

} // namespace

void RtfColorTable::startColors() {
    m_colors.clear();
    m_color = {};
}

void RtfColorTable::colorWord(const RtfControlWord& word) {
    int* channel = word.is("red")     ? &m_color.red
                   : word.is("green") ? &m_color.green
                   : word.is("blue")  ? &m_color.blue
                                      : nullptr;
    if (!channel) return;
    *channel = word.value();
    // Any channel word makes the entry a real colour. An entry ended by ";" with no words, like
    // the usual leading one, stays automatic.
    m_color.automatic = false;
}

void RtfColorTable::colorText(const QString& text) {
    for (QChar c : text)
        if (c == QLatin1Char(';')) {
            m_colors.push_back(m_color);
            m_color = {};
        }
}

void RtfColorTable::startExpanded() {
    m_expanded.clear();
    m_expandedEntry = {};
}

void RtfColorTable::expandedWord(const RtfControlWord& word) {
    // Any word starting with "cs" names the colour space and marks the entry present.
    if (word.name.starts_with("cs")) {
        m_expandedEntry.present = true;
        m_expandedEntry.space = QString::fromLatin1(word.name.data(), qsizetype(word.name.size()));
    } else if (word.is("c")) {
        // At most eight components are kept for each entry.
        if (m_expandedEntry.components.size() < 8) m_expandedEntry.components.push_back(word.param);
    } else if (word.is("cname")) {
        // Text read before \cname in this entry is dropped, so only the text after it forms the
        // name.
        m_expandedEntry.name.clear();
    }
}

void RtfColorTable::expandedText(const QString& text) {
    for (QChar c : text) {
        if (c == QLatin1Char(';')) {
            m_expanded.push_back(m_expandedEntry);
            m_expandedEntry = {};
        } else {
            m_expandedEntry.name += c;
        }
    }
}

std::optional<Color> RtfColorTable::color(int index) const {
    if (index <= 0) return std::nullopt;
    // A present expanded entry that yields no colour falls through to the plain table.
    if (index < int(m_expanded.size()) && m_expanded[size_t(index)].present)
        if (std::optional<Color> c = expandedColor(m_expanded[size_t(index)])) return c;
    if (index < int(m_colors.size()) && !m_colors[size_t(index)].automatic) {
        const Entry& e = m_colors[size_t(index)];
        // Each channel is scaled from 0-255, so red 255 becomes 1.0.
        return Color::srgb(std::clamp(e.red, 0, 255) / 255.0, std::clamp(e.green, 0, 255) / 255.0,
                           std::clamp(e.blue, 0, 255) / 255.0);
    }
    return std::nullopt;
}

std::optional<Color> RtfColorTable::expandedColor(const Expanded& e) const {
    const std::vector<long long>& c = e.components;
    // A known semantic catalog name wins over the components. A fourth component, if present,
    // gives its alpha.
    if (!e.name.trimmed().isEmpty())
        if (auto semantic = Color::semanticFromName(e.name.trimmed())) {
            Color named = Color::named(*semantic);
            if (c.size() >= 4) named.alpha = component(c[3]);
            return named;
        }
    auto unit = [&](size_t k) { return double(component(c[k])) / Color::unit; };
    // For gray, the first component is the grey level and the second is the alpha.
    if (e.space == QLatin1String("csgray") && !c.empty())
        return Color::srgb(unit(0), unit(0), unit(0), c.size() >= 2 ? unit(1) : 1.0);
    // In any other space, the first three components are taken exactly, whatever the space is
    // called.
    if (c.size() >= 3) {
        Color exact;
        exact.red = component(c[0]);
        exact.green = component(c[1]);
        exact.blue = component(c[2]);
        exact.alpha = c.size() >= 4 ? component(c[3]) : Color::unit;
        return exact;
    }
    return std::nullopt;
}

} // namespace nimbral
