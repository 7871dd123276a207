#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstring>
#include <string_view>

namespace nimbral {

// A compact JSON writer appending to a byte buffer: UTF-8, "/" escaped as "\/", doubles in their
// shortest round-trip form. The caller places commas with the helpers, so there is no state to track.
class JsonWriter {
public:
    explicit JsonWriter(QByteArray& out)
        : m_out(out) {}

    void raw(std::string_view text) { std::memcpy(extend(qsizetype(text.size())), text.data(), text.size()); }
    void raw(char c) { *extend(1) = c; }

    // `"name":`, preceded by a comma unless it is the first key of its object.
    void key(std::string_view name, bool first = false);

    void string(const QString& text);
    void string(std::string_view utf8);
    void boolean(bool value) { raw(value ? "true" : "false"); }
    void integer(qint64 value);
    // Non-finite numbers have no JSON form: they are written as 0, so one odd value never makes a
    // whole file unwritable. The first one in the process is logged.
    void number(double value);
    // Like number(), but always with a fraction or an exponent, so the value reads back as a double.
    void doubleNumber(double value);
    void base64(const QByteArray& bytes);

    // Lets the next non-finite number be logged again, for tests that count the line.
    static void resetNonFiniteLog();

private:
    // Room for `count` more bytes at the end, which the caller fills. Cheaper than the buffer's own
    // append, which a note's many small pieces would call hundreds of thousands of times.
    char* extend(qsizetype count) {
        const qsizetype size = m_out.size();
        if (m_out.capacity() - size < count) m_out.reserve(std::max(size + count, 2 * size));
        m_out.resize(size + count);
        return m_out.data() + size;
    }

    QByteArray& m_out;
};

} // namespace nimbral
