/*
 * Parses RTF into styled text in one pass over the bytes, keeping a stack of group states that
 * each '{' pushes and each '}' pops. Control words go first to whichever destination is open:
 * font, colour and list tables, field instructions and graphics feed their helpers, and in the
 * body the words change the group state. Text bytes are buffered until a word or group boundary
 * and then decoded. The decoded text is either held as pending body text or handed to the
 * destination. Pending text is appended with the attributes in force before a change, so each
 * state change flushes first.
 */
#include "text/Rtf.h"
#include "text/RtfCodepages.h"
#include "text/RtfColorTable.h"
#include "text/RtfControlWord.h"
#include "text/RtfFields.h"
#include "text/RtfFontTable.h"
#include "text/RtfGraphic.h"
#include "text/RtfGroupState.h"
#include "text/RtfListTables.h"
#include "text/RtfTableCells.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace nimbral::Rtf {
namespace {

using Destination = RtfGroupState::Destination;

// Deeper nesting fails the whole read.
constexpr int maxDepth = 500;

// Destinations whose contents are of no use here.
constexpr std::string_view skippedDestinations[] = {
    "stylesheet",   "info",      "pict",      "object",     "header",
    "headerl",      "headerr",   "headerf",   "footer",     "footerl",
    "footerr",      "footerf",   "footnote",  "annotation", "revtbl",
    "rsidtbl",      "generator", "xmlnstbl",  "themedata",  "colorschememapping",
    "latentstyles", "datastore", "pn",        "nonshppict", "bkmkstart",
    "bkmkend",      "mmathPr",   "filetbl",   "pgdsctbl",   "private",
    "atnid",        "atnauthor", "userprops", "docvar",     "fldtype",
    "objdata",      "xe",        "tc",        "template",   "comment",
    "title",        "author",    "operator",  "keywords"};

// Control words that stand for one character of text.
struct SpecialCharacter {
    std::string_view word;
    char16_t character;
};
// Each of these words becomes one character of text; \par and \sect both give a line feed.
constexpr SpecialCharacter specialCharacters[] = {
    {"par", u'\n'},      {"sect", u'\n'},       {"line", 0x2028},      {"tab", u'\t'},
    {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
    {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
    {"enspace", 0x2002}, {"qmspace", 0x2005},   {"zwj", 0x200D},       {"zwnj", 0x200C},
    {"ltrmark", 0x200E}, {"rtlmark", 0x200F}};

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int hexDigit(char h) {
    if (h >= '0' && h <= '9') return h - '0';
    if (h >= 'a' && h <= 'f') return h - 'a' + 10;
    if (h >= 'A' && h <= 'F') return h - 'A' + 10;
    return -1;
}

// Reads the RTF bytes group by group. Text bytes are gathered and decoded in the code page of the
// current font; decoded text goes to the current destination, and body text is appended to the
// output with the attributes of the group state when a setting or group boundary comes.
class Reader {
public:
    Reader(const QByteArray& rtf, const AttachmentSource& attachments)
        : m_in(rtf)
        , m_attachments(attachments) {}

    // Input not starting with "{\rtf" gives nothing. Reading stops at the '}' that closes the
    // outermost group, and any bytes after it are ignored.
    std::optional<StyledText> run() {
        if (!m_in.startsWith("{\\rtf")) return std::nullopt;
        const char* p = m_in.constData();
        const qsizetype n = m_in.size();
        qsizetype i = 0;
        bool seenBody = false;
        while (i < n) {
            const char c = p[i];
            if (c == '{') {
                flushText();
                if (int(m_stack.size()) >= maxDepth) return std::nullopt;
                m_stack.push_back(m_state);
                m_skipCount = 0;
                m_starPending = false;
                ++i;
            } else if (c == '}') {
                flushText();
                endGroup();
                m_skipCount = 0;
                ++i;
                if (m_stack.empty() && seenBody) break;
            } else if (c == '\\') {
                i = control(p, n, i + 1);
            } else {
                // Raw line breaks are formatting only; an escaped line break is text (see
                // controlSymbol).
                if (c != '\r' && c != '\n') textByte(static_cast<unsigned char>(c));
                ++i;
            }
            seenBody = true;
        }
        flushText();
        return m_out;
    }

private:
    bool skipping() const { return m_state.destination == Destination::skip; }

    // A destination is left only when the group that entered it ends; groups nested inside it
    // restore the same destination.
    void endGroup() {
        if (m_stack.empty()) return;
        const Destination inner = m_state.destination;
        m_state = m_stack.back();
        m_stack.pop_back();
        const bool left = inner != m_state.destination;
        if (inner == Destination::fontTable && left) m_fonts.finishEntry();
        // Leaving a graphic group adds one U+FFFC carrying the attachment, with the restored
        // state's attributes, but only when that state is body text. flushText has already run, so
        // the character lands after the text before it.
        if (inner == Destination::graphic && left) {
            Attributes a = attributes();
            a.attachment = m_graphic.attachment(m_attachments);
            if (m_state.destination == Destination::text) m_out.append(QString(QChar(0xFFFC)), a);
            // The writer puts a \'ac after each graphic group; bodyText drops it if it starts the
            // next decoded body text.
            m_skipNotSign = true;
        }
        // The field helper is given the restored depth so it can close fields opened deeper than
        // it.
        m_fields.closeDeeperThan(int(m_stack.size()));
    }

    // Text.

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
        // Pure ASCII needs no code page. Other bytes are decoded with the current font's code
        // page, with the document code page passed along.
        const bool plainAscii =
            std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
        textChars(plainAscii ? QString::fromLatin1(bytes)
                             : m_codepages.decode(bytes, m_fonts.codepage(m_state.font, m_ansiCodepage)));
    }

    // Decoded text, to wherever the current destination sends it.
    void textChars(const QString& s) {
        if (s.isEmpty()) return;
        switch (m_state.destination) {
        case Destination::fontTable:
            return m_fonts.text(s);
        case Destination::colorTable:
            return m_colors.colorText(s);
        case Destination::expandedColorTable:
            return m_colors.expandedText(s);
        case Destination::fieldInstruction:
            return m_fields.instructionText(s);
        case Destination::graphic:
            return m_graphic.text(s);
        case Destination::levelMarker:
            return m_lists.markerText(s);
        case Destination::skip:
        case Destination::listTable:
        case Destination::listOverrideTable:
            return;
        case Destination::text:
            return bodyText(s);
        }
    }

    void bodyText(QString s) {
        // The text system writes "¬" after an attachment for readers that do not know it.
        if (m_skipNotSign) {
            // Only one leading sign is removed, and only in the first body text after the graphic.
            if (s.startsWith(QChar(0xAC))) s.remove(0, 1);
            m_skipNotSign = false;
        }
        m_pending += s;
    }

    // Text that stands for itself even inside a \u fallback.
    void literalText(const QString& s) {
        decodeBytes();
        if (m_skipCount > 0) {
            --m_skipCount;
            return;
        }
        textChars(s);
    }

    void flushText() {
        decodeBytes();
        if (m_pending.isEmpty()) return;
        // Called before appending, so a table starts or ends with the first text that is, or is
        // not, in a table paragraph.
        m_tables.text(m_state.inTable);
        m_out.append(m_pending, attributes());
        m_pending.clear();
    }

    Attributes attributes() const {
        Attributes a;
        // A negative font index means none was set, so the \deff font is used.
        FontDescription font = m_fonts.font(m_state.font >= 0 ? m_state.font : m_defaultFont);
        // Half points to points, clamped: \fs24 gives 12, and results stay within 0.5..1600.
        font.size = std::clamp(m_state.halfPoints, 1, 3200) / 2.0;
        // Bold raises the weight only for a font not already bold, so a heavier weight is kept.
        if (m_state.bold && !font.isBold()) font.weight = FontDescription::bold;
        if (m_state.italic) font.italic = true;
        a.font = font;
        a.foregroundColor = m_colors.color(m_state.color);
        a.backgroundColor = m_colors.color(m_state.background);
        a.paragraphStyle = m_state.paragraph;
        if (std::optional<TextBlock> cell = m_tables.cell(m_state.inTable))
            a.paragraphStyle->textBlocks = {*cell};
        // Text lists are set only when the paragraph's \ls maps to a known list.
        if (m_state.listOverride >= 0)
            if (auto lists = m_lists.textLists(m_state.listOverride, m_state.listLevel))
                a.paragraphStyle->textLists = *lists;
        if (m_state.underline) a.underline = 1;
        if (m_state.strike) a.strikethrough = 1;
        a.link = m_state.link;
        return a;
    }

    // Control words and symbols; `i` is just past the backslash. Gives the position after them.

    qsizetype control(const char* p, qsizetype n, qsizetype i) {
        if (i >= n) return i;
        if (!isLetter(p[i])) return controlSymbol(p, n, i);
        RtfControlWord word;
        const qsizetype start = i;
        // Names stop at 32 letters. Only the first 12 digits count toward the parameter, though
        // all digits are consumed.
        while (i < n && i - start < 32 && isLetter(p[i]))
            ++i;
        word.name = std::string_view(p + start, size_t(i - start));
        const bool negative = i < n && p[i] == '-';
        if (negative) ++i;
        for (int digits = 0; i < n && p[i] >= '0' && p[i] <= '9'; ++digits, ++i) {
            if (digits < 12) word.param = word.param * 10 + (p[i] - '0');
            word.hasParam = true;
        }
        if (negative) word.param = -word.param;
        // One space ends the word and is not text.
        if (i < n && p[i] == ' ') ++i;
        // A preceding \* marks this word and is then cleared.
        word.starred = std::exchange(m_starPending, false);
        if (word.is("bin")) {
            // Binary data of the given length follows; it is skipped whole.
            flushText();
            // The skip is clamped to the input that remains; a missing or negative length skips
            // nothing.
            return i + qsizetype(std::clamp<long long>(word.hasParam ? word.param : 0, 0, n - i));
        }
        handleWord(word);
        return i;
    }

    qsizetype controlSymbol(const char* p, qsizetype n, qsizetype i) {
        const char c = p[i++];
        switch (c) {
        case '\'': {
            int value = 0;
            for (int k = 0; k < 2 && i < n && hexDigit(p[i]) >= 0; ++k, ++i)
                value = value * 16 + hexDigit(p[i]);
            textByte(static_cast<unsigned char>(value));
            break;
        }
        case '\\':
        case '{':
        case '}':
            literalText(QString(QLatin1Char(c)));
            break;
        case '~':
            literalText(QString(QChar(0x00A0)));
            break;
        case '_':
            literalText(QString(QChar(0x2011)));
            break;
        case '*':
            // Marks the next control word as starred; startDestination skips a starred destination
            // it does not know.
            m_starPending = true;
            break;
        case '\n':
        case '\r':
            // A backslash before a line break, as the writer emits for line feeds, is a line feed
            // in the text.
            literalText(QStringLiteral("\n"));
            break;
        case '\t':
            literalText(QStringLiteral("\t"));
            break;
        default: // "\-" (optional hyphen) and unknown symbols
            break;
        }
        return i;
    }

    // Order matters. Inside a skipped destination nothing applies. Bytes read so far are decoded
    // under the current font before the word can change it. Destination words are tried before
    // body words. Paragraph and character settings flush pending text first so that text keeps its
    // old look.
    void handleWord(const RtfControlWord& word) {
        if (skipping()) return;
        decodeBytes();
        if (startDestination(word)) return;
        if (m_state.destination != Destination::text) return destinationWord(word);
        if (documentWord(word) || characterWord(word) || tableWord(word)) return;
        flushText();
        // A word that neither setting handles is ignored.
        if (!m_state.paragraphWord(word)) m_state.characterWord(word, m_defaultFont);
    }

    void enter(Destination destination) {
        flushText();
        m_state.destination = destination;
    }

    // A word that opens a destination; false for any other.
    bool startDestination(const RtfControlWord& word) {
        if (word.is("fonttbl")) {
            enter(Destination::fontTable);
        } else if (word.is("colortbl")) {
            m_colors.startColors();
            enter(Destination::colorTable);
        } else if (word.is("expandedcolortbl")) {
            m_colors.startExpanded();
            enter(Destination::expandedColorTable);
        } else if (word.is("field")) {
            // The field is recorded at the current stack depth, which endGroup later compares
            // against.
            flushText();
            m_fields.open(int(m_stack.size()));
        } else if (word.is("fldinst")) {
            enter(Destination::fieldInstruction);
        } else if (word.is("fldrslt")) {
            enter(Destination::text);
            // The result text takes the open field's link as its own.
            if (m_fields.isOpen()) m_state.link = m_fields.link();
        } else if (word.is("listtable")) {
            m_lists.startListTable();
            enter(Destination::listTable);
        } else if (word.is("listoverridetable")) {
            enter(Destination::listOverrideTable);
        } else if (word.is("levelmarker") && m_state.destination == Destination::listTable) {
            enter(Destination::levelMarker);
        } else if (word.is("NeXTGraphic")) {
            enter(Destination::graphic);
            m_graphic.start();
        } else if (word.starred ||
                   std::ranges::find(skippedDestinations, word.name) != std::end(skippedDestinations)) {
            // Starred: an ignorable destination not known here.
            enter(Destination::skip);
        } else {
            // Unknown unstarred words fall through to the body handlers.
            return false;
        }
        return true;
    }

    // A word inside a destination other than the body.
    void destinationWord(const RtfControlWord& word) {
        switch (m_state.destination) {
        case Destination::fontTable:
            return m_fonts.word(word);
        case Destination::colorTable:
            return m_colors.colorWord(word);
        case Destination::expandedColorTable:
            return m_colors.expandedWord(word);
        case Destination::graphic:
            return m_graphic.word(word);
        case Destination::listTable:
            return m_lists.listWord(word);
        case Destination::listOverrideTable:
            return m_lists.overrideWord(word);
        // Words in these destinations are ignored; only their text matters.
        case Destination::levelMarker:
        case Destination::fieldInstruction:
        case Destination::skip:
        case Destination::text:
            return;
        }
    }

    // Settings of the whole document: code page, default font.
    bool documentWord(const RtfControlWord& word) {
        // \ansicpg, \mac, \pc and \pca set the document code page that decodeBytes passes along
        // with the font's; \deff sets the font used when none is chosen.
        if (word.is("ansicpg"))
            m_ansiCodepage = word.value();
        else if (word.is("mac"))
            m_ansiCodepage = 10000;
        else if (word.is("pc"))
            m_ansiCodepage = 437;
        else if (word.is("pca"))
            m_ansiCodepage = 850;
        else if (word.is("deff"))
            m_defaultFont = word.value();
        else
            return false;
        return true;
    }

    // Words that stand for characters: \uN with its fallback count \ucN, and the special characters.
    bool characterWord(const RtfControlWord& word) {
        if (word.is("uc")) {
            // The fallback count is kept per group and clamped to 0..8.
            m_state.uc = std::clamp(word.value(), 0, 8);
            return true;
        }
        if (word.is("u")) {
            int code = word.value();
            if (code < 0) code += 65536;
            if (code < 0 || code > 0xFFFF) code = 0xFFFD;
            textChars(QString(QChar(char16_t(code))));
            // Set after the character, so only the bytes that follow it are skipped.
            m_skipCount = m_state.uc;
            return true;
        }
        for (const SpecialCharacter& special : specialCharacters)
            if (word.is(special.word)) {
                // A special-character word ends any fallback still being skipped.
                m_skipCount = 0;
                textChars(QString(QChar(special.character)));
                return true;
            }
        return false;
    }

    bool tableWord(const RtfControlWord& word) {
        if (word.isAny({"cell", "nestcell"})) {
            // A cell's text ends a line; the line feed belongs to the cell.
            m_skipCount = 0;
            // The line feed goes into pending text and is flushed before the column advances, so
            // it gets this cell's text block.
            textChars(QStringLiteral("\n"));
            flushText();
            m_tables.endCell();
        } else if (word.isAny({"row", "nestrow"})) {
            // Flushed before the row advances so the last text keeps its row.
            flushText();
            m_tables.endRow();
        } else {
            return false;
        }
        return true;
    }

    // Refers to the caller's bytes; the reader lives only within read().
    const QByteArray& m_in;
    AttachmentSource m_attachments;
    StyledText m_out;
    RtfGroupState m_state;
    std::vector<RtfGroupState> m_stack;
    bool m_starPending = false;
    int m_skipCount = 0; // fallback bytes still to skip after a \u
    bool m_skipNotSign = false;
    QByteArray m_bytes;
    QString m_pending;
    int m_ansiCodepage = 1252;
    int m_defaultFont = 0;

    RtfCodepages m_codepages;
    RtfFontTable m_fonts;
    RtfColorTable m_colors;
    RtfFields m_fields;
    RtfListTables m_lists;
    RtfTableCells m_tables;
    RtfGraphic m_graphic;
};

} // namespace

// Gives nothing when the input does not start with "{\rtf" or nests groups more than 500 deep.
std::optional<StyledText> read(const QByteArray& rtf, const AttachmentSource& attachments) {
    return Reader(rtf, attachments).run();
}

} // namespace nimbral::Rtf
