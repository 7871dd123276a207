#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

namespace nimbral {

// A compact JSON writer appending to a byte buffer: UTF-8, "/" escaped as "\/", doubles in their
// shortest round-trip form. The caller places commas with the helpers, so there is no state to track.
class JsonWriter {
public:
    explicit JsonWriter(QByteArray& out)
        : m_out(out) {}

    void raw(std::string_view text) { m_out.append(text.data(), qsizetype(text.size())); }
    void raw(char c) { m_out.append(c); }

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
    QByteArray& m_out;
};

} // namespace nimbral
