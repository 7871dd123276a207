/*
 * Collects a \NeXTGraphic group's file name and size as the reader feeds it words and text, then
 * builds an attachment whose contents come from the caller's source, looked up by the trimmed
 * name.
 */
#include "text/RtfGraphic.h"

#include <algorithm>

namespace nimbral {
namespace {

constexpr int maxTwips = 20 * 100000;

} // namespace

void RtfGraphic::start() {
    *this = RtfGraphic{};
}

void RtfGraphic::word(const RtfControlWord& word) {
    if (word.is("width"))
        m_width = std::clamp(word.value(), 0, maxTwips);
    else if (word.is("height"))
        m_height = std::clamp(word.value(), 0, maxTwips);
    // Any control word ends the name, so text after it is ignored.
    m_nameDone = true;
}

void RtfGraphic::text(const QString& text) {
    if (!m_nameDone) m_name += text;
}

Attachment RtfGraphic::attachment(const Rtf::AttachmentSource& contents) const {
    Attachment attachment;
    attachment.fileName = m_name.trimmed();
    if (contents)
        if (auto data = contents(attachment.fileName)) attachment.contents = *data;
    attachment.width = m_width / 20.0;
    attachment.height = m_height / 20.0;
    return attachment;
}

} // namespace nimbral
