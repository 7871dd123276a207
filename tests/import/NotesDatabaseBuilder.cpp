/*
 * Writes test fixtures: protocol-buffer bytes, gzip-wrapped note bodies and an SQLite database
 * laid out like a Notes store. Proto appends encoded fields to a byte buffer, and noteBody nests
 * and compresses them. NotesDatabaseBuilder stores the results as rows and returns each new Z_PK,
 * so later rows can point at it through ZOWNER, ZPARENT, ZFOLDER and ZNOTEDATA. Every SQLite call
 * is checked with EXPECT_EQ, so a fixture error fails the test while the builder carries on.
 */
#include "import/NotesDatabaseBuilder.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <zlib.h>

namespace nimbral::test {

// Emits seven bits per byte, low bits first, with the high bit set on every byte but the last;
// e.g. 300 becomes 0xAC then 0x02.
void Proto::writeVarint(quint64 value) {
    while (value >= 0x80) {
        m_bytes.append(char(value & 0x7F | 0x80));
        value >>= 7;
    }
    m_bytes.append(char(value));
}

Proto& Proto::varint(int field, quint64 value) {
    // A field key is the field number shifted left three with the wire type in the low bits, here
    // 0, so field 1 gives 0x08.
    writeVarint(quint64(field) << 3);
    writeVarint(value);
    return *this;
}

Proto& Proto::bytes(int field, const QByteArray& value) {
    // Wire type 2 marks a length-delimited field: the key, then the byte count as a varint, then
    // the bytes. Text and nested messages both go through here.
    writeVarint(quint64(field) << 3 | 2);
    writeVarint(quint64(value.size()));
    m_bytes.append(value);
    return *this;
}

QByteArray gzip(const QByteArray& bytes) {
    z_stream stream{};
    // A window value of 16 + 15 asks zlib for a gzip header and trailer around a deflate stream
    // with a 15-bit window.
    EXPECT_EQ(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The buffer is sized from deflateBound plus slack so that one Z_FINISH call can finish the
    // stream; the resize below trims it to what was written.
    QByteArray out(int(deflateBound(&stream, uLong(bytes.size()))) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

QByteArray noteBody(const QString& text, const QList<Proto>& runs) {
    Proto note;
    note.text(2, text);
    for (const Proto& run : runs)
        note.message(5, run);
    // Built innermost first: the note goes into field 3 of a document, which goes into field 2 of
    // the root, and only the root's bytes are compressed.
    return gzip(Proto().message(2, Proto().message(3, note)).data());
}

NotesDatabaseBuilder::NotesDatabaseBuilder(const QString& path) {
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &m_db), SQLITE_OK);
    // Closing must leave the log in place, as a copy taken from a running Mac has it.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // In WAL mode later writes land in the log file; checkpoint() and the no-checkpoint-on-close
    // setting together decide which rows reach the main file.
    exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // Z_PRIMARYKEY maps entity names to the Z_ENT numbers that account, folder, note and
    // inlineAttachment write. One wide table holds accounts, folders, notes and attachments, told
    // apart by Z_ENT, while bodies live in ZICNOTEDATA.
    exec(QStringLiteral(
        "CREATE TABLE Z_PRIMARYKEY (Z_ENT INTEGER PRIMARY KEY, Z_NAME VARCHAR, Z_SUPER INTEGER, Z_MAX "
        "INTEGER);"
        "INSERT INTO Z_PRIMARYKEY VALUES (3, 'ICAttachment', 0, 0), (9, 'ICInlineAttachment', 0, 0),"
        " (12, 'ICNote', 0, 0), (14, 'ICAccount', 0, 0), (15, 'ICFolder', 0, 0), (16, 'ICMedia', 0, 0);"
        "CREATE TABLE ZICCLOUDSYNCINGOBJECT (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER,"
        " ZIDENTIFIER VARCHAR, ZNAME VARCHAR, ZTITLE1 VARCHAR, ZTITLE2 VARCHAR, ZPARENT INTEGER, ZOWNER "
        "INTEGER,"
        " ZFOLDERTYPE INTEGER, ZSMARTFOLDERQUERYJSON VARCHAR, ZFOLDER INTEGER, ZNOTEDATA INTEGER,"
        " ZISPASSWORDPROTECTED INTEGER, ZMARKEDFORDELETION INTEGER, ZCREATIONDATE1 TIMESTAMP,"
        " ZCREATIONDATE3 TIMESTAMP, ZMODIFICATIONDATE1 TIMESTAMP, ZALTTEXT VARCHAR, ZTYPEUTI VARCHAR);"
        "CREATE TABLE ZICNOTEDATA (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, ZNOTE INTEGER, ZDATA BLOB);"));
}

NotesDatabaseBuilder::~NotesDatabaseBuilder() {
    sqlite3_close(m_db);
}

void NotesDatabaseBuilder::exec(const QString& sql) {
    char* error = nullptr;
    // On failure the SQLite message is added to the test output; sqlite3_free accepts the null
    // left on success.
    EXPECT_EQ(sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
}

void NotesDatabaseBuilder::checkpoint() {
    // TRUNCATE mode copies the log into the main file and empties it, so only rows written
    // afterwards exist solely in the log.
    EXPECT_EQ(sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr),
              SQLITE_OK);
}

qint64 NotesDatabaseBuilder::insert(const QString& sql, const QList<QVariant>& values) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr), SQLITE_OK);
    // SQLite parameters are numbered from 1, hence i + 1. The QVariant type picks the binding:
    // null, blob, text, double, and any other type, such as bool or qint64, as an integer.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because toByteArray() and
    // toUtf8() return temporaries that are gone before the step.
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        if (v.isNull())
            sqlite3_bind_null(statement, i + 1);
        else if (v.typeId() == QMetaType::QByteArray)
            sqlite3_bind_blob(statement, i + 1, v.toByteArray().constData(), int(v.toByteArray().size()),
                              SQLITE_TRANSIENT);
        else if (v.typeId() == QMetaType::QString)
            sqlite3_bind_text(statement, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(statement, i + 1, v.toDouble());
        else
            sqlite3_bind_int64(statement, i + 1, v.toLongLong());
    }
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);
    // Z_PK is an INTEGER PRIMARY KEY and so the rowid; this returns the new row's key for the
    // caller to link other rows to.
    return sqlite3_last_insert_rowid(m_db);
}

qint64 NotesDatabaseBuilder::account(const QString& identifier, const QString& name) {
    return insert(
        QStringLiteral("INSERT INTO ZICCLOUDSYNCINGOBJECT (Z_ENT, ZIDENTIFIER, ZNAME) VALUES (14, ?, ?)"),
        {identifier, name});
}

qint64 NotesDatabaseBuilder::folder(const QString& identifier, const QString& name, qint64 account,
                                    std::optional<qint64> parent, int folderType, const QString& smartQuery) {
    // A missing parent and an empty smart query are stored as NULL, not as 0 or an empty string.
    return insert(
        QStringLiteral("INSERT INTO ZICCLOUDSYNCINGOBJECT (Z_ENT, ZIDENTIFIER, ZTITLE2, ZOWNER, ZPARENT,"
                       " ZFOLDERTYPE, ZSMARTFOLDERQUERYJSON) VALUES (15, ?, ?, ?, ?, ?, ?)"),
        {identifier, name, account, parent ? QVariant(*parent) : QVariant(), folderType,
         smartQuery.isEmpty() ? QVariant() : QVariant(smartQuery)});
}

qint64 NotesDatabaseBuilder::note(const QString& identifier, const QString& title, qint64 folder,
                                  const QByteArray& data, double created, double modified, bool locked,
                                  bool markedForDeletion) {
    // The body row is written first so its key can go into the note's ZNOTEDATA. The creation date
    // goes to ZCREATIONDATE3 and both flags are stored as 0 or 1.
    const qint64 dataKey =
        insert(QStringLiteral("INSERT INTO ZICNOTEDATA (Z_ENT, ZDATA) VALUES (13, ?)"), {QVariant(data)});
    return insert(
        QStringLiteral("INSERT INTO ZICCLOUDSYNCINGOBJECT (Z_ENT, ZIDENTIFIER, ZTITLE1, ZFOLDER, ZNOTEDATA,"
                       " ZCREATIONDATE3, ZMODIFICATIONDATE1, ZISPASSWORDPROTECTED, ZMARKEDFORDELETION)"
                       " VALUES (12, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {identifier, title, folder, dataKey, created, modified, int(locked), int(markedForDeletion)});
}

void NotesDatabaseBuilder::inlineAttachment(const QString& identifier, const QString& altText) {
    // Stores the identifier and alt text that a note body's attachment run refers to, with the
    // type fixed to the hashtag type.
    insert(QStringLiteral(
               "INSERT INTO ZICCLOUDSYNCINGOBJECT (Z_ENT, ZIDENTIFIER, ZALTTEXT, ZTYPEUTI) VALUES (9, ?, ?, "
               "'com.apple.notes.inlinetextattachment.hashtag')"),
           {identifier, altText});
}

} // namespace nimbral::test
