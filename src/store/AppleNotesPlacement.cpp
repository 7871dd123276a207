#include "store/AppleNotesPlacement.h"

#include "import/AppleNotesHtml.h"
#include "prefs/Prefs.h"
#include "store/NoteStore.h"
#include "text/RichTextEditor.h"

namespace nimbral {

AppleNotesPlacement::AppleNotesPlacement(NoteStore& store, const QList<AppleNotesFolder>& folders)
    : m_store(store) {
    QSet<QString> accounts;
    for (const AppleNotesFolder& folder : folders) {
        if (!folder.notes.isEmpty()) accounts.insert(folder.account);
        if (!m_byID.contains(folder.id)) m_byID.insert(folder.id, folder);
    }
    m_severalAccounts = accounts.size() > 1;

    QSet<QString> imported;
    for (const Note& note : store.notes())
        if (note.sourceID) imported.insert(*note.sourceID);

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
    if (const auto found = m_resolved.constFind(folder.id); found != m_resolved.cend()) return *found;
    // A parent that leads back to this folder counts as absent, so a loop cannot recurse forever.
    m_resolving.insert(folder.id);
    QUuid parent;
    if (folder.parent && m_byID.contains(*folder.parent) && !m_resolving.contains(*folder.parent))
        parent = storeFolder(m_byID.value(*folder.parent));
    else if (m_severalAccounts)
        parent = m_store.folderNamed(folder.account, m_result.rootFolder);
    else
        parent = *m_result.rootFolder;
    const QUuid id = m_store.folderNamed(folder.name, parent);
    m_resolving.remove(folder.id);
    m_resolved.insert(folder.id, id);
    return id;
}

QList<Note> AppleNotesPlacement::nextBatch() {
    const double fontSize = m_store.prefs().fontSize();
    const qsizetype end = qMin(m_done + batchSize, m_pending.size());
    QList<Note> notes;
    for (; m_done < end; ++m_done) {
        notes.append(makeNote(m_pending[m_done], fontSize));
        ++m_result.added;
    }
    return notes;
}

Note AppleNotesPlacement::makeNote(const Pending& pending, double fontSize) {
    const AppleNote& apple = pending.note;
    const StyledText text =
        AppleNotesHtml::attributed(apple.body.isEmpty() ? apple.name : apple.body, fontSize);
    Note note(NoteKind::text);
    Block block(BlockKind::text);
    block.rtfd = RichTextEditor::data(text);
    block.preview = text.plainString();
    note.blocks = {block};
    note.title = note.derivedTitle();
    note.created = apple.created - Dates::referenceOffset;
    note.updated = apple.modified - Dates::referenceOffset;
    note.folderID = pending.folder;
    note.sourceID = apple.id;
    return note;
}

} // namespace nimbral
