// The main window following the speech service: the dictation overlay, the toolbar's speech buttons
// and the "Speech" alert; and the columns moving in and out.
#include "prefs/Prefs.h"
#include "speech/FakeSpeech.h"
#include "speech/SpeechCenter.h"
#include "speech/SpeechNotifications.h"
#include "speech/SpeechTexts.h"
#include "store/StoreFixture.h"
#include "support/Wait.h"
#include "views/ColumnTransition.h"
#include "views/DictationOverlay.h"
#include "views/EditorToolbar.h"
#include "views/FoldersColumn.h"
#include "views/IconButton.h"
#include "views/LeadingSpace.h"
#include "views/NotesListColumn.h"
#include "views/ProminentButton.h"
#include "views/PulsingDot.h"
#include "views/RootView.h"
#include "views/SpeechAlert.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>
#include <functional>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// A shown main window over a speech service whose engines the test drives.
class SpeechWindow : public StoreFixture {
public:
    // Both columns are wanted before the window is built. The alert callback answers 0 and shows
    // nothing.
    void SetUp() override {
        StoreFixture::SetUp();
        settings.prefs.setSidebarVisible(true);
        settings.prefs.setFoldersVisible(true);
        root = std::make_unique<RootView>(*store, settings.prefs, speech,
                                          [](const Alert&) { return qsizetype(0); });
        // A plain widget given as the window's buttons. The column tests check which leading space
        // holds it as the columns change.
        root->setWindowButtons(windowButtons);
        root->resize(1000, 600);
        root->show();
        // Waiting for exposure means geometry, childAt and grab all see a laid-out, painted
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    }

    // Starts dictation and appends each delivered transcript to delivered. A fatal assert here
    // only leaves this helper, so it records a failure if listening never began.
    void listen() {
        speech.toggleListening([this](const QString& text) { delivered.append(text); });
        ASSERT_TRUE(speech.isListening());
    }
    DictationOverlay* overlay() const { return root->dictationOverlay(); }
    IconButton* readAloud() const { return root->toolbar()->readAloudButton(); }
    IconButton* dictate() const { return root->toolbar()->dictateButton(); }

    // Declared before speech so they exist when it is built; speech owns them through unique_ptr,
    // and the raw pointers stay for driving the fakes.
    FakeSynthesizer* synth = new FakeSynthesizer;
    FakeRecognizer* recognizer = new FakeRecognizer;
    SpeechCenter speech{std::unique_ptr<SpeechSynthesizer>(synth),
                        std::unique_ptr<SpeechRecognizer>(recognizer)};
    QWidget* windowButtons = new QWidget;
    std::unique_ptr<RootView> root;
    QStringList delivered;
};

// ---- Dictation overlay.

TEST_F(SpeechWindow, overlayShowsExactlyWhileListeningAndDoneDeliversOnce) {
    EXPECT_FALSE(overlay()->isVisible());
    listen();
    ASSERT_TRUE(overlay()->isVisible());
    EXPECT_TRUE(overlay()->dot()->isPulsing());
    EXPECT_EQ(overlay()->shownText(), QStringLiteral("Listening…"));
    // Centred, 34 points above the bottom edge, over the columns.
    const QRect at = overlay()->geometry();
    // bottom() is the last row inside the capsule, so the gap to the window's edge is height -
    // bottom - 1. For example, a height of 600 with a bottom of 565 gives 34.
    EXPECT_EQ(root->height() - at.bottom() - 1, 34);
    // Allows one point of rounding from halving an odd leftover width.
    EXPECT_LE(std::abs(at.center().x() - root->width() / 2), 1);
    // The widget at the capsule's centre must be the overlay or one of its children, so nothing is
    // drawn over it.
    QWidget* top = root->childAt(at.center());
    EXPECT_TRUE(top == overlay() || overlay()->isAncestorOf(top));

    recognizer->hear(QStringLiteral("buy milk"), false);
    EXPECT_EQ(overlay()->shownText(), QStringLiteral("buy milk"));
    // The gap holds after the text changes size.
    EXPECT_EQ(root->height() - overlay()->geometry().bottom() - 1, 34);

    // Done ends listening and delivers the partial transcript heard so far.
    QTest::mouseClick(overlay()->doneButton(), Qt::LeftButton);
    EXPECT_FALSE(speech.isListening());
    EXPECT_EQ(delivered, QStringList{QStringLiteral("buy milk")});
    EXPECT_FALSE(overlay()->isVisible());
    EXPECT_FALSE(overlay()->dot()->isPulsing());
    // A final result arriving after "Done" changes nothing.
    recognizer->hear(QStringLiteral("buy milk and eggs"), true);
    EXPECT_EQ(delivered.size(), 1);
    EXPECT_FALSE(overlay()->isVisible());
}

TEST_F(SpeechWindow, aLongTranscriptStandsInTwoLinesOfAtMost380Points) {
    listen();
    QString words;
    // Sixty words are far more than the capsule holds, so the text must wrap and be cut.
    for (int i = 0; i < 60; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    recognizer->hear(words.trimmed(), false);
    const QStringList lines = overlay()->shownText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), DictationOverlay::textLines);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("word0 word1")));
    // The cut shows as an ellipsis at the end of the second line.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("…")));
    // Measured with the label's own font, every line must fit within textWidth.
    const QFontMetrics metrics(overlay()->findChild<QLabel*>()->font());
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), DictationOverlay::textWidth) << line.toStdString();

    // The narrowest window keeps the whole capsule inside it.
    root->resize(root->minimumWidth(), 600);
    EXPECT_GE(overlay()->x(), 0);
    EXPECT_LE(overlay()->geometry().right(), root->width() - 1);
    EXPECT_EQ(overlay()->shownText().count(QLatin1Char('\n')), DictationOverlay::textLines - 1);
    root->resize(1000, 600);

    // A short one is shown whole on one line, and the capsule shrinks to it.
    const int wide = overlay()->width();
    recognizer->hear(QStringLiteral("buy milk"), false);
    EXPECT_EQ(overlay()->shownText(), QStringLiteral("buy milk"));
    EXPECT_LT(overlay()->width(), wide);
}

// The window's text turns light over a dark tint; the capsule must then be dark for it to read.
TEST_F(SpeechWindow, theCapsuleStandsApartFromItsText) {
    listen();
    // One light and one dark ink, both nearly opaque, cover both kinds of tint.
    for (const QColor ink : {QColor(255, 255, 255, 220), QColor(0, 0, 0, 220)}) {
        QPalette colours = root->palette();
        colours.setColor(QPalette::WindowText, ink);
        root->setPalette(colours);
        const QImage picture = overlay()->grab().toImage();
        // A point seven pixels in from the right edge, at mid-height, samples the capsule's fill.
        const QColor fill = picture.pixelColor(picture.width() - 7, picture.height() / 2);
        // The fill's lightness must differ from the ink's by more than half the scale, so light
        // text gets a dark capsule and dark text a light one.
        EXPECT_GT(std::abs(fill.lightnessF() - ink.lightnessF()), 0.5) << ink.name().toStdString();
    }
}

// The dot stops while the window is hidden and pulses again on show, with listening going on
// throughout.
TEST_F(SpeechWindow, hidingTheWindowStopsThePulse) {
    listen();
    ASSERT_TRUE(overlay()->dot()->isPulsing());
    root->hide();
    EXPECT_FALSE(overlay()->dot()->isPulsing());
    root->show();
    EXPECT_TRUE(overlay()->dot()->isPulsing());
}

// ---- Toolbar speech buttons.

struct ButtonsCase {
    const char* name;
    std::function<void(SpeechWindow&)> drive;
    const char* readSymbol;
    const char* readTip;
    const char* dictateSymbol;
    bool dictateActive;
};

// Runs the window fixture once for each table row.
class SpeechButtons : public SpeechWindow, public testing::WithParamInterface<ButtonsCase> {};

// The read button's tip whenever it isn't offering to stop speech.
const char* const readTip = "Read aloud (Ctrl+Shift+R). Reads the selection if there is one.";

TEST_P(SpeechButtons, followTheService) {
    GetParam().drive(*this);
    EXPECT_EQ(readAloud()->symbol(), QLatin1String(GetParam().readSymbol));
    EXPECT_EQ(readAloud()->toolTip(), QString::fromUtf8(GetParam().readTip));
    EXPECT_EQ(dictate()->symbol(), QLatin1String(GetParam().dictateSymbol));
    // The dictate tip is the same in every state.
    EXPECT_EQ(dictate()->toolTip(), QStringLiteral("Dictate (Ctrl+Shift+D)"));
    EXPECT_EQ(dictate()->isChecked(), GetParam().dictateActive);
}

// Speaking turns read-aloud into a stop button until the utterance ends. Listening lights the mic
// whether or not speech is playing, and a final result ends listening and unlights it. Each row's
// name names its generated test.
INSTANTIATE_TEST_SUITE_P(
    Toolbar, SpeechButtons,
    testing::ValuesIn(std::vector<ButtonsCase>{
        {"idle", [](SpeechWindow&) {}, "speaker.wave.2", readTip, "mic", false},
        {"speaking", [](SpeechWindow& w) { w.speech.speak(QStringLiteral("Plan."), 0.5); },
         "stop.circle.fill", "Stop reading", "mic", false},
        {"utteranceEnded",
         [](SpeechWindow& w) {
             w.speech.speak(QStringLiteral("Plan."), 0.5);
             // Ending the utterance returns the button to its read form.
             w.synth->endUtterance();
         },
         "speaker.wave.2", readTip, "mic", false},
        {"listening", [](SpeechWindow& w) { w.listen(); }, "speaker.wave.2", readTip, "mic.fill", true},
        {"speakingWhileListening",
         [](SpeechWindow& w) {
             w.listen();
             w.speech.speak(QStringLiteral("Plan."), 0.5);
         },
         "stop.circle.fill", "Stop reading", "mic.fill", true},
        {"finished",
         [](SpeechWindow& w) {
             w.listen();
             w.recognizer->hear(QStringLiteral("buy milk"), true);
         },
         "speaker.wave.2", readTip, "mic", false},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpeechWindow, clickingStopReadingStopsTheSynthesizer) {
    speech.speak(QStringLiteral("Plan. To Do: a."), 0.5);
    ASSERT_EQ(readAloud()->symbol(), QStringLiteral("stop.circle.fill"));
    // The spy starts after speak, so it counts only what the click posts.
    QSignalSpy requests(&SpeechNotifications::shared(), &SpeechNotifications::nimbralSpeak);
    QTest::mouseClick(readAloud(), Qt::LeftButton);
    EXPECT_FALSE(speech.isSpeaking());
    // The synthesizer gets exactly one stop.
    EXPECT_EQ(synth->stops, 1);
    EXPECT_FALSE(synth->speaking);
    EXPECT_EQ(requests.size(), 0) << "stopping is not a new request to read";
    EXPECT_EQ(readAloud()->symbol(), QStringLiteral("speaker.wave.2"));
}

TEST_F(SpeechWindow, clickingTheActiveMicFinishesTheDictation) {
    listen();
    recognizer->hear(QStringLiteral("call mum"), false);
    // Clicking the lit mic ends dictation and hands over the partial transcript, just as Done
    // does.
    QTest::mouseClick(dictate(), Qt::LeftButton);
    EXPECT_FALSE(speech.isListening());
    EXPECT_EQ(delivered, QStringList{QStringLiteral("call mum")});
    EXPECT_FALSE(dictate()->isChecked());
    EXPECT_EQ(dictate()->symbol(), QStringLiteral("mic"));
    EXPECT_FALSE(overlay()->isVisible());
}

// Idle, the buttons ask the open note to be read or dictated into; with no note open nobody
// answers, and the mic must not stay lit from the click.
TEST_F(SpeechWindow, idleButtonsPostTheRequests) {
    store->setSelectedID(std::nullopt);
    QSignalSpy speakRequests(&SpeechNotifications::shared(), &SpeechNotifications::nimbralSpeak);
    QSignalSpy dictateRequests(&SpeechNotifications::shared(), &SpeechNotifications::nimbralDictate);
    QTest::mouseClick(readAloud(), Qt::LeftButton);
    QTest::mouseClick(dictate(), Qt::LeftButton);
    // Each click posts exactly one request.
    EXPECT_EQ(speakRequests.size(), 1);
    EXPECT_EQ(dictateRequests.size(), 1);
    EXPECT_FALSE(dictate()->isChecked());
    EXPECT_FALSE(speech.isListening());
}

// ---- The "Speech" alert.

TEST_F(SpeechWindow, alertShowsTheProblemFollowsItAndOkClearsIt) {
    EXPECT_EQ(root->speechAlert()->shown(), nullptr);
    // With the recognizer unavailable, starting to listen fails, and the service's error appears
    // in the alert.
    recognizer->available = false;
    speech.toggleListening({});
    QMessageBox* box = root->speechAlert()->shown();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Speech"));
    EXPECT_EQ(box->text(), SpeechTexts::recognitionUnavailable());
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->buttons()[0]->text(), QStringLiteral("OK"));
    // A single OK button on a modal box.
    EXPECT_TRUE(box->isModal());

    // Another problem while the alert is up replaces its text in the same alert.
    recognizer->available = true;
    recognizer->startFailure = SpeechTexts::noMicrophone();
    speech.toggleListening({});
    // The same box pointer shows the alert is reused, not stacked.
    EXPECT_EQ(root->speechAlert()->shown(), box);
    EXPECT_EQ(box->text(), SpeechTexts::noMicrophone());

    // OK clears the error held by the service, and the alert closes.
    QTest::mouseClick(box->buttons()[0], Qt::LeftButton);
    EXPECT_EQ(speech.errorMessage(), std::nullopt);
    EXPECT_EQ(root->speechAlert()->shown(), nullptr);

    // The next problem brings it back.
    speech.toggleListening({});
    ASSERT_NE(root->speechAlert()->shown(), nullptr);
    EXPECT_EQ(root->speechAlert()->shown()->text(), SpeechTexts::noMicrophone());
}

// Clearing the error from the service's side closes the alert too, with no click on it.
TEST_F(SpeechWindow, alertClosesWhenTheProblemIsClearedElsewhere) {
    recognizer->startFailure = SpeechTexts::noMicrophone();
    speech.toggleListening({});
    ASSERT_NE(root->speechAlert()->shown(), nullptr);
    speech.clearErrorMessage();
    EXPECT_EQ(root->speechAlert()->shown(), nullptr);
}

// Escape works like OK: the error itself is cleared, not only the box.
TEST_F(SpeechWindow, escapeAlsoClearsTheProblem) {
    recognizer->startFailure = SpeechTexts::noMicrophone();
    speech.toggleListening({});
    QMessageBox* box = root->speechAlert()->shown();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(speech.errorMessage(), std::nullopt);
    EXPECT_EQ(root->speechAlert()->shown(), nullptr);
}

// ---- Columns moving in and out.

// Where a column stands in the window, and whether it is drawn faded.
struct Sighting {
    // The column's left edge in window coordinates. It goes negative once the column has slid past
    // the leading edge.
    int left;
    // True while the column's slot carries an opacity effect below full.
    bool faded;
};

// Takes the moving columns to the middle of their way, whatever the machine's speed.
void halfway(RootView& root) {
    auto* motion = root.findChild<ColumnTransition*>()->findChild<QVariantAnimation*>();
    // Fails when no transition is running, so callers must start one first.
    ASSERT_EQ(motion->state(), QAbstractAnimation::Running);
    motion->setCurrentTime(ColumnTransition::durationMs / 2);
    root.layout()->activate();
}

// The fade sits on the column's parent slot, not on the column. No effect, or full opacity, counts
// as unfaded.
Sighting sight(RootView& root, QWidget* column) {
    QWidget* slot = column->parentWidget();
    const auto* fade = qobject_cast<QGraphicsOpacityEffect*>(slot->graphicsEffect());
    return {column->mapTo(&root, QPoint()).x(), fade && fade->opacity() < 1};
}

TEST_F(SpeechWindow, toggleSlidesTheFoldersOutAndBackFadingOnTheWay) {
    IconButton* toggle = nullptr;
    // The sidebar toggle is found by its symbol.
    for (IconButton* button : root->toolbar()->findChildren<IconButton*>())
        if (button->symbol() == QStringLiteral("sidebar.left")) toggle = button;
    ASSERT_NE(toggle, nullptr);
    // Waits out any motion left from showing the window, so the click starts from rest.
    ASSERT_TRUE(waitUntil([&] { return !root->columnsMoving(); }));
    ASSERT_TRUE(root->foldersColumn()->leadingSpace()->isAncestorOf(windowButtons));

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(root->columnsMoving());
    EXPECT_TRUE(root->foldersColumn()->isVisible()) << "it leaves moving, not at once";
    halfway(*root);
    const Sighting seen = sight(*root, root->foldersColumn());
    EXPECT_LT(seen.left, 0) << "the folders move out past the leading edge";
    // Halfway, the folders column is partly out: its left edge lies between minus its width and
    // zero.
    EXPECT_GT(seen.left, -FoldersColumn::width);
    EXPECT_TRUE(seen.faded);
    // The window's buttons keep to the corner while the columns move under them.
    EXPECT_EQ(windowButtons->mapTo(root.get(), QPoint()).x(), 0);
    ASSERT_TRUE(waitUntil([&] { return !root->columnsMoving(); }));
    EXPECT_FALSE(root->foldersColumn()->isVisible());
    EXPECT_TRUE(root->notesColumn()->isVisible());
    // Once settled, the notes column takes the leading edge, and the window buttons move into its
    // leading space.
    EXPECT_EQ(root->notesColumn()->mapTo(root.get(), QPoint()).x(), 0);
    EXPECT_TRUE(root->notesColumn()->leadingSpace()->isAncestorOf(windowButtons));
    EXPECT_EQ(root->notesColumn()->parentWidget()->graphicsEffect(), nullptr) << "no fade left once settled";

    // Coming back, the folders column appears at once and then slides in.
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(root->foldersColumn()->isVisible()) << "it enters at once";
    ASSERT_TRUE(waitUntil([&] { return !root->columnsMoving(); }));
    EXPECT_EQ(root->foldersColumn()->mapTo(root.get(), QPoint()).x(), 0);
    // The notes column settles one point past the folders' width.
    EXPECT_EQ(root->notesColumn()->mapTo(root.get(), QPoint()).x(), FoldersColumn::width + 1);
    EXPECT_TRUE(root->foldersColumn()->leadingSpace()->isAncestorOf(windowButtons));
}

TEST_F(SpeechWindow, aSecondToggleWhileMovingTurnsTheColumnsBack) {
    // Changing the preference starts the same motion as clicking the toggle.
    settings.prefs.setFoldersVisible(false);
    halfway(*root);
    ASSERT_LT(sight(*root, root->foldersColumn()).left, 0);
    // Turning it back on midway reverses the motion, and the folders column never vanishes.
    settings.prefs.setFoldersVisible(true);
    EXPECT_TRUE(root->columnsMoving());
    EXPECT_TRUE(root->foldersColumn()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return !root->columnsMoving(); }));
    EXPECT_TRUE(root->foldersColumn()->isVisible());
    EXPECT_EQ(root->foldersColumn()->mapTo(root.get(), QPoint()).x(), 0);
    EXPECT_EQ(root->notesColumn()->mapTo(root.get(), QPoint()).x(), FoldersColumn::width + 1);
    EXPECT_TRUE(root->foldersColumn()->leadingSpace()->isAncestorOf(windowButtons));
}

// Each resize crosses a width where a column comes or goes, and such changes take effect with no
// motion. At 819 only the notes column shows, at 599 neither does, and at 820 both do.
TEST_F(SpeechWindow, resizingAcrossTheWidthsSettlesAtOnce) {
    struct Step {
        int width;
        bool notes, folders;
    };
    for (const Step& step : std::vector<Step>{{819, true, false}, {599, false, false}, {820, true, true}}) {
        root->resize(step.width, 600);
        EXPECT_FALSE(root->columnsMoving()) << step.width;
        EXPECT_EQ(root->notesColumn()->isVisible(), step.notes) << step.width;
        EXPECT_EQ(root->foldersColumn()->isVisible(), step.folders) << step.width;
    }
}

// While the window is hidden, a preference change settles with no motion. With the sidebar off,
// the notes column is gone when the window shows, and the window buttons sit in the toolbar.
TEST_F(SpeechWindow, aHiddenWindowChangesColumnsAtOnce) {
    root->hide();
    settings.prefs.setSidebarVisible(false);
    EXPECT_FALSE(root->columnsMoving());
    root->show();
    EXPECT_FALSE(root->notesColumn()->isVisible());
    EXPECT_TRUE(root->toolbar()->isAncestorOf(windowButtons));
}

} // namespace
