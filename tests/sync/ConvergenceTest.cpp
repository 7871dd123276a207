/*
 * Fuzzes syncing. Several NoteStores on one synced folder take a seeded random mix of edits, saves
 * and pulls; then every store saves and every store pulls once more. History records what the
 * final state must show as the edits happen. The test then checks that all stores hold the same
 * notes and folders, that every note no store deleted carries its newest `updated`, and that every
 * added folder survives. Each seed fixes the whole sequence of choices, and the trace names it.
 */
#include "SyncTestFolder.h"
#include "store/NoteStore.h"
#include "support/TestSettings.h"

#include <QSet>
#include <gtest/gtest.h>
#include <random>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// What the random edits did, to tell afterwards which changes the merge had to keep.
struct History {
    QHash<QUuid, Date> latestEdit; // the newest `updated` any store gave each note
    QSet<QUuid> deleted;           // notes some store deleted; the merge may keep or drop them
    QSet<QUuid> folders;           // folders are never deleted, so every one must survive

    // Reads `updated` back from the store after the edit and keeps the larger value, so an edit
    // stamped earlier than one already seen never lowers the expectation.
    void edited(const NoteStore& store, const QUuid& id) {
        for (const Note& note : store.notes())
            if (note.id == id) latestEdit[id] = std::max(latestEdit.value(id), note.updated);
    }
};

class RandomEdits {
public:
    RandomEdits(unsigned seed, const SyncTestFolder& folder)
        : m_random(seed)
        , m_folder(folder) {}

    void step(NoteStore& store, History& history) {
        // Ten outcomes: 0–1 edit text, 2 adds a note, 3 deletes one, 4 toggles a pin, 5 moves a
        // note into a folder or out of all, 6 renames or adds a folder, 7–8 save and 9 pulls. That
        // makes saves 20% and pulls 10% of steps.
        switch (pick(10)) {
        case 0:
        case 1:
            if (const auto id = someNote(store)) {
                setText(store, *id, QStringLiteral("text %1").arg(m_random()));
                history.edited(store, *id);
            }
            break;
        case 2:
            // pick(2) is 0 or 1, and 1 makes a text note. The new id goes into History, so it must
            // survive unless a store later deletes it.
            history.edited(store, store.add(pick(2) ? NoteKind::text : NoteKind::checklist));
            break;
        case 3:
            if (const auto id = someNote(store)) {
                history.deleted.insert(*id);
                store.deleteNote(*id);
            }
            break;
        case 4:
            // Pins are not recorded in History.
            if (const auto id = someNote(store)) store.togglePin(*id);
            break;
        case 5:
            if (const auto id = someNote(store)) {
                Note note = store.binding(*id).get();
                const auto folder = someFolder(store);
                // someFolder answers nullopt for one choice in folders+1, which moves the note out
                // of every folder.
                note.folderID = folder ? std::optional(folder->id) : std::nullopt;
                store.binding(*id).set(note);
                history.edited(store, *id);
            }
            break;
        case 6:
            changeFolders(store, history);
            break;
        case 7:
        case 8:
            // The file time advances before each save, here and in the test body.
            m_folder.letFileTimeAdvance();
            store.saveNow();
            break;
        default:
            store.pullFromDisk();
        }
    }

    // Reduces the 64-bit draw modulo `count`, giving 0 to count-1. Callers pass the store count, a
    // list size already checked non-empty, or size+1, so `count` is always positive.
    qsizetype pick(qsizetype count) { return qsizetype(m_random() % std::uint64_t(count)); }

private:
    std::optional<QUuid> someNote(const NoteStore& store) {
        if (store.notes().isEmpty()) return std::nullopt;
        return store.notes()[pick(store.notes().size())].id;
    }

    std::optional<Folder> someFolder(const NoteStore& store) {
        // With n folders, choice runs from 0 to n, and n means no folder. For example, 2 folders
        // give folder 0, folder 1 or none, at roughly equal odds.
        const qsizetype choice = pick(store.folders().size() + 1);
        if (choice == store.folders().size()) return std::nullopt;
        return store.folders()[choice];
    }

    void changeFolders(NoteStore& store, History& history) {
        QList<Folder> folders = store.folders();
        if (const auto folder = someFolder(store)) {
            // indexOf finds the chosen copy by equality in this copy of the same list. Renames are
            // not recorded; only added folders go into History.
            folders[folders.indexOf(*folder)].name = QStringLiteral("renamed %1").arg(m_random());
        } else {
            folders.append(Folder{QUuid::createUuid(), QStringLiteral("folder %1").arg(m_random())});
            history.folders.insert(folders.last().id);
        }
        // The whole edited list goes back in one call.
        store.setFolders(folders);
    }

    std::mt19937_64 m_random;
    const SyncTestFolder& m_folder;
};

// Takes the list by value and sorts it by id, so stores holding the same records in different
// orders compare equal.
template <class Record> QList<Record> byID(QList<Record> records) {
    std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return a.id < b.id; });
    return records;
}

// `seed` drives RandomEdits, `stores` is how many NoteStores share the folder, and `steps` is how
// many random actions run.
struct ConvergenceCase {
    unsigned seed;
    int stores;
    int steps;
};

class Convergence : public testing::TestWithParam<ConvergenceCase> {};

TEST_P(Convergence, storesAgreeAndKeepEveryChangeTheMergeMustKeep) {
    const ConvergenceCase& c = GetParam();
    SCOPED_TRACE(testing::Message() << "seed " << c.seed);
    SyncTestFolder folder;
    TestSettings settings;
    std::vector<std::unique_ptr<NoteStore>> stores;
    // All stores share one TestSettings and one folder path, and the file time advances before
    // each one opens it.
    for (int i = 0; i < c.stores; ++i) {
        folder.letFileTimeAdvance();
        stores.push_back(std::make_unique<NoteStore>(settings.defaults, settings.prefs, folder.path()));
    }
    History history;
    // Notes a fresh store already holds start History with their current times, so they too must
    // survive unless deleted.
    for (const Note& note : stores.front()->notes())
        history.edited(*stores.front(), note.id);

    RandomEdits edits(c.seed, folder);
    for (int i = 0; i < c.steps; ++i)
        edits.step(*stores[edits.pick(c.stores)], history);

    // All final saves happen before any final pull, so every pull comes after every store's last
    // write.
    for (auto& store : stores) {
        folder.letFileTimeAdvance();
        store->saveNow();
    }
    for (auto& store : stores)
        store->pullFromDisk();

    // The first store is the reference; every store must match it after sorting.
    const QList<Note> notes = byID(stores.front()->notes());
    const QList<Folder> folders = byID(stores.front()->folders());
    for (const auto& store : stores) {
        EXPECT_EQ(notes, byID(store->notes()));
        EXPECT_EQ(folders, byID(store->folders()));
    }
    for (auto edit = history.latestEdit.cbegin(); edit != history.latestEdit.cend(); ++edit) {
        // A note some store deleted may rightly be present or missing, so both checks skip it.
        if (history.deleted.contains(edit.key())) continue;
        const auto found =
            std::find_if(notes.cbegin(), notes.cend(), [&](const Note& n) { return n.id == edit.key(); });
        ASSERT_NE(notes.cend(), found) << "lost note " << edit.key().toString().toStdString();
        // Equality, not "at least": an older copy winning the merge shows up here.
        EXPECT_EQ(edit.value(), found->updated)
            << "older edit won for " << edit.key().toString().toStdString();
    }
    for (const QUuid& id : history.folders)
        EXPECT_TRUE(
            std::any_of(folders.cbegin(), folders.cend(), [&](const Folder& f) { return f.id == id; }))
            << "lost folder " << id.toString().toStdString();
}

// Six cases with 2 or 3 stores and 300 to 600 steps, named like seed3_3stores.
INSTANTIATE_TEST_SUITE_P(Sync, Convergence,
                         testing::Values(ConvergenceCase{1, 2, 300}, ConvergenceCase{2, 2, 300},
                                         ConvergenceCase{3, 3, 400}, ConvergenceCase{4, 3, 400},
                                         ConvergenceCase{5, 3, 400}, ConvergenceCase{6, 3, 600}),
                         [](const testing::TestParamInfo<ConvergenceCase>& info) {
                             return "seed" + std::to_string(info.param.seed) + "_" +
                                    std::to_string(info.param.stores) + "stores";
                         });

} // namespace
