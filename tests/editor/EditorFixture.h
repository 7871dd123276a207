#pragma once

#include "editor/NimbralTextView.h"
#include "editor/RichTextCoordinator.h"
#include "editor/TextBindings.h"
#include "text/StyledText.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace nimbral {
inline void PrintTo(const StyledText& text, std::ostream* out) {
    *out << text.debugDescription().toStdString();
}
inline void PrintTo(const FontDescription& f, std::ostream* out) {
    *out << int(f.role) << " " << f.size << " w" << f.weight << (f.italic ? " italic" : "");
}
inline void PrintTo(const TextRange& r, std::ostream* out) {
    *out << "{" << r.location << ", " << r.length << "}";
}
} // namespace nimbral

namespace nimbral::test {

// Counts and keeps what an editor writes back.
struct WriteRecorder {
    int rtfdWrites = 0;
    int previewWrites = 0;
    std::optional<QByteArray> rtfd;
    QString preview;
};
// Bindings that keep the recorder alive: a view torn down in one test may write after it ends.
TextBindings bindings(const std::shared_ptr<WriteRecorder>& recorder);

// A shown text view on a styled text with its coordinator writing to a recorder.
class EditorFixture : public ::testing::Test {
protected:
    void open(const StyledText& text);
    void TearDown() override;

    // Body text and code in the editor's fonts at the preference size.
    static StyledText body(const QString& text);
    static StyledText code(const QString& text);

    void type(const QString& text);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void caretAt(int position);
    QString text() const;
    // The stored text as the last write-back left it.
    StyledText stored() const;

    std::shared_ptr<WriteRecorder> recorder = std::make_shared<WriteRecorder>();
    QPointer<NimbralTextView> view;
    QPointer<RichTextCoordinator> coordinator;
};

} // namespace nimbral::test
