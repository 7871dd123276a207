/*
 * Detects and renews repeated ids in notes and in the records they hold, and leaves a note whose
 * ids are already unique alone. Each check first runs anyRepeat on a const view. Only when a
 * repeat exists are the lists detached and walked through pointers by renewRepeats, which lets the
 * first holder keep an id and gives later holders one derived by renewed. Board cards are checked
 * across all columns of their holder; every other record is checked within its own list.
 */
#include "model/IdentityRepair.h"

#include "base/SystemLog.h"

#include <QSet>
#include <algorithm>

namespace nimbral::IdentityRepair {
namespace {

// Under this many ids, comparing every pair is cheaper than building a set.
constexpr qsizetype pairwiseLimit = 16;

// This is the fixed namespace for the version 5 ids that renewed derives; any other value would
// give different repaired ids than before.
const QUuid renewalSpace = QUuid::fromString(u"6f1d2c4e-8a53-4b7e-9c21-5e0d3a7b9f41");

template <class Record> const QUuid& idOf(const Record& record) {
    return record.id;
}
template <class Record> const QUuid& idOf(const Record* record) {
    return record->id;
}

// Whether an id repeats among `records`: the records of one list, or pointers to those of several
// (the cards of all columns of a board).
template <class Element> bool anyRepeat(const QList<Element>& records) {
    if (records.size() < 2) return false;
    if (records.size() <= pairwiseLimit) {
        for (qsizetype i = 1; i < records.size(); ++i)
            for (qsizetype j = 0; j < i; ++j)
                if (idOf(records[i]) == idOf(records[j])) return true;
        return false;
    }
    QSet<QUuid> seen;
    seen.reserve(records.size());
    for (const Element& record : records) {
        if (seen.contains(idOf(record))) return true;
        seen.insert(idOf(record));
    }
    return false;
}

// Hashes the repeated id's 16 bytes followed by a decimal count, trying count 1, 2, … until the
// result is in no record's id set. The chosen id joins `taken`, so a third holder of the same id
// gets the next count. The same list in the same order therefore yields the same new ids on any
// computer.
QUuid renewed(const QUuid& repeated, QSet<QUuid>& taken) {
    const QByteArray base = repeated.toRfc4122();
    for (quint32 count = 1;; ++count) {
        const QUuid id = QUuid::createUuidV5(renewalSpace, base + QByteArray::number(count));
        if (!taken.contains(id)) {
            taken.insert(id);
            return id;
        }
    }
}

// Gives every later holder of an id in `records` a new one. `records` point into lists the caller
// has already detached.
template <class Record> qsizetype renewRepeats(const QList<Record*>& records) {
    // Every current id is reserved from the start, so a new id can collide neither with a first
    // holder nor with a record further down the list.
    QSet<QUuid> taken;
    taken.reserve(records.size());
    for (const Record* record : records)
        taken.insert(record->id);
    QSet<QUuid> seen;
    seen.reserve(records.size());
    qsizetype count = 0;
    for (Record* record : records) {
        if (!seen.contains(record->id)) {
            seen.insert(record->id);
            continue;
        }
        record->id = renewed(record->id, taken);
        seen.insert(record->id);
        ++count;
    }
    return count;
}

template <class Record> QList<Record*> pointers(QList<Record>& records) {
    QList<Record*> out;
    out.reserve(records.size());
    for (Record& record : records)
        out.append(&record);
    return out;
}

bool anyCardRepeat(const QList<BoardColumn>& columns) {
    if (columns.size() < 2) return !columns.isEmpty() && anyRepeat(columns.first().cards);
    QList<const BoardCard*> cards;
    for (const BoardColumn& column : columns)
        for (const BoardCard& card : column.cards)
            cards.append(&card);
    return anyRepeat(cards);
}

QList<BoardCard*> cards(QList<BoardColumn>& columns) {
    QList<BoardCard*> out;
    for (BoardColumn& column : columns)
        out.append(pointers(column.cards));
    return out;
}

template <class Record> qsizetype repairList(QList<Record>& records) {
    // The const check keeps a list without repeats shared; pointers() detaches it only when a
    // repair follows.
    if (!anyRepeat(std::as_const(records))) return 0;
    return renewRepeats(pointers(records));
}

// The structured content a block or a single-kind note holds.
template <class Holder> qsizetype repairContent(Holder& holder) {
    qsizetype count = repairList(holder.checklist) + repairList(holder.nodes) + repairList(holder.strokes);
    count += repairList(holder.columns);
    // Cards are renewed over all columns at once, since a card id must be unique across the whole
    // board, not just its column.
    if (anyCardRepeat(std::as_const(holder.columns))) count += renewRepeats(cards(holder.columns));
    return count;
}

template <class Holder> bool contentWhole(const Holder& holder) {
    return !anyRepeat(holder.checklist) && !anyRepeat(holder.nodes) && !anyRepeat(holder.strokes) &&
           !anyRepeat(holder.columns) && !anyCardRepeat(holder.columns);
}

bool noteWhole(const Note& note) {
    if (!contentWhole(note) || anyRepeat(note.blocks)) return false;
    return std::all_of(note.blocks.cbegin(), note.blocks.cend(),
                       [](const Block& block) { return contentWhole(block); });
}

qsizetype repairNote(Note& note) {
    qsizetype count = repairContent(note) + repairList(note.blocks);
    for (qsizetype i = 0; i < note.blocks.size(); ++i)
        if (!contentWhole(std::as_const(note.blocks).at(i))) count += repairContent(note.blocks[i]);
    return count;
}

} // namespace

qsizetype makeWhole(Note& note) {
    return noteWhole(note) ? 0 : repairNote(note);
}

qsizetype makeWhole(QList<Note>& notes, const QString& where) {
    // Note ids are renewed over the whole list first, then each note's inner ids; notes that are
    // already whole are only read.
    qsizetype count = repairList(notes);
    for (qsizetype i = 0; i < notes.size(); ++i)
        if (!noteWhole(notes.at(i))) count += repairNote(notes[i]);
    if (count > 0)
        SystemLog::write(QStringLiteral("renewed %1 repeated ids in the notes %2").arg(count).arg(where));
    return count;
}

} // namespace nimbral::IdentityRepair
