/*
 * Writes styled text, or a range of it, as RTF in the form the macOS text system produces. A first
 * pass over the runs collects fonts, colours and list arrays so the font, colour, expanded colour
 * and list tables can be written before the body. The body pass then looks the same values up by
 * index. The body is written paragraph by paragraph, emitting only the character settings that
 * differ from the last ones written, and opening field groups for links and row definitions for
 * table cells.
 */
#include "text/Rtf.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cmath>
#include <vector>

namespace nimbral::Rtf {
namespace {

struct WeightName {
    int weight;
    const char* name;
};
const WeightName weightNames[] = {{100, "Ultralight"}, {200, "Thin"},   {300, "Light"},
                                  {400, "Regular"},    {500, "Medium"}, {600, "Semibold"},
                                  {700, "Bold"},       {800, "Heavy"},  {900, "Black"}};

// Picks the nearest listed weight; on a tie the lighter entry wins, so 250 gives Thin and 450
// gives Regular.
QString weightName(int weight) {
    const WeightName* best = &weightNames[3];
    for (const WeightName& w : weightNames)
        if (std::abs(w.weight - weight) < std::abs(best->weight - weight)) best = &w;
    return QString::fromLatin1(best->name);
}

// Points to twips, rounded: 12.5 points gives 250.
int twips(double points) {
    return int(std::lround(points * 20.0));
}

// cp1252 bytes 0x80..0x9f.
const char16_t cp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int cp1252Byte(char16_t c) {
    if (c >= 0xA0 && c <= 0xFF) return c;
    for (int i = 0; i < 32; ++i)
        if (cp1252High[i] == c && c != 0) return 0x80 + i;
    return -1;
}

// The character settings last written; switchTo compares against them to emit only changes.
struct CharState {
    int font = -1;
    int halfPoints = 24;
    bool bold = false, italic = false;
    int color = 0, background = 0;
    bool underline = false, strike = false;
    bool operator==(const CharState&) const = default;
};

class Writer {
public:
    explicit Writer(const StyledText& text, TextRange range)
        : m_text(text)
        , m_range(range) {}

    QByteArray run() {
        // Tables first.
        m_text.enumerateRuns(m_range, [&](const Attributes& a, TextRange) {
            // Lists and colours are gathered here so their tables can be written before the body;
            // the later calls in the body find the same indices.
            if (a.paragraphStyle && !a.paragraphStyle->textLists.isEmpty())
                listIndex(a.paragraphStyle->textLists);
            fontIndex(a.font);
            if (a.foregroundColor) colorIndex(*a.foregroundColor);
            if (a.backgroundColor) colorIndex(*a.backgroundColor);
        });
        QByteArray out =
            "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2822\n\\cocoatextscaling0\\cocoaplatform0{\\fonttbl";
        // When no run was seen, Helvetica is added so the font table has an entry.
        if (m_fontNames.isEmpty()) fontIndex(std::nullopt);
        for (int i = 0; i < m_fontNames.size(); ++i) {
            out += "\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
            appendText(out, m_fontNames[i]);
            out += ';';
        }
        // The colour table opens with an empty entry, so index 0 is the default and gathered
        // colours start at 1.
        out += "}\n{\\colortbl;";
        for (const Color& c : m_colors) {
            const Rgba v = c.srgbComponents(Appearance::light);
            // Components in 0..1 are scaled to 0..255 and rounded.
            out += "\\red" + QByteArray::number(std::lround(v.red * 255)) + "\\green" +
                   QByteArray::number(std::lround(v.green * 255)) + "\\blue" +
                   QByteArray::number(std::lround(v.blue * 255)) + ';';
        }
        // Same order as \colortbl, so the indices agree.
        out += "}\n{\\*\\expandedcolortbl;";
        for (const Color& c : m_colors) {
            // Semantic colours go out as their light-appearance components plus \cname; other
            // colours write their stored components directly. Alpha is added only when it is not
            // Color::unit.
            if (c.isSemantic()) {
                const Rgba v = c.srgbComponents(Appearance::light);
                out += "\\cssrgb\\c" + QByteArray::number(std::lround(v.red * Color::unit)) + "\\c" +
                       QByteArray::number(std::lround(v.green * Color::unit)) + "\\c" +
                       QByteArray::number(std::lround(v.blue * Color::unit));
                if (c.alpha != Color::unit) out += "\\c" + QByteArray::number(c.alpha);
                out += "\\cname " + c.name().toLatin1() + ';';
            } else {
                out += "\\cssrgb\\c" + QByteArray::number(c.red) + "\\c" + QByteArray::number(c.green) +
                       "\\c" + QByteArray::number(c.blue);
                if (c.alpha != Color::unit) out += "\\c" + QByteArray::number(c.alpha);
                out += ';';
            }
        }
        out += "}\n";
        if (!m_lists.empty()) writeListTables(out);
        // body() and its helpers write through m_out, so it is set only once the header is done.
        m_out = &out;
        body();
        out += "}";
        return out;
    }

private:
    // Fonts are matched by name, so two descriptions with the same name share an index.
    int fontIndex(const std::optional<FontDescription>& font) {
        // A run without a font is written in Helvetica 12, as the macOS text system does.
        const QString name = font ? fontName(*font) : QStringLiteral("Helvetica");
        const int i = int(m_fontNames.indexOf(name));
        if (i >= 0) return i;
        m_fontNames.push_back(name);
        return int(m_fontNames.size()) - 1;
    }

    // Each distinct array of text lists (outermost first) is one RTF list whose levels are its lists.
    int listIndex(const QList<TextList>& lists) {
        for (size_t i = 0; i < m_lists.size(); ++i)
            if (m_lists[i] == lists) return int(i) + 1;
        m_lists.push_back(lists);
        return int(m_lists.size());
    }

    void writeListTables(QByteArray& out) {
        out += "{\\*\\listtable";
        for (size_t i = 0; i < m_lists.size(); ++i) {
            const QByteArray id = QByteArray::number(qsizetype(i) + 1);
            out += "{\\list\\listtemplateid" + id + "\\listhybrid";
            for (const TextList& list : m_lists[i]) {
                const bool ordered = list.isOrdered();
                // Each array becomes one list with one level per text list. The marker format goes
                // verbatim into \levelmarker; a bullet level also gets \levelnfc23, which the
                // reader turns into a disc only when the marker is empty.
                out += "{\\listlevel\\levelnfc" + QByteArray(ordered ? "0" : "23") + "\\levelnfcn" +
                       QByteArray(ordered ? "0" : "23") +
                       "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat" +
                       QByteArray::number(list.startingItemNumber) +
                       "\\levelspace360\\levelindent0{\\*\\levelmarker ";
                appendText(out, list.markerFormat);
                out += ordered ? "}{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}"
                               : "}{\\leveltext\\'01\\uc0\\u8226 ;}{\\levelnumbers;}}";
            }
            out += "{\\listname ;}\\listid" + id + "}";
        }
        out += "}\n{\\*\\listoverridetable";
        for (size_t i = 0; i < m_lists.size(); ++i) {
            const QByteArray id = QByteArray::number(qsizetype(i) + 1);
            // Override N names list N, so \lsN in a paragraph reaches list N.
            out += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + "}";
        }
        out += "}\n";
    }

    int colorIndex(const Color& color) {
        auto it = m_colorIndex.constFind(color);
        if (it != m_colorIndex.constEnd()) return it.value();
        m_colors.push_back(color);
        // Also 1-based, past the empty first entry of \colortbl.
        const int index = int(m_colors.size());
        m_colorIndex.insert(color, index);
        return index;
    }

    void appendText(QByteArray& out, const QString& s) {
        for (qsizetype i = 0; i < s.size(); ++i) {
            const char16_t c = s[i].unicode();
            if (c == u'\\' || c == u'{' || c == u'}') {
                out += '\\';
                out += char(c);
            } else if (c == u'\t') {
                out += "\\tab ";
            } else if (c == u'\n') {
                // A backslash before the line break, which the reader turns back into a line feed.
                out += "\\\n";
            } else if (c >= 0x20 && c < 0x7f) {
                out += char(c);
            } else if (int b = cp1252Byte(c); b >= 0) {
                static const char hex[] = "0123456789abcdef";
                out += "\\'";
                out += hex[b >> 4];
                out += hex[b & 15];
            } else {
                // A signed 16-bit number, as RTF readers expect.
                const int n = c > 0x7fff ? int(c) - 0x10000 : int(c);
                out += "\\uc0\\u" + QByteArray::number(n) + ' ';
            }
        }
    }

    static std::optional<TextBlock> cellOf(const std::optional<ParagraphStyle>& style) {
        // Only the first text block of a paragraph decides its cell.
        if (!style || style->textBlocks.isEmpty()) return std::nullopt;
        return style->textBlocks.front();
    }
    static bool sameRow(const std::optional<TextBlock>& a, const std::optional<TextBlock>& b) {
        // Columns are ignored: any two cells of one row of one table match.
        return a && b && a->table == b->table && a->row == b->row;
    }

    // A table row opens with its definition: one \cellx per cell paragraph of the row.
    void writeRowDefinition(int paragraphStart, const TextBlock& cell) {
        // Counts consecutive paragraphs from paragraphStart that belong to the same row, stopping
        // at the range end or at a paragraph that does not advance. Cell edges are placed every
        // 2880 twips, and at least one \cellx is written.
        int cells = 0;
        int at = paragraphStart;
        const int end = m_range.end();
        while (at < end) {
            if (!sameRow(cellOf(m_text.attributesAt(at).paragraphStyle), cell)) break;
            ++cells;
            const TextRange paragraph = m_text.paragraphRange({at, 0});
            if (paragraph.end() <= at) break;
            at = paragraph.end();
        }
        QByteArray& out = *m_out;
        out += "\\itap1\\trowd \\trgaph108\\trleft-108";
        for (int k = 1; k <= std::max(cells, 1); ++k)
            out += "\\cellx" + QByteArray::number(k * 2880);
        out += '\n';
    }

    void writeParagraph(const std::optional<ParagraphStyle>& style, int paragraphStart) {
        QByteArray& out = *m_out;
        const std::optional<TextBlock> cell = cellOf(style);
        // A row definition is written only when the row differs from the last cell paragraph's;
        // body clears m_row after each \row.
        if (cell && !sameRow(cell, m_row)) writeRowDefinition(paragraphStart, *cell);
        m_row = cell;
        out += "\\pard";
        if (cell) out += "\\intbl\\itap1";
        const ParagraphStyle p = style.value_or(ParagraphStyle{});
        for (const TextTab& tab : p.tabStops) {
            if (tab.alignment == TextAlignment::center)
                out += "\\tqc";
            else if (tab.alignment == TextAlignment::right)
                out += "\\tqr";
            out += "\\tx" + QByteArray::number(twips(tab.location));
        }
        if (p.defaultTabInterval > 0) out += "\\pardeftab" + QByteArray::number(twips(p.defaultTabInterval));
        if (p.headIndent != 0) out += "\\li" + QByteArray::number(twips(p.headIndent));
        if (p.firstLineHeadIndent != p.headIndent)
            out += "\\fi" + QByteArray::number(twips(p.firstLineHeadIndent) - twips(p.headIndent));
        if (p.paragraphSpacingBefore != 0)
            out += "\\sb" + QByteArray::number(twips(p.paragraphSpacingBefore));
        if (p.paragraphSpacing != 0) out += "\\sa" + QByteArray::number(twips(p.paragraphSpacing));
        if (p.lineSpacing != 0) out += "\\slleading" + QByteArray::number(twips(p.lineSpacing));
        // \ilvl is the depth of the innermost list, one less than the array's length.
        if (!p.textLists.isEmpty())
            out += "\\ls" + QByteArray::number(listIndex(p.textLists)) + "\\ilvl" +
                   QByteArray::number(p.textLists.size() - 1);
        switch (p.alignment) {
        case TextAlignment::natural:
            out += "\\pardirnatural";
            break;
        case TextAlignment::left:
            out += "\\ql";
            break;
        case TextAlignment::center:
            out += "\\qc";
            break;
        case TextAlignment::right:
            out += "\\qr";
            break;
        case TextAlignment::justified:
            out += "\\qj";
            break;
        }
        out += "\\partightenfactor0\n";
    }

    CharState stateFor(const Attributes& a) {
        CharState s;
        s.font = fontIndex(a.font);
        // A run without a font is 12 points, 24 half points.
        const double size = a.font ? a.font->size : 12.0;
        s.halfPoints = int(std::lround(size * 2));
        s.bold = a.font && a.font->isBold();
        s.italic = a.font && a.font->italic;
        s.color = a.foregroundColor ? colorIndex(*a.foregroundColor) : 0;
        s.background = a.backgroundColor ? colorIndex(*a.backgroundColor) : 0;
        // Any non-zero underline or strikethrough style is written as the plain one.
        s.underline = a.underline.value_or(0) != 0;
        s.strike = a.strikethrough.value_or(0) != 0;
        return s;
    }

    void switchTo(const CharState& s) {
        QByteArray& out = *m_out;
        QByteArray words;
        if (s.font != m_state.font) words += "\\f" + QByteArray::number(s.font);
        if (s.bold != m_state.bold) words += s.bold ? "\\b" : "\\b0";
        if (s.italic != m_state.italic) words += s.italic ? "\\i" : "\\i0";
        if (s.halfPoints != m_state.halfPoints) words += "\\fs" + QByteArray::number(s.halfPoints);
        if (s.color != m_state.color) words += "\\cf" + QByteArray::number(s.color);
        if (s.background != m_state.background) words += "\\cb" + QByteArray::number(s.background);
        // The underline colour is the run's foreground colour index.
        if (s.underline != m_state.underline)
            words += s.underline ? "\\ul \\ulc" + QByteArray::number(s.color) : QByteArray("\\ulnone");
        if (s.strike != m_state.strike) words += s.strike ? "\\strike \\strikec0" : "\\strike0\\striked0";
        // The trailing space ends the last word so text after it is not read as part of it.
        if (!words.isEmpty()) {
            out += words;
            out += ' ';
        }
        m_state = s;
    }

    void writeRun(const Attributes& a, TextRange r) {
        QByteArray& out = *m_out;
        // Attachment runs write each U+FFFC as a \NeXTGraphic group followed by \'ac, the sign the
        // reader drops; other characters of the run are written as text.
        if (a.attachment) {
            switchTo(stateFor(a));
            // One group per attachment character.
            for (int i = r.location; i < r.end(); ++i) {
                if (m_text.string()[i] != QChar(0xFFFC)) {
                    appendText(out, m_text.string().mid(i, 1));
                    continue;
                }
                out += "{{\\NeXTGraphic ";
                appendText(out, a.attachment->fileName);
                out += " \\width" + QByteArray::number(twips(a.attachment->width)) + " \\height" +
                       QByteArray::number(twips(a.attachment->height)) +
                       " \\appleattachmentpadding0 \\appleembedtype0 \\appleaqc\n}\\'ac}";
            }
            return;
        }
        switchTo(stateFor(a));
        appendText(out, m_text.string().mid(r.location, r.length));
    }

    // Runs are cut into pieces that end just after a line feed. Before each piece, an open link
    // group closes if the link ends or changes or a new paragraph starts. Paragraph settings are
    // written when the style changes, and then a link group opens if needed.
    void body() {
        QByteArray& out = *m_out;
        bool started = false;
        std::optional<ParagraphStyle> paragraph;
        bool atParagraphStart = true;
        std::optional<QString> openLink;
        CharState beforeLink;
        m_text.enumerateRuns(m_range, [&](const Attributes& a, TextRange r) {
            // Split a run at paragraph starts so that each paragraph opens with its settings.
            int at = r.location;
            while (at < r.end()) {
                int stop = at;
                const QString& s = m_text.string();
                while (stop < r.end() && s[stop] != QLatin1Char('\n'))
                    ++stop;
                if (stop < r.end()) ++stop; // the line feed belongs to this piece
                const bool link = a.link.has_value();
                // The first piece always writes paragraph settings, even with no style.
                const bool paragraphChange = !started || paragraph != a.paragraphStyle;
                if (openLink && (!link || *a.link != *openLink || atParagraphStart || paragraphChange)) {
                    out += "}}";
                    // The field group's settings end with it, so the written state goes back to
                    // what it was before the link.
                    m_state = beforeLink;
                    openLink.reset();
                }
                if (paragraphChange) {
                    writeParagraph(a.paragraphStyle, at);
                    paragraph = a.paragraphStyle;
                    started = true;
                }
                if (link && !openLink) {
                    beforeLink = m_state;
                    out += "{\\field{\\*\\fldinst{HYPERLINK \"";
                    QString url = *a.link;
                    // Quotes become %22 so they cannot end the quoted URL in the instruction.
                    url.replace(QLatin1Char('"'), QLatin1String("%22"));
                    appendText(out, url);
                    out += "\"}}{\\fldrslt ";
                    openLink = *a.link;
                }
                const bool endsParagraph = stop > at && s[stop - 1] == QLatin1Char('\n');
                // In a cell the paragraph's line feed is replaced by \cell.
                if (endsParagraph && cellOf(a.paragraphStyle)) {
                    // A cell ends with \cell; the last cell of a row also ends the row.
                    writeRun(a, {at, stop - at - 1});
                    out += "\\cell ";
                    const std::optional<TextBlock> next =
                        stop < m_range.end() ? cellOf(m_text.attributesAt(stop).paragraphStyle)
                                             : std::nullopt;
                    // When the next paragraph is outside this row, or the range ends, the row
                    // ends, and clearing m_row makes the next cell write a new row definition.
                    if (!sameRow(next, cellOf(a.paragraphStyle))) {
                        out += "\\row\n";
                        m_row.reset();
                    }
                } else {
                    writeRun(a, {at, stop - at});
                }
                // A piece ending in a line feed makes the next piece a paragraph start, which
                // closes any open link even when the URL is the same.
                atParagraphStart = stop > at && s[stop - 1] == QLatin1Char('\n');
                at = stop;
            }
        });
        // Closes a link still open at the range end.
        if (openLink) out += "}}";
    }

    const StyledText& m_text;
    TextRange m_range;
    QByteArray* m_out = nullptr;
    QStringList m_fontNames;
    std::vector<Color> m_colors;
    QHash<Color, int> m_colorIndex;
    std::vector<QList<TextList>> m_lists;
    std::optional<TextBlock> m_row; // the table row being written
    CharState m_state;
};

} // namespace

// System fonts are named from weight and slant alone, so bold italic gives .SFNS-BoldItalic. Named
// fonts drop the Regular suffix, so a regular italic family gives family-Italic.
QString fontName(const FontDescription& font) {
    const QString weight = weightName(font.weight);
    switch (font.role) {
    case FontDescription::Role::system:
        return QStringLiteral(".SFNS-") + weight + (font.italic ? QStringLiteral("Italic") : QString());
    case FontDescription::Role::monospacedSystem:
        return QStringLiteral(".AppleSystemUIFontMonospaced-") + weight +
               (font.italic ? QStringLiteral("Italic") : QString());
    case FontDescription::Role::named:
        if (weight == QLatin1String("Regular"))
            return font.italic ? font.family + QStringLiteral("-Italic") : font.family;
        return font.family + QLatin1Char('-') + weight + (font.italic ? QStringLiteral("Italic") : QString());
    }
    return font.family;
}

// Splits at the last dash and reads the suffix as an optional Italic or Oblique ending plus a
// weight name, so Helvetica-BoldOblique gives weight 700, italic. A suffix that is not a known
// style leaves the whole name as the family at regular weight. A base with a system prefix gives a
// system or monospaced system role.
FontDescription fontFromName(const QString& name, double size) {
    QString base = name;
    QString style;
    const qsizetype dash = name.lastIndexOf(QLatin1Char('-'));
    // A dash at the start does not split the name.
    if (dash > 0) {
        base = name.left(dash);
        style = name.mid(dash + 1);
    }
    int weight = FontDescription::regular;
    bool italic = false;
    bool known = style.isEmpty();
    if (!style.isEmpty()) {
        QString w = style;
        for (const char* suffix : {"Italic", "Oblique"}) {
            if (w.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) {
                italic = true;
                w.chop(qsizetype(qstrlen(suffix)));
                break;
            }
        }
        static const struct {
            const char* name;
            int weight;
        } names[] = {{"", 400},       {"Regular", 400}, {"Roman", 400},      {"Book", 400},
                     {"Normal", 400}, {"Medium", 500},  {"Semibold", 600},   {"DemiBold", 600},
                     {"Bold", 700},   {"Heavy", 800},   {"ExtraBold", 800},  {"Black", 900},
                     {"Light", 300},  {"Thin", 200},    {"Ultralight", 100}, {"ExtraLight", 100}};
        for (const auto& n : names) {
            // The empty name matches a suffix that was only Italic or Oblique, as in Times-Italic.
            if (w.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
                weight = n.weight;
                known = true;
                break;
            }
        }
        if (!known) {
            base = name;
            weight = FontDescription::regular;
            italic = false;
        }
    }
    // Monospaced prefixes are checked first, since .SFNSMono also starts with .SFNS.
    if (base.startsWith(QLatin1String(".AppleSystemUIFontMonospaced")) ||
        base.startsWith(QLatin1String("SFMono")) || base.startsWith(QLatin1String(".SFNSMono")))
        return {FontDescription::Role::monospacedSystem, {}, size, weight, italic};
    if (base.startsWith(QLatin1String(".SFNS")) || base.startsWith(QLatin1String(".AppleSystemUIFont")) ||
        base.startsWith(QLatin1String("SFPro")) || base.startsWith(QLatin1String(".SF NS")))
        return {FontDescription::Role::system, {}, size, weight, italic};
    return {FontDescription::Role::named, base, size, weight, italic};
}

QByteArray write(const StyledText& text) {
    return write(text, {0, text.length()});
}

QByteArray write(const StyledText& text, TextRange range) {
    return Writer(text, range).run();
}

} // namespace nimbral::Rtf
