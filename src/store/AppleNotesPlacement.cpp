/*
 * Decides where imported Apple notes go and makes them. The constructor indexes folders by
 * identifier, counts locked notes and notes imported before, makes every store folder a waiting
 * note needs, and queues the rest. nextBatch then turns queued notes into store notes, one batch
 * at a time. storeFolder keeps each Apple folder's store folder in m_resolved, so a parent shared
 * by many folders is made once.
 */
#include "store/AppleNotesPlacement.h"

#include "import/AppleNotesHtml.h"
#include "prefs/Prefs.h"
#include "store/NoteStore.h"
#include "text/RichTextEditor.h"

namespace nimbral {

AppleNotesPlacement::AppleNotesPlacement(NoteStore& store, const QList<AppleNotesFolder>& folders)
    : m_store(store) {
    // Only accounts with at least one note count. An account of empty folders neither adds a
    // per-account level nor makes any folder.
    QSet<QString> accounts;
    for (const AppleNotesFolder& folder : folders) {
        if (!folder.notes.isEmpty()) accounts.insert(folder.account);
        // When identifiers repeat, the first folder keeps the identifier, and parent lookups find
        // that one.
        if (!m_byID.contains(folder.id)) m_byID.insert(folder.id, folder);
    }
    m_severalAccounts = accounts.size() > 1;

    // The sourceID of existing notes marks them as imported before, which is how a second import
    // skips them.
    QSet<QString> imported;
    for (const Note& note : store.notes())
        if (note.sourceID) imported.insert(*note.sourceID);

    // Found or made by name with no parent, so a second import reuses the same "Apple Notes"
    // folder.
    m_result.rootFolder = store.folderNamed(QStringLiteral("Apple Notes"), std::nullopt);
    for (const AppleNotesFolder& folder : folders) {
        // Accounts without any note make no folders at all.
        if (!accounts.contains(folder.account)) continue;
        const QUuid target = storeFolder(folder);
        for (const AppleNote& note : folder.notes) {
            if (note.locked)
                ++m_result.locked;
            else if (imported.contains(note.id))
                ++m_result.alreadyThere;
            else
                m_pending.append({note, target});
        }
    }
}

QUuid AppleNotesPlacement::storeFolder(const AppleNotesFolder& folder) {
    // The chain of parents up to one made before, walked without recursion since a database may
    // nest folders as deep as it likes. A parent that leads back into the chain counts as absent,
    // so a loop ends.
    QList<const AppleNotesFolder*> chain{&folder};
    QSet<QString> inChain{folder.id};
    QUuid parent;
    while (true) {
        const AppleNotesFolder& top = *chain.back();
        // A folder already resolved leaves the chain, since its store folder exists; only the
        // folders below it are made.
        if (const auto found = m_resolved.constFind(top.id); found != m_resolved.cend()) {
            parent = *found;
            chain.removeLast();
            break;
        }
        const auto next = top.parent ? m_byID.constFind(*top.parent) : m_byID.cend();
        // A parent that is missing, or already in the chain, ends the walk under the root or the
        // account's folder. For folders A and B naming each other as parent, the chain from A
        // becomes A, B; B's parent A is already there, so B is placed as if it had no parent.
        if (next == m_byID.cend() || inChain.contains(next->id)) {
            parent = m_severalAccounts ? m_store.folderNamed(top.account, m_result.rootFolder)
                                       : *m_result.rootFolder;
            break;
        }
        chain.append(&*next);
        inChain.insert(next->id);
    }
    // Made from the outermost folder down, each under the one before. Each is remembered so later
    // walks stop there.
    for (auto it = chain.crbegin(); it != chain.crend(); ++it) {
        parent = m_store.folderNamed((*it)->name, parent);
        m_resolved.insert((*it)->id, parent);
    }
    return parent;
}

QList<Note> AppleNotesPlacement::nextBatch() {
    const double fontSize = m_store.prefs().fontSize();
    QList<Note> notes;
    for (const AppleNotesPending& pending : takeBatch())
        notes.append(makeNote(pending, fontSize));
    return notes;
}

Note AppleNotesPlacement::makeNote(const AppleNotesPending& pending, double fontSize) {
    const AppleNote& apple = pending.note;
    // A note with an empty body gets its name as its text, so it still has a title and a preview.
    const StyledText text =
        AppleNotesHtml::attributed(apple.body.isEmpty() ? apple.name : apple.body, fontSize);
    Note note(NoteKind::text);
    Block block(BlockKind::text);
    block.rtfd = RichTextEditor::data(text);
    block.preview = text.plainString();
    note.blocks = {block};
    note.title = note.derivedTitle();
    // Subtracting Dates::referenceOffset turns these times into the store's Date.
    // DateSectionTitles adds the same offset back before treating a Date as time since the epoch.
    note.created = apple.created - Dates::referenceOffset;
    note.updated = apple.modified - Dates::referenceOffset;
    note.folderID = pending.folder;
    // Ties the note to its Apple identifier, which the constructor reads on the next import.
    note.sourceID = apple.id;
    return note;
}

} // namespace nimbral
