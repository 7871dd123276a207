#pragma once

#include <QDebug>
#include <QString>
#include <stdexcept>

namespace nimbral {

// Thrown by the first failing check; the runner reports it and ends the process.
struct SelfTestFailure : std::runtime_error {
    SelfTestFailure(QString check, QString expected, QString actual)
        : std::runtime_error("self-test failure")
        , check(std::move(check))
        , expected(std::move(expected))
        , actual(std::move(actual)) {}
    QString check, expected, actual;
};

template <class T> QString describe(const T& value) {
    QString text;
    QDebug(&text).nospace().noquote() << value;
    return text;
}

// Compares a value computed with the real code against its literal expectation.
template <class T, class U> void expectEqual(const QString& check, const T& expected, const U& actual) {
    if (!(expected == actual)) throw SelfTestFailure(check, describe(expected), describe(actual));
}

inline void expectTrue(const QString& check, bool condition) {
    if (!condition) throw SelfTestFailure(check, QStringLiteral("true"), QStringLiteral("false"));
}

} // namespace nimbral
