#include "journeys/RunningNimbral.h"

#include "model/NoteJson.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace nimbral::test {
namespace {

// The named nodes of a tree, indented by depth, for a failure's message.
QString outline(const QList<AccessibleNode>& nodes) {
    // Lists only nodes with a name or an action, one per line, indented one space per path level
    // (a path of three gives three spaces), then the role, the quoted name and the states joined
    // by commas.
    QString text;
    for (const AccessibleNode& node : nodes)
        if (!node.name.isEmpty() || !node.actions.isEmpty())
            text += QString(node.path.size(), u' ') + node.role + QStringLiteral(" \"") + node.name +
                    QStringLiteral("\" ") + node.states.join(u',') + u'\n';
    return text;
}

} // namespace

RunningNimbral::RunningNimbral() {
    // A reference, so each insert below changes the environment m_process will start the program
    // with.
    QProcessEnvironment& environment = m_process.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    // Data and cache go under the test's own home, so nothing from the desktop's real folders is
    // read or written.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_process.homeFile(QStringLiteral("share")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_process.homeFile(QStringLiteral("cache")));
    environment.insert(QStringLiteral("NIMBRAL_CLOUD"), m_process.homeFile(QStringLiteral("no-cloud")));
    // The desktop's opener and mailer are scripts that write their arguments down.
    const QString bin = m_process.homeFile(QStringLiteral("bin"));
    QDir().mkpath(bin);
    for (const char* name : {"xdg-open", "xdg-email"}) {
        QFile opener(bin + u'/' + QLatin1String(name));
        opener.open(QIODevice::WriteOnly);
        // Each script appends all its arguments as one line to a file named opened beside itself;
        // openedLinks reads it back as bin/opened.
        opener.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$(dirname \"$0\")/opened\"\n");
        opener.close();
        // The owner's execute bit is what lets the program run the script it finds on PATH.
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // bin goes first so these scripts are found before any xdg-open or xdg-email elsewhere on
    // PATH.
    environment.insert(QStringLiteral("PATH"), bin + u':' + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("BROWSER"), bin + QStringLiteral("/xdg-open"));
}

void RunningNimbral::start(const QList<Note>& notes) {
    // With no notes the data folder is left alone and the program starts on none.
    if (!notes.isEmpty()) {
        QDir().mkpath(m_process.dataFolder());
        QFile file(m_process.notesFile());
        // write gives -1 on failure; either failure stops the test before the program starts on a
        // partial file.
        if (!file.open(QIODevice::WriteOnly) || file.write(NoteJson::encodeNotes(notes)) < 0)
            throw std::runtime_error("cannot write the notes file");
    }
    // A new tree on each start, so nodes of an earlier run are not reused.
    m_tree = std::make_unique<AccessibleTree>();
    if (!m_process.start()) throw std::runtime_error("the program did not start");
    m_tree->setProgram(m_process.process().processId());
    // Waiting for this button is how start waits for the window; it throws MissingControl if the
    // button never shows.
    control(QStringLiteral("push button"), QStringLiteral("New note"));
}

void RunningNimbral::startWriting() {
    start();
    click(QStringLiteral("text"), QStringLiteral("Note"));
}

AccessibleNode RunningNimbral::control(const QString& role, const QString& name, int occurrence) {
    if (auto found = m_tree->waitFor(role, name, occurrence)) return *found;
    // The message carries the whole tree's outline so a failure shows what was showing instead.
    throw MissingControl(QStringLiteral("no showing %1 named \"%2\" (#%3) in\n%4")
                             .arg(role, name)
                             .arg(occurrence)
                             .arg(outline(m_tree->nodes()))
                             .toStdString());
}

AccessibleNode RunningNimbral::still(const QString& role, const QString& name, int occurrence) {
    AccessibleNode found = control(role, name, occurrence);
    // Looks the control up again until two lookups in a row give the same box; exchange keeps the
    // latest lookup in found and compares the one before it, so found ends at the settled
    // position.
    waitUntil([&] {
        const AccessibleNode again = control(role, name, occurrence);
        return std::exchange(found, again).box == again.box;
    });
    return found;
}

AccessibleNode RunningNimbral::click(const QString& role, const QString& name, int occurrence) {
    const AccessibleNode found = still(role, name, occurrence);
    m_person.click(found.centre());
    return found;
}

QList<Note> RunningNimbral::savedNotes() const {
    QFile file(m_process.notesFile());
    // No notes file yet, for example before the first save, gives an empty list; a file that does
    // not decode gives one too.
    if (!file.open(QIODevice::ReadOnly)) return {};
    auto decoded = NoteJson::decodeNotes(file.readAll());
    return decoded.value ? *decoded.value : QList<Note>();
}

bool RunningNimbral::waitForNotes(const std::function<bool(const QList<Note>&)>& condition, int timeoutMs) const {
    // The file is reread on every poll, so the condition may see an empty list until the program
    // first saves.
    return waitUntil([&] { return condition(savedNotes()); }, timeoutMs);
}

QImage RunningNimbral::screenshot(const QRect& area) {
    QProcess import;
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    import.waitForFinished(30000);
    // Converted to RGB32 before cropping, so callers read every pixel in one format.
    return QImage::fromData(import.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32).copy(area);
}

QStringList RunningNimbral::openedLinks() const {
    QFile file(m_process.homeFile(QStringLiteral("bin/opened")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace nimbral::test
