/*
 * Turns HTML into StyledText in three passes over the raw text and one over a parsed document. The
 * HTML first loses its script and style elements. It is refused when its element nesting exceeds
 * maxNesting. Each ordered list's start attribute is then copied into a list-number prefix that
 * the parser keeps. BlockWalker walks the parsed blocks in order, mapping Qt character formats to
 * attributes, writing list markers itself and recording list and table membership in each
 * paragraph's style; its state lives for a single read.
 */
#include "text/HtmlReader.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <map>

namespace nimbral {
namespace {

// A document that loads nothing: the base class would read local files named by the HTML.
class OfflineDocument : public QTextDocument {
protected:
    // Returning an empty QVariant for every request means images and style sheets named by the
    // HTML resolve to nothing.
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// The parser keeps no start number of an ordered list, so it travels in the list's number prefix.
const QString startTag = QStringLiteral("nimbral-start:");

// The lazy match stops at the first matching end tag; with none, $ (the end of the whole string,
// as no multiline option is set) ends it, so an unclosed <script> drops everything after it.
QString withoutScriptsAndStyles(QString html) {
    static const QRegularExpression elements(QStringLiteral("<(script|style)\\b[^>]*>.*?(</\\1\\s*>|$)"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption);
    return html.remove(elements);
}

// Example: <ol start="3"> becomes <ol start="3"
// style="-qt-list-number-prefix:'nimbral-start:3';">; an existing style="color:red" gets the
// declaration right after its opening quote. At most nine digits are read, so the number fits an
// int.
QString withListStarts(const QString& html) {
    static const QRegularExpression ol(QStringLiteral("<ol\\b([^>]*)>"),
                                       QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression start(QStringLiteral("\\bstart\\s*=\\s*[\"']?\\s*(-?\\d{1,9})"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression style(QStringLiteral("\\bstyle\\s*=\\s*([\"'])"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype at = 0;
    for (auto it = ol.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch tag = it.next();
        QString attributes = tag.captured(1);
        const QRegularExpressionMatch number = start.match(attributes);
        // The tag is left as it is: at does not move, so it is copied along with the next slice of
        // untouched text.
        if (!number.hasMatch()) continue;
        const QRegularExpressionMatch existing = style.match(attributes);
        // Inside the style attribute the prefix is quoted with the other kind of quote.
        const bool singleQuoted = existing.hasMatch() && existing.captured(1) == QLatin1String("'");
        const QString declaration =
            QStringLiteral("-qt-list-number-prefix:%1%2%3%1;")
                .arg(singleQuoted ? QStringLiteral("\"") : QStringLiteral("'"), startTag, number.captured(1));
        if (existing.hasMatch())
            attributes.insert(existing.capturedEnd(), declaration);
        else
            attributes += QStringLiteral(" style=\"%1\"").arg(declaration);
        out += QStringView(html).mid(at, tag.capturedStart() - at);
        out += QStringLiteral("<ol") + attributes + QLatin1Char('>');
        at = tag.capturedEnd();
    }
    out += QStringView(html).mid(at);
    return out;
}

// The deepest nesting of elements, not counting elements without content and those whose end tag
// is commonly left out.
int nestingDepth(const QString& html) {
    // Group 1 is an end tag's slash, group 2 the name, group 3 a self-closing slash; names must
    // start with a letter, so comments and doctypes are skipped.
    static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z][A-Za-z0-9-]*)[^>]*?(/?)>"));
    static const QStringList uncounted{
        QStringLiteral("area"),  QStringLiteral("base"),  QStringLiteral("br"),    QStringLiteral("col"),
        QStringLiteral("embed"), QStringLiteral("hr"),    QStringLiteral("img"),   QStringLiteral("input"),
        QStringLiteral("link"),  QStringLiteral("meta"),  QStringLiteral("param"), QStringLiteral("source"),
        QStringLiteral("track"), QStringLiteral("wbr"),   QStringLiteral("li"),    QStringLiteral("p"),
        QStringLiteral("td"),    QStringLiteral("th"),    QStringLiteral("tr"),    QStringLiteral("dt"),
        QStringLiteral("dd"),    QStringLiteral("option")};
    int depth = 0, deepest = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(3).isEmpty() || uncounted.contains(m.captured(2), Qt::CaseInsensitive)) continue;
        // Depth never drops below zero, so stray end tags can't hide later nesting. Example:
        // <div><b><i>x</i></b></div><p> gives 3, the p not counted.
        depth = m.captured(1).isEmpty() ? depth + 1 : std::max(depth - 1, 0);
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

// The first bit found in this order wins. Left counts only with AlignAbsolute; otherwise it is
// natural, like no alignment.
TextAlignment alignment(Qt::Alignment a) {
    if (a & Qt::AlignHCenter) return TextAlignment::center;
    if (a & Qt::AlignJustify) return TextAlignment::justified;
    if (a & Qt::AlignRight) return TextAlignment::right;
    if ((a & Qt::AlignLeft) && (a & Qt::AlignAbsolute)) return TextAlignment::left;
    return TextAlignment::natural;
}

// The sizes the headings and relative sizes of HTML stand for, body text being 12 points.
double pointSize(const QTextCharFormat& f, bool fixedPitch) {
    // An explicit point size wins, then a pixel size at 0.75 points per pixel (16 px is 12
    // points), then the relative adjustment.
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0) return f.fontPointSize();
    if (f.hasProperty(QTextFormat::FontPixelSize) && f.intProperty(QTextFormat::FontPixelSize) > 0)
        return f.intProperty(QTextFormat::FontPixelSize) * 0.75;
    static const std::map<int, double> adjusted{{-2, 9}, {-1, 10}, {0, 12}, {1, 14},
                                                {2, 18}, {3, 24},  {4, 32}};
    // Clamping keeps the key inside the map: adjustment 3 gives 24 points, and 7 is treated as 4,
    // giving 32.
    const int adjustment = std::clamp(f.intProperty(QTextFormat::FontSizeAdjustment), -2, 4);
    if (adjustment == 0 && fixedPitch) return 13;
    return adjusted.at(adjustment);
}

Attributes attributes(const QTextCharFormat& f) {
    Attributes a;
    const QStringList families = f.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? QString() : families.front();
    // Any fixed-pitch text is set in Courier, whatever family it named.
    const bool fixedPitch = f.fontFixedPitch() || (!family.isEmpty() && isFixedPitchFamily(family));
    const double size = pointSize(f, fixedPitch);
    const int weight = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() : FontDescription::regular;
    if (fixedPitch)
        a.font = FontDescription::named(QStringLiteral("Courier"), size, weight, f.fontItalic());
    else if (!family.isEmpty())
        a.font = FontDescription::named(family, size, weight, f.fontItalic());
    else
        a.font = FontDescription::system(size, weight).withItalic(f.fontItalic());
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        a.foregroundColor = Color::fromQColor(f.foreground().color());
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        a.backgroundColor = Color::fromQColor(f.background().color());
    if (f.fontStrikeOut()) a.strikethrough = 1;
    if (f.fontUnderline()) a.underline = 1;
    // Anchors with an empty href add no link.
    if (f.isAnchor() && !f.anchorHref().isEmpty()) a.link = f.anchorHref();
    return a;
}

// Any style not listed, ListDecimal included, yields {decimal}.
QString markerFormat(QTextListFormat::Style style) {
    switch (style) {
    case QTextListFormat::ListDisc:
        return QStringLiteral("{disc}");
    case QTextListFormat::ListCircle:
        return QStringLiteral("{circle}");
    case QTextListFormat::ListSquare:
        return QStringLiteral("{square}");
    case QTextListFormat::ListLowerAlpha:
        return QStringLiteral("{lower-alpha}");
    case QTextListFormat::ListUpperAlpha:
        return QStringLiteral("{upper-alpha}");
    case QTextListFormat::ListLowerRoman:
        return QStringLiteral("{lower-roman}");
    case QTextListFormat::ListUpperRoman:
        return QStringLiteral("{upper-roman}");
    default:
        return QStringLiteral("{decimal}");
    }
}

TextList textList(const QTextListFormat& f) {
    TextList list{markerFormat(f.style()), 1};
    // A prefix of nimbral-start:3 gives 3; lists without the tag start at 1.
    if (f.numberPrefix().startsWith(startTag))
        list.startingItemNumber = f.numberPrefix().mid(startTag.size()).toInt();
    return list;
}

QString alphabetic(int number, bool upper) {
    QString out;
    // Bijective base 26: 1 is a, 26 is z. Tracing 28: (28-1)%26=1 gives b, n becomes 1, then 0
    // gives a in front, so ab. Numbers below 1 act as 1.
    for (int n = std::max(number, 1); n > 0; n = (n - 1) / 26)
        out.prepend(QChar(u'a' + (n - 1) % 26));
    return upper ? out.toUpper() : out;
}

QString roman(int number, bool upper) {
    static const std::pair<int, const char*> numerals[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    // Zero, negative numbers and 4000 or more are written in decimal.
    if (number <= 0 || number >= 4000) return QString::number(number);
    QString out;
    // Greedy from the largest value: 1994 takes m, cm, xc, iv, giving mcmxciv.
    for (const auto& [value, text] : numerals)
        for (; number >= value; number -= value)
            out += QLatin1String(text);
    return upper ? out.toUpper() : out;
}

// The marker of the item with a given index in its list, as the list draws it without prefix and
// suffix.
QString markerText(const QTextListFormat& format, int index) {
    // The zero-based index is added to the start: index 2 of a list starting at 3 is numbered 5.
    const int number = textList(format).startingItemNumber + index;
    switch (format.style()) {
    case QTextListFormat::ListCircle:
        return QStringLiteral("\u25E6");
    case QTextListFormat::ListSquare:
        return QStringLiteral("\u25AA");
    case QTextListFormat::ListLowerAlpha:
        return alphabetic(number, false);
    case QTextListFormat::ListUpperAlpha:
        return alphabetic(number, true);
    case QTextListFormat::ListLowerRoman:
        return roman(number, false);
    case QTextListFormat::ListUpperRoman:
        return roman(number, true);
    case QTextListFormat::ListDecimal:
        return QString::number(number);
    default:
        return QStringLiteral("\u2022");
    }
}

// Walks the blocks of a read document, keeping the lists that enclose the current block.
class BlockWalker {
public:
    explicit BlockWalker(const QTextDocument& document)
        : m_document(document) {}

    StyledText read() {
        StyledText out;
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            // The line feed is appended before the next block is read, so it still carries the
            // previous block's style in m_style.
            if (block != m_document.begin()) out.append(separator(block.previous()));
            appendBlock(out, block);
        }
        return out;
    }

private:
    ParagraphStyle paragraphStyle(const QTextBlock& block) {
        const QTextBlockFormat f = block.blockFormat();
        ParagraphStyle style;
        style.alignment = alignment(f.alignment());
        style.paragraphSpacingBefore = f.topMargin();
        style.paragraphSpacing = f.bottomMargin();
        style.headIndent = style.firstLineHeadIndent = f.leftMargin();
        if (const QTextList* list = block.textList()) {
            // A list's indent is its level. Resizing drops deeper levels left from earlier blocks
            // and fills skipped ones with a disc list; this level then takes this list.
            const int level = std::max(list->format().indent(), 1);
            m_lists.resize(size_t(level), TextList{QStringLiteral("{disc}"), 1});
            m_lists[size_t(level - 1)] = textList(list->format());
        } else {
            // A paragraph inside a list item that is not its first one belongs to the item's lists.
            m_lists.resize(std::min(m_lists.size(), size_t(std::max(f.indent(), 0))));
        }
        style.textLists = QList<TextList>(m_lists.begin(), m_lists.end());
        if (!m_lists.empty()) {
            // In lists, wrapped lines indent 36 points per level (72 for two) and the first line,
            // which starts with the tab-framed marker, starts at 0.
            style.headIndent = 36.0 * double(m_lists.size());
            style.firstLineHeadIndent = 0;
        }
        QTextCursor cursor(block);
        if (QTextTable* table = cursor.currentTable()) {
            // The cell is found from the block's position.
            const QTextTableCell cell = table->cellAt(block.position());
            style.textBlocks.append(
                TextBlock{tableIndex(table), cell.row(), cell.column(), cell.rowSpan(), cell.columnSpan()});
        }
        return style;
    }

    int tableIndex(const QTextTable* table) {
        // try_emplace stores the current count only for a new table, so tables are numbered 0, 1,
        // ... in order of first appearance.
        return m_tables.try_emplace(table, int(m_tables.size())).first->second;
    }

    void appendBlock(StyledText& out, const QTextBlock& block) {
        const ParagraphStyle style = paragraphStyle(block);
        m_style = style.isDefault() ? std::nullopt : std::optional(style);
        const auto withStyle = [&](Attributes a) {
            a.paragraphStyle = m_style;
            return a;
        };
        // The post-increment gives each list's first item index 0.
        if (const QTextList* list = block.textList())
            out.append(QLatin1Char('\t') + markerText(list->format(), m_itemCounts[list]++) +
                           QLatin1Char('\t'),
                       withStyle(attributes(block.charFormat())));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Images are never loaded, so there is nothing to show for them.
            if (fragment.charFormat().isImageFormat()) continue;
            out.append(fragment.text(), withStyle(attributes(fragment.charFormat())));
        }
    }

    // The line feed that ends a paragraph: the attributes of its last character and its style.
    StyledText separator(const QTextBlock& previous) const {
        // The last fragment's format wins; an empty block has none, so its own character format is
        // used.
        QTextCharFormat last = previous.charFormat();
        for (auto it = previous.begin(); !it.atEnd(); ++it)
            last = it.fragment().charFormat();
        Attributes a = attributes(last);
        a.paragraphStyle = m_style;
        return StyledText(QStringLiteral("\n"), a);
    }

    const QTextDocument& m_document;
    std::vector<TextList> m_lists;
    std::map<const QTextTable*, int> m_tables;
    // Items seen per list; asking the list for an item's number walks the whole list.
    std::map<const QTextList*, int> m_itemCounts; // numbered in order of appearance
    std::optional<ParagraphStyle> m_style;
};

} // namespace

std::optional<StyledText> HtmlReader::read(const QString& html) {
    const QString cleaned = withoutScriptsAndStyles(html);
    // Scripts are gone before counting, so tags written inside them add no depth; HTML that is too
    // deep is never parsed.
    if (nestingDepth(cleaned) > maxNesting) return std::nullopt;
    OfflineDocument document;
    document.setHtml(withListStarts(cleaned));
    return BlockWalker(document).read();
}

} // namespace nimbral
