/*
 * Checks a three-way merge of a base, a local and a remote list keyed by id, where a callback
 * decides ids that both sides changed. Parameterized cases build Record lists, key the base
 * through firstByID, and compare the merge flattened to "id:v" strings, so content and order are
 * checked at once. Further tests check that notes are decided by their updated date, with ties
 * going to the local note, and that a folder conflict goes to the local folder. A last test checks
 * that NoteStore::merge gives the same generic merge.
 */
#include "store/Merge.h"

#include "store/DiskSync.h"
#include "store/NoteStore.h"

#include <gtest/gtest.h>

using namespace nimbral;

namespace {

// A plain record: the merge works on any type with equality.
struct Record {
    // id is the key every merge call here extracts, and the defaulted == over both fields is what
    // tells a changed record from an unchanged one.
    int id = 0;
    QString v;
    bool operator==(const Record&) const = default;
};

// Keeps the given order and any repeated ids, which the duplicate-id case needs.
QList<Record> records(std::initializer_list<std::pair<int, const char*>> items) {
    QList<Record> list;
    for (const auto& [id, v] : items)
        list.append({id, QString::fromUtf8(v)});
    return list;
}

// Base map from id to record, built with the same id key the merge uses.
QHash<int, Record> keyed(const QList<Record>& list) {
    return firstByID(list, [](const Record& record) { return record.id; });
}

// The list order is kept, so {0, "a-mine"} becomes "0:a-mine" and a reordering fails the
// comparison just as a wrong value does.
QStringList values(const QList<Record>& list) {
    QStringList result;
    for (const Record& record : list)
        result.append(QStringLiteral("%1:%2").arg(record.id).arg(record.v));
    return result;
}

struct MergeCase {
    const char* name;
    QList<Record> base, local, remote;
    bool localWins;
    QStringList expected;
};

class MergeCases : public testing::TestWithParam<MergeCase> {};

TEST_P(MergeCases, keepsWhatTheRulesKeep) {
    // The conflict callback ignores both records and returns the case's fixed localWins, so only
    // the cases decide which side a conflicting id takes.
    const MergeCase& c = GetParam();
    const bool localWins = c.localWins;
    const QList<Record> merged = merge(
        keyed(c.base), c.local, c.remote, [](const Record& record) { return record.id; },
        [localWins](const Record&, const Record&) { return localWins; });
    EXPECT_EQ(c.expected, values(merged));
}

// In changedOnEitherSide, ids present locally come first in local order (0, 1, 2, 5), then ids
// only in remote follow in remote order (3, 6). Id 3 was deleted here but changed there, so it
// returns; id 4 was deleted there but unchanged here, so it goes. The last lambda turns each
// case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Merge, MergeCases,
    testing::Values(
        MergeCase{"changedOnEitherSide",
                  records({{0, "a"}, {1, "b"}, {2, "c"}, {3, "d"}, {4, "e"}}),
                  records({{0, "a-mine"}, {1, "b"}, {2, "c-mine"}, {4, "e"}, {5, "new-mine"}}),
                  records({{0, "a"}, {1, "b-theirs"}, {2, "c-theirs"}, {3, "d-theirs"}, {6, "new-theirs"}}),
                  true,
                  {"0:a-mine", "1:b-theirs", "2:c-mine", "5:new-mine", "3:d-theirs", "6:new-theirs"}},
        MergeCase{"remoteWinsWhenLocalDoesNot",
                  records({{0, "a"}}),
                  records({{0, "mine"}}),
                  records({{0, "theirs"}}),
                  false,
                  {"0:theirs"}},
        MergeCase{"deletedOnBothSidesIsGone",
                  records({{0, "a"}, {1, "b"}}),
                  records({{1, "b"}}),
                  records({{1, "b"}}),
                  true,
                  {"1:b"}},
        MergeCase{"deletionBeatsUnchanged",
                  records({{0, "a"}, {1, "b"}}),
                  records({{1, "b"}}),
                  records({{0, "a"}}),
                  true,
                  {}},
        MergeCase{"changeBeatsDeletion",
                  records({{0, "a"}, {1, "b"}}),
                  records({{0, "a-mine"}}),
                  records({{1, "b-theirs"}}),
                  true,
                  {"0:a-mine", "1:b-theirs"}},
        MergeCase{"sameChangeOnBothSides",
                  records({{0, "a"}}),
                  records({{0, "same"}}),
                  records({{0, "same"}}),
                  false,
                  {"0:same"}},
        MergeCase{"newOnBothSidesWithOneIdIsAConflict",
                  {},
                  records({{0, "mine"}}),
                  records({{0, "theirs"}}),
                  false,
                  {"0:theirs"}},
        MergeCase{"firstRemoteRecordOfAnIdCounts",
                  records({{0, "a"}}),
                  records({{0, "a"}}),
                  records({{0, "first"}, {0, "second"}, {1, "new"}, {1, "again"}}),
                  true,
                  {"0:first", "1:new"}},
        MergeCase{"emptyBaseUnitesBothSides",
                  {},
                  records({{2, "x"}, {0, "y"}}),
                  records({{1, "z"}, {0, "y"}}),
                  true,
                  {"2:x", "0:y", "1:z"}}),
    [](const testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

// Only id, title and updated differ between the notes built here, so the title shows which side a
// merge kept.
Note noteUpdatedAt(const QUuid& id, const QString& title, Date updated) {
    Note note(NoteKind::text);
    note.id = id;
    note.title = title;
    note.updated = updated;
    return note;
}

TEST(MergeRules, laterNoteWinsAndEqualTimesKeepTheLocalNote) {
    const QUuid id = QUuid::createUuid();
    const Note base = noteUpdatedAt(id, QStringLiteral("base"), 100);
    const QHash<QUuid, Note> baseMap{{id, base}};
    // Merges one base note dated 100 against a local and a remote edit of it; any result other
    // than exactly one note is reported as "N notes", so it fails readably.
    const auto titleOfMerge = [&](Date localUpdated, Date remoteUpdated) {
        const QList<Note> merged =
            DiskSync::mergeNotes(baseMap, {noteUpdatedAt(id, QStringLiteral("mine"), localUpdated)},
                                 {noteUpdatedAt(id, QStringLiteral("theirs"), remoteUpdated)});
        return merged.size() == 1 ? merged.first().title : QStringLiteral("%1 notes").arg(merged.size());
    };
    // 200 against 300: the remote edit is later and wins; with 300 against 200 the local edit
    // wins.
    EXPECT_EQ(QStringLiteral("theirs"), titleOfMerge(200, 300));
    EXPECT_EQ(QStringLiteral("mine"), titleOfMerge(300, 200));
    EXPECT_EQ(QStringLiteral("mine"), titleOfMerge(300, 300));
}

TEST(MergeRules, localFolderWinsAConflict) {
    const QUuid id = QUuid::createUuid();
    const Folder base{id, QStringLiteral("Base")};
    const QList<Folder> merged =
        DiskSync::mergeFolders({{id, base}}, {Folder{id, QStringLiteral("Mine")}},
                               {Folder{id, QStringLiteral("Theirs"), std::nullopt, 3}});
    ASSERT_EQ(1, merged.size());
    EXPECT_EQ(QStringLiteral("Mine"), merged.first().name);
    EXPECT_EQ(0, merged.first().colorIndex);
}

TEST(MergeRules, storeOffersTheGenericMerge) {
    // Empty base and disjoint ids: both records survive, the local one first.
    const QList<Record> merged = NoteStore::merge(
        QHash<int, Record>{}, records({{1, "x"}}), records({{2, "y"}}), [](const Record& r) { return r.id; },
        [](const Record&, const Record&) { return true; });
    EXPECT_EQ((QStringList{"1:x", "2:y"}), values(merged));
}

} // namespace
