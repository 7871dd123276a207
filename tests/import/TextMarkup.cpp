/*
 * Turns a note into compact text that tests can compare. describe writes a header line with kind,
 * title and folder path, then a dates line, then the body. markup renders styled text one
 * paragraph per line, with attributes shown as tags.
 */
#include "import/TextMarkup.h"

#include "model/Date.h"
#include "text/RichTextEditor.h"
#include "text/TextConventions.h"

#include <QStringList>

namespace nimbral::test {
namespace {

// Tags come in a fixed order: code, b, i, size, s, hl, link. Size is tagged only for
// non-fixed-pitch fonts whose size differs from bodySize, e.g. size 24 with bodySize 13 gives
// pt24.
QStringList tags(const Attributes& a, double bodySize) {
    QStringList out;
    if (a.font) {
        if (a.font->isFixedPitch()) out.append(QStringLiteral("code"));
        if (a.font->isBold()) out.append(QStringLiteral("b"));
        if (a.font->isItalic()) out.append(QStringLiteral("i"));
        if (!a.font->isFixedPitch() && a.font->size != bodySize)
            out.append(QStringLiteral("pt%1").arg(a.font->size));
    }
    if (a.strikethrough.value_or(0) != 0) out.append(QStringLiteral("s"));
    if (a.backgroundColor) out.append(QStringLiteral("hl"));
    if (a.link) out.append(QStringLiteral("link=") + *a.link);
    return out;
}

} // namespace

QString markup(const StyledText& text, double bodySize) {
    QStringList lines;
    // The paragraph's first character decides the depth prefix, e.g. "d2 ", which is written only
    // when its first-line head indent is above zero.
    text.enumerateParagraphs({0, text.length()}, [&](TextRange, TextRange content) {
        QString line;
        const Attributes& first = text.attributesAt(content.location);
        if (first.paragraphStyle && first.paragraphStyle->firstLineHeadIndent > 0)
            line += QStringLiteral("d%1 ").arg(TextConventions::listDepth(*first.paragraphStyle));
        text.enumerateRuns(content, [&](const Attributes& a, TextRange run) {
            const QString piece = text.string().mid(run.location, run.length);
            const QStringList t = tags(a, bodySize);
            // An untagged run is copied as is; a tagged one becomes e.g. {b,i|word}.
            line += t.isEmpty() ? piece : u'{' + t.join(u',') + u'|' + piece + u'}';
        });
        lines.append(line);
    });
    return lines.join(u'\n');
}

QString describe(const Note& note, const QStringList& folder, double bodySize) {
    QString out = QStringLiteral("== %1 \"%2\" in /%3\n")
                      .arg(QString::fromLatin1(kindName(note.kind)), note.title, folder.join(u'/'));
    out += QStringLiteral("created %1, updated %2%3\n")
               .arg(Dates::toDateTime(note.created).toString(Qt::ISODateWithMs),
                    Dates::toDateTime(note.updated).toString(Qt::ISODateWithMs),
                    note.pinned ? QStringLiteral(", pinned") : QString());
    switch (note.kind) {
    case NoteKind::text:
        for (const Block& block : note.blocks)
            if (block.kind == BlockKind::text && block.rtfd)
                if (const auto text = RichTextEditor::load(*block.rtfd)) out += markup(*text, bodySize) + u'\n';
        break;
    default:
        // Every other kind is written as its plain text.
        out += note.plainText() + u'\n';
        break;
    }
    return out;
}

} // namespace nimbral::test
