/*
 * Drives a text view and its coordinator through the editor fixture with real key, mouse and
 * input-method events. Each case checks the result in the view's styled text, the undo stack, and
 * what the recorder saw written back as preview and stored data. Most table-driven cases delete
 * the view after each row, so the next open() starts fresh. The file covers list continuation on
 * Return, typing aids, delayed write-back, command hooks, check boxes, link clicks and
 * autolinking, dark appearance, the context menu and the find bar.
 */
#include "EditorFixture.h"
#include "editor/EditorBridge.h"
#include "editor/FindBar.h"
#include "editor/LinkOpener.h"
#include "support/Wait.h"
#include "text/EditorCommands.h"
#include "text/RichTextEditor.h"
#include "text/TextConventions.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace nimbral;
using namespace nimbral::test;

namespace {

class ReturnInLists : public EditorFixture {};

TEST_F(ReturnInLists, continuesOrEndsEachKindOfList) {
    struct Case {
        QString line;
        QString expected;
    };
    // A line holding only a marker ends the list: Return removes the marker instead of adding a
    // line, so "12. " leaves nothing. An arrow line continues with a bullet.
    const std::vector<Case> cases = {
        {QStringLiteral("Shop\n• milk"), QStringLiteral("Shop\n• milk\n• ")},
        {QStringLiteral("∘ sub"), QStringLiteral("∘ sub\n∘ ")},
        {QStringLiteral("→ call the venue"), QStringLiteral("→ call the venue\n• ")},
        {QStringLiteral("3. three"), QStringLiteral("3. three\n4. ")},
        {QStringLiteral("☐ eggs"), QStringLiteral("☐ eggs\n☐ ")},
        {QStringLiteral("Shop\n• "), QStringLiteral("Shop\n")},
        {QStringLiteral("12. "), QString()},
        {QStringLiteral("plain"), QStringLiteral("plain\n")},
    };
    for (const Case& c : cases) {
        open(body(c.line));
        key(Qt::Key_Return);
        EXPECT_EQ(text(), c.expected) << c.line.toStdString();
        // The caret follows what was inserted, so typing goes on the new line.
        EXPECT_EQ(view->selectedRange().location, c.expected.size());
        delete view;
    }
}

// Shift+Return is Return: lists go on, code keeps its indentation, and a plain line ends in a
// line break like any other.
TEST_F(ReturnInLists, shiftReturnContinuesListsAndIndentsCodeAsReturnDoes) {
    struct Case {
        StyledText text;
        QString expected;
    };
    const std::vector<Case> cases = {
        {body(QStringLiteral("Shop\n• milk")), QStringLiteral("Shop\n• milk\n• ")},
        {body(QStringLiteral("3. three")), QStringLiteral("3. three\n4. ")},
        {code(QStringLiteral("\tx = 1")), QStringLiteral("\tx = 1\n\t")},
        {body(QStringLiteral("plain")), QStringLiteral("plain\n")},
    };
    for (const Case& c : cases) {
        open(c.text);
        key(Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(text(), c.expected) << c.text.string().toStdString();
        EXPECT_EQ(view->selectedRange().location, c.expected.size());
        delete view;
    }
}

TEST_F(ReturnInLists, itemAfterATickedOneStartsUnticked) {
    StyledText line = body(QStringLiteral("☑ done"));
    // Positions 2 to 5 are "done": the ticked item's text is struck through and greyed, but its
    // box is not.
    line.addAttribute(AttributeKey::strikethrough, 1, {2, 4});
    line.addAttribute(AttributeKey::foregroundColor, secondaryLabelColor(), {2, 4});
    open(line);
    key(Qt::Key_Return);
    type(QStringLiteral("next"));
    const StyledText after = view->styledText();
    ASSERT_EQ(after.string(), QStringLiteral("☑ done\n☐ next"));
    // From position 7 on, the new line's box and text take none of the struck-through grey look,
    // while the ticked line keeps it.
    for (int i = 7; i < after.length(); ++i) {
        EXPECT_FALSE(after.attributesAt(i).strikethrough) << i;
        EXPECT_EQ(after.attributesAt(i).foregroundColor, labelColor()) << i;
    }
    EXPECT_EQ(after.attributesAt(3).strikethrough, 1);
}

TEST_F(ReturnInLists, bareMarkerLineLosesItsListStyle) {
    StyledText t = body(QStringLiteral("• a\n• "));
    // Both lines share one list paragraph style; ending the list must drop it from the emptied
    // line only.
    ParagraphStyle list = TextConventions::listParagraphStyle(0, QStringLiteral("• "), t.attributesAt(0));
    t.addAttribute(AttributeKey::paragraphStyle, list, {0, t.length()});
    open(t);
    key(Qt::Key_Return);
    EXPECT_EQ(text(), QStringLiteral("• a\n"));
    type(QStringLiteral("x"));
    // Position 4 is the "x" typed on the line the removed marker left behind.
    EXPECT_FALSE(view->styledText().attributesAt(4).paragraphStyle);
    EXPECT_EQ(view->styledText().attributesAt(0).paragraphStyle, list);
}

class TypingAidsLive : public EditorFixture {
protected:
    // Types `keys` one by one: "\n" is Return and "\t" is Tab, every other character its key.
    void typeKeys(const QString& keys) {
        for (const QChar c : keys) {
            if (c == QLatin1Char('\n'))
                key(Qt::Key_Return);
            else if (c == QLatin1Char('\t'))
                key(Qt::Key_Tab);
            else
                type(QString(c));
        }
    }
};

// Each aid turns the last key of the sequence into its change, and one Undo takes back exactly
// that change.
TEST_F(TypingAidsLive, keysBecomeListMarkersAndCodeInOneUndoStep) {
    enum Start { inBody, inCode };
    struct Case {
        const char* name;
        Start start;
        QString keys;
        QString expected;
        QString afterUndo;
        TextRange mono;            // must be fixed-pitch in the result
        bool typingInCode = false; // the typing font afterwards
    };
    const QString tab = QStringLiteral("\t");
    // Markdown-like keys become a bullet or a box. "```" leaves no text but switches the typing
    // font to code, or back out of code, and Undo takes back only the third backtick. In code, a
    // closing brace drops one tab of indentation and Return after "{" adds one.
    const std::vector<Case> cases = {
        {"dash and space", inBody, QStringLiteral("- "), QStringLiteral("• "), QStringLiteral("-")},
        {"star and space", inBody, QStringLiteral("Shop\n* "), QStringLiteral("Shop\n• "),
         QStringLiteral("Shop\n*")},
        {"brackets and space", inBody, QStringLiteral("[] "), QStringLiteral("☐ "), QStringLiteral("[]")},
        {"bracketed space and space", inBody, QStringLiteral("[ ] "), QStringLiteral("☐ "),
         QStringLiteral("[ ]")},
        {"dash inside a line", inBody, QStringLiteral("a - "), QStringLiteral("a - "),
         QString()}, // plain typing
        {"three backticks", inBody, QStringLiteral("```"), QString(), QStringLiteral("``"), {}, true},
        {"three backticks in code",
         inCode,
         QStringLiteral("```"),
         QString(),
         QStringLiteral("``"),
         {},
         false},
        {"inline code",
         inBody,
         QStringLiteral("run `npm i`"),
         QStringLiteral("run npm i"),
         QStringLiteral("run `npm i"),
         {4, 5},
         false},
        {"closing brace in code",
         inCode,
         tab + tab + QStringLiteral("}"),
         tab + QStringLiteral("}"),
         tab + tab,
         {0, 2},
         true},
        {"tab in code",
         inCode,
         QStringLiteral("x") + tab,
         QStringLiteral("x") + tab,
         QString(),
         {0, 2},
         true}, // plain typing
        {"return after an opening brace in code",
         inCode,
         QStringLiteral("if (a) {\n"),
         QStringLiteral("if (a) {\n") + tab,
         QStringLiteral("if (a) {"),
         {0, 10},
         true},
        {"return keeps the indentation in code",
         inCode,
         tab + QStringLiteral("x = 1\n"),
         tab + QStringLiteral("x = 1\n") + tab,
         tab + QStringLiteral("x = 1"),
         {0, 8},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(body(QString()));
        // Starting in code means typing with the code attributes the editor uses.
        if (c.start == inCode)
            view->setTypingAttributes(EditorCommands::codeAttributes(NimbralTextView::fontSize()));
        typeKeys(c.keys);
        EXPECT_EQ(text(), c.expected);
        const StyledText result = view->styledText();
        for (int i = c.mono.location; i < c.mono.end(); ++i)
            EXPECT_TRUE(result.fontAt(i) && result.fontAt(i)->isFixedPitch()) << i;
        // When no range must be fixed-pitch, the result must start in the body font.
        if (!c.expected.isEmpty() && c.mono.length == 0) {
            EXPECT_FALSE(result.fontAt(0)->isFixedPitch());
        }
        EXPECT_EQ(view->typingFontIsFixedPitch(), c.typingInCode);
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(text(), c.afterUndo);
        delete view;
    }
}

TEST_F(TypingAidsLive, fencedLineIsCodeUntilTheClosingFence) {
    open(body(QStringLiteral("Intro\n")));
    // The opening fence makes the line code, Return keeps it code, and the closing fence returns
    // to body text; neither fence stays in the text.
    typeKeys(QStringLiteral("```let a\n```after"));
    EXPECT_EQ(text(), QStringLiteral("Intro\nlet a\nafter"));
    const StyledText result = view->styledText();
    EXPECT_FALSE(result.fontAt(0)->isFixedPitch());
    EXPECT_TRUE(result.fontAt(6)->isFixedPitch());
    EXPECT_FALSE(result.fontAt(12)->isFixedPitch());
    // After the closing fence, the attributes are exactly the defaults at the view's font size.
    EXPECT_EQ(result.attributesAt(12), RichTextEditor::defaultAttributes(NimbralTextView::fontSize()));
}

class WriteBack : public EditorFixture {};

TEST_F(WriteBack, typingWritesStoredDataOnceAfterTheLastKeyAndPreviewOnEveryKey) {
    open(body(QString()));
    // Twenty keys 100 ms apart: two seconds of typing, never a pause of 0.35 s.
    for (int i = 1; i <= 20; ++i) {
        type(QStringLiteral("a"));
        // The preview is written on every key, unlike the stored data.
        EXPECT_EQ(recorder->preview, QString(i, QLatin1Char('a')));
        QTest::qWait(100);
        ASSERT_EQ(recorder->rtfdWrites, 0) << "written back while typing, after key " << i;
    }
    EXPECT_EQ(recorder->previewWrites, 20);
    // Once typing stops, exactly one write lands and the coordinator is left clean.
    ASSERT_TRUE(waitUntil([&] { return recorder->rtfdWrites > 0; }));
    EXPECT_EQ(recorder->rtfdWrites, 1);
    EXPECT_FALSE(coordinator->isDirty());
    EXPECT_FALSE(coordinator->hasPendingWriteBack());
    EXPECT_EQ(stored().string(), QString(20, QLatin1Char('a')));
    EXPECT_EQ(stored(), view->styledText());
}

// The preview is kept in step change by change; after every kind of edit it is the whole text.
TEST_F(WriteBack, previewFollowsEveryKindOfEdit) {
    open(body(QStringLiteral("Intro\n• milk")));
    // Routes bridge commands such as toggleList to this view.
    EditorBridge::shared().setTextView(view);
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"typing", [&] { type(QStringLiteral(" and eggs")); }},
        {"list return", [&] { key(Qt::Key_Return); }},
        {"list marker",
         [&] {
             type(QStringLiteral("x"));
             key(Qt::Key_Return);
             type(QStringLiteral("- b"));
         }},
        {"backspace at a line start",
         [&] {
             caretAt(6);
             key(Qt::Key_Backspace);
         }},
        {"selection replaced",
         [&] {
             view->setSelectedRange({2, 6});
             type(QStringLiteral("Z"));
         }},
        {"paste over lines",
         [&] {
             QGuiApplication::clipboard()->setText(QStringLiteral("p1\np2"));
             view->setSelectedRange({1, 5});
             key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"bridge command on every line",
         [&] {
             view->setSelectedRange({0, view->textLength()});
             EditorBridge::shared().toggleList(ListStyle::numbered);
         }},
        {"undo", [&] { key(Qt::Key_Z, Qt::ControlModifier); }},
        {"undo again", [&] { key(Qt::Key_Z, Qt::ControlModifier); }},
        {"redo", [&] { key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"text replaced by loading, then typed",
         [&] {
             view->setStyledText(body(QStringLiteral("other\ntext")));
             caretAt(5);
             type(QStringLiteral("!"));
         }},
        {"delete everything",
         [&] {
             view->setSelectedRange({0, view->textLength()});
             key(Qt::Key_Delete);
         }},
    };
    // The preview is compared with the whole text after each step, not only at the end.
    for (const auto& [name, step] : steps) {
        step();
        EXPECT_EQ(recorder->preview, text()) << name;
    }
}

TEST_F(WriteBack, aPendingEditLandsWhenTheViewIsDestroyed) {
    open(body(QStringLiteral("Hello")));
    type(QStringLiteral(" there"));
    ASSERT_TRUE(coordinator->isDirty());
    // Destroying a dirty view still schedules its write instead of dropping it.
    delete view;
    EXPECT_EQ(recorder->rtfdWrites, 0); // on the next turn of the event loop
    // The write happens exactly once and carries both the stored data and the preview.
    ASSERT_TRUE(waitUntil([&] { return recorder->rtfdWrites == 1; }));
    EXPECT_EQ(stored().string(), QStringLiteral("Hello there"));
    EXPECT_EQ(recorder->preview, QStringLiteral("Hello there"));
}

TEST_F(WriteBack, flushWritesAtOnceAndOnlyWhenDirty) {
    open(body(QStringLiteral("x")));
    // Nothing has changed yet, so flushing writes nothing.
    coordinator->flush();
    EXPECT_EQ(recorder->rtfdWrites, 0);
    type(QStringLiteral("y"));
    coordinator->flush();
    EXPECT_EQ(recorder->rtfdWrites, 1);
    EXPECT_FALSE(coordinator->hasPendingWriteBack());
    EXPECT_EQ(stored().string(), QStringLiteral("xy"));
}

TEST_F(WriteBack, undoAfterAWriteBackWritesTheOldTextBack) {
    open(body(QStringLiteral("Hello")));
    type(QStringLiteral(" world"));
    ASSERT_TRUE(waitUntil([&] { return recorder->rtfdWrites == 1; }));
    EXPECT_EQ(stored().string(), QStringLiteral("Hello world"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), QStringLiteral("Hello"));
    // Undo makes the view dirty again, so a second write stores the old text.
    ASSERT_TRUE(waitUntil([&] { return recorder->rtfdWrites == 2; }));
    EXPECT_EQ(stored(), body(QStringLiteral("Hello")));
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(text(), QStringLiteral("Hello world"));
}

class Commands : public EditorFixture {};

TEST_F(Commands, slashMenuSeesKeysFirstThenTheCommandHook) {
    open(body(QStringLiteral("• a")));
    std::vector<QString> seen;
    bool slashTakes = true;
    // The slash menu returns true to take a command; here it takes only insertNewline, and only
    // while slashTakes is set.
    coordinator->slashMenu.handle = [&](NimbralTextView&, EditorCommand c) {
        seen.push_back(QStringLiteral("slash"));
        return slashTakes && c == EditorCommand::insertNewline;
    };
    coordinator->commandHook = [&](NimbralTextView&, EditorCommand) {
        seen.push_back(QStringLiteral("hook"));
        return true;
    };
    key(Qt::Key_Return);
    // The menu took Return, so the hook was never asked.
    EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("slash")});
    slashTakes = false;
    key(Qt::Key_Return);
    // When the menu declines, the hook is asked next; it returns true, so it takes Return instead.
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("slash"), QStringLiteral("slash"),
                                          QStringLiteral("hook")}));
    EXPECT_EQ(text(), QStringLiteral("• a")); // neither let the list continue
}

TEST_F(Commands, typingAidReplacesTheKeyWithItsChangeInOneUndoStep) {
    open(body(QStringLiteral("Title\n")));
    int asked = 0;
    // Returns the change to make in place of the typed key, or nothing to let the key be typed as
    // usual.
    coordinator->typingAid = [&](const TypingEvent& e) -> std::optional<TextChange> {
        ++asked;
        // The aid sees the caret's line and the line before it.
        const int caret = e.selection.location;
        if (e.typed != QLatin1String(" ") || e.paragraphs.string().left(caret) != QLatin1String("Title\n-"))
            return {};
        // Replaces the dash before the caret with "• " in the typing attributes and puts the caret
        // after the bullet, in one step named Bullet. With "Title\n-" the caret is 7, so {6, 1} is
        // the dash and the new caret 8 follows "• ".
        return TextChange{{caret - 1, 1},
                          StyledText(QStringLiteral("• "), e.typing),
                          {caret + 1, 0},
                          QStringLiteral("Bullet")};
    };
    type(QStringLiteral("- x"));
    EXPECT_EQ(text(), QStringLiteral("Title\n• x"));
    // The aid is asked once per key: "-", " " and "x".
    EXPECT_EQ(asked, 3);
    key(Qt::Key_Z, Qt::ControlModifier); // the "x"
    key(Qt::Key_Z, Qt::ControlModifier); // the bullet
    EXPECT_EQ(text(), QStringLiteral("Title\n-"));
}

TEST_F(Commands, compositionCommitsWithoutTheTypingAids) {
    open(body(QString()));
    int asked = 0;
    coordinator->typingAid = [&](const TypingEvent&) -> std::optional<TextChange> {
        ++asked;
        return std::nullopt;
    };
    // A preedit shows the composition without changing the text or the preview.
    QInputMethodEvent preedit(QStringLiteral("`"), {});
    QApplication::sendEvent(view, &preedit);
    EXPECT_EQ(text(), QString()); // the composition is shown, not yet text
    EXPECT_EQ(recorder->previewWrites, 0);
    QInputMethodEvent update(QStringLiteral("e\u0301"), {});
    QApplication::sendEvent(view, &update);
    QInputMethodEvent commit;
    // Only the commit string enters the text, and the typing aid is not asked about it.
    commit.setCommitString(QStringLiteral("é"));
    QApplication::sendEvent(view, &commit);
    EXPECT_EQ(text(), QStringLiteral("é"));
    EXPECT_EQ(recorder->preview, QStringLiteral("é"));
    EXPECT_EQ(asked, 0);
    type(QStringLiteral("a")); // a plain key afterwards goes to the aid again
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(waitUntil([&] { return recorder->rtfdWrites == 1; }));
    EXPECT_EQ(stored().string(), QStringLiteral("éa"));
}

TEST_F(Commands, caseChangesOfCodeAreRefused) {
    open(code(QStringLiteral("select id")) + body(QStringLiteral("\nselect")));
    // Replacing code with the same letters in another case is refused. The same change on body
    // text ({10, 6} is the second "select"), or a change to different code, is applied.
    EXPECT_FALSE(view->apply({{0, 6}, code(QStringLiteral("SELECT")), {0, 0}, {}}));
    EXPECT_TRUE(view->apply({{10, 6}, body(QStringLiteral("SELECT")), {0, 0}, {}}));
    EXPECT_TRUE(view->apply({{0, 6}, code(QStringLiteral("update")), {0, 0}, {}}));
    EXPECT_EQ(text(), QStringLiteral("update id\nSELECT"));
}

TEST_F(Commands, readOnlyViewRefusesChanges) {
    open(body(QStringLiteral("fixed")));
    view->setReadOnly(true);
    EXPECT_FALSE(view->apply({{0, 5}, body(QStringLiteral("other")), {0, 0}, {}}));
    EXPECT_EQ(text(), QStringLiteral("fixed"));
    // A refused change leaves nothing to undo.
    EXPECT_FALSE(view->document()->isUndoAvailable());
}

class CheckBoxClick : public EditorFixture {
protected:
    // Finds a point on the first line's vertical centre, dx pixels right of the caret position
    // after the box character.
    QPoint besideBox(int dx) {
        QTextCursor at(view->document());
        const QRect start = view->cursorRect(at);
        at.setPosition(1);
        const QRect end = view->cursorRect(at);
        return QPoint(end.x() + dx, start.center().y());
    }
};

TEST_F(CheckBoxClick, clickNearTheBoxTogglesItAndTheLine) {
    open(body(QStringLiteral("☐ buy milk\nnext")));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, besideBox(3));
    StyledText t = view->styledText();
    ASSERT_EQ(t.string(), QStringLiteral("☑ buy milk\nnext"));
    // Ticking strikes through and greys that line's text from position 2 on, while the box and the
    // next line keep their look.
    EXPECT_EQ(t.attributesAt(2).strikethrough, 1);
    EXPECT_EQ(t.attributesAt(9).foregroundColor, secondaryLabelColor());
    EXPECT_FALSE(t.attributesAt(0).strikethrough);
    EXPECT_FALSE(t.attributesAt(12).strikethrough);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, besideBox(3));
    // Clicking again restores the exact original styled text.
    EXPECT_EQ(view->styledText(), body(QStringLiteral("☐ buy milk\nnext")));
    // Undo takes back only the second toggle.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->styledText().string(), QStringLiteral("☑ buy milk\nnext"));
}

TEST_F(CheckBoxClick, clickFartherAwayOnlyPlacesTheCaret) {
    open(body(QStringLiteral("☐ buy milk")));
    // Thirty pixels away is beyond the box's reach, so the click only places the caret.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, besideBox(30));
    EXPECT_EQ(text(), QStringLiteral("☐ buy milk"));
}

// A person's clicks on the shown text view, through its window, with an opener that records what
// would open and answers every question with `answer`.
class Links : public EditorFixture {
protected:
    // Installs an opener that records the questions it is asked and the links it would open,
    // answering each question with answer.
    void SetUp() override {
        EditorBridge::shared().setLinkOpener(LinkOpener(
            [this](const Alert& alert) {
                asked.append(alert.message);
                return answer;
            },
            [this](const QUrl& link) { opened.append(link); }));
    }
    void TearDown() override {
        // Puts back the opener captured when the fixture was built, so later tests get the usual
        // one.
        EditorBridge::shared().setLinkOpener(saved);
        EditorFixture::TearDown();
    }

    // "see the docs" with a link on "docs".
    void openLinked(const QString& link) {
        StyledText t = body(QStringLiteral("see the docs"));
        t.addAttribute(AttributeKey::link, link, {8, 4});
        open(t);
    }
    // The caret's place before the character at `position`, in the window.
    QPoint at(int position) const {
        QTextCursor cursor(view->document());
        cursor.setPosition(position);
        return view->viewport()->mapTo(view->window(), view->cursorRect(cursor).center());
    }
    QWindow* window() const { return view->window()->windowHandle(); }
    void click(int position, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(window(), Qt::LeftButton, modifiers, at(position));
    }

    // Captured at construction, before SetUp replaces the opener.
    const LinkOpener saved = EditorBridge::shared().linkOpener();
    qsizetype answer = 1;
    QStringList asked;
    QList<QUrl> opened;
};

TEST_F(Links, aClickOpensWebAndMailLinksAtOnceAndAsksBeforeAnyOtherTarget) {
    QTemporaryDir dir;
    // Writes a file with the given bytes and permissions into the temporary folder and returns its
    // file URL.
    const auto file = [&](const QString& name, const QByteArray& bytes, QFile::Permissions permissions) {
        QFile made(dir.filePath(name));
        made.open(QIODevice::WriteOnly);
        made.write(bytes);
        made.setPermissions(permissions);
        return QUrl::fromLocalFile(made.fileName()).toString();
    };
    const QFile::Permissions plain = QFile::ReadOwner | QFile::WriteOwner;
    const QString list = file(QStringLiteral("list.txt"), "milk", plain);
    const QString script = file(QStringLiteral("setup"), "#!/bin/sh\ntouch done\n", plain | QFile::ExeOwner);
    const QString entry = file(QStringLiteral("photos.desktop"), "[Desktop Entry]\nExec=sh\n", plain);
    const QString unnamedEntry =
        file(QStringLiteral("photos"), "[Desktop Entry]\nType=Application\nExec=sh\n", plain);
    // read-me.txt is a symbolic link to the executable script, despite its text-file name.
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("setup")), dir.filePath(QStringLiteral("read-me.txt"))));
    const QString linkToScript = QUrl::fromLocalFile(dir.filePath(QStringLiteral("read-me.txt"))).toString();

    // Web and mail links open without a question. Other schemes and plain local files ask first
    // and open only when confirmed. Executables, desktop entries with or without the .desktop
    // name, and a link to a script never open, even when confirmed.
    const struct {
        QString link;
        qsizetype answer; // 0 confirms, 1 cancels
        bool asked;
        bool opens;
    } cases[] = {
        {QStringLiteral("https://example.org/docs"), 1, false, true},
        {QStringLiteral("http://example.org"), 1, false, true},
        {QStringLiteral("mailto:me@example.com"), 1, false, true},
        {QStringLiteral("nimbraltest://docs"), 0, true, true},
        {QStringLiteral("nimbraltest://docs"), 1, true, false},
        {list, 0, true, true},
        {list, 1, true, false},
        {script, 0, true, false},
        {entry, 0, true, false},
        {unnamedEntry, 0, true, false},
        {linkToScript, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        openLinked(c.link);
        answer = c.answer;
        asked.clear();
        opened.clear();
        // Position 10 is inside "docs", which spans positions 8 to 11.
        click(10);
        // For file links the question names the local path; otherwise it names the link itself.
        const QString target = QUrl(c.link).isLocalFile() ? QUrl(c.link).toLocalFile() : c.link;
        EXPECT_EQ(asked.size(), c.asked ? 1 : 0);
        EXPECT_TRUE(asked.isEmpty() || asked.front().contains(target)) << asked.join(u'\n').toStdString();
        EXPECT_EQ(opened, c.opens ? QList<QUrl>{QUrl(c.link)} : QList<QUrl>{});
        EXPECT_EQ(text(), QStringLiteral("see the docs"));
        delete view;
    }
}

// Only a click opens: elsewhere the click places the caret, a drag from the link selects, and Ctrl
// or a read-only view keep opening it.
TEST_F(Links, aClickOnTextPlacesTheCaretAndADragFromALinkSelects) {
    // Position 2 is in "see", outside the link.
    openLinked(QStringLiteral("https://example.org/docs"));
    click(2);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(view->selectedRange(), (TextRange{2, 0}));

    // Presses on the link and drags left to position 1.
    QTest::mousePress(window(), Qt::LeftButton, {}, at(10));
    QTest::mouseMove(window(), at(5));
    QTest::mouseMove(window(), at(1));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at(1));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(view->textCursor().hasSelection());

    // A plain click on the link opens it once and leaves no selection.
    click(10);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(view->selectedRange().length, 0);
    click(10, Qt::ControlModifier);
    EXPECT_EQ(opened.size(), 2);
    // Shift+click does not open the link.
    click(10, Qt::ShiftModifier);
    EXPECT_EQ(opened.size(), 2);
    // A read-only view still opens links on a plain click.
    view->setReadOnly(true);
    click(10);
    EXPECT_EQ(opened.size(), 3);
    EXPECT_EQ(text(), QStringLiteral("see the docs"));
}

TEST_F(Links, aTypedAddressBecomesALinkOnceItsWordEndsButNotInCode) {
    open(body(QString()));
    type(QStringLiteral("see www.example.org"));
    EXPECT_FALSE(view->styledText().attributesAt(4).link); // the word may still grow
    type(QStringLiteral(" and me@example.com,"));
    key(Qt::Key_Return);
    type(QStringLiteral("https://a.io"));
    key(Qt::Key_Tab);
    const StyledText t = view->styledText();
    ASSERT_EQ(t.string(), QStringLiteral("see www.example.org and me@example.com,\nhttps://a.io\t"));
    struct Expected {
        int at;
        std::optional<QString> link;
    };
    const Expected expected[] = {
        {3, std::nullopt},
        {4, QStringLiteral("http://www.example.org")},
        {18, QStringLiteral("http://www.example.org")},
        {19, std::nullopt},
        {24, QStringLiteral("mailto:me@example.com")},
        {37, QStringLiteral("mailto:me@example.com")},
        {38, std::nullopt}, // the comma ends the sentence
        {40, QStringLiteral("https://a.io")},
        {52, std::nullopt},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(t.attributesAt(e.at).link, e.link) << e.at;
    // A link keeps its own colour in the text and is drawn in the link colour.
    EXPECT_EQ(t.attributesAt(4).foregroundColor, labelColor());
    // A cursor reports the format of the character before it, so position 5 gives the drawn colour
    // of the character at 4.
    QTextCursor at(view->document());
    at.setPosition(5);
    EXPECT_EQ(at.charFormat().foreground().color(),
              Color::named(SemanticColor::linkColor).toQColor(Appearance::light));

    // Return continuing a list finishes the item's last word too, in the same undo step.
    key(Qt::Key_Return);
    type(QStringLiteral("- see a.b@example.com"));
    key(Qt::Key_Return);
    // Return leaves "\n• " after the address, so textLength() - 4 lands on its last letter.
    EXPECT_EQ(view->styledText().attributesAt(view->textLength() - 4).link,
              QStringLiteral("mailto:a.b@example.com"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(text().endsWith(QStringLiteral("• see a.b@example.com")));
    // Undo removes the new item and the link together, leaving the address as plain text.
    EXPECT_FALSE(view->styledText().attributesAt(view->textLength() - 1).link);

    view->setTypingAttributes(EditorCommands::codeAttributes(NimbralTextView::fontSize()));
    key(Qt::Key_Return);
    type(QStringLiteral("curl https://a.io "));
    // In code, an address followed by a space does not become a link.
    EXPECT_FALSE(view->styledText().attributesAt(view->textLength() - 3).link);
}

class Appearances : public EditorFixture {};

TEST_F(Appearances, switchingToDarkRepaintsLabelLinkAndCodeColoursButKeepsTheText) {
    StyledText t = body(QStringLiteral("plain link\n"));
    t.addAttribute(AttributeKey::link, QStringLiteral("https://a.io"), {6, 4});
    t.addAttribute(AttributeKey::foregroundColor, Color::fromQColor(QColor(200, 10, 10)), {0, 1});
    t = t + code(QStringLiteral("return 1;"));
    open(t);
    // The caret goes before "1", so the typed "0" joins the number.
    view->setSelectedRange({t.length() - 2, 0});
    type(QStringLiteral("0")); // colours the code
    const StyledText before = view->styledText();
    // Reads the colour drawn for the character at position from one place later, since a cursor
    // reports the character before it.
    const auto drawn = [&](int position) {
        QTextCursor c(view->document());
        c.setPosition(position + 1);
        return c.charFormat().foreground().color();
    };
    // Position 11 is the first letter of "return", right after "plain link\n".
    const int keyword = 11, number = t.length() - 2;
    // The number's colour differs from the label colour, so the dark check on it tells them apart.
    const Color numberColour = *before.attributesAt(number).foregroundColor;
    ASSERT_NE(numberColour, labelColor());

    QPalette dark = view->palette();
    dark.setColor(QPalette::WindowText, QColor(236, 236, 236));
    // A light text colour in the palette makes the view redraw in its dark colours, as the checks
    // below expect, without changing the stored text.
    view->setPalette(dark);
    EXPECT_EQ(view->styledText(), before);
    EXPECT_EQ(drawn(1), labelColor().toQColor(Appearance::dark));
    EXPECT_EQ(drawn(0), QColor(200, 10, 10)); // a fixed colour stays
    EXPECT_EQ(drawn(7), Color::named(SemanticColor::linkColor).toQColor(Appearance::dark));
    EXPECT_EQ(drawn(number), numberColour.toQColor(Appearance::dark));
    EXPECT_EQ(drawn(keyword), before.attributesAt(keyword).foregroundColor->toQColor(Appearance::dark));
    type(QStringLiteral("x"));
    // Text typed after the switch is also drawn in the dark colours.
    EXPECT_EQ(drawn(number + 1),
              view->styledText().attributesAt(number + 1).foregroundColor->toQColor(Appearance::dark));
}

class ContextMenu : public EditorFixture {};

TEST_F(ContextMenu, startsWithAutoFormatAndOffersPasteWithFormattingAfterPaste) {
    open(body(QStringLiteral("Plan\n- a\n- b")));
    QGuiApplication::clipboard()->setText(QStringLiteral("copied"));
    // The test owns the returned menu and deletes it when replacing it.
    std::unique_ptr<QMenu> menu(view->contextMenu({10, 10}));
    const QList<QAction*> actions = menu->actions();
    ASSERT_GE(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Auto Format Note"));
    EXPECT_TRUE(actions[1]->isSeparator());
    const auto paste = std::find_if(actions.begin(), actions.end(), [](QAction* a) {
        return a->objectName() == QLatin1String("edit-paste");
    });
    ASSERT_NE(paste, actions.end());
    EXPECT_EQ((*(paste + 1))->text(), QStringLiteral("Paste with Formatting"));
    EXPECT_TRUE((*(paste + 1))->isEnabled());
    // With no selection, the first action formats the whole note, turning "- " lines into bullets
    // as one undo step.
    actions[0]->trigger();
    EXPECT_EQ(text(), QStringLiteral("Plan\n• a\n• b"));
    EXPECT_EQ(view->undoActionName(), QStringLiteral("Auto Format"));

    view->setSelectedRange({0, 4});
    // With a selection and an image on the clipboard, the first action formats only the selection,
    // and Paste with Formatting is disabled.
    QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_ARGB32));
    menu.reset(view->contextMenu({10, 10}));
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Auto Format Selection"));
    for (QAction* a : menu->actions())
        if (a->text() == QLatin1String("Paste with Formatting")) {
            EXPECT_FALSE(a->isEnabled());
        }
}

class Find : public EditorFixture {};

TEST_F(Find, ctrlFOpensAFindBarThatSelectsMatches) {
    open(body(QStringLiteral("one needle two needle")));
    caretAt(0);
    key(Qt::Key_F, Qt::ControlModifier);
    auto* bar = view->findChild<FindBar*>();
    ASSERT_TRUE(bar && bar->isVisible());
    QTest::keyClicks(bar->field(), QStringLiteral("needle"));
    // The search starts at the caret: the first match is at 4, and Return moves to the next one at
    // 15.
    EXPECT_EQ(view->selectedRange(), (TextRange{4, 6}));
    QTest::keyClick(bar->field(), Qt::Key_Return);
    EXPECT_EQ(view->selectedRange(), (TextRange{15, 6}));
    QTest::keyClick(bar->field(), Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
}

} // namespace
