// No dead control: with a note holding every kind of block open, every enabled button, check box
// and menu item of the window, its menus and the blocks' toolbars is triggered as a screen reader
// user does (its accessible action); each must change something a person or another program sees:
// the notes file, the preferences, or the window's accessibility tree (a panel, menu or window
// appears, a control's state or text changes). The few that cannot act in a fresh program are
// listed with their reason.
#include "journeys/RunningNimbral.h"
#include "support/Wait.h"
#include "text/RichTextEditor.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// Controls that have nothing to act on in a fresh program, or act only where the test does not
// look, with the reason.
const QHash<QString, QString> allowed{
    {QStringLiteral("Read aloud"), QStringLiteral("needs a speech service")},
    {QStringLiteral("Read Aloud"), QStringLiteral("needs a speech service")},
    {QStringLiteral("Dictate"), QStringLiteral("needs a speech model")},
    {QStringLiteral("Recenter"), QStringLiteral("the map is at its centre and scale until someone pans it")},
    {QStringLiteral("No Folder"), QStringLiteral("the note is in no folder yet")},
};

// The title and words of the note with a block of every kind.
const QString everyKindTitle = QStringLiteral("Every kind of block");

// The field that renames a mind map's idea, open after adding one.
const QString ideaEditor = QStringLiteral("Idea text");

// The program leaves last: triggered after every other control.
const QString quit = QStringLiteral("Quit Nimbral");

// A control by what a screen reader says of it; `opener` names the button whose menu holds it.
// Where a control and its opener were seen is looked at first when they are sought again.
struct Control {
    QString role;
    QString name;
    int occurrence = 0;
    QString opener;
    QList<int> path;
    QList<int> openerPath;

    QString describe() const {
        return (opener.isEmpty() ? QString() : opener + QStringLiteral(" › ")) + role +
               QStringLiteral(" \"") + name +
               (occurrence ? QStringLiteral("\" #%1").arg(occurrence) : QStringLiteral("\""));
    }
};

// A control a person can act on; a screen reader must have a name to read for it.
bool interactive(const AccessibleNode& node) {
    static const QStringList roles{QStringLiteral("push button"),   QStringLiteral("check box"),
                                   QStringLiteral("toggle button"), QStringLiteral("radio button"),
                                   QStringLiteral("menu item"),     QStringLiteral("check menu item"),
                                   QStringLiteral("text"),          QStringLiteral("slider"),
                                   QStringLiteral("spin button"),   QStringLiteral("combo box")};
    return roles.contains(node.role);
}

// A control that acts when pressed (text fields and sliders take a value instead).
bool opensMenu(const AccessibleNode& node) {
    return node.actions.contains(QLatin1String("ShowMenu")) && node.role != QLatin1String("menu item");
}

bool triggerable(const AccessibleNode& node) {
    static const QStringList values{QStringLiteral("text"), QStringLiteral("slider"),
                                    QStringLiteral("spin button"), QStringLiteral("combo box")};
    return interactive(node) && !values.contains(node.role) && !node.actions.isEmpty() &&
           node.has(QStringLiteral("enabled"));
}

// The window's controls (popups left out) in tree order, each counted among its namesakes.
QList<Control> controlsIn(const QList<AccessibleNode>& nodes, const std::optional<AccessibleNode>& opener) {
    const bool inPopups = opener.has_value();
    QList<Control> controls;
    QHash<QString, int> seen;
    for (const AccessibleNode& node : nodes) {
        if ((node.path.front() < 0) != inPopups || !triggerable(node)) continue;
        // Menu titles of the bar open their menus; the items inside are the controls.
        if (node.role == QLatin1String("menu item") && node.actions.contains(QLatin1String("ShowMenu")))
            continue;
        const QString key = node.role + u'|' + node.name;
        controls.append({node.role, node.name, seen[key]++, opener ? opener->name : QString(), node.path,
                         opener ? opener->path : QList<int>()});
    }
    return controls;
}

// Controls a screen reader could not name, with where they were seen.
QSet<QString> namelessIn(const QList<AccessibleNode>& nodes, const QString& where) {
    QSet<QString> found;
    for (const AccessibleNode& node : nodes)
        if (interactive(node) && node.name.isEmpty())
            found.insert(QStringLiteral("%1 at %2,%3 in \"%4\"")
                             .arg(node.role)
                             .arg(node.box.x())
                             .arg(node.box.y())
                             .arg(where));
    return found;
}

QByteArray clipboard() {
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
    xclip.waitForFinished(5000);
    return xclip.readAllStandardOutput();
}

QByteArray filesUnder(const QString& folder) {
    QStringList paths;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        paths.append(it.next());
    paths.sort();
    QByteArray all;
    for (const QString& path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) all += path.toUtf8() + '\n' + file.readAll();
    }
    return all;
}

// What a trigger may change; `opened` is what the desktop was asked to open.
struct Observation {
    QByteArray notes;
    QByteArray preferences;
    QStringList opened;
    QByteArray clipboard;
    QStringList tree;
    QImage screen;
    bool operator==(const Observation&) const = default;
};

class ControlsSession {
public:
    ControlsSession(QList<Note> notes, const QString& title)
        : m_notes(std::move(notes))
        , m_title(title) {
        restart();
    }

    RunningNimbral& nimbral() { return *m_nimbral; }

    // A fresh program on the same notes, with the note open and the menu bar shown.
    void restart() {
        m_seen.reset();
        m_nimbral.reset();
        m_nimbral = std::make_unique<RunningNimbral>();
        m_nimbral->start(m_notes);
        m_nimbral->click(QStringLiteral("list item"), m_title);
        m_nimbral->person().press(QStringLiteral("F10"));
        m_nimbral->control(QStringLiteral("menu bar"), {});
    }

    Observation observe() {
        QStringList tree;
        QRect window;
        QList<QRect> changing;
        for (const AccessibleNode& node : m_nimbral->tree().nodes()) {
            if (node.path.size() == 1 && node.path.front() == 0) window = node.box;
            if (node.caret) changing.append(node.caret->adjusted(-3, -3, 3, 3));
            // The time since the last edit changes by itself.
            if (node.role == QLatin1String("label") && node.name.startsWith(QLatin1String("Edited "))) {
                changing.append(node.box);
                continue;
            }
            tree.append(node.signature());
        }
        // The window as it shows, but for the blinking caret and the time since the last edit.
        QImage screen = RunningNimbral::screenshot(window);
        QPainter painter(&screen);
        for (const QRect& area : changing)
            painter.fillRect(area.translated(-window.topLeft()), Qt::magenta);
        painter.end();
        return {filesUnder(m_nimbral->process().dataFolder()),
                filesUnder(m_nimbral->process().configFolder()),
                m_nimbral->openedLinks(),
                clipboard(),
                tree,
                screen};
    }

    // Opens the note of that list title, now and after every restart.
    void open(const QString& title) {
        m_title = title;
        m_nimbral->click(QStringLiteral("list item"), title);
    }

    // Selects the words of the note's first text block, typing them first where it is empty;
    // false without a text block.
    bool selectWords() {
        const auto words = findShowing(QStringLiteral("text"), QStringLiteral("Note"), 0, m_wordsAt);
        if (!words) return false;
        m_wordsAt = words->path;
        m_seen.reset();
        Person& person = m_nimbral->person();
        person.click(words->centre());
        if (words->text.value_or(QString()).trimmed().isEmpty()) person.type(everyKindTitle);
        person.press(QStringLiteral("End"));
        person.press(QStringLiteral("shift+Home"));
        return true;
    }

    // A control where it was seen, if it still shows there (an item of the menu bar's closed
    // menus, while its window shows), or wherever it is now.
    std::optional<AccessibleNode> findShowing(const QString& role, const QString& name, int occurrence,
                                              const QList<int>& seenAt) {
        const QString showing = QStringLiteral("showing");
        if (!seenAt.isEmpty())
            if (auto there = m_nimbral->tree().node(seenAt);
                there && there->role == role && there->name == name &&
                (there->has(showing) ||
                 (role == QLatin1String("menu item") &&
                  m_nimbral->tree().node({seenAt.front()}).value_or(AccessibleNode()).has(showing))))
                return there;
        return m_nimbral->tree().waitFor(role, name, occurrence, 3000);
    }

    std::optional<AccessibleNode> find(const Control& control) {
        if (control.opener.isEmpty())
            return findShowing(control.role, control.name, control.occurrence, control.path);
        const auto opener = findShowing(QStringLiteral("push button"), control.opener, 0, control.openerPath);
        if (!opener) return std::nullopt;
        trigger(*opener);
        m_seen.reset();
        // The item in the menu that opened, which is no child of the window.
        return m_nimbral->tree().waitForShowing(control.role, control.name, control.occurrence, 3000);
    }

    // Triggers the control as a person would; whether anything changed.
    bool acts(const Control& control, const AccessibleNode& node) {
        const Observation before = steady();
        trigger(node);
        if (changesFrom(before)) return true;
        if (opensMenu(node)) {
            trigger(node, true);
            return changesFrom(before);
        }
        // A text command acts on selected words: as things were, there may have been none.
        if (control.role != QLatin1String("menu item") || !control.opener.isEmpty() || !selectWords())
            return false;
        const Observation selected = steady();
        trigger(node);
        return changesFrom(selected);
    }

    // Whether what shows changes from `before` within the time; the changed look is kept as the
    // first of the next steady() look.
    bool changesFrom(const Observation& before) {
        return waitUntil(
            [&] {
                Observation now = observe();
                if (now == before) return false;
                m_seen = std::move(now);
                return true;
            },
            3000);
    }

    // A button's menu opens with the pointer as a person opens it (its accessible action would wait
    // for the menu to close); a button scrolled out of its block's view opens from the keyboard.
    void trigger(const AccessibleNode& node, bool byKeyboard = false) {
        if (!opensMenu(node)) {
            m_nimbral->tree().act(node);
        } else if (byKeyboard) {
            m_nimbral->tree().focus(node);
            m_nimbral->person().press(QStringLiteral("space"));
        } else {
            m_nimbral->person().click(node.centre());
        }
    }

    // The program at rest: two looks in a row agree, so what the last control set going (an
    // animation, a closing window) is not taken for what the next one does.
    Observation steady() {
        Observation last = m_seen ? *std::exchange(m_seen, std::nullopt) : observe();
        for (int looks = 0; looks < 10; ++looks) {
            Observation next = observe();
            if (next == last) break;
            last = std::move(next);
        }
        return last;
    }

    // Closes what a trigger opened: menus, panels and the field renaming an idea Escape
    // dismisses; a window that stays open goes with a fresh program.
    void settle() {
        for (int tries = 0; tries < 3; ++tries) {
            const QList<AccessibleNode> nodes = m_nimbral->tree().nodes();
            const bool open = std::any_of(nodes.begin(), nodes.end(), [](const AccessibleNode& node) {
                return node.path.front() != 0 || node.name == ideaEditor;
            });
            if (!open) return;
            m_seen.reset();
            if (tries == 2) return restart();
            m_nimbral->person().press(QStringLiteral("Escape"));
        }
    }

private:
    QList<Note> m_notes;
    QString m_title;
    std::unique_ptr<RunningNimbral> m_nimbral;
    // The last look, when nothing has changed since.
    std::optional<Observation> m_seen;
    QList<int> m_wordsAt;
};

// A text note with a block of every kind, and a note of every other kind, each with a list title.
QList<Note> everyKind() {
    const Stroke stroke{QUuid::createUuid(), {{20, 20}, {80, 60}}, {0, 0, 0, 1}, 3, false};
    // Words to share and copy.
    Note text(NoteKind::text);
    text.title = everyKindTitle;
    text.blocks.front().rtfd = RichTextEditor::data(StyledText(everyKindTitle));
    text.blocks.front().preview = everyKindTitle;
    for (const BlockKind kind :
         {BlockKind::checklist, BlockKind::board, BlockKind::mindmap, BlockKind::drawing})
        text.blocks.append(Block(kind));
    // Something to clear after the stroke undone before it.
    text.blocks.back().strokes = {stroke, stroke};
    text.blocks.back().strokes.back().id = QUuid::createUuid();
    text.blocks.append(Block(BlockKind::text));
    QList<Note> notes{text};
    const std::pair<NoteKind, const char*> others[] = {{NoteKind::checklist, "Packing"},
                                                       {NoteKind::board, "Sprint"},
                                                       {NoteKind::mindmap, "Ideas"},
                                                       {NoteKind::drawing, "Sketch"}};
    for (const auto& [kind, title] : others) {
        Note note(kind);
        note.title = QString::fromUtf8(title);
        notes.append(note);
    }
    notes.back().strokes.append(stroke);
    return notes;
}

} // namespace

// Takes several minutes: every control is looked at over the accessibility bus before and after.
TEST(ControlsJourney, everyEnabledControlChangesSomethingAPersonSees) {
    const QList<Note> everyKindNotes = everyKind();
    ControlsSession session(everyKindNotes, everyKindTitle);
    QStringList dead;
    QStringList unreachable;
    QSet<QString> tried;
    QSet<QString> nameless;
    for (const QString& title : {everyKindTitle, QStringLiteral("Packing"), QStringLiteral("Sprint"),
                                 QStringLiteral("Ideas"), QStringLiteral("Sketch")}) {
        session.open(title);
        const QList<AccessibleNode> nodes = session.nimbral().tree().nodes(true);
        nameless += namelessIn(nodes, title);
        QList<Control> controls = controlsIn(nodes, std::nullopt);
        for (qsizetype index = 0; index < controls.size(); ++index) {
            const Control control = controls[index];
            const QString path = control.opener.isEmpty()
                                     ? control.name
                                     : control.opener + QStringLiteral(" › ") + control.name;
            if (control.name == quit || tried.contains(control.describe())) continue;
            if (const QString reason = allowed.value(control.name, allowed.value(path)); !reason.isEmpty()) {
                std::printf("%s: left out, %s\n", qPrintable(control.describe()), qPrintable(reason));
                continue;
            }
            tried.insert(control.describe());
            const auto usable = [](const std::optional<AccessibleNode>& node) {
                return node && node->has(QStringLiteral("enabled"));
            };
            std::optional<AccessibleNode> node = session.find(control);
            if (!usable(node)) {
                // An earlier control hid or disabled it (a toggled list, a hidden window, a deleted
                // selection): a fresh program offers it again.
                session.restart();
                node = session.find(control);
            }
            if (!usable(node)) {
                unreachable.append(control.describe());
                continue;
            }
            bool changed = session.acts(control, *node);
            if (!changed) {
                // Once more in a fresh program, so that a slow moment is not taken for a dead control.
                session.restart();
                node = session.find(control);
                changed = usable(node) && session.acts(control, *node);
            }
            std::printf("%s, %s: %s\n", qPrintable(title), qPrintable(control.describe()),
                        changed ? "acts" : "NOTHING CHANGED");
            std::fflush(stdout);
            if (!changed) dead.append(control.describe());
            // A button's menu: its items are controls too.
            if (node && node->actions.contains(QLatin1String("ShowMenu")) && control.opener.isEmpty()) {
                const QList<AccessibleNode> items = session.nimbral().tree().nodes(true);
                controls += controlsIn(items, node);
                nameless += namelessIn(items, control.name);
            }
            session.settle();
        }
    }
    EXPECT_TRUE(nameless.isEmpty()) << "controls without a name:\n"
                                    << nameless.values().join(u'\n').toStdString();
    EXPECT_TRUE(dead.isEmpty()) << "controls connected to nothing:\n" << dead.join(u'\n').toStdString();
    EXPECT_TRUE(unreachable.isEmpty()) << "controls not found again:\n"
                                       << unreachable.join(u'\n').toStdString();

    // Quit, last: the program ends and its notes are on disk.
    const auto quitItem = session.find({QStringLiteral("menu item"), quit});
    ASSERT_TRUE(quitItem);
    session.trigger(*quitItem);
    EXPECT_TRUE(session.nimbral().process().process().waitForFinished(10000));
    QSet<QUuid> saved;
    for (const Note& note : session.nimbral().savedNotes())
        saved.insert(note.id);
    for (const Note& note : everyKindNotes)
        EXPECT_TRUE(saved.contains(note.id)) << qPrintable(note.title);
}
