/*
 * Implements JsonWriter's value writers, each appending through raw() to the shared output buffer.
 * Strings are escaped in runs, numbers go through std::to_chars, and base64 is encoded straight
 * into the buffer. A process-wide flag lets only the first non-finite number be logged until
 * resetNonFiniteLog() clears it.
 */
#include "base/JsonWriter.h"

#include "base/SystemLog.h"

#include <atomic>
#include <charconv>
#include <cmath>

namespace nimbral {
namespace {

constexpr char base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::atomic<bool> nonFiniteLogged{false};

void logNonFiniteOnce() {
    // exchange returns the old value, so only the call that flips the flag from false writes the
    // line, even across threads.
    if (!nonFiniteLogged.exchange(true))
        SystemLog::write(QStringLiteral("a non-finite number was written as 0"));
}

} // namespace

void JsonWriter::resetNonFiniteLog() {
    nonFiniteLogged = false;
}

void JsonWriter::key(std::string_view name, bool first) {
    if (!first) raw(',');
    raw('"');
    raw(name);
    raw("\":");
}

void JsonWriter::string(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    string(std::string_view(utf8.constData(), size_t(utf8.size())));
}

void JsonWriter::string(std::string_view utf8) {
    static constexpr char hex[] = "0123456789abcdef";
    // Reserves for the common case of no escapes plus the two quotes; escapes may still grow the
    // buffer.
    m_out.reserve(m_out.size() + qsizetype(utf8.size()) + 2);
    raw('"');
    size_t runStart = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // Bytes of 0x80 and above, the parts of multi-byte UTF-8 characters, pass through
        // unescaped with the rest of the run.
        if (c >= 0x20 && c != '"' && c != '\\' && c != '/') continue;
        // Copies the unescaped run before this byte, then starts the next run after it.
        raw(utf8.substr(runStart, i - runStart));
        runStart = i + 1;
        switch (c) {
        case '"':
            raw("\\\"");
            break;
        case '\\':
            raw("\\\\");
            break;
        case '/':
            raw("\\/");
            break;
        case '\n':
            raw("\\n");
            break;
        case '\r':
            raw("\\r");
            break;
        case '\t':
            raw("\\t");
            break;
        case '\b':
            raw("\\b");
            break;
        case '\f':
            raw("\\f");
            break;
        default: {
            const char escape[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
            raw(std::string_view(escape, sizeof escape));
        }
        }
    }
    raw(utf8.substr(runStart));
    raw('"');
}

void JsonWriter::integer(qint64 value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    raw(std::string_view(buffer, size_t(result.ptr - buffer)));
}

void JsonWriter::number(double value) {
    if (!std::isfinite(value)) {
        logNonFiniteOnce();
        value = 0;
    }
    char buffer[32];
    // Without a format argument, to_chars writes the shortest text that reads back as the same
    // double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    raw(std::string_view(buffer, size_t(result.ptr - buffer)));
}

void JsonWriter::doubleNumber(double value) {
    const qsizetype start = m_out.size();
    number(value);
    const QByteArrayView written = QByteArrayView(m_out).sliced(start);
    // So 3 becomes 3.0, and a non-finite value, written as 0, becomes 0.0; 1e+20 already has its
    // exponent.
    if (!written.contains('.') && !written.contains('e')) raw(".0");
}

void JsonWriter::base64(const QByteArray& bytes) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    // Written in place: every output character may be a "/" that needs its escape, so the buffer
    // grows by the worst case first and is cut back to what was written.
    const qsizetype start = m_out.size();
    // Each three input bytes give four characters, each at most two bytes once escaped, plus the
    // two quotes: 4 bytes make 2 groups, so 2 × 8 + 2 = 18.
    m_out.resize(start + (n + 2) / 3 * 8 + 2);
    char* out = m_out.data() + start;
    auto put = [&out](unsigned index) {
        const char c = base64Alphabet[index];
        if (c == '/') *out++ = '\\';
        *out++ = c;
    };
    *out++ = '"';
    qsizetype i = 0;
    for (; i + 3 <= n; i += 3) {
        const unsigned triple = unsigned(in[i]) << 16 | unsigned(in[i + 1]) << 8 | in[i + 2];
        put(triple >> 18);
        put(triple >> 12 & 63);
        put(triple >> 6 & 63);
        put(triple & 63);
    }
    if (const qsizetype rest = n - i; rest > 0) {
        // One leftover byte gives two characters and ==, two leftover bytes give three characters
        // and =.
        const unsigned triple = unsigned(in[i]) << 16 | (rest == 2 ? unsigned(in[i + 1]) << 8 : 0u);
        put(triple >> 18);
        put(triple >> 12 & 63);
        if (rest == 2)
            put(triple >> 6 & 63);
        else
            *out++ = '=';
        *out++ = '=';
    }
    *out++ = '"';
    m_out.truncate(out - m_out.constData());
}

} // namespace nimbral
