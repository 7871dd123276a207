// Reading the open note aloud and dictating into it, through the editor column of a window.
#include "EditorColumnTest.h"
#include "editor/EditorBridge.h"
#include "editor/EditorContainer.h"
#include "editor/NimbralTextView.h"
#include "editor/NoteEditor.h"
#include "editor/NoteSpeech.h"
#include "prefs/Prefs.h"
#include "speech/EngineWords.h"
#include "speech/FakeSpeech.h"
#include "speech/SpeakableText.h"
#include "speech/SpeechCenter.h"
#include "speech/SpeechNotifications.h"
#include "speech/SphinxDecoder.h"
#include "store/NoteStore.h"
#include "support/TestSettings.h"
#include "support/Wait.h"
#include "text/RichTextEditor.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// A window with the editor column, showing a fresh note of a kind. Public, so the cases of a table
// can prepare the note.
class SpeechEditing : public EditorColumnTest {
public:
    // Adds a note of the kind and waits until the container's editor shows it. For a text note it
    // also waits for a text view to take the focus, since type() and keys() send their keys to the
    // focus widget.
    void open(NoteKind kind) {
        noteID = store->add(kind);
        ASSERT_TRUE(
            waitUntil([&] { return editor() && editor()->noteID() == noteID && editor()->isVisible(); }));
        if (kind == NoteKind::text) {
            ASSERT_TRUE(waitUntil([&] { return focusedView(); }));
        }
    }

    NoteEditor* editor() const { return container->noteEditor(); }
    Note note() const { return store->binding(noteID).get(); }
    // Edits a copy of the stored note and writes the whole copy back through the binding.
    void change(const std::function<void(Note&)>& edit) {
        Note n = note();
        edit(n);
        store->binding(noteID).set(n);
    }
    // The styled text of the first block as the store holds it.
    QString storedText() const {
        // Gives an empty string when the first block has no data or its data does not load.
        const std::optional<QByteArray> rtfd = note().blocks[0].rtfd;
        const std::optional<StyledText> text = rtfd ? RichTextEditor::load(*rtfd) : std::nullopt;
        return text ? text->string() : QString();
    }
    // Null when the focus is elsewhere, or on a widget that is not a text view.
    static NimbralTextView* focusedView() {
        return qobject_cast<NimbralTextView*>(QApplication::focusWidget());
    }
    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void keys(Qt::Key key, int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    QUuid noteID;
};

// The same, with the open editor's requests answered by a speech service over fake engines.
class FakeSpeechEditing : public SpeechEditing {
protected:
    void open(NoteKind kind) {
        SpeechEditing::open(kind);
        // The speech service is built only after the editor exists, over this fixture's center and
        // notifications, so its requests go to the fake engines rather than the shared center.
        speech = new NoteSpeech(
            store->binding(noteID), [this]() -> SpeechCenter& { return center; }, notifications, editor());
    }

    void speak() { notifications.requestSpeaking(); }
    void dictate() { notifications.requestDictation(); }

    // The center takes ownership of both fakes through unique_ptr, and the raw pointers are used
    // only to inspect and drive them. They are declared before center, so they exist by the time
    // its initializer wraps them.
    FakeSynthesizer* synth = new FakeSynthesizer;
    FakeRecognizer* recognizer = new FakeRecognizer;
    SpeechCenter center{std::unique_ptr<SpeechSynthesizer>(synth),
                        std::unique_ptr<SpeechRecognizer>(recognizer)};
    SpeechNotifications notifications;
    NoteSpeech* speech = nullptr;
};

// ---- Read-aloud.

TEST_F(FakeSpeechEditing, aTextNoteIsFlushedThenReadWholeOrByItsSelection) {
    settings.prefs.setSpeechRate(0.7);
    open(NoteKind::text);
    type("Buy milk");
    // Typing alone leaves the styled text in the view; the speak request must write it back to the
    // store first.
    ASSERT_NE(storedText(), QStringLiteral("Buy milk")) << "the styled text is still only in the view";

    speak();
    ASSERT_EQ(synth->spoken.size(), 1);
    // With no selection, the whole note is read: its first line with a period added, then its full
    // text, at the 0.7 rate set above.
    EXPECT_EQ(synth->spoken[0], (FakeSynthesizer::Spoken{QStringLiteral("Buy milk.\nBuy milk"), 0.7}));
    EXPECT_EQ(storedText(), QStringLiteral("Buy milk"));

    // Ends the first utterance, so the next request speaks instead of stopping.
    synth->endUtterance();

    // Four Shift+Left presses from the end select "milk", so only the selection is read.
    keys(Qt::Key_Left, 4, Qt::ShiftModifier);
    speak();
    ASSERT_EQ(synth->spoken.size(), 2);
    EXPECT_EQ(synth->spoken[1].text, QStringLiteral("milk"));
}

TEST_F(FakeSpeechEditing, speakingAgainStopsWithoutSpeaking) {
    open(NoteKind::checklist);
    change([](Note& n) {
        n.checklist = {{QUuid::createUuid(), "Pack", false}, {QUuid::createUuid(), "Visa", true}};
    });
    speak();
    ASSERT_EQ(synth->spoken.size(), 1);
    // A checklist is read as a title, then its open items, then its done items.
    EXPECT_EQ(synth->spoken[0].text, QStringLiteral("Checklist. To do: Pack. Done: Visa."));
    ASSERT_TRUE(center.isSpeaking());

    // A second request while speaking stops the speech and adds no new utterance.
    speak();
    EXPECT_FALSE(center.isSpeaking());
    EXPECT_FALSE(synth->speaking);
    EXPECT_EQ(synth->spoken.size(), 1);
}

TEST_F(FakeSpeechEditing, aHiddenEditorAnswersNothing) {
    open(NoteKind::board);
    // With the window hidden, neither request reaches the fakes.
    window->hide();
    speak();
    dictate();
    EXPECT_TRUE(synth->spoken.isEmpty());
    EXPECT_EQ(recognizer->starts, 0);
}

// ---- Dictation: where the words go by the kind of note.

struct DictationCase {
    const char* name;
    NoteKind kind;
    // Runs after the note is opened and before dictation starts; it is empty for cases that use
    // the fresh note as it is.
    std::function<void(SpeechEditing&)> prepare;
    QString heard;
    // What the note holds afterwards, in a form the case can state.
    std::function<QString(const Note&)> content;
    QString expected;
    // How many times the recogniser is expected to start; a drawing starts it none.
    int starts = 1;
};

// Renders each column as "title: card(colour), ..." and joins the columns with " / ", so an empty
// column still shows its title.
QString boardContent(const Note& n) {
    QStringList columns;
    for (const BoardColumn& column : n.columns) {
        QStringList cards;
        for (const BoardCard& card : column.cards)
            cards.append(card.text + QStringLiteral("(%1)").arg(card.colorIndex));
        columns.append(column.title + QStringLiteral(": ") + cards.join(QStringLiteral(", ")));
    }
    return columns.join(QStringLiteral(" / "));
}

QString checklistContent(const Note& n) {
    QStringList items;
    for (const ChecklistItem& item : n.checklist)
        items.append((item.done ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + item.text);
    return items.join(QStringLiteral(" | "));
}

QString mindMapContent(const Note& n) {
    QStringList ideas;
    for (const MindNode& node : n.nodes) {
        // Each idea is followed by " < " and its parent's text. A node whose parent id matches no
        // node, such as the central idea, shows alone.
        const auto parent = std::find_if(n.nodes.cbegin(), n.nodes.cend(),
                                         [&](const MindNode& other) { return node.parent == other.id; });
        ideas.append(node.text +
                     (parent != n.nodes.cend() ? QStringLiteral(" < ") + parent->text : QString()));
    }
    return ideas.join(QStringLiteral(" | "));
}

QString documentContent(const Note& n) {
    return n.plainText();
}

QString strokeCount(const Note& n) {
    return QString::number(n.strokes.size());
}

class DictationInto : public FakeSpeechEditing, public testing::WithParamInterface<DictationCase> {};

TEST_P(DictationInto, putsTheWordsWhereTheKindWants) {
    const DictationCase& c = GetParam();
    open(c.kind);
    if (c.prepare) c.prepare(*this);

    dictate();
    EXPECT_EQ(recognizer->starts, c.starts);
    // First a partial result, then the final one with the same words; only the final words may
    // land, and they end the listening.
    recognizer->hear(c.heard, false);
    recognizer->hear(c.heard, true);
    EXPECT_FALSE(center.isListening());

    // Writes the editor's pending text back so the store holds what the view shows.
    EditorBridge::shared().flush();
    EXPECT_EQ(c.content(note()), c.expected);
}

// Removes the board's default columns, so the dictated card has nowhere to go and the board stays
// empty.
const auto boardWithoutColumns = [](SpeechEditing& s) { s.change([](Note& n) { n.columns.clear(); }); };

// Text cases show the heard words trimmed of surrounding whitespace and followed by one space: "
// milk \n" after "Buy " gives "Buy milk ", and whitespace alone adds nothing. The other kinds add
// an unticked checklist item, a card of colour 0 in the first column, or a child of the central
// idea.
INSTANTIATE_TEST_SUITE_P(
    SpeechEditing, DictationInto,
    testing::ValuesIn(std::vector<DictationCase>{
        {"textAtTheCaret", NoteKind::text, [](SpeechEditing&) { SpeechEditing::type("Buy "); }, " milk \n",
         &documentContent, "Buy milk "},
        {"textOverTheSelection", NoteKind::text,
         [](SpeechEditing&) {
             // The caret ends before " now", and the selection covers "eggs". The words replace it
             // with their trailing space, hence the two spaces in the result.
             SpeechEditing::type("Buy eggs now");
             SpeechEditing::keys(Qt::Key_Left, 4);
             SpeechEditing::keys(Qt::Key_Left, 4, Qt::ShiftModifier);
         },
         "milk", &documentContent, "Buy milk  now"},
        {"nothingHeardInText", NoteKind::text, [](SpeechEditing&) { SpeechEditing::type("Buy"); }, " \n ",
         &documentContent, "Buy"},
        {"checklist", NoteKind::checklist,
         [](SpeechEditing& s) {
             s.change([](Note& n) { n.checklist = {{QUuid::createUuid(), "Pack", true}}; });
         },
         "buy milk", &checklistContent, "[x] Pack | [ ] buy milk"},
        {"nothingHeardInAChecklist", NoteKind::checklist, {}, "", &checklistContent, ""},
        {"boardFirstColumn",
         NoteKind::board,
         {},
         "buy milk",
         &boardContent,
         "To Do: buy milk(0) / In Progress:  / Done: "},
        {"boardWithoutColumns", NoteKind::board, boardWithoutColumns, "buy milk", &boardContent, ""},
        {"mindMap",
         NoteKind::mindmap,
         {},
         "buy milk",
         &mindMapContent,
         "Central Idea | buy milk < Central Idea"},
        {"drawingStartsNothing", NoteKind::drawing, {}, "buy milk", &strokeCount, "0", 0},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// A second request while a partial result is pending ends the listening. The final words still
// arrive exactly once, and the recogniser is not started again.
TEST_F(FakeSpeechEditing, dictatingAgainFinishesAndDeliversOnce) {
    open(NoteKind::checklist);
    dictate();
    recognizer->hear("buy milk", false);
    dictate();
    EXPECT_FALSE(center.isListening());
    recognizer->hear("buy milk", true);
    EXPECT_EQ(recognizer->starts, 1);
    EXPECT_EQ(checklistContent(note()), QStringLiteral("[ ] buy milk"));
}

// The words arrive after the editor of the note is gone; they still reach their own note.
TEST_F(FakeSpeechEditing, wordsOutliveTheEditorTheyWereDictatedFrom) {
    open(NoteKind::checklist);
    const QUuid checklist = noteID;
    dictate();
    recognizer->hear("buy milk", false);
    // Opening another note replaces the editor while listening is still on; finish() then delivers
    // the words.
    open(NoteKind::board);
    center.finish();
    // The words land in the checklist they were dictated into, and the board keeps its empty
    // default columns.
    EXPECT_EQ(checklistContent(store->binding(checklist).get()), QStringLiteral("[ ] buy milk"));
    EXPECT_EQ(boardContent(note()), QStringLiteral("To Do:  / In Progress:  / Done: "));
}

// A note opened from the list leaves the caret in the list; what is dictated into it goes to the
// end of its last text block, as it would with the caret there.
TEST_F(FakeSpeechEditing, wordsForATextNoteWithoutACaretGoToTheEndOfItsLastTextBlock) {
    // Makes a text block whose stored data and preview hold the same words.
    const auto text = [](const QString& words) {
        Block block(BlockKind::text);
        block.preview = words;
        block.rtfd = RichTextEditor::data(StyledText(words));
        return block;
    };
    Note n(NoteKind::text);
    // A board block sits between the two text blocks, so the last text block is not the last
    // block.
    n.blocks = {text(QStringLiteral("Plans")), Block(BlockKind::board), text(QStringLiteral("Buy"))};
    noteID = n.id;
    // With the list pane focused, selecting the note opens it without giving any text view the
    // focus.
    store->focus(Pane::list);
    store->setNotes({n});
    store->setSelectedID(noteID);
    ASSERT_TRUE(waitUntil([&] { return editor() && editor()->noteID() == noteID && editor()->isVisible(); }));
    // Built by hand, because this note is not opened through open().
    speech = new NoteSpeech(
        store->binding(noteID), [this]() -> SpeechCenter& { return center; }, notifications, editor());
    ASSERT_EQ(focusedView(), nullptr);

    dictate();
    recognizer->hear(QStringLiteral("milk"), true);
    EditorBridge::shared().flush();
    EXPECT_EQ(note().blocks[0].preview, QStringLiteral("Plans"));
    // The words are added to the last text block after a space, with a trailing space as at a
    // caret.
    EXPECT_EQ(note().blocks[2].preview, QStringLiteral("Buy milk "));
}

// ---- The real recogniser on recorded speech, asked through the application's own requests.

TEST_F(SpeechEditing, recordedSpeechEndsInTheOpenNoteAsTheEngineHeardIt) {
    // Skips unless both the recorded sample and the speech model are installed.
    if (!QFileInfo::exists(goForward)) GTEST_SKIP() << "pocketsphinx-testdata is not installed";
    if (!SphinxDecoder::hasModel(SphinxDecoder::defaultModelFolder()))
        GTEST_SKIP() << "pocketsphinx-en-us is not installed";
    // The expected words are what the engine decodes from the same file on its own, not a fixed
    // transcript.
    const QString engine = engineWords(goForward);
    ASSERT_FALSE(engine.isEmpty());
    // Sets the audio input variable to the recording's path before dictation is requested.
    qputenv("NIMBRAL_AUDIO_INPUT", goForward.toLocal8Bit());

    open(NoteKind::text);
    type("Heard: ");
    // Goes through the shared notifications and the shared center, as the application does, rather
    // than through the fakes.
    SpeechNotifications::shared().requestDictation();
    ASSERT_TRUE(SpeechCenter::shared().isListening())
        << SpeechCenter::shared().errorMessage().value_or("").toStdString();
    // Waits up to 30 seconds for the engine to stop listening on its own.
    ASSERT_TRUE(waitUntil([] { return !SpeechCenter::shared().isListening(); }, 30000));
    EditorBridge::shared().flush();
    EXPECT_EQ(note().plainText(), QStringLiteral("Heard: ") + engine + u' ');
}

} // namespace
