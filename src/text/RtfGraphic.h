#pragma once

#include "text/Attributes.h"
#include "text/Rtf.h"
#include "text/RtfControlWord.h"

namespace nimbral {

// A \NeXTGraphic group: the attachment's file name (its text up to the first control word) and
// its size in twips (\width, \height). The contents come from the RTFD beside the RTF.
class RtfGraphic {
public:
    void start();
    void word(const RtfControlWord& word);
    void text(const QString& text);
    Attachment attachment(const Rtf::AttachmentSource& contents) const;

private:
    QString m_name;
    bool m_nameDone = false;
    int m_width = 0, m_height = 0; // twips
};

} // namespace nimbral
