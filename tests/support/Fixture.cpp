/*
 * Supports tests that compare output with a fixture file: read() loads a fixture and fails the
 * test if it cannot, and expectMatches() compares the bytes, or rewrites the fixture instead when
 * NIMBRAL_UPDATE_FIXTURES is set. On a mismatch both sides are split into pieces at a separator
 * and reported as a unified diff of the pieces, built from a longest-common-subsequence table.
 */
#include "support/Fixture.h"

#include <QFile>
#include <gtest/gtest.h>
#include <iostream>
#include <vector>

namespace nimbral::test::Fixture {

QByteArray read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read the fixture " << path.toStdString();
        return {};
    }
    return file.readAll();
}

// Each piece keeps its separator at its end, so joining them gives `bytes` back; the last may have
// none, and empty input gives no pieces. For example "a,b" split at ',' gives "a," and "b".
QByteArrayList pieces(const QByteArray& bytes, char separator) {
    QByteArrayList out;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf(separator, start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        out.append(bytes.mid(start, next - start));
        start = next;
    }
    return out;
}

QString unifiedDiff(const QByteArrayList& expected, const QByteArrayList& actual, int context) {
    // Longest common subsequence, filled from the ends so the walk below can go forwards.
    const qsizetype n = expected.size(), m = actual.size();
    // common[i][j] is the length of the longest common subsequence of expected[i..] and
    // actual[j..]; the extra row and column stay 0 for the empty suffixes.
    std::vector<std::vector<int>> common(size_t(n + 1), std::vector<int>(size_t(m + 1), 0));
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            common[size_t(i)][size_t(j)] =
                expected[i] == actual[j]
                    ? common[size_t(i + 1)][size_t(j + 1)] + 1
                    : std::max(common[size_t(i + 1)][size_t(j)], common[size_t(i)][size_t(j + 1)]);
    // The edit script: ' ' kept, '-' only expected, '+' only actual.
    struct Row {
        char mark;
        QByteArray text;
    };
    std::vector<Row> rows;
    qsizetype i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && expected[i] == actual[j]) {
            rows.push_back({' ', expected[i++]});
            ++j;
        } else if (i < n &&
                   (j == m || common[size_t(i + 1)][size_t(j)] >= common[size_t(i)][size_t(j + 1)])) {
            rows.push_back({'-', expected[i++]});
        } else {
            rows.push_back({'+', actual[j++]});
        }
    }
    // Hunks: each change with `context` rows either side, overlapping ones joined.
    const qsizetype count = qsizetype(rows.size());
    std::vector<bool> shown(size_t(count), false);
    for (qsizetype r = 0; r < count; ++r)
        if (rows[size_t(r)].mark != ' ')
            for (qsizetype k = std::max<qsizetype>(0, r - context); k <= std::min(count - 1, r + context);
                 ++k)
                shown[size_t(k)] = true;
    QString out = QStringLiteral("--- expected\n+++ actual\n");
    qsizetype expectedLine = 1, actualLine = 1;
    for (qsizetype r = 0; r < count;) {
        if (!shown[size_t(r)]) {
            // Hidden rows still move the line numbers: a kept row counts in both files, a '-' only
            // in expected, a '+' only in actual.
            expectedLine += rows[size_t(r)].mark != '+';
            actualLine += rows[size_t(r)].mark != '-';
            ++r;
            continue;
        }
        qsizetype end = r;
        int fromExpected = 0, fromActual = 0;
        QString body;
        for (; end < count && shown[size_t(end)]; ++end) {
            const Row& row = rows[size_t(end)];
            fromExpected += row.mark != '+';
            fromActual += row.mark != '-';
            QByteArray text = row.text;
            // Pieces split at a separator other than a newline, and a last piece, may have no
            // newline, so one is added to keep each row on its own line.
            if (!text.endsWith('\n')) text += '\n';
            body += QLatin1Char(row.mark) + QString::fromUtf8(text);
        }
        out += QStringLiteral("@@ -%1,%2 +%3,%4 @@\n")
                   .arg(expectedLine)
                   .arg(fromExpected)
                   .arg(actualLine)
                   .arg(fromActual) +
               body;
        expectedLine += fromExpected;
        actualLine += fromActual;
        r = end;
    }
    return out;
}

void expectMatches(const QString& path, const QByteArray& actual, char separator) {
    // With the variable set, the fixture is overwritten with the actual bytes and the check
    // passes; the ASSERTs end the function if writing fails.
    if (qEnvironmentVariableIsSet("NIMBRAL_UPDATE_FIXTURES")) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        ASSERT_EQ(file.write(actual), actual.size()) << path.toStdString();
        std::cout << "updated " << path.toStdString() << '\n';
        return;
    }
    const QByteArray expected = read(path);
    if (expected == actual) return;
    ADD_FAILURE() << path.toStdString() << " differs from the actual output:\n"
                  << unifiedDiff(pieces(expected, separator), pieces(actual, separator)).toStdString();
}

} // namespace nimbral::test::Fixture
