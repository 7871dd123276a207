/*
 * Plans the export of a library to Markdown without touching disk. The Planner builds folder paths
 * recursively, then picks a free file name for each note and collects its text and pictures into
 * the plan. Every path it hands out is recorded in lower case, so later names avoid it whatever
 * their letter case, and the caller's `taken` covers what already exists. The Planner holds
 * pointers into the folder list and moves its plan out in result(), so it serves one export.
 */
#include "model/LibraryMarkdown.h"

#include "model/FrontMatter.h"
#include "model/PortableFileName.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

namespace nimbral {
namespace {

class Planner {
public:
    Planner(const QList<Folder>& folders, std::function<bool(const QString&)> taken)
        : m_taken(std::move(taken)) {
        for (const Folder& folder : folders)
            m_byID.insert(folder.id, &folder);
    }

    // The folder's relative path, made with its parents on first use; "" for the top level.
    QString folderPath(const std::optional<QUuid>& id) {
        if (!id || !m_byID.contains(*id)) return QString();
        if (const auto found = m_paths.constFind(*id); found != m_paths.cend()) return *found;
        // A parent chain that comes back to a folder counts as ending at the top level.
        if (m_visiting.contains(*id)) return QString();
        m_visiting.insert(*id);
        const Folder& folder = *m_byID.value(*id);
        const QString parent = folderPath(folder.parent);
        m_visiting.remove(*id);
        // The folder name is made unique against its siblings and existing paths under the
        // parent's path, with a translated fallback name.
        const QString name = PortableFileName::unique(
            PortableFileName::of(folder.name, QString(),
                                 QCoreApplication::translate("LibraryMarkdown", "Folder")),
            QString(), [&](const QString& candidate) { return isTaken(parent, candidate); });
        const QString path = join(parent, name);
        use(path);
        // The parent's recursion appends first, which puts each folder after its parent in the
        // plan.
        m_plan.folders.append(path);
        m_paths.insert(*id, path);
        return path;
    }

    void note(const Note& note) {
        const QString folder = folderPath(note.folderID);
        const QString base = PortableFileName::of(note.shownTitle(), QStringLiteral(".md"),
                                                  QCoreApplication::translate("LibraryMarkdown", "Note"));
        // The note's file and every picture it may need are free under the same base name.
        const NoteMarkdown probe = NoteMarkdown::of(note, base);
        QString name = base;
        // Example: a title "Plan" with two drawings and "Plan.md" taken tries "Plan 2", which
        // needs "Plan 2.md", "Plan 2-1.png" and "Plan 2-2.png" all free.
        for (int n = 2; !isFree(folder, name, probe.pictures.size()); ++n)
            name = QStringLiteral("%1 %2").arg(base).arg(n);
        // The note is made again with the chosen name, so its body and pictures use that name.
        NoteMarkdown markdown = NoteMarkdown::of(note, name);
        LibraryMarkdown::File file;
        file.path = join(folder, name + QStringLiteral(".md"));
        use(file.path);
        for (NoteMarkdown::Picture& picture : markdown.pictures) {
            picture.fileName = join(folder, picture.fileName);
            use(picture.fileName);
        }
        FrontMatter front;
        front.id = note.id.toString(QUuid::WithoutBraces);
        // The stored title goes into the front matter, not the translated shown one.
        front.title = note.title;
        front.created = note.created;
        front.updated = note.updated;
        front.pinned = note.pinned;
        front.kind = QString::fromLatin1(kindName(note.kind));
        file.text = front.text() + markdown.text;
        file.pictures = std::move(markdown.pictures);
        file.created = note.created;
        file.updated = note.updated;
        m_plan.files.append(std::move(file));
    }

    LibraryMarkdown result() { return std::move(m_plan); }

private:
    static QString join(const QString& folder, const QString& name) {
        return folder.isEmpty() ? name : folder + u'/' + name;
    }

    bool isTaken(const QString& folder, const QString& name) const {
        const QString path = join(folder, name);
        return m_used.contains(path.toLower()) || m_taken(path);
    }

    bool isFree(const QString& folder, const QString& base, qsizetype pictures) const {
        if (isTaken(folder, base + QStringLiteral(".md"))) return false;
        for (qsizetype i = 1; i <= pictures; ++i)
            if (isTaken(folder, QStringLiteral("%1-%2.png").arg(base).arg(i))) return false;
        return true;
    }

    // Stored in lower case, so names that differ only in case count as the same file.
    void use(const QString& path) { m_used.insert(path.toLower()); }

    std::function<bool(const QString&)> m_taken;
    QHash<QUuid, const Folder*> m_byID;
    QHash<QUuid, QString> m_paths;
    QSet<QUuid> m_visiting;
    QSet<QString> m_used; // lower case
    LibraryMarkdown m_plan;
};

} // namespace

LibraryMarkdown LibraryMarkdown::of(const QList<Note>& notes, const QList<Folder>& folders,
                                    const std::function<bool(const QString&)>& taken) {
    Planner planner(folders, taken);
    // Folders are planned first and in list order. Each one gets a path even when no note lies in
    // it, and before any note name claims a path.
    for (const Folder& folder : folders)
        planner.folderPath(folder.id);
    for (const Note& note : notes)
        planner.note(note);
    return planner.result();
}

} // namespace nimbral
