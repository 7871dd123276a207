/*
 * Converts between clipboard data and styled text. On paste, attachments come first:
 * `hasAttachments` makes `pastedText` return nothing, and `attachments` turns local files, else
 * image data, else PDF bytes into one U+FFFC each. `richText` tries HTML before RTF and falls
 * through on unreadable input. On copy, `mimeData` fills plain text, HTML and the same RTF bytes
 * under both RTF types.
 */
#include "editor/Pasteboard.h"

#include "text/HtmlReader.h"
#include "text/PasteConversion.h"
#include "text/Rtf.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace nimbral::Pasteboard {
namespace {

const QStringList& rtfTypes() {
    // Both MIME names are read in this order on paste and both receive identical bytes on copy.
    static const QStringList types{QStringLiteral("text/rtf"), QStringLiteral("application/rtf")};
    return types;
}

std::vector<QString> localFiles(const QMimeData& data) {
    std::vector<QString> files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) files.push_back(url.toLocalFile());
    return files;
}

void appendAttachment(StyledText& text, Attachment attachment) {
    Attributes a;
    a.attachment = std::move(attachment);
    text.append(QString(QChar(0xFFFC)), a);
}

} // namespace

bool hasAttachments(const QMimeData& data) {
    return data.hasImage() || !localFiles(data).empty() || data.hasFormat(QStringLiteral("application/pdf"));
}

std::optional<QString> pastedText(const QMimeData& data) {
    if (hasAttachments(data) || !data.hasText()) return std::nullopt;
    QString text = data.text();
    // "\r\n" must go first; replacing lone "\r" first would turn "a\r\nb" into "a\n\nb".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

StyledText attachments(const QMimeData& data) {
    StyledText out;
    const std::vector<QString> files = localFiles(data);
    for (const QString& path : files) {
        QFile file(path);
        // A file that cannot be opened is skipped without a placeholder.
        if (!file.open(QIODevice::ReadOnly)) continue;
        Attachment a{QFileInfo(path).fileName(), file.readAll()};
        // A file that is not an image yields a null image, whose width and height are 0.
        const QImage image = QImage::fromData(a.contents);
        a.width = image.width();
        a.height = image.height();
        appendAttachment(out, std::move(a));
    }
    // Image data is used only when no files were found, so a paste that offers both gives the
    // files alone.
    if (files.empty() && data.hasImage()) {
        const QImage image = qvariant_cast<QImage>(data.imageData());
        QByteArray png;
        QBuffer buffer(&png);
        // An image that is null or fails to encode as PNG adds nothing.
        if (!image.isNull() && buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"))
            appendAttachment(
                out, {QCoreApplication::translate("Pasteboard", "Pasted Graphic") + QStringLiteral(".png"),
                      png, double(image.width()), double(image.height())});
    }
    // PDF bytes are taken only when there are neither files nor image data.
    if (files.empty() && !data.hasImage() && data.hasFormat(QStringLiteral("application/pdf")))
        appendAttachment(out, {QCoreApplication::translate("Pasteboard", "Pasted") + QStringLiteral(".pdf"),
                               data.data(QStringLiteral("application/pdf"))});
    return out;
}

std::optional<StyledText> richText(const QMimeData& data) {
    if (data.hasHtml()) {
        // HTML that fails to read falls through to the RTF types.
        if (auto read = HtmlReader::read(AutoFormat::preparePastedHtml(data.html()))) return read;
    }
    for (const QString& type : rtfTypes()) {
        if (!data.hasFormat(type)) continue;
        if (auto read = Rtf::read(data.data(type))) return read;
    }
    return std::nullopt;
}

QMimeData* mimeData(const StyledText& text, const QString& html) {
    auto* data = new QMimeData;
    QString plain = text.string();
    // Attachment characters have no plain form, and U+2028 line separators become ordinary
    // newlines.
    plain.remove(QChar(0xFFFC));
    plain.replace(QChar(0x2028), QLatin1Char('\n'));
    data->setText(plain);
    data->setHtml(html);
    const QByteArray rtf = Rtf::write(text);
    for (const QString& type : rtfTypes())
        data->setData(type, rtf);
    return data;
}

} // namespace nimbral::Pasteboard
