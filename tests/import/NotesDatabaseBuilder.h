#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct sqlite3;

namespace nimbral::test {

// Protocol-buffer bytes written field by field, for note bodies made by tests.
class Proto {
public:
    Proto& varint(int field, quint64 value);
    Proto& bytes(int field, const QByteArray& value);
    Proto& text(int field, const QString& value) { return bytes(field, value.toUtf8()); }
    Proto& message(int field, const Proto& value) { return bytes(field, value.m_bytes); }
    const QByteArray& data() const { return m_bytes; }

private:
    void writeVarint(quint64 value);
    QByteArray m_bytes;
};

QByteArray gzip(const QByteArray& bytes);

// The stored body of a note: gzip around root field 2 → document field 3 → the note's text and runs.
QByteArray noteBody(const QString& text, const QList<Proto>& runs);

// A Notes database with the tables, columns and entities the exporter reads, in write-ahead-log
// mode. Entity numbers are deliberately not the usual ones, so a reader must look them up.
class NotesDatabaseBuilder {
public:
    explicit NotesDatabaseBuilder(const QString& path);
    ~NotesDatabaseBuilder();

    qint64 account(const QString& identifier, const QString& name);
    qint64 folder(const QString& identifier, const QString& name, qint64 account,
                  std::optional<qint64> parent = std::nullopt, int folderType = 0,
                  const QString& smartQuery = {});
    // Dates in seconds since 2001.
    qint64 note(const QString& identifier, const QString& title, qint64 folder, const QByteArray& data,
                double created, double modified, bool locked = false, bool markedForDeletion = false);
    void inlineAttachment(const QString& identifier, const QString& altText);
    void exec(const QString& sql);
    // Moves everything so far into the main file; what follows stays in the write-ahead log.
    void checkpoint();

private:
    qint64 insert(const QString& sql, const QList<QVariant>& values);
    sqlite3* m_db = nullptr;
};

} // namespace nimbral::test
