/*
 * Two self-test groups. One runs NoteStore::merge on plain records and checks each case of a
 * three-way merge. The other opens two stores on one temporary folder and checks that edits and a
 * deletion pass between them through saves and pulls.
 */
#include "store/SyncSelfTestGroups.h"

#include "base/SelfTestCheck.h"
#include "platform/UserDefaults.h"
#include "prefs/Prefs.h"
#include "store/NoteStore.h"
#include "text/TextBody.h"

#include <QTemporaryDir>
#include <QThread>

namespace nimbral::SyncSelfTestGroups {
namespace {

// The least a record needs for the merge: an id to key it by, and a value whose equality shows a
// change.
struct Record {
    QUuid id;
    QString v;
    bool operator==(const Record&) const = default;
};

// Replaces only the first block's content, and goes through the store's binding so the store sees
// the edit.
void setText(NoteStore& store, const QUuid& id, const QString& text) {
    Note note = store.binding(id).get();
    const TextBody body = TextBody::fromPlainText(text);
    note.blocks.first().rtfd = body.rtfd;
    note.blocks.first().preview = body.preview;
    store.binding(id).set(note);
}

QString textOf(NoteStore& store, const QUuid& id) {
    const Note note = store.binding(id).get();
    return note.blocks.isEmpty() ? QString() : note.blocks.first().plainText();
}

bool holds(const NoteStore& store, const QUuid& id) {
    return std::any_of(store.notes().cbegin(), store.notes().cend(),
                       [&](const Note& n) { return n.id == id; });
}

// The stores tell foreign writes by the file's modification date; the pauses make those differ.
void pause() {
    // Just over one second between writes.
    QThread::msleep(1100);
}

} // namespace

void mergeOnRecords() {
    QList<QUuid> id;
    // Ids 0 to 4 are in the base, 5 is only local, and 6 is only remote.
    for (int i = 0; i < 7; ++i)
        id.append(QUuid::createUuid());
    const auto record = [&](int i, const char* v) { return Record{id[i], QString::fromUtf8(v)}; };
    const QHash<QUuid, Record> base{{id[0], record(0, "a")},
                                    {id[1], record(1, "b")},
                                    {id[2], record(2, "c")},
                                    {id[3], record(3, "d")},
                                    {id[4], record(4, "e")}};
    const QList<Record> local{record(0, "a-mine"), record(1, "b"), record(2, "c-mine"), record(4, "e"),
                              record(5, "new-mine")};
    const QList<Record> remote{record(0, "a"), record(1, "b-theirs"), record(2, "c-theirs"),
                               record(3, "d-theirs"), record(6, "new-theirs")};

    const QList<Record> merged = NoteStore::merge(
        base, local, remote, [](const Record& r) { return r.id; },
        [](const Record&, const Record&) { return true; });
    QStringList values;
    for (const Record& r : merged)
        values.append(r.v);
    // Local order comes first, then remote-only records. Record 0 changed here only and record 1
    // there only. Record 2 changed on both sides and keeps the local value. Record 3 was deleted
    // here but changed there, so it comes back. Record 4 is unchanged here but deleted there, so
    // it goes. Both new records stay.
    expectEqual(QStringLiteral("merged values"),
                QStringList{"a-mine", "b-theirs", "c-mine", "new-mine", "d-theirs", "new-theirs"}, values);
}

void twoStoresOnOneFolder() {
    // The stores keep their selection and filter in defaults of their own, beside their folder, so
    // the user's are never touched.
    const QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("notes"));
    UserDefaults defaults(home.filePath(QStringLiteral("defaults.json")));
    Prefs prefs(defaults);

    NoteStore a(defaults, prefs, folder);
    const QUuid x = a.add(NoteKind::text);
    const QUuid y = a.add(NoteKind::text);
    setText(a, x, QStringLiteral("x from A"));
    setText(a, y, QStringLiteral("y from A"));
    a.saveNow();

    // B opens after A has saved, so it reads A's file.
    NoteStore b(defaults, prefs, folder);
    expectEqual(QStringLiteral("X in B after A saved"), QStringLiteral("x from A"), textOf(b, x));

    pause();
    setText(a, x, QStringLiteral("x edited on A"));
    setText(b, y, QStringLiteral("y edited on B"));
    // B writes first, so A's later save meets a foreign write and must merge B's edit of y with
    // its own edit of x before B pulls the result.
    b.saveNow();
    pause();
    a.saveNow();
    b.pullFromDisk();
    for (NoteStore* store : {&a, &b}) {
        const QString name = store == &a ? QStringLiteral("A") : QStringLiteral("B");
        expectEqual(QStringLiteral("X in %1 after both edited").arg(name), QStringLiteral("x edited on A"),
                    textOf(*store, x));
        expectEqual(QStringLiteral("Y in %1 after both edited").arg(name), QStringLiteral("y edited on B"),
                    textOf(*store, y));
    }

    pause();
    // The deletion must travel by pull without taking the other note with it.
    b.deleteNote(x);
    b.saveNow();
    a.pullFromDisk();
    expectTrue(QStringLiteral("X gone from A after B deleted it"), !holds(a, x));
    expectTrue(QStringLiteral("Y still in A after B deleted X"), holds(a, y));
}

} // namespace nimbral::SyncSelfTestGroups
