// Shows the organize sheet with a proposal from a played model on the X server of the session (run
// under xvfb-run) and writes a screenshot of the whole screen to the path given, to look at.
#include "organize/PlayedModel.h"
#include "organizeview/OrganizeSheet.h"
#include "store/NoteStore.h"
#include "support/TempHome.h"
#include "support/TestSettings.h"
#include "support/Wait.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>

using namespace nimbral;
using namespace nimbral::test;

// Builds an Inbox of seven notes and answers the sheet from a PlayedModel through a
// ScriptedModelServer. It then runs the sheet, opens the first proposed group and captures the
// root window.
int main(int argc, char** argv) {
    TempHome::instance();
    QApplication app(argc, argv);
    // The first argument is the screenshot path. Without one, the shot is written to organize.png,
    // relative to the working directory.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("organize.png");
    TestSettings settings;
    QTemporaryDir dir;
    NoteStore store(settings.defaults, settings.prefs, dir.path());
    store.setNotes({});
    const QUuid inbox = store.addFolder(std::nullopt, QStringLiteral("Inbox"));
    QList<Note> notes;
    QHash<QString, QString> topics;
    for (const char* title : {"Electricity bill", "Rent for March", "Flight to Lisbon", "Hotel in Porto",
                              "Tax return", "Packing list", "Old idea"}) {
        Note note(NoteKind::text);
        note.blocks.first().preview = QString::fromUtf8(title) + QStringLiteral("\nabout it");
        note.title = note.derivedTitle();
        note.folderID = inbox;
        notes.append(note);
        // Old idea gets no topic, so the proposal has a note left over. Because && binds tighter
        // than ||, a title goes to Bills when it has a lower-case b, has a capital R, or starts
        // with Tax. So Tax return goes to Bills, and Hotel in Porto and Packing list go to Travel.
        if (note.title != QLatin1String("Old idea"))
            topics.insert(note.title, note.title.contains(u'b') || note.title.contains(u'R') ||
                                              note.title.contains(u'T') && note.title.startsWith(u"Tax")
                                          ? QStringLiteral("Bills")
                                          : QStringLiteral("Travel"));
    }
    store.setNotes(notes);
    store.setFolderFilter(FolderFilter::folder(inbox));
    PlayedModel model;
    model.topics = PlayedModel::topicsByTitle(topics);
    model.folders = PlayedModel::suggesting({QStringLiteral("Money"), QStringLiteral("Trips")});
    model.sorting = PlayedModel::sortingBy({{QStringLiteral("bills"), QStringLiteral("Money")},
                                            {QStringLiteral("travel"), QStringLiteral("Trips")}});
    // model is captured by reference, so it must outlive the server, which calls it on its own
    // thread.
    ScriptedModelServer server([&model](const ReceivedRequest& request) { return model(request); });

    OrganizeSheet sheet(store, LanguageModelServer::at(server.address()));
    sheet.move(20, 20);
    sheet.show();
    // run() is called directly rather than by clicking, once the Organize button is enabled.
    waitUntil([&] { return sheet.findChild<QPushButton*>(QStringLiteral("organize"))->isEnabled(); });
    sheet.run();
    waitUntil([&] { return sheet.groups().has_value(); }, 20000);
    QWidget* group = sheet.findChild<QWidget*>(QStringLiteral("group.0"));
    // Clicks the first group's tool button so its note titles show in the screenshot.
    group->findChild<QToolButton*>()->click();
    waitUntil([&] { return group->findChild<QWidget*>(QStringLiteral("titles"))->isVisible(); });
    // Handles pending events so the opened group is painted before the screen is captured.
    QCoreApplication::processEvents();
    // The import command with -window root captures the whole screen to out. Its exit status is
    // ignored and main returns 0.
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), out});
    return 0;
}
