/*
 * Turns a Notes database file into a list of folders, each holding its notes. read() finds the
 * file, copies it and its write-ahead log into a temporary directory, opens the copy read-only and
 * hands it to Reader. Reader checks that the expected tables, entity names and columns exist,
 * loads every folder row, and groups the rows by account and by parent. It then walks each
 * account's top folders depth first, querying each folder's notes and turning each unlocked body
 * into HTML through Gzip, NoteDocument and NoteBodyHtml. Any SQLite error inside Reader is thrown
 * as a Failure carrying a message for the user, which read() catches and returns in place of the
 * folders.
 */
#include "import/NotesDatabase.h"

#include "base/SystemLog.h"
#include "import/Gzip.h"
#include "import/NoteBodyHtml.h"
#include "import/NoteDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>

namespace nimbral::NotesDatabase {
namespace {

// These messages are translated when they are called, at the moment of the failure, not when the
// file is loaded.
QString notADatabase() {
    return QCoreApplication::translate("NotesDatabase", "This file isn't a Notes database.");
}
QString damaged() {
    return QCoreApplication::translate("NotesDatabase", "This Notes database is damaged.");
}
QString unknownVersion() {
    return QCoreApplication::translate(
        "NotesDatabase", "This Notes database comes from a version of Notes that Nimbral can't read.");
}

// Dates are stored as seconds since 2001-01-01 UTC.
constexpr double referenceDate = 978307200;

// Failure is thrown by Query and Reader and caught only in read(). Giving it a type of its own
// keeps other exceptions out of that catch.
struct Failure {
    QString message;
};

// A failed step: a file that is no database says so, anything else is damage.
[[noreturn]] void fail(int status) {
    // SQLITE_NOTADB is the status SQLite reports when a file is not a database. Every other
    // status, such as an I/O or corruption error, becomes the damaged message.
    throw Failure{status == SQLITE_NOTADB ? notADatabase() : damaged()};
}

// One prepared statement; values are bound, never written into the SQL.
class Query {
public:
    // The SQL is passed with its exact UTF-8 byte length. A prepare that fails, for example on an
    // unknown table or column, is reported through fail() and so comes out as damage.
    Query(sqlite3* db, const QString& sql) {
        const QByteArray utf8 = sql.toUtf8();
        const int status = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_statement, nullptr);
        if (status != SQLITE_OK) fail(status);
    }
    ~Query() { sqlite3_finalize(m_statement); }
    // Copying is deleted so that two objects never finalize the same statement.
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Parameter indices start at 1, as SQLite counts them. The returned reference lets binds be
    // chained, as notes() does.
    Query& bind(int index, qint64 value) {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    Query& bind(int index, const QString& value) {
        const QByteArray utf8 = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text. That copy is needed because
        // `utf8` is destroyed when this method returns.
        sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // Starts over, for running the statement again with other values.
    void reset() {
        // Resetting alone keeps the old bindings; clearing them makes any parameter that is not
        // bound again NULL.
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }

    // Returns true for each row and false once the statement is done. Any other status throws
    // through fail().
    bool step() {
        const int status = sqlite3_step(m_statement);
        if (status == SQLITE_ROW) return true;
        if (status != SQLITE_DONE) fail(status);
        return false;
    }

    bool isNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }
    qint64 integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    double real(int column) const { return sqlite3_column_double(m_statement, column); }
    QString text(int column) const {
        // The text is fetched before its byte count, so the count is the length of the UTF-8 form.
        // A NULL column gives a null pointer and 0 bytes, which produce an empty string.
        const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(s, sqlite3_column_bytes(m_statement, column));
    }
    QByteArray bytes(int column) const {
        // For a NULL column the pointer is null and the length 0, which gives an empty array.
        // body() treats such an array as no body.
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
        return QByteArray(data, sqlite3_column_bytes(m_statement, column));
    }

private:
    sqlite3_stmt* m_statement = nullptr;
};

// One folder row as read by readFolders(). `key` is the row's Z_PK; `parent` is another folder's
// Z_PK and `owner` an account's Z_PK.
struct FolderRow {
    qint64 key = 0;
    QString identifier;
    QString name;
    std::optional<qint64> parent;
    qint64 owner = 0;
    bool leftOut = false; // Recently Deleted, a smart folder or marked for deletion
};

struct Account {
    qint64 key = 0;
    QString name;
};

class Reader {
public:
    explicit Reader(sqlite3* db)
        : m_db(db) {}

    // The read steps run in a fixed order, because the folder and account queries need the entity
    // numbers and the column set. `seen` stops a folder reached twice, for example through a
    // parent cycle, from being emitted again. The output order is accounts by Z_PK, then each
    // account's top folders by Z_PK, with each folder before its children.
    QList<AppleNotesFolder> read() {
        readEntities();
        readColumns();
        readFolders();
        QList<AppleNotesFolder> out;
        QSet<qint64> seen;
        // Only top folders whose owner is a listed account are walked. A folder owned by an
        // account marked for deletion, or by an unknown one, is never emitted.
        for (const Account& account : accounts())
            for (qint64 top : m_topFolders.value(account.key))
                visit(top, account, seen, out);
        return out;
    }

private:
    void readEntities() {
        Query tables(m_db,
                     QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                                    "('Z_PRIMARYKEY', 'ZICCLOUDSYNCINGOBJECT', 'ZICNOTEDATA')"));
        // Table names in sqlite_master are unique, so a count of exactly 3 means all three tables
        // exist.
        if (!tables.step() || tables.integer(0) != 3) throw Failure{notADatabase()};
        Query query(m_db, QStringLiteral("SELECT Z_ENT, Z_NAME FROM Z_PRIMARYKEY"));
        // Z_PRIMARYKEY maps each entity name to the number its rows carry in Z_ENT. The later
        // queries bind these numbers rather than naming an entity.
        while (query.step())
            m_entities.insert(query.text(1), query.integer(0));
        for (const char* name : {"ICAccount", "ICFolder", "ICNote"})
            if (!m_entities.contains(QLatin1String(name))) throw Failure{notADatabase()};
    }

    QSet<QString> columns(const QString& table) {
        Query query(m_db, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        query.bind(1, table);
        QSet<QString> names;
        while (query.step())
            names.insert(query.text(0));
        return names;
    }

    // m_columns keeps the column names of ZICCLOUDSYNCINGOBJECT for optional() and inlineText(). A
    // required column that is missing means a layout this code does not know, so the message is
    // unknownVersion rather than notADatabase.
    void readColumns() {
        m_columns = columns(QStringLiteral("ZICCLOUDSYNCINGOBJECT"));
        if (m_columns.isEmpty()) throw Failure{notADatabase()};
        const QSet<QString> noteData = columns(QStringLiteral("ZICNOTEDATA"));
        for (const char* name : {"ZIDENTIFIER", "ZNAME", "ZTITLE1", "ZTITLE2", "ZPARENT", "ZOWNER", "ZFOLDER",
                                 "ZNOTEDATA", "ZISPASSWORDPROTECTED", "ZMODIFICATIONDATE1"})
            if (!m_columns.contains(QLatin1String(name))) throw Failure{unknownVersion()};
        if (!noteData.contains(QStringLiteral("Z_PK")) || !noteData.contains(QStringLiteral("ZDATA")))
            throw Failure{unknownVersion()};
        // The creation-date columns are kept in this order of preference. notes() passes them to
        // COALESCE, so the first non-NULL one wins: with ZCREATIONDATE3 NULL and ZCREATIONDATE1
        // set, ZCREATIONDATE1 is used.
        for (const char* name : {"ZCREATIONDATE3", "ZCREATIONDATE1", "ZCREATIONDATE"})
            if (m_columns.contains(QLatin1String(name))) m_creationDates.append(QLatin1String(name));
        if (m_creationDates.isEmpty()) throw Failure{unknownVersion()};
    }

    // A column that only some versions have, or NULL in its place.
    QString optional(const char* column, const QString& table = {}) const {
        // The table prefix is added only when the column exists. optional("ZMARKEDFORDELETION",
        // "n.") gives n.ZMARKEDFORDELETION or the bare word NULL, and the callers' COALESCE turns
        // NULL into their default.
        return m_columns.contains(QLatin1String(column)) ? table + QLatin1String(column)
                                                         : QStringLiteral("NULL");
    }

    QList<Account> accounts() {
        // Without the deletion column the condition becomes COALESCE(NULL, 0) = 0, which keeps
        // every account. The Z_PK order fixes the order in which the accounts' folders are
        // emitted, and a NULL account name becomes an empty string.
        Query query(m_db, QStringLiteral("SELECT Z_PK, ZNAME FROM ZICCLOUDSYNCINGOBJECT WHERE Z_ENT = ? AND "
                                         "COALESCE(%1, 0) = 0 ORDER BY Z_PK")
                              .arg(optional("ZMARKEDFORDELETION")));
        query.bind(1, m_entities.value(QStringLiteral("ICAccount")));
        QList<Account> out;
        while (query.step())
            out.append({query.integer(0), query.isNull(1) ? QString() : query.text(1)});
        return out;
    }

    void readFolders() {
        // The sixth column is one boolean. A ZFOLDERTYPE of 1, any non-empty smart-folder query or
        // a deletion mark sets leftOut. Rows arrive in Z_PK order, so every child list and
        // top-folder list is in that order too.
        Query query(m_db,
                    QStringLiteral("SELECT Z_PK, ZIDENTIFIER, ZTITLE2, ZPARENT, ZOWNER, "
                                   "COALESCE(%1, 0) = 1 OR COALESCE(%2, '') <> '' OR COALESCE(%3, 0) <> 0 "
                                   "FROM ZICCLOUDSYNCINGOBJECT WHERE Z_ENT = ? ORDER BY Z_PK")
                        .arg(optional("ZFOLDERTYPE"), optional("ZSMARTFOLDERQUERYJSON"),
                             optional("ZMARKEDFORDELETION")));
        query.bind(1, m_entities.value(QStringLiteral("ICFolder")));
        while (query.step()) {
            FolderRow row{query.integer(0), query.text(1),    query.text(2),
                          std::nullopt,     query.integer(4), query.integer(5) != 0};
            // integer() would read NULL as 0, so the column is checked for NULL first; a NULL
            // ZPARENT makes a top folder.
            if (!query.isNull(3)) row.parent = query.integer(3);
            m_folders.insert(row.key, row);
            // A folder with a parent is filed only under that parent. If the parent row does not
            // exist, the folder is never visited.
            if (row.parent)
                m_children[*row.parent].append(row.key);
            else
                m_topFolders[row.owner].append(row.key);
        }
    }

    // The `seen` check runs before the leftOut check. A left-out folder is skipped together with
    // all its subfolders, because the recursion stops at it. Notes are queried only for folders
    // that are actually visited.
    void visit(qint64 key, const Account& account, QSet<qint64>& seen, QList<AppleNotesFolder>& out) {
        const FolderRow row = m_folders.value(key);
        if (seen.contains(key) || row.leftOut) return;
        seen.insert(key);
        std::optional<QString> parent;
        // A parent identifier is given only when the parent row exists, so a top folder gets none.
        if (row.parent && m_folders.contains(*row.parent)) parent = m_folders.value(*row.parent).identifier;
        out.append({row.identifier, row.name, parent, account.name, notes(key)});
        for (qint64 child : m_children.value(key))
            visit(child, account, seen, out);
    }

    QList<AppleNote> notes(qint64 folder) {
        // The first %1 becomes the creation-date columns plus a final 0, for example
        // n.ZCREATIONDATE3, n.ZCREATIONDATE1, 0. A note with no creation date therefore gets 0,
        // and then exactly referenceDate. The LEFT JOIN keeps notes without a data row; their
        // ZDATA is NULL and reaches body() as empty bytes.
        Query query(
            m_db, QStringLiteral("SELECT n.ZIDENTIFIER, n.ZTITLE1, COALESCE(%1), n.ZMODIFICATIONDATE1, "
                                 "COALESCE(n.ZISPASSWORDPROTECTED, 0), d.ZDATA FROM ZICCLOUDSYNCINGOBJECT n "
                                 "LEFT JOIN ZICNOTEDATA d ON d.Z_PK = n.ZNOTEDATA "
                                 "WHERE n.Z_ENT = ? AND n.ZFOLDER = ? AND COALESCE(%2, 0) = 0 "
                                 "ORDER BY n.Z_PK")
                      .arg(QStringLiteral("n.") + m_creationDates.join(QStringLiteral(", n.")) +
                               QStringLiteral(", 0"),
                           optional("ZMARKEDFORDELETION", QStringLiteral("n."))));
        query.bind(1, m_entities.value(QStringLiteral("ICNote"))).bind(2, folder);
        QList<AppleNote> out;
        while (query.step()) {
            // Both dates are shifted by referenceDate to seconds since 1970: a stored 0 becomes
            // 978307200. A NULL modification date reads as 0.0 and is shifted the same way.
            AppleNote note{query.text(0),
                           query.text(1),
                           {},
                           query.real(2) + referenceDate,
                           query.real(3) + referenceDate,
                           query.integer(4) != 0};
            // The data of a locked note is never decoded, and its body stays empty.
            if (!note.locked) note.body = body(note, query.bytes(5));
            out.append(note);
        }
        return out;
    }

    // An unreadable body is left empty, so the note is still imported with its name as text.
    QString body(const AppleNote& note, const QByteArray& data) {
        // Missing or empty data gives an empty body without a log line. Only data that fails to
        // inflate or to parse is logged.
        if (data.isEmpty()) return {};
        const std::optional<QByteArray> bytes = Gzip::inflate(data);
        const std::optional<NoteDocument> document = bytes ? NoteDocument::parse(*bytes) : std::nullopt;
        if (!document) {
            SystemLog::write(QStringLiteral("the body of the note %1 can't be read").arg(note.id));
            return {};
        }
        // NoteBodyHtml calls back with an identifier whenever it needs the text of an inline item.
        // The lambda holds `this`, so it reads through this Reader's connection.
        return NoteBodyHtml::html(*document, [this](const QString& id) { return inlineText(id); });
    }

    std::optional<QString> inlineText(const QString& identifier) {
        // Gives nothing when the column does not exist, when the identifier is empty, or when no
        // row has alternative text.
        if (!m_columns.contains(QStringLiteral("ZALTTEXT")) || identifier.isEmpty()) return std::nullopt;
        // The statement is prepared on first use and kept for later lookups.
        if (!m_inlineQuery)
            m_inlineQuery = std::make_unique<Query>(
                m_db, QStringLiteral("SELECT ZALTTEXT FROM ZICCLOUDSYNCINGOBJECT WHERE ZIDENTIFIER = ? AND "
                                     "ZALTTEXT IS NOT NULL LIMIT 1"));
        // A statement left on a row by the previous lookup cannot be bound again, so it is reset
        // first.
        m_inlineQuery->reset();
        m_inlineQuery->bind(1, identifier);
        if (!m_inlineQuery->step()) return std::nullopt;
        return m_inlineQuery->text(0);
    }

    sqlite3* m_db;
    // Each entity name mapped to its Z_ENT number.
    QHash<QString, qint64> m_entities;
    QSet<QString> m_columns;
    // The creation-date columns that exist, in order of preference.
    QStringList m_creationDates;
    // Every folder row, left-out ones included, keyed by Z_PK.
    QHash<qint64, FolderRow> m_folders;
    QHash<qint64, QList<qint64>> m_topFolders; // by account
    QHash<qint64, QList<qint64>> m_children;   // by parent folder
    // Declared last, so it is destroyed first among the members, while the connection is still
    // open.
    std::unique_ptr<Query> m_inlineQuery;
};

// Copies the database and its write-ahead log (recent changes live there) into `dir`.
std::optional<QString> privateCopy(const QString& database, const QTemporaryDir& dir) {
    // The copy keeps the name NoteStore.sqlite, so the log copied beside it sits under the name
    // SQLite looks for when it opens the copy. A missing log is accepted, but a log that exists
    // and fails to copy fails the whole copy.
    const QString copy = dir.filePath(QStringLiteral("NoteStore.sqlite"));
    if (!QFile::copy(database, copy)) return std::nullopt;
    const QString wal = database + QStringLiteral("-wal");
    if (QFile::exists(wal) && !QFile::copy(wal, copy + QStringLiteral("-wal"))) return std::nullopt;
    return copy;
}

} // namespace

std::variant<QList<AppleNotesFolder>, QString> read(const QString& path) {
    const QFileInfo info(path);
    // A directory is taken to hold NoteStore.sqlite.
    const QString database = info.isDir() ? QDir(path).filePath(QStringLiteral("NoteStore.sqlite")) : path;
    if (!QFileInfo(database).isFile())
        return QCoreApplication::translate("NotesDatabase", "There's no Notes database at “%1”.")
            .arg(QDir::toNativeSeparators(database));
    const QTemporaryDir dir;
    const std::optional<QString> copy = dir.isValid() ? privateCopy(database, dir) : std::nullopt;
    if (!copy)
        return QCoreApplication::translate("NotesDatabase", "Couldn't copy the Notes database to read it.");

    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(copy->toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // sqlite3_open_v2 can give back a handle even when it fails, so the closer takes ownership
    // before the status is checked. Declared after `dir`, it is destroyed first, which closes the
    // connection before the temporary directory is removed.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, sqlite3_close);
    if (opened != SQLITE_OK) return notADatabase();
    try {
        // Reader is a temporary, so its statements are finalized before the connection is closed.
        return Reader(db).read();
    } catch (const Failure& failure) {
        return failure.message;
    }
}

} // namespace nimbral::NotesDatabase
