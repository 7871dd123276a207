/*
 * Converts a list of named byte blobs to and from a flattened directory layout: the tag "rtfd", a
 * zero word, then one directory record, with every integer stored as four little-endian bytes.
 * flatten sorts the entries and writes one directory holding all name lengths and names, then all
 * record sizes, then the file records themselves. unflatten walks the same layout recursively
 * through Reader, which checks every read against the bytes left, and collects files from nested
 * directories under slash-joined names.
 */
#include "text/Rtfd.h"

#include <algorithm>
#include <cstdint>

namespace nimbral::Rtfd {
namespace {

// Type words for the two record kinds; unflatten fails on any other type.
constexpr std::uint32_t directoryType = 3;
constexpr std::uint32_t fileType = 1;
// A file length word equal to this value means that a real length and a padding count follow
// before the contents.
constexpr std::uint32_t largeLength = 0x80000000u;
// Directories nested this deep are rejected, which bounds how far readRecord recurses.
constexpr int maxDepth = 8;

// Writes the least significant byte first, the same order Reader::u32 reads.
void putU32(QByteArray& out, std::uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    out.append(b, 4);
}

QByteArray fileRecord(const QByteArray& contents) {
    QByteArray r;
    putU32(r, fileType);
    putU32(r, std::uint32_t(contents.size()));
    r.append(contents);
    return r;
}

// Cursor over a borrowed byte range. A read that needs more bytes than remain returns false
// without moving m_pos.
class Reader {
public:
    Reader(const char* data, qsizetype size)
        : m_data(data)
        , m_size(size) {}
    bool u32(std::uint32_t& v) {
        if (m_size - m_pos < 4) return false;
        const auto* p = reinterpret_cast<const unsigned char*>(m_data + m_pos);
        v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
            std::uint32_t(p[3]) << 24;
        m_pos += 4;
        return true;
    }
    // Hands out a pointer into the range rather than a copy, and refuses a negative n.
    bool bytes(qsizetype n, const char*& p) {
        if (n < 0 || m_size - m_pos < n) return false;
        p = m_data + m_pos;
        m_pos += n;
        return true;
    }
    qsizetype remaining() const { return m_size - m_pos; }

private:
    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

bool isSpecialName(const QString& name) {
    return name == QLatin1String(".") || name == QLatin1String("__@PreferredName@__") ||
           name == QLatin1String("__@UTF8PreferredName@__");
}

// Parses the record at data, reports through isDirectory which kind it was, and appends its files
// to out with prefix as their name. whole is the buffer that data points into, used to slice
// entries out of it. Each child is parsed from its own slice of the directory, exactly as long as
// its size word.
bool readRecord(const QByteArray& whole, const char* data, qsizetype size, const QString& prefix, int depth,
                std::vector<Entry>& out, bool& isDirectory) {
    Reader r(data, size);
    std::uint32_t type;
    if (!r.u32(type)) return false;
    if (type == fileType) {
        isDirectory = false;
        std::uint32_t length;
        if (!r.u32(length)) return false;
        qsizetype real = length;
        // Large form: realLength replaces the length word, and pad bytes are skipped before the
        // contents start.
        if (length == largeLength) {
            std::uint32_t realLength, pad;
            const char* skip;
            if (!r.u32(realLength) || !r.u32(pad) || !r.bytes(qsizetype(pad), skip)) return false;
            real = realLength;
        }
        const char* p;
        if (!r.bytes(real, p)) return false;
        // Share the bytes of the document rather than copying them.
        out.push_back({prefix, whole.sliced(p - whole.constData(), real)});
        return true;
    }
    // Both unknown type words and directories at depth 8 fail the whole parse.
    if (type != directoryType || depth >= maxDepth) return false;
    isDirectory = true;
    std::uint32_t n;
    if (!r.u32(n)) return false;
    // Each child needs at least a name length, a size and a type word.
    if (qsizetype(n) > r.remaining() / 12) return false;
    std::vector<QString> names;
    names.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t len;
        const char* p;
        if (!r.u32(len) || !r.bytes(qsizetype(len), p)) return false;
        // Names are decoded as UTF-8; invalid sequences do not fail the parse.
        names.push_back(QString::fromUtf8(p, qsizetype(len)));
    }
    std::vector<std::uint32_t> sizes(n);
    for (std::uint32_t i = 0; i < n; ++i)
        if (!r.u32(sizes[i])) return false;
    // Children follow in the same order as their names and sizes. A special name's bytes are still
    // consumed, so later children stay aligned.
    for (std::uint32_t i = 0; i < n; ++i) {
        const char* p;
        if (!r.bytes(qsizetype(sizes[i]), p)) return false;
        if (isSpecialName(names[i])) continue;
        bool childIsDirectory = false;
        // At the top level the prefix is empty, so "a" stays "a"; inside "Pics" it becomes
        // "Pics/a".
        const QString name = prefix.isEmpty() ? names[i] : prefix + QLatin1Char('/') + names[i];
        // One failing child fails its parent, so unflatten returns nothing rather than a partial
        // list.
        if (!readRecord(whole, p, qsizetype(sizes[i]), name, depth + 1, out, childIsDirectory)) return false;
    }
    return true;
}

} // namespace

// Sorting makes the output the same for any input order. Duplicate names are written twice, and
// names containing slashes are stored as single names in the top directory.
QByteArray flatten(std::vector<Entry> entries) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    QByteArray dir;
    putU32(dir, directoryType);
    putU32(dir, std::uint32_t(entries.size()));
    std::vector<QByteArray> records;
    for (const Entry& e : entries) {
        const QByteArray name = e.name.toUtf8();
        putU32(dir, std::uint32_t(name.size()));
        dir.append(name);
        records.push_back(fileRecord(e.contents));
    }
    // All sizes come before all records, matching the three passes in readRecord.
    for (const QByteArray& rec : records)
        putU32(dir, std::uint32_t(rec.size()));
    for (const QByteArray& rec : records)
        dir.append(rec);
    // unflatten skips these eight bytes without checking the zero word.
    QByteArray out("rtfd", 4);
    putU32(out, 0);
    out.append(dir);
    return out;
}

// The top record must be a directory, so a bare file record after the header is rejected. Bytes
// left after the top directory's last child are ignored.
std::optional<std::vector<Entry>> unflatten(const QByteArray& data) {
    if (data.size() < 8 || !data.startsWith("rtfd")) return std::nullopt;
    std::vector<Entry> out;
    bool isDirectory = false;
    if (!readRecord(data, data.constData() + 8, data.size() - 8, QString(), 0, out, isDirectory) ||
        !isDirectory)
        return std::nullopt;
    return out;
}

} // namespace nimbral::Rtfd
