/*
 * Turns a StyledText into flattened RTFD and reads it back. Saving gives each distinct attachment
 * its own entry name, and rewrites the attachment runs in a copy to use that name. The RTF text
 * entry is added last. Loading tries RTFD first, with attachments looked up by name inside the
 * same archive, and falls back to plain RTF. It then applies the load rules: label colour, no
 * underline on links, and coloured code paragraphs.
 */
#include "text/RichTextEditor.h"

#include "text/EditorCodeLines.h"
#include "text/Rtf.h"
#include "text/Rtfd.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cmath>

namespace nimbral {
namespace {

// The RTFD entry holding the text itself. uniqueName never hands this name to an attachment.
const QString textEntry = QStringLiteral("TXT.rtf");

QString uniqueName(QString name, const QSet<QString>& taken) {
    // A file wrapper's name cannot hold a path separator.
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (name.isEmpty()) name = QCoreApplication::translate("RichTextEditor", "Attachment");
    // If the name is taken, or clashes with the text entry, a counter from 2 is put before the
    // suffix. For example, "photo.png" becomes "photo 2.png", and "a.tar.gz" becomes "a.tar 2.gz".
    if (!taken.contains(name) && name != textEntry) return name;
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 %2%3").arg(base).arg(n).arg(suffix);
        if (!taken.contains(candidate) && candidate != textEntry) return candidate;
    }
}

// Near-black or near-white grey, or no colour: the adaptive text colour takes its place.
bool wantsLabelColor(const std::optional<Color>& color) {
    if (!color) return true;
    if (color->isSemantic()) return false; // already adaptive
    const Rgba v = color->srgbComponents();
    // Grey means each pair of channels is within 0.03. For example, (0.10, 0.12, 0.11) is grey and
    // dark, so it gets the label colour, while (0.5, 0.5, 0.5) keeps its own colour.
    const bool grey = std::abs(v.red - v.green) <= 0.03 && std::abs(v.green - v.blue) <= 0.03 &&
                      std::abs(v.red - v.blue) <= 0.03;
    return grey && (v.red < 0.15 || v.red > 0.85);
}

} // namespace

Attributes RichTextEditor::defaultAttributes(double fontSize) {
    return TextConventions::bodyAttributes(fontSize);
}

std::optional<QByteArray> RichTextEditor::data(const StyledText& text) {
    // Attachments get unique entry names; the same file with the same contents is one entry.
    StyledText copy = text;
    std::vector<Rtfd::Entry> entries;
    QSet<QString> taken;
    // Entries made so far, by the attachment's own name: (contents, entry name).
    QHash<QString, std::vector<std::pair<QByteArray, QString>>> made;
    std::vector<std::pair<TextRange, Attachment>> renamed;
    // Enumerates the unchanged original. The new names are collected first and then applied to the
    // copy, so the text being walked is never changed during the walk.
    text.enumerateAttribute(AttributeKey::attachment, {0, text.length()},
                            [&](const AttributeValue& v, TextRange r) {
                                const Attachment* a = std::get_if<Attachment>(&v);
                                if (!a) return;
                                QString entryName;
                                // A file with the same name and identical bytes reuses its entry.
                                // The same name with different bytes gets a new unique name.
                                for (const auto& [contents, name] : made.value(a->fileName))
                                    if (contents == a->contents) entryName = name;
                                if (entryName.isEmpty()) {
                                    entryName = uniqueName(a->fileName, taken);
                                    taken.insert(entryName);
                                    made[a->fileName].push_back({a->contents, entryName});
                                    entries.push_back({entryName, a->contents});
                                }
                                // Only runs whose entry name differs from their file name are
                                // rewritten.
                                if (entryName != a->fileName) {
                                    Attachment named = *a;
                                    named.fileName = entryName;
                                    renamed.push_back({r, named});
                                }
                            });
    for (const auto& [range, attachment] : renamed)
        copy.addAttribute(AttributeKey::attachment, attachment, range);
    // The text is written after every attachment has its final name, so the RTF names the entries
    // that are actually stored.
    entries.push_back({textEntry, Rtf::write(copy)});
    return Rtfd::flatten(std::move(entries));
}

std::optional<StyledText> RichTextEditor::load(const QByteArray& data) {
    std::optional<StyledText> text;
    if (auto entries = Rtfd::unflatten(data)) {
        QHash<QString, QByteArray> files;
        for (const Rtfd::Entry& e : *entries)
            files.insert(e.name, e.contents);
        if (files.contains(textEntry)) {
            // References to attachments inside the RTF are resolved from the same archive. A
            // missing name gives nothing.
            text = Rtf::read(files.value(textEntry), [&](const QString& name) -> std::optional<QByteArray> {
                auto it = files.constFind(name);
                if (it == files.constEnd()) return std::nullopt;
                return it.value();
            });
        }
    }
    // Also reached when the data is RTFD without a text entry, or when that entry fails to read.
    if (!text) text = Rtf::read(data);
    if (!text) return std::nullopt;
    applyLoadRules(*text);
    return text;
}

void RichTextEditor::applyLoadRules(StyledText& text) {
    const Color label = labelColor();
    // Every run is rewritten, so the rules hold across the whole text.
    text.transformAttributes({0, text.length()}, [&](const Attributes& a) {
        Attributes r = a;
        // 1. Adaptive text colour.
        if (wantsLabelColor(r.foregroundColor)) r.foregroundColor = label;
        // 2. Links lose their underline.
        if (r.link) r.underline.reset();
        return r;
    });
    // 3. Code paragraphs are coloured.
    EditorCodeLines::colorCodeParagraphs(text);
}

} // namespace nimbral
