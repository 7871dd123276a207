// Feeds arbitrary bytes to the stored-form readers: RTFD, RTF and the whole load with its rules.
// Whatever they accept is written again and read back, which must not fail either.
#include "text/RichTextEditor.h"
#include "text/Rtf.h"
#include "text/Rtfd.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)nimbral::Rtfd::unflatten(bytes);
    (void)nimbral::Rtf::read(bytes);
    if (std::optional<nimbral::StyledText> text = nimbral::RichTextEditor::load(bytes)) {
        const std::optional<QByteArray> again = nimbral::RichTextEditor::data(*text);
        if (!again || !nimbral::RichTextEditor::load(*again)) std::abort();
    }
    return 0;
}
