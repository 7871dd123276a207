/*
 * Runs the organizer once on ten built-in sample notes and prints everything to stdout. It first
 * prints whether the organizer reports a reason it is unavailable, then any progress lines the
 * planner passes to printLine, then one line per group and the elapsed time. Planning runs on a
 * separate QThread that run starts and then waits for, so the call blocks until planning ends and
 * always returns 0.
 */
#include "app/OrganizeDemo.h"

#include "base/SystemLog.h"
#include "organize/LanguageModelFailure.h"
#include "organize/Organizer.h"

#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

namespace nimbral::OrganizeDemo {
namespace {

QList<Note> sampleNotes() {
    const char* const texts[] = {
        "Prayer\nSunday program, prayer team",      "Choir practice\nSongs for Easter service",
        "Bible study\nRomans chapter 8 notes",      "Telebirr payment\nPaid 500 birr for rent",
        "Invoice March\nClient invoice total 1200", "Electricity bill\nMeter reading and payment",
        "Team meeting\nAgenda: launch plan, roles", "Client call\nDiscussed project deadline",
        "Pasta recipe\nTomatoes, garlic, basil",    "Groceries\nMilk, eggs, bread, injera",
    };
    QList<Note> notes;
    for (const char* text : texts) {
        Note note(NoteKind::text);
        // The sample text becomes the first block's preview before derivedTitle is called, so the
        // title follows from that text.
        note.blocks.first().preview = QString::fromUtf8(text);
        note.title = note.derivedTitle();
        notes.append(note);
    }
    return notes;
}

void printLine(const QString& line) {
    const QByteArray utf8 = line.toUtf8();
    // Flushed after every line so progress appears at once even when stdout is a pipe.
    std::fprintf(stdout, "%s\n", utf8.constData());
    std::fflush(stdout);
}

QString quoted(QString text) {
    // Backslashes are escaped before quotes, since the reverse order would double the backslash
    // put before each quote; for example, a"b becomes "a\"b".
    text.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + text + u'"';
}

// "Name -> ["First title", "Second title"]", titles in the group's order.
QString groupLine(const OrganizeGroup& group, const QList<Note>& notes) {
    QStringList titles;
    for (const QUuid& id : group.ids) {
        const auto note =
            std::find_if(notes.cbegin(), notes.cend(), [&](const Note& n) { return n.id == id; });
        if (note != notes.cend()) titles.append(quoted(note->title));
    }
    return group.name + QStringLiteral(" -> [") + titles.join(QStringLiteral(", ")) + u']';
}

} // namespace

int run() {
    const QList<Note> notes = sampleNotes();
    printLine(QStringLiteral("unavailable: ") +
              Organizer::unavailableReason().value_or(QStringLiteral("no, ready")));
    const std::unique_ptr<QThread> task(QThread::create([&] {
        QElapsedTimer clock;
        clock.start();
        QList<OrganizeGroup> groups;
        try {
            // A LanguageModelFailure is only logged; groups then stays empty, so no group lines
            // print, but the timing line still does.
            groups = Organizer::plan(notes, 4, {}, printLine);
        } catch (const LanguageModelFailure& failure) {
            SystemLog::write(QStringLiteral("organizing the sample notes failed: ") + failure.detail);
        }
        for (const OrganizeGroup& group : groups)
            printLine(groupLine(group, notes));
        printLine(QString::asprintf("took %.1fs", double(clock.elapsed()) / 1000.0));
    }));
    task->start();
    task->wait();
    return 0;
}

} // namespace nimbral::OrganizeDemo
