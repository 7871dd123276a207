#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

namespace nimbral::test {

// Golden files: a test's actual output compared whole with an expected file kept in the source
// tree. With NIMBRAL_UPDATE_FIXTURES set in the environment the actual output is written over the
// expected file instead (scripts/update-fixtures), so a deliberate change is one command away.
namespace Fixture {

QByteArray read(const QString& path);

// Splits after every `separator`, keeping it, so that a one-line file (compact JSON) still diffs
// in readable pieces.
QByteArrayList pieces(const QByteArray& bytes, char separator = '\n');

// A unified diff of two lists of pieces, with `context` unchanged pieces around each change.
QString unifiedDiff(const QByteArrayList& expected, const QByteArrayList& actual, int context = 3);

// Fails the current test with a unified diff when `actual` differs from the file's bytes.
void expectMatches(const QString& path, const QByteArray& actual, char separator = '\n');

} // namespace Fixture
} // namespace nimbral::test
