// A window with a few text blocks of a note, to look at and try the text block editor.
#include "BlockStack.h"
#include "editor/EditorBridge.h"
#include "support/TestSettings.h"
#include "text/CodeLines.h"
#include "text/EditorCodeLines.h"
#include "text/RichTextEditor.h"
#include "text/TextConventions.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>

using namespace nimbral;

namespace {

// Returns styled text in the editor's default attributes, replacing the font only when one is
// given.
StyledText text(const QString& s, const std::optional<FontDescription>& font = std::nullopt) {
    Attributes a = RichTextEditor::defaultAttributes();
    if (font) a.font = font;
    return StyledText(s, a);
}

// Builds a text block the way the editor stores one. Each fixed-pitch paragraph gets a code
// paragraph style that carries its leading indentation, and code paragraphs are then coloured. The
// result is kept both as encoded data and as a plain-string preview.
Block textBlock(StyledText t) {
    t.enumerateParagraphs({0, t.length()}, [&](TextRange full, TextRange content) {
        if (!EditorCodeLines::isFixedPitchParagraph(t, full)) return;
        const QString line = t.string().mid(content.location, content.length);
        // The indent is the leading run of spaces and tabs: the line's length minus the length
        // left after stripping that run. For example, "\tdeploy(\"prod\") // go" gives one tab.
        const QString indent = line.left(
            line.size() - QString(line).remove(QRegularExpression(QStringLiteral("^[ \t]+"))).size());
        t.addAttribute(AttributeKey::paragraphStyle,
                       AutoFormat::codeParagraph(TextConventions::monoFont(), indent), full);
    });
    EditorCodeLines::colorCodeParagraphs(t);
    Block b(BlockKind::text);
    b.rtfd = RichTextEditor::data(t);
    b.preview = t.string();
    return b;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    test::TestSettings settings;
    NoteStore store(settings.defaults, settings.prefs, dir.path());
    EditorBridge::shared().setPrefs(settings.prefs);
    EditorBridge::shared().attach(store);
    const QUuid id = store.add(NoteKind::text);
    Note note = store.binding(id).get();
    const FontDescription mono = TextConventions::monoFont();
    StyledText first =
        text(QStringLiteral("Weekend plan\n"), TextConventions::titleFont()) +
        text(QStringLiteral("Packing for the trip, then the deploy script.\n• passport\n• charger\n")) +
        text(QStringLiteral("☑ book the hotel\n")) + text(QStringLiteral("☐ call the venue"));
    // The last 33 characters are the two box lines. Starting at length − 31 skips "☑ ", and the 14
    // characters that follow are "book the hotel": only the ticked item's text is struck through
    // and greyed, not its box.
    first.addAttribute(AttributeKey::strikethrough, 1, {first.length() - 31, 14});
    first.addAttribute(AttributeKey::foregroundColor, secondaryLabelColor(), {first.length() - 31, 14});
    const StyledText second = text(QStringLiteral("Run ")) + text(QStringLiteral("./deploy.sh"), mono) +
                              text(QStringLiteral(" when the tests pass:\n")) +
                              text(QStringLiteral("if (ready) {\n\tdeploy(\"prod\") // go\n}\n"), mono) +
                              text(QStringLiteral("Then tell the team."));
    note.blocks = {textBlock(first), textBlock(second), textBlock(text(QStringLiteral("1. pack\n2. leave")))};
    // The edited copy reaches the store only through set; the block stack below reads the note by
    // its id.
    store.binding(id).set(note);

    QScrollArea window;
    window.setWindowTitle(QStringLiteral("Nimbral text blocks"));
    window.setWidgetResizable(true);
    window.setFrameShape(QFrame::NoFrame);
    auto* stack = new test::BlockStack(store, id);
    window.setWidget(stack);
    window.resize(620, 560);
    window.show();
    // "--screenshot FILE": saves a picture of the window once it is shown, then quits.
    const QStringList arguments = app.arguments();
    // at > 0 skips the program name at index 0, and at + 1 < size requires a file name after the
    // flag.
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--screenshot"));
        at > 0 && at + 1 < arguments.size()) {
        // The timer fires only once app.exec() is running, a second after the window is shown; the
        // path is captured by value.
        QTimer::singleShot(1000, &app, [&window, path = arguments[at + 1]] {
            window.grab().save(path);
            QApplication::quit();
        });
    }
    return app.exec();
}
