/*
 * Parses one tomboy-namespace note file with QXmlStreamReader into a text Note. read checks the
 * root element, then walks its children: the title, the dates, the tags and the note-content,
 * which ContentReader turns into a StyledText by recursing through nested elements, stacking each
 * element's style on the attributes it inherits. List items are recorded while reading and get
 * their paragraph styles only after the whole content is read. The content's first paragraph is
 * then set in the title font and stored in the note's first block.
 */
#include "import/GnoteNote.h"

#include "text/TextBody.h"
#include "text/TextConventions.h"

#include <QCoreApplication>
#include <QUrl>
#include <QXmlStreamReader>

namespace nimbral {
namespace {

using namespace TextConventions;

const QString noteNamespace = QStringLiteral("http://beatniksoftware.com/tomboy");
const QString linkNamespace = QStringLiteral("http://beatniksoftware.com/tomboy/link");
const QString sizeNamespace = QStringLiteral("http://beatniksoftware.com/tomboy/size");

// The content's elements as attributes on the text inside them; lists as bulleted lines.
class ContentReader {
public:
    ContentReader(QXmlStreamReader& xml, double fontSize)
        : m_xml(xml)
        , m_fontSize(fontSize) {}

    // Reads up to the end of the element the reader stands on.
    StyledText read() {
        Attributes base = bodyAttributes(m_fontSize);
        element(base);
        finishLists();
        return m_text;
    }

private:
    // Appends text under outer until the matching end element; nested start elements recurse
    // through start, so each level returns on its own end tag.
    void element(const Attributes& outer) {
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::Characters:
                m_text.append(m_xml.text().toString(), outer);
                break;
            case QXmlStreamReader::StartElement:
                start(outer);
                break;
            case QXmlStreamReader::EndElement:
                return;
            default:
                break;
            }
        }
    }

    void start(const Attributes& outer) {
        const QStringView ns = m_xml.namespaceUri();
        const QStringView name = m_xml.name();
        if (ns == noteNamespace && name == u"list") {
            // m_depth counts open list elements, so an item in the outermost list has depth 1 and
            // gets levelGlyph(0).
            ++m_depth;
            element(outer);
            --m_depth;
            return;
        }
        if (ns == noteNamespace && name == u"list-item") {
            // Starts each item on a fresh line unless the text is empty or already ends in a
            // newline, so no blank line is added between items.
            if (!m_text.isEmpty() && !m_text.string().endsWith(u'\n')) m_text.append(QStringLiteral("\n"), outer);
            const QString marker = levelGlyph(m_depth - 1) + u' ';
            // The marker's position is saved so finishLists can style the item's paragraph once
            // the text is complete.
            m_items.append({m_text.length(), m_depth - 1, marker});
            m_text.append(marker, outer);
            element(outer);
            return;
        }
        if (ns == linkNamespace) {
            link(outer, name);
            return;
        }
        // Any other element styles its content through styled; a name styled does not know passes
        // the attributes through unchanged.
        element(styled(outer, ns, name));
    }

    // The link's text, whatever is styled inside it, with a link to its note or address; a broken
    // link keeps its text alone.
    void link(const Attributes& outer, QStringView name) {
        const QString linkName = name.toString();
        // Child elements contribute only their characters, which are both the shown text and the
        // target; the appended text carries outer's attributes plus the link.
        const QString target = m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
        Attributes linked = outer;
        // url targets go through QUrl::fromUserInput, so a bare host gains a scheme; internal ones
        // become a note: link to the percent-encoded target; any other link name keeps its text
        // alone.
        if (linkName == u"url")
            linked.link = QUrl::fromUserInput(target).toString();
        else if (linkName == u"internal")
            linked.link = QStringLiteral("note:") + QString::fromLatin1(QUrl::toPercentEncoding(target));
        m_text.append(target, linked);
    }

    Attributes styled(Attributes a, QStringView ns, QStringView name) const {
        const FontDescription font = a.font.value_or(bodyFont(m_fontSize));
        if (ns == sizeNamespace) {
            // small is 4 points below the body but never under 9, so a 17-point body gives 13 and
            // an 11-point body gives 9; large and huge are fixed, and any other size name keeps
            // the current size.
            const double size = name == u"small" ? std::max(m_fontSize - 4, 9.0)
                                : name == u"large" ? 18
                                : name == u"huge"  ? 22
                                                   : font.size;
            a.font = font.withSize(size);
        } else if (name == u"bold") {
            a.font = font.withBold();
        } else if (name == u"italic") {
            a.font = font.withItalic();
        } else if (name == u"strikethrough") {
            a.strikethrough = 1;
        } else if (name == u"highlight") {
            a.backgroundColor = Color::named(SemanticColor::systemYellow, 0.4);
        } else if (name == u"monospace") {
            // Monospace switches to the mono font at body size, carrying over only boldness, so an
            // enclosing size or italic is dropped.
            a.font = monoFont(m_fontSize).withBold(font.isBold());
        }
        return a;
    }

    // Each item's paragraph gets the list paragraph style of its depth.
    void finishLists() {
        for (const Item& item : m_items) {
            // The paragraph around each recorded marker position; when an item spans several
            // lines, only the paragraph holding its marker is styled.
            const TextRange paragraph = m_text.paragraphRange({item.start, 0});
            const Attributes& marker = m_text.attributesAt(item.start);
            m_text.addAttribute(AttributeKey::paragraphStyle, listParagraphStyle(item.depth, item.marker, marker),
                                paragraph);
        }
    }

    struct Item {
        int start;
        int depth;
        QString marker;
    };

    QXmlStreamReader& m_xml;
    double m_fontSize;
    StyledText m_text;
    QList<Item> m_items;
    int m_depth = 0;
};

std::optional<Date> date(const QString& text) {
    const QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    // Trims whitespace and accepts ISO dates with milliseconds; anything unparsable yields no date
    // rather than an error.
    return parsed.isValid() ? std::optional(Dates::fromDateTime(parsed)) : std::nullopt;
}

} // namespace

std::variant<GnoteNote, QString> GnoteNote::read(const QByteArray& bytes, const QString& fileID, double fontSize) {
    QXmlStreamReader xml(bytes);
    // The first element must be note in the tomboy namespace; a parse error is reported with its
    // line, any other mismatch as not a note file.
    if (!xml.readNextStartElement() || xml.name() != u"note" || xml.namespaceUri() != noteNamespace)
        return xml.hasError() ? QCoreApplication::translate("GnoteNote", "line %1: %2")
                                    .arg(xml.lineNumber())
                                    .arg(xml.errorString())
                              : QCoreApplication::translate("GnoteNote", "not a note file");
    GnoteNote result;
    Note& note = result.note;
    note = Note(NoteKind::text);
    QString title;
    std::optional<StyledText> content;
    std::optional<Date> created, changed;
    // Children are matched by local name only; unknown ones are skipped whole so the reader stays
    // at the same depth.
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == u"title") {
            title = xml.readElementText();
        } else if (name == u"text") {
            while (xml.readNextStartElement()) {
                // Only note-content inside text is read and its siblings are skipped; a second
                // note-content would replace the first.
                if (xml.name() == u"note-content")
                    content = ContentReader(xml, fontSize).read();
                else
                    xml.skipCurrentElement();
            }
        } else if (name == u"create-date") {
            created = date(xml.readElementText());
        } else if (name == u"last-change-date") {
            changed = date(xml.readElementText());
        } else if (name == u"tags") {
            while (xml.readNextStartElement()) {
                const QString tag = xml.readElementText();
                // 16 is the length of "system:notebook:", so the rest of the tag is the notebook
                // name.
                if (tag.startsWith(QLatin1String("system:notebook:")))
                    result.notebook = tag.mid(16);
                else if (tag == QLatin1String("system:template"))
                    result.isTemplate = true;
                else if (tag == QLatin1String("system:pinned"))
                    note.pinned = true;
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // An XML error anywhere, even after the content was read, fails the whole file.
    if (xml.hasError())
        return QCoreApplication::translate("GnoteNote", "line %1: %2")
            .arg(xml.lineNumber())
            .arg(xml.errorString());
    if (!content) return QCoreApplication::translate("GnoteNote", "the note has no content");

    // The content opens with the title line, which becomes the note's title line.
    StyledText text = *content;
    // The first paragraph is the note's own title line; only its font is replaced with the title
    // font, every other attribute kept.
    const TextRange first = text.paragraphRange({0, 0});
    text.transformAttributes(first, [&](const Attributes& a) {
        Attributes b = a;
        b.font = titleFont(fontSize);
        return b;
    });
    const TextBody body = TextBody::fromStyledText(text);
    note.blocks.first().rtfd = body.rtfd;
    note.blocks.first().preview = body.preview;
    // An empty or missing title element falls back to a title derived from the body.
    note.title = title.isEmpty() ? note.derivedTitle() : title;
    note.sourceID = QStringLiteral("note-file:") + fileID;
    // updated prefers the last change, then the creation date, then whatever the new Note holds;
    // created falls back to that updated value, so a file with only a change date gets it as both.
    note.updated = changed.value_or(created.value_or(note.updated));
    note.created = created.value_or(note.updated);
    return result;
}

} // namespace nimbral
