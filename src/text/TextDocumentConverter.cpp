/*
 * Converts between StyledText and a QTextDocument in both directions. Writing maps each run's
 * Attributes to a QTextCharFormat and each paragraph style to a QTextBlockFormat. The source
 * values are also stored in custom format properties, because the rendered Qt form loses them:
 * scaled font sizes, colours resolved for one appearance, and link colouring. Reading builds a
 * Snapshot of pieces (start, length, char format index, block format index) plus the document's
 * format table. It prefers the custom properties and falls back to reading plain Qt settings for
 * formats that charFormat did not make. resolveColors re-renders the stored colours for a new
 * appearance and leaves the stored values unchanged.
 */
#include "text/TextDocumentConverter.h"

#include <QFontDatabase>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

// Registers these value types so QVariant can hold them as custom format properties and value<T>()
// can read them back.
Q_DECLARE_METATYPE(nimbral::FontDescription)
Q_DECLARE_METATYPE(nimbral::Color)
Q_DECLARE_METATYPE(nimbral::ParagraphStyle)
Q_DECLARE_METATYPE(nimbral::Attachment)

namespace nimbral::TextDocumentConverter {
namespace {

// Ids start above QTextFormat::UserProperty so they cannot collide with Qt's own properties. Each
// enumerator is the key that charFormat writes under and attributes reads from.
enum Property {
    fontProperty = QTextFormat::UserProperty + 0x4e00,
    foregroundProperty,
    backgroundProperty,
    paragraphProperty,
    attachmentProperty,
    strikethroughProperty,
    underlineProperty,
    hasForegroundProperty,
};

// An anchor without an href does not count as a link, so it gets neither the link colour nor a
// link attribute.
bool isLink(const QTextCharFormat& f) {
    return f.isAnchor() && !f.anchorHref().isEmpty();
}

// natural maps to the direction-aware AlignLeading. Explicit left and right add AlignAbsolute so
// they do not flip in right-to-left text.
Qt::Alignment qtAlignment(TextAlignment a) {
    switch (a) {
    case TextAlignment::natural:
        return Qt::AlignLeading;
    case TextAlignment::left:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    case TextAlignment::center:
        return Qt::AlignHCenter;
    case TextAlignment::right:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case TextAlignment::justified:
        return Qt::AlignJustify;
    }
    return Qt::AlignLeading;
}

// Centre and justify are checked first, then absolute left and right, then bare AlignRight. Bare
// AlignLeft (the same flag as AlignLeading) falls through to natural, so natural round-trips.
TextAlignment fromQtAlignment(Qt::Alignment a) {
    if (a & Qt::AlignHCenter) return TextAlignment::center;
    if (a & Qt::AlignJustify) return TextAlignment::justified;
    if ((a & Qt::AlignRight) && (a & Qt::AlignAbsolute)) return TextAlignment::right;
    if ((a & Qt::AlignLeft) && (a & Qt::AlignAbsolute)) return TextAlignment::left;
    if (a & Qt::AlignRight) return TextAlignment::right;
    return TextAlignment::natural;
}

// Fallback for formats without a stored FontDescription. A family equal to the platform's fixed or
// general system font takes that role; any other family is kept by name.
FontDescription fontFromQFont(const QFont& font) {
    FontDescription d;
    const QString family = font.family();
    if (family == QFontDatabase::systemFont(QFontDatabase::FixedFont).family())
        d.role = FontDescription::Role::monospacedSystem;
    else if (family == QFontDatabase::systemFont(QFontDatabase::GeneralFont).family())
        d.role = FontDescription::Role::system;
    else {
        d.role = FontDescription::Role::named;
        d.family = family;
    }
    // A font sized in pixels reports a point size of -1, so a missing point size becomes 12.
    d.size = font.pointSizeF() > 0 ? font.pointSizeF() : 12;
    d.weight = font.weight();
    d.italic = font.italic();
    return d;
}

// The resource name combines a hex hash of the contents with the percent-encoded file name.
// Attachments with the same bytes and name therefore map to the same URL.
QString attachmentUrl(const Attachment& a) {
    return QStringLiteral("nimbral-attachment:%1/%2")
        .arg(qHash(a.contents), 0, 16)
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(a.fileName)));
}

} // namespace

// Sets each visual property Qt can show and stores the source value in a custom property, so
// attributes() can restore it exactly. fontScale and appearance change only the visual half.
QTextCharFormat charFormat(const Attributes& a, const Display& display) {
    const Appearance appearance = display.appearance;
    QTextCharFormat f;
    // An attachment turns the whole format into an image format. The font, colours and other
    // settings below are then applied on top of it.
    if (a.attachment) {
        QTextImageFormat image;
        image.setName(attachmentUrl(*a.attachment));
        // When a size is zero or negative, the image's own size is left in place.
        if (a.attachment->width > 0) image.setWidth(a.attachment->width);
        if (a.attachment->height > 0) image.setHeight(a.attachment->height);
        image.setProperty(attachmentProperty, QVariant::fromValue(*a.attachment));
        f = image;
    }
    if (a.font) {
        QFont font = a.font->toQFont();
        // Scaling affects only the rendered QFont. For example, 17 points at fontScale 1.5 renders
        // at 25.5 but reads back as 17 from the stored FontDescription.
        if (display.fontScale != 1) font.setPointSizeF(font.pointSizeF() * display.fontScale);
        f.setFont(font, QTextCharFormat::FontPropertiesAll);
        f.setProperty(fontProperty, QVariant::fromValue(*a.font));
    }
    if (a.foregroundColor) {
        f.setForeground(a.foregroundColor->toQColor(appearance));
        f.setProperty(foregroundProperty, QVariant::fromValue(*a.foregroundColor));
    }
    if (a.backgroundColor) {
        f.setBackground(a.backgroundColor->toQColor(appearance));
        f.setProperty(backgroundProperty, QVariant::fromValue(*a.backgroundColor));
    }
    if (a.strikethrough) {
        // Any non-zero style value shows as a plain strike-out; the exact value is kept in the
        // property. Underline below works the same way.
        f.setFontStrikeOut(*a.strikethrough != 0);
        f.setProperty(strikethroughProperty, *a.strikethrough);
    }
    if (a.underline) {
        f.setFontUnderline(*a.underline != 0);
        f.setProperty(underlineProperty, *a.underline);
    }
    // No link property is stored, because the anchor's href is itself read back as the link.
    if (a.link) {
        // Drawn in the link colour; the run's own colour stays in its property.
        f.setAnchor(true);
        f.setAnchorHref(*a.link);
        f.setForeground(Color::named(SemanticColor::linkColor).toQColor(appearance));
    }
    return f;
}

// Inverse of charFormat. Each field prefers the custom property and otherwise reads the plain Qt
// setting, which covers formats that charFormat did not make.
Attributes attributes(const QTextCharFormat& f) {
    Attributes a;
    if (f.hasProperty(fontProperty))
        a.font = f.property(fontProperty).value<FontDescription>();
    else if (f.hasProperty(QTextFormat::FontFamilies) || f.hasProperty(QTextFormat::FontPointSize))
        a.font = fontFromQFont(f.font());
    // A link's foreground is the link colour that charFormat set, so it is not read back as the
    // run's own colour.
    if (f.hasProperty(foregroundProperty))
        a.foregroundColor = f.property(foregroundProperty).value<Color>();
    else if (f.hasProperty(QTextFormat::ForegroundBrush) && !isLink(f))
        a.foregroundColor = Color::fromQColor(f.foreground().color());
    if (f.hasProperty(backgroundProperty))
        a.backgroundColor = f.property(backgroundProperty).value<Color>();
    else if (f.hasProperty(QTextFormat::BackgroundBrush))
        a.backgroundColor = Color::fromQColor(f.background().color());
    // Without the property, a Qt strike-out or underline reads as the style value 1.
    if (f.hasProperty(strikethroughProperty))
        a.strikethrough = f.property(strikethroughProperty).toInt();
    else if (f.fontStrikeOut())
        a.strikethrough = 1;
    if (f.hasProperty(underlineProperty))
        a.underline = f.property(underlineProperty).toInt();
    else if (f.fontUnderline())
        a.underline = 1;
    if (isLink(f)) a.link = f.anchorHref();
    if (f.hasProperty(attachmentProperty)) a.attachment = f.property(attachmentProperty).value<Attachment>();
    return a.normalized();
}

// Qt's left margin is the head indent, and its text indent is the first line's offset from it. For
// example, firstLineHeadIndent 18 with headIndent 30 gives a left margin of 30 and a text indent
// of -12.
QTextBlockFormat blockFormat(const std::optional<ParagraphStyle>& style) {
    QTextBlockFormat f;
    const ParagraphStyle p = style.value_or(ParagraphStyle{});
    f.setAlignment(qtAlignment(p.alignment));
    f.setLeftMargin(p.headIndent);
    f.setTextIndent(p.firstLineHeadIndent - p.headIndent);
    f.setTopMargin(p.paragraphSpacingBefore);
    f.setBottomMargin(p.paragraphSpacing);
    // Zero or negative line spacing leaves Qt's default line height.
    if (p.lineSpacing > 0) f.setLineHeight(p.lineSpacing, QTextBlockFormat::LineDistanceHeight);
    QList<QTextOption::Tab> tabs;
    for (const TextTab& t : p.tabStops)
        tabs.append(QTextOption::Tab(t.location, t.alignment == TextAlignment::right ? QTextOption::RightTab
                                                 : t.alignment == TextAlignment::center
                                                     ? QTextOption::CenterTab
                                                     : QTextOption::LeftTab));
    // Qt has one default tab interval per document; a paragraph's own interval becomes stops.
    if (tabs.isEmpty() && p.defaultTabInterval > 0)
        for (int k = 1; k <= 64; ++k)
            tabs.append(QTextOption::Tab(k * p.defaultTabInterval, QTextOption::LeftTab));
    // With an interval of 36 and no explicit stops, the generated stops fall at 36, 72 and so on,
    // up to 64 × 36.
    if (!tabs.isEmpty()) f.setTabPositions(tabs);
    // The style is stored only when it is present and not the default. A default style is written
    // only as Qt settings and is read back through the fallback.
    if (style && !style->isDefault()) f.setProperty(paragraphProperty, QVariant::fromValue(*style));
    return f;
}

// Variant for views that add spacing. It overrides the margins but always stores the style, even a
// default one, so paragraphStyle reads the property and never takes the extra space for part of
// the style.
QTextBlockFormat blockFormat(const std::optional<ParagraphStyle>& style, double spaceBefore,
                             double spaceAfter) {
    QTextBlockFormat f = blockFormat(style);
    f.setTopMargin(spaceBefore);
    f.setBottomMargin(spaceAfter);
    f.setProperty(paragraphProperty, QVariant::fromValue(style.value_or(ParagraphStyle{})));
    return f;
}

std::optional<ParagraphStyle> paragraphStyle(const QTextBlockFormat& f) {
    // Views may lay a paragraph out with more space than its style asks for; they keep the style in
    // the property, so the space is never read back.
    if (f.hasProperty(paragraphProperty)) {
        const ParagraphStyle p = f.property(paragraphProperty).value<ParagraphStyle>();
        // A stored default style reads back as no style, the same as a block written by the
        // overload without spacing.
        return p.isDefault() ? std::nullopt : std::optional(p);
    }
    // Fallback for block formats without a stored style; it reverses blockFormat's mapping field
    // by field.
    ParagraphStyle p;
    p.alignment =
        f.hasProperty(QTextFormat::BlockAlignment) ? fromQtAlignment(f.alignment()) : TextAlignment::natural;
    p.headIndent = f.leftMargin();
    p.firstLineHeadIndent = f.leftMargin() + f.textIndent();
    p.paragraphSpacingBefore = f.topMargin();
    p.paragraphSpacing = f.bottomMargin();
    if (f.lineHeightType() == QTextBlockFormat::LineDistanceHeight) p.lineSpacing = f.lineHeight();
    // Stops generated from a defaultTabInterval come back as explicit tab stops, not as an
    // interval.
    for (const QTextOption::Tab& t : f.tabPositions())
        p.tabStops.append({t.type == QTextOption::RightTab    ? TextAlignment::right
                           : t.type == QTextOption::CenterTab ? TextAlignment::center
                                                              : TextAlignment::left,
                           t.position});
    if (p.isDefault()) return std::nullopt;
    return p;
}

// Inserts paragraph by paragraph. The block format is set only when the cursor is at a block
// start, so text inserted mid-paragraph keeps the host paragraph's format for its first paragraph.
void insert(QTextCursor& cursor, const StyledText& text, const Display& display) {
    QTextDocument* document = cursor.document();
    bool atBlockStart = cursor.atBlockStart();
    const QString& s = text.string();
    text.enumerateParagraphs({0, text.length()}, [&](TextRange full, TextRange content) {
        // An empty paragraph has no characters and no terminator to insert.
        if (full.length == 0) return;
        // A paragraph's style is read from its first character.
        const std::optional<ParagraphStyle> style = text.attributesAt(full.location).paragraphStyle;
        if (atBlockStart) cursor.setBlockFormat(blockFormat(style));
        text.enumerateRuns(content, [&](const Attributes& a, TextRange r) {
            const QTextCharFormat format = charFormat(a, display);
            // The attachment's bytes are registered as an image resource under its URL. Within the
            // run, object replacement characters become images, and any other character is
            // inserted as text in the same format.
            if (a.attachment) {
                const QTextImageFormat image = format.toImageFormat();
                QImage picture;
                picture.loadFromData(a.attachment->contents);
                document->addResource(QTextDocument::ImageResource, QUrl(image.name()), picture);
                for (int i = r.location; i < r.end(); ++i) {
                    if (s[i] == QChar(0xFFFC))
                        cursor.insertImage(image);
                    else
                        cursor.insertText(QString(s[i]), format);
                }
            } else {
                cursor.insertText(s.mid(r.location, r.length), format);
            }
        });
        // The terminator becomes a Qt block break, not inserted text.
        if (content.end() < full.end()) {
            // The separator's character format is the next block's; its paragraph style this one's.
            const Attributes separator = text.attributesAt(content.end());
            const int next = full.end();
            const std::optional<ParagraphStyle> nextStyle = next < text.length()
                                                                ? text.attributesAt(next).paragraphStyle
                                                                : std::optional<ParagraphStyle>();
            // The new block takes the next paragraph's style, or no style when the terminator ends
            // the text. atBlockStart then lets the next paragraph set its style again.
            cursor.insertBlock(blockFormat(next < text.length() ? nextStyle : std::nullopt),
                               charFormat(separator, display));
            atBlockStart = true;
        } else {
            atBlockStart = false;
        }
    });
}

// Replaces the document's contents as one edit block. The first block starts with the no-style
// format, and insert replaces it when the text's first paragraph has characters.
void setText(QTextDocument& document, const StyledText& text, const Display& display) {
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.setBlockFormat(blockFormat(std::nullopt));
    insert(cursor, text, display);
    cursor.endEditBlock();
}

// Re-renders colours for a new appearance. Links get the link colour, and runs with a stored
// colour have it resolved again; plain Qt colours are left as they are.
void resolveColors(QTextDocument& document, Appearance appearance) {
    struct Change {
        int start, end;
        QTextCharFormat format;
    };
    // Changes are collected first and applied after the walk, because merging formats changes the
    // fragments that are being iterated.
    std::vector<Change> changes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            QTextCharFormat update;
            if (isLink(f))
                update.setForeground(Color::named(SemanticColor::linkColor).toQColor(appearance));
            else if (f.hasProperty(foregroundProperty))
                update.setForeground(f.property(foregroundProperty).value<Color>().toQColor(appearance));
            if (f.hasProperty(backgroundProperty))
                update.setBackground(f.property(backgroundProperty).value<Color>().toQColor(appearance));
            if (update.propertyCount() > 0)
                changes.push_back({fragment.position(), fragment.position() + fragment.length(), update});
        }
    }
    QTextCursor cursor(&document);
    // Undo is turned off during the merge, so the appearance change does not become an undo step.
    // It is then restored to its previous setting.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    for (const Change& change : changes) {
        cursor.setPosition(change.start);
        cursor.setPosition(change.end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(change.format);
    }
    document.setUndoRedoEnabled(undo);
}

StyledText read(const QTextDocument& document) {
    return snapshot(document).styledText();
}

StyledText read(const QTextDocument& document, TextRange range) {
    // Only the range's characters are taken (positions relative to its start), so reading a line
    // costs the same in a long note as in a short one.
    Snapshot taken;
    // Pieces and text are built relative to from, so position 0 of the result is range.location.
    const int from = range.location, to = range.end();
    const QTextBlock first = document.findBlock(from);
    // A block that starts exactly at to is still visited, because its separator at to - 1 lies
    // inside the range.
    for (QTextBlock block = first; block.isValid() && block.position() <= to; block = block.next()) {
        // The separator before a block ends the previous paragraph.
        if (block.position() - 1 >= from && block.position() - 1 < to) {
            // The separator takes the next block's char format and the previous block's block
            // format, the same split that insert writes.
            taken.pieces.push_back({block.position() - 1 - from, 1, block.charFormatIndex(),
                                    block.previous().blockFormatIndex()});
            taken.text += QChar(QChar::ParagraphSeparator);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int fs = std::max(fragment.position(), from);
            const int fe = std::min(fragment.position() + fragment.length(), to);
            // Fragments wholly outside the range are skipped and the rest are clipped. For
            // example, a fragment covering 10–20 read with the range 15–30 gives characters 15–20
            // at offset 0.
            if (fs >= fe) continue;
            taken.pieces.push_back({fs - from, fe - fs, fragment.charFormatIndex(), block.blockFormatIndex()});
            taken.text += QStringView(fragment.text()).mid(fs - fragment.position(), fe - fs);
        }
    }
    // A range with no characters yields an empty text without fetching the format table.
    if (taken.pieces.empty()) return {};
    taken.formats = document.allFormats();
    return taken.styledText();
}

// Pieces cover the document in order: each block's separator, at block.position() - 1, comes
// before its fragments, and the first block has no separator.
Snapshot snapshot(const QTextDocument& document) {
    Snapshot taken;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            taken.pieces.push_back(
                {block.position() - 1, 1, block.charFormatIndex(), block.previous().blockFormatIndex()});
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            taken.pieces.push_back({fragment.position(), fragment.length(), fragment.charFormatIndex(),
                                    block.blockFormatIndex()});
        }
    }
    // toRawText keeps each paragraph separator as a single U+2029 character, so the piece
    // positions index it directly.
    taken.text = document.toRawText();
    taken.formats = document.allFormats();
    return taken;
}

StyledText Snapshot::styledText() const {
    // A document has few distinct formats; each is converted once.
    QHash<std::pair<int, int>, Attributes> known;
    QString characters = text;
    // Each separator becomes a newline of the same length, one UTF-16 unit, so piece offsets still
    // line up.
    characters.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    StyledText out;
    for (const Piece& piece : pieces) {
        // The key is the pair because one char format yields different attributes under different
        // paragraph styles.
        auto it = known.find({piece.charFormat, piece.blockFormat});
        if (it == known.end()) {
            Attributes a = attributes(formats.value(piece.charFormat).toCharFormat());
            a.paragraphStyle = paragraphStyle(formats.value(piece.blockFormat).toBlockFormat());
            it = known.insert({piece.charFormat, piece.blockFormat}, a.normalized());
        }
        // Appending in order is cheap at the end of the gap buffer, and neighbouring pieces with
        // equal attributes merge into one run.
        out.append(characters.mid(piece.start, piece.length), it.value());
    }
    return out;
}

} // namespace nimbral::TextDocumentConverter
