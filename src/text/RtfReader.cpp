#include "text/Rtf.h"

#include <QHash>
#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>
#include <unicode/ucnv.h>
#include <vector>

namespace nimbral::Rtf {
namespace {

constexpr int maxDepth = 500;

enum class Destination : std::uint8_t {
    text,
    skip,
    fontTable,
    colorTable,
    expandedColorTable,
    fieldInstruction,
    graphic, // \NeXTGraphic
    listTable,
    listOverrideTable,
    levelMarker,
};

struct ListLevel {
    QString marker;
    int start = 1;
    int format = -1; // \levelnfc
};

struct FontEntry {
    QString name;
    int charset = -1;
};

struct ColorEntry {
    bool automatic = true;
    int red = 0, green = 0, blue = 0;
};

struct ExpandedEntry {
    bool present = false;
    QString space;
    std::vector<long long> components;
    QString name;
};

struct State {
    Destination destination = Destination::text;
    int font = -1;
    int halfPoints = 24;
    bool bold = false, italic = false;
    int underline = 0, strike = 0;
    int color = 0, background = 0;
    int uc = 1;
    ParagraphStyle paragraph;
    TextAlignment pendingTab = TextAlignment::left;
    std::optional<QString> link;
    int field = -1; // index into the field stack of the field this group belongs to
    bool inTable = false;
    long long leftIndent = 0, firstIndent = 0; // twips
    int listOverride = -1, listLevel = 0;
};

struct Field {
    int depth;
    QString instruction;
};

// Converters by code page, opened on first use.
class Codepages {
public:
    ~Codepages() {
        for (UConverter* c : m_open)
            ucnv_close(c);
    }
    QString decode(const QByteArray& bytes, int codepage) {
        if (codepage == 65001) return QString::fromUtf8(bytes);
        UConverter* conv = converter(codepage);
        if (!conv) conv = converter(1252);
        if (!conv) return QString::fromLatin1(bytes);
        QString out(bytes.size() * 2 + 2, Qt::Uninitialized);
        UErrorCode status = U_ZERO_ERROR;
        ucnv_reset(conv);
        const int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
                                        bytes.constData(), int32_t(bytes.size()), &status);
        if (U_FAILURE(status)) return QString::fromLatin1(bytes);
        out.truncate(n);
        return out;
    }

private:
    UConverter* converter(int codepage) {
        auto it = m_byPage.constFind(codepage);
        if (it != m_byPage.constEnd()) return it.value();
        UConverter* conv = nullptr;
        if (codepage > 0 && codepage < 100000) {
            QByteArrayList names;
            if (codepage == 10000) names << "macintosh";
            names << "windows-" + QByteArray::number(codepage) << "cp" + QByteArray::number(codepage)
                  << "ibm-" + QByteArray::number(codepage);
            for (const QByteArray& name : names) {
                UErrorCode status = U_ZERO_ERROR;
                conv = ucnv_open(name.constData(), &status);
                if (U_SUCCESS(status) && conv) break;
                if (conv) ucnv_close(conv);
                conv = nullptr;
            }
        }
        if (conv) {
            UErrorCode status = U_ZERO_ERROR;
            ucnv_setToUCallBack(conv, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
            m_open.push_back(conv);
        }
        m_byPage.insert(codepage, conv);
        return conv;
    }
    QHash<int, UConverter*> m_byPage;
    std::vector<UConverter*> m_open;
};

int codepageOfCharset(int charset, int ansi) {
    switch (charset) {
    case 0:
        return ansi;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return ansi;
    }
}

int toInt(long long v) {
    return int(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2));
}

class Reader {
public:
    Reader(const QByteArray& rtf, const AttachmentSource& attachments)
        : m_in(rtf)
        , m_attachments(attachments) {}

    std::optional<StyledText> run() {
        if (!m_in.startsWith("{\\rtf")) return std::nullopt;
        const char* p = m_in.constData();
        const qsizetype n = m_in.size();
        qsizetype i = 0;
        while (i < n) {
            const char c = p[i];
            if (c == '{') {
                flushText();
                if (int(m_stack.size()) >= maxDepth) return std::nullopt;
                m_stack.push_back(m_state);
                m_skipCount = 0;
                ++i;
                m_starPending = false;
                m_groupStart = true;
            } else if (c == '}') {
                flushText();
                endGroup();
                ++i;
                m_skipCount = 0;
                m_groupStart = false;
                if (m_stack.empty() && m_seenBody) break;
            } else if (c == '\\') {
                i = controlWord(p, n, i);
                m_groupStart = false;
            } else if (c == '\r' || c == '\n') {
                ++i;
            } else {
                textByte(static_cast<unsigned char>(c));
                ++i;
                m_groupStart = false;
            }
            m_seenBody = true;
        }
        flushText();
        return m_out;
    }

private:
    bool skipping() const { return m_state.destination == Destination::skip; }

    void endGroup() {
        if (m_stack.empty()) return;
        const State inner = m_state;
        m_state = m_stack.back();
        m_stack.pop_back();
        const int depth = int(m_stack.size());
        if (inner.destination == Destination::fontTable && m_state.destination != Destination::fontTable)
            finishFontEntry();
        if (inner.destination == Destination::graphic && m_state.destination != Destination::graphic) {
            QString name = m_graphicName.trimmed();
            Attachment attachment;
            attachment.fileName = name;
            if (m_attachments)
                if (auto data = m_attachments(name)) attachment.contents = *data;
            attachment.width = m_graphicWidth / 20.0;
            attachment.height = m_graphicHeight / 20.0;
            Attributes a = attributes();
            a.attachment = attachment;
            if (m_state.destination == Destination::text) m_out.append(QString(QChar(0xFFFC)), a);
            m_skipNotSign = true;
        }
        while (!m_fields.empty() && m_fields.back().depth > depth)
            m_fields.pop_back();
    }

    void finishFontEntry() {
        if (m_fontIndex >= 0 && !m_fontName.trimmed().isEmpty()) {
            FontEntry& e = m_fonts[m_fontIndex];
            e.name = m_fontName.trimmed();
            e.charset = m_fontCharset;
        }
        m_fontName.clear();
        m_fontIndex = -1;
        m_fontCharset = -1;
    }

    int currentCodepage() const {
        auto it = m_fonts.constFind(m_state.font);
        if (it != m_fonts.constEnd() && it->charset >= 0)
            return codepageOfCharset(it->charset, m_ansiCodepage);
        return m_ansiCodepage;
    }

    void textByte(unsigned char b) {
        if (skipping()) return;
        if (m_skipCount > 0) {
            --m_skipCount;
            return;
        }
        m_bytes.append(char(b));
    }

    void decodeBytes() {
        if (m_bytes.isEmpty()) return;
        const QByteArray bytes = m_bytes;
        m_bytes.clear();
        const bool plainAscii =
            std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
        textChars(plainAscii ? QString::fromLatin1(bytes) : m_codepages.decode(bytes, currentCodepage()));
    }

    void textChars(const QString& s) {
        if (s.isEmpty()) return;
        switch (m_state.destination) {
        case Destination::skip:
            return;
        case Destination::fontTable: {
            for (QChar c : s) {
                if (c == QLatin1Char(';'))
                    finishFontEntry();
                else
                    m_fontName += c;
            }
            return;
        }
        case Destination::colorTable:
            for (QChar c : s)
                if (c == QLatin1Char(';')) {
                    m_colors.push_back(m_color);
                    m_color = {};
                }
            return;
        case Destination::expandedColorTable:
            for (QChar c : s) {
                if (c == QLatin1Char(';')) {
                    m_expanded.push_back(m_expandedEntry);
                    m_expandedEntry = {};
                } else {
                    m_expandedEntry.name += c;
                }
            }
            return;
        case Destination::fieldInstruction:
            if (!m_fields.empty()) m_fields.back().instruction += s;
            return;
        case Destination::graphic:
            if (!m_graphicNameDone) m_graphicName += s;
            return;
        case Destination::levelMarker:
            if (!m_levels.empty() && m_levels.back().marker.size() < 100) m_levels.back().marker += s;
            return;
        case Destination::listTable:
        case Destination::listOverrideTable:
            return;
        case Destination::text:
            break;
        }
        QString t = s;
        if (m_skipNotSign) {
            if (t.startsWith(QChar(0xAC))) t.remove(0, 1);
            m_skipNotSign = false;
        }
        m_pending += t;
    }

    void flushText() {
        decodeBytes();
        if (m_pending.isEmpty()) return;
        // Table cells: a table starts with the first cell text after other text.
        if (m_state.inTable && !m_tableActive) {
            m_tableActive = true;
            ++m_table;
            m_row = m_column = 0;
        } else if (!m_state.inTable) {
            m_tableActive = false;
        }
        m_out.append(m_pending, attributes());
        m_pending.clear();
    }

    std::optional<Color> colorAt(int index) const {
        if (index <= 0) return std::nullopt;
        if (index < int(m_expanded.size()) && m_expanded[size_t(index)].present) {
            const ExpandedEntry& e = m_expanded[size_t(index)];
            if (!e.name.trimmed().isEmpty())
                if (auto semantic = Color::semanticFromName(e.name.trimmed())) {
                    Color c = Color::named(*semantic);
                    if (e.components.size() >= 4)
                        c.alpha = toInt(std::clamp<long long>(e.components[3], 0, Color::unit));
                    return c;
                }
            auto comp = [&](size_t k) {
                return double(std::clamp<long long>(e.components[k], 0, Color::unit)) / Color::unit;
            };
            if (e.space == QLatin1String("csgray") && !e.components.empty())
                return Color::srgb(comp(0), comp(0), comp(0), e.components.size() >= 2 ? comp(1) : 1.0);
            if (e.components.size() >= 3) {
                Color c;
                c.red = toInt(std::clamp<long long>(e.components[0], 0, Color::unit));
                c.green = toInt(std::clamp<long long>(e.components[1], 0, Color::unit));
                c.blue = toInt(std::clamp<long long>(e.components[2], 0, Color::unit));
                c.alpha = e.components.size() >= 4
                              ? toInt(std::clamp<long long>(e.components[3], 0, Color::unit))
                              : Color::unit;
                return c;
            }
        }
        if (index < int(m_colors.size()) && !m_colors[size_t(index)].automatic) {
            const ColorEntry& e = m_colors[size_t(index)];
            return Color::srgb(std::clamp(e.red, 0, 255) / 255.0, std::clamp(e.green, 0, 255) / 255.0,
                               std::clamp(e.blue, 0, 255) / 255.0);
        }
        return std::nullopt;
    }

    Attributes attributes() const {
        Attributes a;
        const double size = std::clamp(m_state.halfPoints, 1, 3200) / 2.0;
        const int index = m_state.font >= 0 ? m_state.font : m_defaultFont;
        auto cached = m_fontCache.constFind(index);
        if (cached == m_fontCache.constEnd()) {
            auto it = m_fonts.constFind(index);
            cached = m_fontCache.insert(index, it != m_fonts.constEnd() && !it->name.isEmpty()
                                                   ? fontFromName(it->name, 12)
                                                   : FontDescription::named(QStringLiteral("Helvetica"), 12));
        }
        FontDescription font = cached.value();
        font.size = size;
        if (m_state.bold && !font.isBold()) font.weight = FontDescription::bold;
        if (m_state.italic) font.italic = true;
        a.font = font;
        a.foregroundColor = colorAt(m_state.color);
        a.backgroundColor = colorAt(m_state.background);
        a.paragraphStyle = m_state.paragraph;
        if (m_state.inTable && m_tableActive)
            a.paragraphStyle->textBlocks = {TextBlock{m_table, m_row, m_column, 1, 1}};
        if (m_state.listOverride >= 0) {
            auto list = m_lists.constFind(m_overrides.value(m_state.listOverride, -1));
            if (list != m_lists.constEnd()) {
                QList<TextList> lists;
                const int deepest = std::min(m_state.listLevel, int(list->size()) - 1);
                for (int level = 0; level <= deepest; ++level) {
                    const ListLevel& l = (*list)[level];
                    QString marker = l.marker.trimmed();
                    if (marker.isEmpty()) {
                        switch (l.format) {
                        case 1:
                            marker = QStringLiteral("{upper-roman}");
                            break;
                        case 2:
                            marker = QStringLiteral("{lower-roman}");
                            break;
                        case 3:
                            marker = QStringLiteral("{upper-alpha}");
                            break;
                        case 4:
                            marker = QStringLiteral("{lower-alpha}");
                            break;
                        case 23:
                        case 255:
                            marker = QStringLiteral("{disc}");
                            break;
                        default:
                            marker = QStringLiteral("{decimal}");
                            break;
                        }
                    }
                    lists.append(TextList{marker, l.start});
                }
                a.paragraphStyle->textLists = lists;
            }
        }
        if (m_state.underline) a.underline = 1;
        if (m_state.strike) a.strikethrough = 1;
        a.link = m_state.link;
        return a;
    }

    static std::optional<QString> hyperlinkOf(const QString& instruction) {
        QString s = instruction.trimmed();
        if (!s.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive)) return std::nullopt;
        s = s.mid(9).trimmed();
        QString anchor;
        // Switches such as \l "anchor" may come first or after the address.
        QString url;
        while (!s.isEmpty()) {
            if (s.startsWith(QLatin1Char('\\'))) {
                const bool isAnchor = s.size() > 1 && s[1] == QLatin1Char('l');
                s = s.mid(2).trimmed();
                QString value;
                if (s.startsWith(QLatin1Char('"'))) {
                    const qsizetype end = s.indexOf(QLatin1Char('"'), 1);
                    value = s.mid(1, end < 0 ? -1 : end - 1);
                    s = end < 0 ? QString() : s.mid(end + 1).trimmed();
                }
                if (isAnchor) anchor = value;
                continue;
            }
            if (s.startsWith(QLatin1Char('"'))) {
                const qsizetype end = s.indexOf(QLatin1Char('"'), 1);
                url = s.mid(1, end < 0 ? -1 : end - 1);
                s = end < 0 ? QString() : s.mid(end + 1).trimmed();
            } else {
                const qsizetype end = s.indexOf(QLatin1Char(' '));
                url = s.left(end);
                s = end < 0 ? QString() : s.mid(end + 1).trimmed();
            }
        }
        if (!anchor.isEmpty()) url += QLatin1Char('#') + anchor;
        if (url.isEmpty()) return std::nullopt;
        return url;
    }

    qsizetype controlWord(const char* p, qsizetype n, qsizetype i) {
        ++i; // backslash
        if (i >= n) return i;
        const char c = p[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            // Control symbols.
            ++i;
            switch (c) {
            case '\'': {
                auto hex = [](char h) {
                    if (h >= '0' && h <= '9') return h - '0';
                    if (h >= 'a' && h <= 'f') return h - 'a' + 10;
                    if (h >= 'A' && h <= 'F') return h - 'A' + 10;
                    return -1;
                };
                int value = 0;
                for (int k = 0; k < 2 && i < n && hex(p[i]) >= 0; ++k, ++i)
                    value = value * 16 + hex(p[i]);
                textByte(static_cast<unsigned char>(value));
                return i;
            }
            case '\\':
            case '{':
            case '}':
                flushBytesThen(QString(QLatin1Char(c)));
                return i;
            case '~':
                flushBytesThen(QString(QChar(0x00A0)));
                return i;
            case '_':
                flushBytesThen(QString(QChar(0x2011)));
                return i;
            case '-':
                return i;
            case '*':
                m_starPending = true;
                return i;
            case '\n':
            case '\r':
                flushBytesThen(QStringLiteral("\n"));
                return i;
            case '\t':
                flushBytesThen(QStringLiteral("\t"));
                return i;
            default:
                return i;
            }
        }
        const qsizetype start = i;
        while (i < n && i - start < 32 && ((p[i] >= 'a' && p[i] <= 'z') || (p[i] >= 'A' && p[i] <= 'Z')))
            ++i;
        const std::string_view word(p + start, size_t(i - start));
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        if (i < n && p[i] == '-') {
            negative = true;
            ++i;
        }
        int digits = 0;
        while (i < n && p[i] >= '0' && p[i] <= '9') {
            if (digits < 12) param = param * 10 + (p[i] - '0');
            ++digits;
            ++i;
            hasParam = true;
        }
        if (negative) param = -param;
        if (i < n && p[i] == ' ') ++i;
        const bool starred = m_starPending;
        m_starPending = false;
        if (word == "bin") {
            flushText();
            const long long skip = std::clamp<long long>(hasParam ? param : 0, 0, n - i);
            return i + qsizetype(skip);
        }
        handleWord(word, hasParam, param, starred);
        return i;
    }

    void flushBytesThen(const QString& s) {
        decodeBytes();
        if (m_skipCount > 0) {
            --m_skipCount;
            return;
        }
        textChars(s);
    }

    void setDestination(Destination d) {
        flushText();
        m_state.destination = d;
    }

    void handleWord(std::string_view w, bool hasParam, long long param, bool starred) {
        const int v = toInt(param);
        const bool on = !hasParam || param != 0;
        if (skipping()) return;
        decodeBytes();

        // Destinations.
        if (w == "fonttbl") return setDestination(Destination::fontTable);
        if (w == "colortbl") {
            m_colors.clear();
            m_color = {};
            return setDestination(Destination::colorTable);
        }
        if (w == "expandedcolortbl") {
            m_expanded.clear();
            m_expandedEntry = {};
            return setDestination(Destination::expandedColorTable);
        }
        if (w == "field") {
            flushText();
            m_fields.push_back({int(m_stack.size()), QString()});
            m_state.field = int(m_fields.size()) - 1;
            return;
        }
        if (w == "fldinst") return setDestination(Destination::fieldInstruction);
        if (w == "fldrslt") {
            flushText();
            m_state.destination = Destination::text;
            if (!m_fields.empty()) m_state.link = hyperlinkOf(m_fields.back().instruction);
            return;
        }
        if (w == "listtable") {
            m_levels.clear();
            return setDestination(Destination::listTable);
        }
        if (w == "listoverridetable") return setDestination(Destination::listOverrideTable);
        if (w == "levelmarker" && m_state.destination == Destination::listTable)
            return setDestination(Destination::levelMarker);
        if (w == "NeXTGraphic") {
            setDestination(Destination::graphic);
            m_graphicName.clear();
            m_graphicNameDone = false;
            m_graphicWidth = m_graphicHeight = 0;
            return;
        }
        static constexpr std::string_view skipped[] = {
            "stylesheet",   "info",      "pict",      "object",     "header",
            "headerl",      "headerr",   "headerf",   "footer",     "footerl",
            "footerr",      "footerf",   "footnote",  "annotation", "revtbl",
            "rsidtbl",      "generator", "xmlnstbl",  "themedata",  "colorschememapping",
            "latentstyles", "datastore", "pn",        "nonshppict", "bkmkstart",
            "bkmkend",      "mmathPr",   "filetbl",   "pgdsctbl",   "private",
            "atnid",        "atnauthor", "userprops", "docvar",     "fldtype",
            "objdata",      "xe",        "tc",        "template",   "comment",
            "title",        "author",    "operator",  "keywords"};
        for (std::string_view s : skipped)
            if (w == s) return setDestination(Destination::skip);
        if (starred) {
            // An ignorable destination we do not know.
            return setDestination(Destination::skip);
        }

        switch (m_state.destination) {
        case Destination::fontTable:
            if (w == "f") {
                finishFontEntry();
                m_fontIndex = v;
                m_fonts.insert(v, FontEntry{});
            } else if (w == "fcharset") {
                m_fontCharset = v;
            }
            return;
        case Destination::colorTable:
            if (w == "red") {
                m_color.red = v;
                m_color.automatic = false;
            } else if (w == "green") {
                m_color.green = v;
                m_color.automatic = false;
            } else if (w == "blue") {
                m_color.blue = v;
                m_color.automatic = false;
            }
            return;
        case Destination::expandedColorTable:
            if (w.starts_with("cs")) {
                m_expandedEntry.present = true;
                m_expandedEntry.space = QString::fromLatin1(w.data(), qsizetype(w.size()));
            } else if (w == "c") {
                if (m_expandedEntry.components.size() < 8) m_expandedEntry.components.push_back(param);
            } else if (w == "cname") {
                m_expandedEntry.name.clear();
            }
            return;
        case Destination::graphic:
            flushText();
            if (w == "width")
                m_graphicWidth = std::clamp(v, 0, 20 * 100000);
            else if (w == "height")
                m_graphicHeight = std::clamp(v, 0, 20 * 100000);
            m_graphicNameDone = true;
            return;
        case Destination::listTable:
            if (w == "list")
                m_levels.clear();
            else if (w == "listlevel") {
                if (m_levels.size() < 9) m_levels.push_back({});
            } else if (w == "levelstartat" && !m_levels.empty())
                m_levels.back().start = v;
            else if (w == "levelnfc" && !m_levels.empty())
                m_levels.back().format = v;
            else if (w == "listid" && m_lists.size() < 1000)
                m_lists.insert(v, m_levels);
            return;
        case Destination::listOverrideTable:
            if (w == "listid")
                m_overrideList = v;
            else if (w == "ls" && m_overrides.size() < 1000)
                m_overrides.insert(v, m_overrideList);
            return;
        case Destination::levelMarker:
        case Destination::fieldInstruction:
        case Destination::skip:
            return;
        case Destination::text:
            break;
        }

        // Header.
        if (w == "ansicpg") {
            m_ansiCodepage = v;
            return;
        }
        if (w == "mac") {
            m_ansiCodepage = 10000;
            return;
        }
        if (w == "pc") {
            m_ansiCodepage = 437;
            return;
        }
        if (w == "pca") {
            m_ansiCodepage = 850;
            return;
        }
        if (w == "deff") {
            m_defaultFont = v;
            return;
        }
        if (w == "uc") {
            m_state.uc = std::clamp(v, 0, 8);
            return;
        }
        if (w == "u") {
            decodeBytes();
            int code = v;
            if (code < 0) code += 65536;
            if (code < 0 || code > 0xFFFF) code = 0xFFFD;
            textChars(QString(QChar(char16_t(code))));
            m_skipCount = m_state.uc;
            return;
        }

        // Special characters.
        static constexpr struct {
            std::string_view word;
            char16_t ch;
        } specials[] = {{"par", u'\n'},        {"sect", u'\n'},       {"line", 0x2028},
                        {"tab", u'\t'},        {"emdash", 0x2014},    {"endash", 0x2013},
                        {"bullet", 0x2022},    {"lquote", 0x2018},    {"rquote", 0x2019},
                        {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
                        {"enspace", 0x2002},   {"qmspace", 0x2005},   {"zwj", 0x200D},
                        {"zwnj", 0x200C},      {"ltrmark", 0x200E},   {"rtlmark", 0x200F}};
        if (w == "cell" || w == "nestcell") {
            // A cell's text ends a line; the line feed belongs to the cell.
            decodeBytes();
            m_skipCount = 0;
            textChars(QStringLiteral("\n"));
            flushText();
            ++m_column;
            return;
        }
        if (w == "row" || w == "nestrow") {
            flushText();
            ++m_row;
            m_column = 0;
            return;
        }
        for (const auto& s : specials) {
            if (w == s.word) {
                decodeBytes();
                m_skipCount = 0;
                textChars(QString(QChar(s.ch)));
                return;
            }
        }

        flushText();
        // Paragraph settings.
        ParagraphStyle& para = m_state.paragraph;
        if (w == "pard") {
            para = ParagraphStyle{};
            m_state.leftIndent = m_state.firstIndent = 0;
            m_state.listOverride = -1;
            m_state.listLevel = 0;
            m_state.inTable = false;
            m_state.pendingTab = TextAlignment::left;
        } else if (w == "ql")
            para.alignment = TextAlignment::left;
        else if (w == "qc")
            para.alignment = TextAlignment::center;
        else if (w == "qr")
            para.alignment = TextAlignment::right;
        else if (w == "qj")
            para.alignment = TextAlignment::justified;
        else if (w == "li") {
            m_state.leftIndent = v;
            para.headIndent = double(m_state.leftIndent) / 20.0;
            para.firstLineHeadIndent = double(m_state.leftIndent + m_state.firstIndent) / 20.0;
        } else if (w == "fi") {
            m_state.firstIndent = v;
            para.firstLineHeadIndent = double(m_state.leftIndent + m_state.firstIndent) / 20.0;
        } else if (w == "sb")
            para.paragraphSpacingBefore = v / 20.0;
        else if (w == "sa")
            para.paragraphSpacing = v / 20.0;
        else if (w == "slleading")
            para.lineSpacing = v / 20.0;
        else if (w == "pardeftab")
            para.defaultTabInterval = v / 20.0;
        else if (w == "tqr" || w == "tqdec")
            m_state.pendingTab = TextAlignment::right;
        else if (w == "tqc")
            m_state.pendingTab = TextAlignment::center;
        else if (w == "ls")
            m_state.listOverride = v;
        else if (w == "intbl" || (w == "itap" && v > 0))
            m_state.inTable = true;
        else if (w == "itap" && v == 0)
            m_state.inTable = false;
        else if (w == "ilvl")
            m_state.listLevel = std::clamp(v, 0, 8);
        else if (w == "tx") {
            if (para.tabStops.size() < 1000) para.tabStops.append({m_state.pendingTab, v / 20.0});
            m_state.pendingTab = TextAlignment::left;
        }
        // Character settings.
        else if (w == "plain") {
            m_state.font = m_defaultFont;
            m_state.halfPoints = 24;
            m_state.bold = m_state.italic = false;
            m_state.underline = m_state.strike = 0;
            m_state.color = m_state.background = 0;
        } else if (w == "f")
            m_state.font = v;
        else if (w == "fs")
            m_state.halfPoints = hasParam ? v : 24;
        else if (w == "b")
            m_state.bold = on;
        else if (w == "i")
            m_state.italic = on;
        else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "ulth" || w == "uldash" ||
                 w == "ulwave")
            m_state.underline = on ? 1 : 0;
        else if (w == "ulnone")
            m_state.underline = 0;
        else if (w == "strike" || w == "striked")
            m_state.strike = on ? 1 : 0;
        else if (w == "cf")
            m_state.color = v;
        else if (w == "cb" || w == "highlight" || w == "chcbpat")
            m_state.background = v;
    }

    const QByteArray& m_in;
    AttachmentSource m_attachments;
    StyledText m_out;
    State m_state;
    std::vector<State> m_stack;
    bool m_starPending = false;
    bool m_groupStart = false;
    bool m_seenBody = false;
    int m_skipCount = 0;
    bool m_skipNotSign = false;
    QByteArray m_bytes;
    QString m_pending;
    Codepages m_codepages;
    int m_ansiCodepage = 1252;
    int m_defaultFont = 0;

    QHash<int, FontEntry> m_fonts;
    mutable QHash<int, FontDescription> m_fontCache;
    mutable QHash<int, std::optional<Color>> m_colorCache;
    int m_fontIndex = -1;
    int m_fontCharset = -1;
    QString m_fontName;

    std::vector<ColorEntry> m_colors;
    ColorEntry m_color;
    std::vector<ExpandedEntry> m_expanded;
    ExpandedEntry m_expandedEntry;

    std::vector<Field> m_fields;

    QHash<int, std::vector<ListLevel>> m_lists; // by \listid
    std::vector<ListLevel> m_levels;
    QHash<int, int> m_overrides; // \ls -> \listid
    int m_overrideList = -1;

    bool m_tableActive = false;
    int m_table = 0, m_row = 0, m_column = 0;

    QString m_graphicName;
    bool m_graphicNameDone = false;
    int m_graphicWidth = 0, m_graphicHeight = 0;
};

} // namespace

std::optional<StyledText> read(const QByteArray& rtf, const AttachmentSource& attachments) {
    return Reader(rtf, attachments).run();
}

} // namespace nimbral::Rtf
