// The stored form of a 20,000-line note against writing and reading a plain string of the same
// length, and code colouring in lines per second.
#include "text/CodeLines.h"
#include "text/RichTextEditor.h"
#include "text/Rtf.h"
#include "text/Rtfd.h"
#include "text/TextConventions.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace nimbral;

namespace {

// A note of mixed line kinds: headings, bullets, check boxes, prose with bold words and links,
// coloured code lines.
StyledText mixedNote(int lineCount) {
    using namespace TextConventions;
    // Each line kind starts as a copy of the body attributes and changes only the font, paragraph
    // style or link it needs.
    const Attributes body = bodyAttributes();
    Attributes bold = body;
    bold.font = body.font->withBold();
    Attributes heading = body;
    heading.font = headingFont(2);
    Attributes bullet = body;
    // The check-box lines of case 2 use this same bullet style.
    bullet.paragraphStyle = listParagraphStyle(0, QStringLiteral("\u2022 "), body);
    Attributes link = body;
    link.link = QStringLiteral("https://example.org/page");
    const FontDescription mono = monoFont();
    Attributes code = body;
    code.font = mono;
    code.paragraphStyle = AutoFormat::codeParagraph(mono, QStringLiteral("\t"));
    StyledText t;
    // i % 6 picks the kind. Cases 0 to 3 give one line each and the default takes remainders 4 and
    // 5, so a third of the note is code: for 20,000 lines that is 6,666 code lines.
    for (int i = 0; i < lineCount; ++i) {
        switch (i % 6) {
        case 0:
            t.append(QStringLiteral("Section %1\n").arg(i), heading);
            break;
        case 1:
            t.append(QStringLiteral("\u2022 pack the charger and the passport %1\n").arg(i), bullet);
            break;
        case 2:
            t.append(QStringLiteral("\u2610 call the bank about caf\u00e9 %1\n").arg(i), bullet);
            break;
        case 3:
            t.append(QStringLiteral("Sam:"), bold);
            t.append(QStringLiteral(" see "), body);
            t.append(QStringLiteral("the site"), link);
            t.append(QStringLiteral(" and write back \u2192 today\n"), body);
            break;
        default: {
            // The start is taken before the append so the range covers only this line, and the
            // length minus one leaves out the newline. If t held 100 units and the line adds 50,
            // the range is {100, 49}.
            const int start = t.length();
            t.append(QStringLiteral("\tSELECT id, f(x) FROM t WHERE n = %1; -- note\n").arg(i), code);
            // The flag starts fresh for every code line here, so no comment state passes between
            // lines of this note.
            bool inComment = false;
            AutoFormat::colorCode(t, {start, t.length() - start - 1}, inComment);
        }
        }
    }
    return t;
}

const StyledText& note() {
    // The note is built on the first call and shared by every benchmark after it, so the build
    // cost falls on that first setup and never inside a timed loop.
    static const StyledText t = mixedNote(20000);
    return t;
}

void storedFormWrite(benchmark::State& state) {
    const StyledText& t = note();
    for (auto _ : state)
        benchmark::DoNotOptimize(RichTextEditor::data(t));
    // The byte count is two bytes per UTF-16 unit of the text, not the size of the stored data, so
    // this and plainWrite report throughput against the same figure.
    state.SetBytesProcessed(state.iterations() * t.length() * 2);
}
BENCHMARK(storedFormWrite)->Unit(benchmark::kMillisecond);

void plainWrite(benchmark::State& state) {
    const QString s = note().string();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.toUtf8());
    state.SetBytesProcessed(state.iterations() * s.size() * 2);
}
BENCHMARK(plainWrite)->Unit(benchmark::kMillisecond);

void storedFormLoad(benchmark::State& state) {
    const QByteArray data = *RichTextEditor::data(note());
    for (auto _ : state)
        benchmark::DoNotOptimize(RichTextEditor::load(data));
    // The stored size goes out as a counter because SetBytesProcessed is not used here.
    state.counters["stored bytes"] = double(data.size());
}
BENCHMARK(storedFormLoad)->Unit(benchmark::kMillisecond);

// The RTF reading alone, without the load rules.
void storedFormReadOnly(benchmark::State& state) {
    const QByteArray data = *RichTextEditor::data(note());
    for (auto _ : state) {
        // The stored form is split into entries, and only the last entry's contents are read as
        // RTF.
        const auto entries = Rtfd::unflatten(data);
        benchmark::DoNotOptimize(Rtf::read(entries->back().contents));
    }
}
BENCHMARK(storedFormReadOnly)->Unit(benchmark::kMillisecond);

// Load time against note size: linear, not quadratic.
void storedFormLoadScaling(benchmark::State& state) {
    // Each size builds its own note outside the timed loop. Items are lines, so a per-line rate
    // that stays flat from 5,000 to 80,000 shows linear load time.
    const QByteArray data = *RichTextEditor::data(mixedNote(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(RichTextEditor::load(data));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(storedFormLoadScaling)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

void plainRead(benchmark::State& state) {
    const QByteArray bytes = note().string().toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(QString::fromUtf8(bytes));
}
BENCHMARK(plainRead)->Unit(benchmark::kMillisecond);

void colorCodeLines(benchmark::State& state) {
    // The 10,000 lines cycle through five samples, 2,000 each. The last two open and close a block
    // comment across a line break.
    const int count = 10000;
    const FontDescription mono = TextConventions::monoFont();
    Attributes code = TextConventions::bodyAttributes();
    code.font = mono;
    StyledText base;
    for (int i = 0; i < count; ++i) {
        static const char* const lines[] = {
            "SELECT id, name FROM users WHERE age > 42; -- adults",
            "if (count == 0) { return f(x, \"none\"); }", "$ git commit -m \"fix the build\" --amend",
            "/* a block comment that opens", "   and closes here */ let x = 3.14;"};
        base.append(QString::fromLatin1(lines[i % 5]) + QLatin1Char('\n'), code);
    }
    // The lines are found once on base, and their ranges are applied to each copy, which starts
    // with the same text.
    const std::vector<AutoFormat::Line> all = AutoFormat::lines(base);
    for (auto _ : state) {
        // Copying outside the timing gives every round uncoloured text, not text a previous round
        // already coloured.
        state.PauseTiming();
        StyledText t = base;
        state.ResumeTiming();
        // The flag carries from line to line within a round, so a comment opened on one line
        // reaches the next, and it is reset each round.
        bool inComment = false;
        for (const AutoFormat::Line& line : all)
            AutoFormat::colorCode(t, line.content, inComment);
        benchmark::DoNotOptimize(t);
    }
    // Items are lines, so the reported rate is lines coloured per second.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(colorCodeLines)->Unit(benchmark::kMillisecond);

} // namespace
