// Auto-format of a 5,000-line note, whole and with a 3-line selection at its end, beside a
// baseline of one search of every per-line pattern over every line; and the paste conversion of
// a 1 MB HTML page.
#include "text/AutoFormat.h"
#include "text/CodeLines.h"
#include "text/CodePatterns.h"
#include "text/HtmlReader.h"
#include "text/PasteConversion.h"
#include "text/TextConventions.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace nimbral;

namespace {

// Unformatted writing as typed: headings, prose, bullets, check boxes, numbers, labels, rules and
// runs of SQL and C-like code.
StyledText mixedNote(int lineCount) {
    static const char* const lines[] = {
        "Weekly plan %1",
        "",
        "We met the client on Monday and agreed on the **scope** of phase %1.",
        "- call the venue about the room",
        "- [ ] book flights for the team",
        "  - pack the `charger` and the passport",
        "1) review the budget",
        "Sam: send the minutes by Friday",
        "---",
        "## Budget",
        "SELECT id, name FROM users WHERE id = %1;",
        "IF a THEN",
        "SET b = 1;",
        "END IF;",
        "if (count > 0) {",
        "    total += price(count);",
        "}",
        "Notes:",
        "passport",
        "Call the venue",
        "",
    };
    const int kinds = int(std::size(lines));
    QString text;
    for (int i = 0; i < lineCount; ++i) {
        text += QString::fromLatin1(lines[i % kinds]).replace(QStringLiteral("%1"), QString::number(i));
        // A newline goes between lines but not after the last one.
        if (i + 1 < lineCount) text += QLatin1Char('\n');
    }
    return StyledText(text, TextConventions::bodyAttributes(17));
}

const StyledText& note() {
    // Built once on first use and shared by every benchmark here.
    static const StyledText t = mixedNote(5000);
    return t;
}

const std::vector<const Regex*>& perLinePatterns() {
    // The lambda runs once and keeps pointers to the fixed patterns, then every point-kind
    // pattern, then every code pattern.
    static const std::vector<const Regex*> patterns = [] {
        using namespace TextConventions;
        std::vector<const Regex*> list{&dividerLine(),
                                       &checkItem(),
                                       &bulletItem(),
                                       &numberItem(),
                                       &markdownHeading(),
                                       &label(),
                                       &boldMarks(),
                                       &codeMarks(),
                                       &leadingWhitespace(),
                                       &AutoFormat::CodePatterns::sqlWord(),
                                       &AutoFormat::CodePatterns::sqlStart()};
        for (const PointKind& kind : pointKinds())
            list.push_back(kind.pattern);
        for (const Regex* code : AutoFormat::CodePatterns::codePatterns())
            list.push_back(code);
        return list;
    }();
    return patterns;
}

// Baseline: one search of each line pattern, smart-glyph rule and code pattern over every line.
void matchEveryPatternOnce(benchmark::State& state) {
    const StyledText& t = note();
    // Lines are split once, untimed, so the loop times only the searches.
    const std::vector<AutoFormat::Line> all = AutoFormat::lines(t);
    for (auto _ : state) {
        int found = 0;
        for (const AutoFormat::Line& line : all)
            for (const Regex* pattern : perLinePatterns())
                found += pattern->matches(t.string(), line.content);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(all.size()));
}
BENCHMARK(matchEveryPatternOnce)->Unit(benchmark::kMillisecond);

void formatWholeNote(benchmark::State& state) {
    const StyledText& t = note();
    const FontDescription body = TextConventions::bodyFont(17);
    for (auto _ : state)
        benchmark::DoNotOptimize(AutoFormat::format(t, {0, t.length()}, body, true));
    // 5000 lines per iteration give an items rate.
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(formatWholeNote)->Unit(benchmark::kMillisecond);

void formatLastThreeLines(benchmark::State& state) {
    const StyledText& t = note();
    const std::vector<AutoFormat::Line> all = AutoFormat::lines(t);
    // The range runs from the start of the third-last line to the end, so only the last three
    // lines are selected. The item count below is still 5000, keeping its rate on the same scale
    // as formatWholeNote.
    const int from = all[all.size() - 3].full.location;
    const FontDescription body = TextConventions::bodyFont(17);
    for (auto _ : state)
        benchmark::DoNotOptimize(AutoFormat::format(t, {from, t.length() - from}, body, true));
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(formatLastThreeLines)->Unit(benchmark::kMillisecond);

// A pasted web page of about 1 MB: headings, paragraphs with inline markup and links, nested
// lists, tables and preformatted code.
QString webPage() {
    QString html = QStringLiteral("<html><head><style>p { margin: 4px }</style></head><body>");
    // Chunks are appended until the length reaches 1,000,000 UTF-16 units, so the page ends
    // slightly over that size.
    for (int i = 0; html.size() < 1000000; ++i)
        html +=
            QStringLiteral(
                "<h2>Section %1</h2><p>Some <b>bold</b> and <i>italic</i> text with <a "
                "href=\"https://example.org/"
                "%1\">a link</a> and <code>inline()</code> code.</p><ol start=\"%1\"><li>first "
                "item</li><li>second "
                "item<ul><li>nested point</li></ul></li></ol><table><tr><td>Name</td><td>Value %1</td></tr>"
                "<tr><td>Other</td><td>More</td></tr></table><pre>SELECT id FROM t WHERE n = %1;\n/* note "
                "*/\n"
                "if (x) { y(); }</pre>")
                .arg(i);
    return html + QStringLiteral("</body></html>");
}

void readPastedHtml(benchmark::State& state) {
    // Prepared once, untimed; the loop times only the reading.
    const QString html = AutoFormat::preparePastedHtml(webPage());
    for (auto _ : state)
        benchmark::DoNotOptimize(HtmlReader::read(html));
    // Bytes are counted as the UTF-8 size of the prepared HTML.
    state.SetBytesProcessed(state.iterations() * html.toUtf8().size());
}
BENCHMARK(readPastedHtml)->Unit(benchmark::kMillisecond);

void noteStyledOfPastedHtml(benchmark::State& state) {
    // The page is read once, untimed; the loop times only noteStyled. The rate below counts
    // characters of the read text.
    const StyledText source = HtmlReader::read(AutoFormat::preparePastedHtml(webPage())).value();
    const FontDescription body = TextConventions::bodyFont(13);
    for (auto _ : state)
        benchmark::DoNotOptimize(AutoFormat::noteStyled(source, body));
    state.SetItemsProcessed(state.iterations() * source.length());
}
BENCHMARK(noteStyledOfPastedHtml)->Unit(benchmark::kMillisecond);

} // namespace
