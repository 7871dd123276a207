/*
 * Fetches Apple Notes folders in one of two ways. It runs a JavaScript automation script under
 * osascript, or, when that runner is not executable, launches an exporter process over a copied
 * database. Both print JSON that AppleNotesJson::decode turns into folders. fetch blocks until the
 * child exits and turns a failed exit or unreadable output into a Failure, whose description gives
 * the message shown to the user.
 */
#include "import/AppleNotesImporter.h"

#include "import/AppleNotesJson.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace nimbral::AppleNotesImporter {
namespace {

// Whether this path is executable decides which way fetch reads the notes.
const QString scriptRunner = QStringLiteral("/usr/bin/osascript");

// Asks Notes for every account, folder and note and prints them as one JSON array, folders in the
// order they are visited. Recently Deleted and everything below it is left out; locked notes keep
// an empty body.
const char* const exportScript = R"JS((() => {
  const notesApp = Application("Notes");
  const out = [];
  const seen = new Set();
  function readNotes(folder) {
    const all = folder.notes;
    const ids = all.id();
    if (ids.length === 0) return [];
    const names = all.name();
    const created = all.creationDate();
    const modified = all.modificationDate();
    const locked = all.passwordProtected();
    let bodies = null;
    try { bodies = all.body(); } catch (e) { bodies = null; }
    return ids.map((id, i) => {
      let body = "";
      if (!locked[i]) {
        if (bodies) body = bodies[i];
        else { try { body = all[i].body(); } catch (e) { body = ""; } }
      }
      return { id: id, name: names[i], body: body, created: created[i].getTime() / 1000,
               modified: modified[i].getTime() / 1000, locked: locked[i] };
    });
  }
  function visit(folder, account) {
    const id = folder.id();
    if (seen.has(id)) return;
    seen.add(id);
    const name = folder.name();
    if (name === "Recently Deleted") return;
    let parent = null;
    try {
      const container = folder.container().id();
      if (container !== account.id) parent = container;
    } catch (e) { parent = null; }
    out.push({ id: id, name: name, parent: parent, account: account.name, notes: readNotes(folder) });
    folder.folders().forEach(sub => visit(sub, account));
  }
  notesApp.accounts().forEach(a => {
    const account = { id: a.id(), name: a.name() };
    a.folders().forEach(f => visit(f, account));
  });
  return JSON.stringify(out);
})())JS";

} // namespace

// notAllowed has fixed text, failed puts a fixed sentence before the captured error text, and
// launch shows the process error as it is.
QString Failure::description() const {
    switch (kind) {
    case Kind::notAllowed:
        return QCoreApplication::translate(
            "AppleNotesImporter",
            "Nimbral isn't allowed to read Apple Notes. Turn it on in System Settings › "
            "Privacy & Security › Automation › Nimbral › Notes, then try again.");
    case Kind::failed:
        return QCoreApplication::translate("AppleNotesImporter", "Couldn't read Apple Notes. ") + message;
    case Kind::launch:
        return message;
    }
    return message;
}

// True when osascript is missing or not executable; exporterCommand then uses the database
// exporter.
bool readsDatabaseFile() {
    return !QFileInfo(scriptRunner).isExecutable();
}

// The environment variable picks another exporter program; otherwise the running executable is
// started again with --export-apple-notes and the database path.
Command exporterCommand(const QString& databasePath) {
    if (!readsDatabaseFile())
        return {scriptRunner,
                {QStringLiteral("-l"), QStringLiteral("JavaScript"), QStringLiteral("-e"),
                 QString::fromUtf8(exportScript)}};
    const QString exporter = qEnvironmentVariable("NIMBRAL_NOTES_EXPORTER");
    return {exporter.isEmpty() ? QCoreApplication::applicationFilePath() : exporter,
            {QStringLiteral("--export-apple-notes"), databasePath}};
}

FetchResult fetch(const QString& databasePath) {
    const Command command = exporterCommand(databasePath);
    QProcess process;
    process.start(command.program, command.arguments);
    // -1 means no timeout, so a child that never starts blocks here only as long as QProcess
    // itself waits.
    if (!process.waitForStarted(-1)) return Failure{Failure::Kind::launch, process.errorString()};
    // Closes the child's standard input so it does not wait for input that never comes.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    const QByteArray output = process.readAllStandardOutput();
    const QString errors = QString::fromUtf8(process.readAllStandardError());

    // Covers both a crash and a non-zero exit code.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // -1743: the system refused to let this program send events to Notes.
        if (errors.contains(QStringLiteral("-1743"))) return Failure{Failure::Kind::notAllowed, {}};
        return Failure{Failure::Kind::failed, errors.trimmed()};
    }
    // Output that decode cannot read yields a failed result with a fixed message.
    if (std::optional<QList<AppleNotesFolder>> folders = AppleNotesJson::decode(output)) return *folders;
    return Failure{
        Failure::Kind::failed,
        QCoreApplication::translate("AppleNotesImporter", "The notes came back in an unexpected format.")};
}

} // namespace nimbral::AppleNotesImporter
