// The typing-aid decision for one keystroke in the middle of a 5,000-line note with code blocks,
// beside the baseline of a plain QString insert of one character at the same place (and the
// remove that restores the text). The decisions get the whole note, as a view that passes the
// whole note would, so the figures show that they look only at the caret's lines.
#include "text/CodeTyping.h"
#include "text/TextConventions.h"
#include "text/TypingAids.h"

#include <benchmark/benchmark.h>

using namespace nimbral;

namespace {

struct Line {
    const char* text;
    bool code;
};

const Line lines[] = {
    {"Weekly plan %1", false},
    {"", false},
    {"We met the client and agreed on `scope of phase %1 before lunch.", false},
    {"- call the venue", false},
    {"\u2022 book flights %1", false},
    {"3. review the budget", false},
    {"SELECT id, name", true},
    {"FROM users", true},
    {"WHERE id = %1;", true},
    {"if (count > 0) {", true},
    {"\t\ttotal += price(count);", true},
    {"\t\t", true},
    {"}", true},
    {"Sam: send the minutes by Friday", false},
};

StyledText note() {
    const Attributes body = TextConventions::bodyAttributes(17);
    Attributes mono = body;
    mono.font = TextConventions::monoFont(17);
    StyledText text;
    for (int i = 0; i < 5000; ++i) {
        const Line& line = lines[size_t(i) % std::size(lines)];
        text.append(QString::fromUtf8(line.text).replace(QStringLiteral("%1"), QString::number(i)) +
                        (i + 1 < 5000 ? QStringLiteral("\n") : QString()),
                    line.code ? mono : body);
    }
    return text;
}

const StyledText& theNote() {
    static const StyledText text = note();
    return text;
}

// The caret after the first `needle` in the second half of the note.
int caretAfter(const char* needle) {
    const QString& s = theNote().string();
    const QString n = QString::fromUtf8(needle);
    return int(s.indexOf(n, s.size() / 2)) + int(n.size());
}

Attributes typingAt(int caret) {
    return theNote().attributesAt(caret - 1);
}

void insertCharacter(benchmark::State& state) {
    QString s = theNote().string();
    s.detach();
    const int caret = caretAfter("`scope");
    for (auto _ : state) {
        s.insert(caret, QLatin1Char('`'));
        s.remove(caret, 1);
        benchmark::DoNotOptimize(s.constData());
    }
}
BENCHMARK(insertCharacter);

void typedCharacter(benchmark::State& state, const char* needle, const char* key) {
    const int caret = caretAfter(needle);
    const Attributes typing = typingAt(caret);
    const QString character = QString::fromUtf8(key);
    for (auto _ : state)
        benchmark::DoNotOptimize(TypingAids::typed(theNote(), {caret, 0}, character, typing, 17));
}
BENCHMARK_CAPTURE(typedCharacter, letterInProse, "agreed on", "a");
BENCHMARK_CAPTURE(typedCharacter, backtickMakesInlineCode, "`scope", "`");
BENCHMARK_CAPTURE(typedCharacter, closerInCode, "price(count);\n\t\t", "}");
BENCHMARK_CAPTURE(typedCharacter, spaceAfterDash, "\n-", " ");

void returnKey(benchmark::State& state, const char* needle) {
    const int caret = caretAfter(needle);
    const Attributes typing = typingAt(caret);
    for (auto _ : state)
        benchmark::DoNotOptimize(TypingAids::newline(theNote(), {caret, 0}, typing));
}
BENCHMARK_CAPTURE(returnKey, inCode, "(count > 0) {");
BENCHMARK_CAPTURE(returnKey, inList, "book flights");

// Re-colouring the 7-line code block at the caret, which the view runs after each change in code.
void highlightBlock(benchmark::State& state) {
    const int caret = caretAfter("FROM");
    for (auto _ : state)
        benchmark::DoNotOptimize(CodeTyping::highlight(theNote(), {caret, 0}));
}
BENCHMARK(highlightBlock);

} // namespace
