#pragma once

#include "platform/FilePieces.h"
#include "platform/FileRead.h"
#include "platform/FileSource.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

namespace nimbral {

// A folder opened once by descriptor, whose files are named relative to it and never through a
// link: a folder written by other computers may hold links to anywhere, and a file or the folder
// itself replaced by one meanwhile must not be followed. Files are made readable by their owner only.
class FolderHandle {
public:
    enum class Links { follow, refuse };

    // Opens `path` as a folder; with Links::refuse a link in its place is not followed. The
    // system's description of the error when it cannot be opened.
    static std::optional<FolderHandle> open(const QString& path, Links links, QString* error = nullptr);
    // Makes `path` and its missing parents, each open to this user only; false when it cannot.
    static bool makePath(const QString& path);

    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&&) = delete;
    ~FolderHandle();

    const QString& path() const { return m_path; }

    FileRead read(const QString& name) const;
    // What is under `name` without opening it.
    bool holds(const QString& name) const;
    // Writes the pieces to a new temporary file in the folder and renames it over `name`, which
    // replaces a link there rather than its target. The error text on failure, when `name` is left
    // as it was.
    std::optional<QString> write(const QString& name, const QList<QByteArrayView>& pieces) const;
    // The same for pieces that may copy from an earlier file. The written file, still open, goes
    // to `written` when asked for, to be the source of the next write.
    std::optional<QString> write(const QString& name, const FilePieces& pieces,
                                 std::optional<FileSource>* written = nullptr) const;
    // The file under `name`, opened for reading, when it is still the one with `identity`.
    std::optional<FileSource> openSame(const QString& name, const FileIdentity& identity) const;
    // Makes a new file `name` holding `bytes`; false when the name is taken, even by a link.
    bool create(const QString& name, QByteArrayView bytes) const;
    // Renames `from` to `to` inside the folder, not over anything already named `to`.
    bool rename(const QString& from, const QString& to) const;
    bool remove(const QString& name) const;

private:
    FolderHandle(int fd, QString path);
    // Makes a temporary file, has `fill` write it and renames it over `name`; the open file goes
    // to `written` when asked for.
    template <class Fill>
    std::optional<QString> replace(const QString& name, Fill&& fill, std::optional<FileSource>* written) const;

    int m_fd;
    QString m_path;
};

} // namespace nimbral
