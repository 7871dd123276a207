#!/usr/bin/env bash
# Builds the Release benchmark build and runs every benchmark, then prints each figure (the median
# of REPS repetitions) beside the baseline measured in the same run, their ratio and the target.
#
#   bench/run-all.sh [BUILD_DIR]      (default build-bench)
#   REPS=5 ONLY='canvas|blocks' SKIP=speech STARTUP=0 bench/run-all.sh
#
# ONLY and SKIP are extended regular expressions over the program names (bench_canvas, ...);
# STARTUP=0 leaves out the start-up runs of bench/startup.sh. The raw results stay in
# BUILD_DIR/bench-results/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
reps=${REPS:-5}
only=${ONLY:-.}
skip=${SKIP:-^$}

if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DNIMBRAL_BENCH=ON \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
fi

programs=(bench_store bench_folders bench_pull bench_text bench_format bench_typing bench_editor
          bench_document bench_views bench_blocks bench_canvas bench_speech)
selected=()
for program in "${programs[@]}"; do
    [[ $program =~ $only && ! $program =~ $skip ]] && selected+=("$program")
done
targets=("${selected[@]}")
[[ ${STARTUP:-1} == 1 ]] && targets+=(nimbral bench_startup_helper)
nice cmake --build "$build" --target "${targets[@]}"

results=$build/bench-results
mkdir -p "$results"
rm -f "$results"/*.json "$results"/startup*.txt
for program in "${selected[@]}"; do
    echo "running $program" >&2
    "$build/bench/$program" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
        --benchmark_out="$results/$program.json" --benchmark_out_format=json >/dev/null 2>"$results/$program.log" ||
        echo "$program failed; its figures are left out" >&2
done
if [[ ${STARTUP:-1} == 1 ]]; then
    echo "running bench/startup.sh" >&2
    bench/startup.sh "$build" >"$results/startup.txt" || echo "startup.sh failed" >&2
    LIBRARY=drawing bench/startup.sh "$build" >"$results/startup-drawing.txt" ||
        echo "startup.sh (drawing) failed" >&2
fi

python3 - "$results" <<'EOF'
import json, pathlib, re, sys

results = pathlib.Path(sys.argv[1])

# figure, baseline (an expression of benchmark names), the target ratio (None: no target set).
PAIRS = {
    "bench_store": [
        ("BM_Load/10000", "BM_LoadBaseline_ReadAndParse/10000", None),
        ("BM_Load/1000", "BM_LoadBaseline_ReadAndParse/1000", None),
        ("BM_SaveAfterOneEdit/10000", "BM_SaveBaseline_AtomicWrite/10000", None),
        ("BM_SaveAfterOneEdit/1000", "BM_SaveBaseline_AtomicWrite/1000", None),
        ("BM_FirstSaveAfterLoad/10000", "BM_FirstSaveBaseline_AtomicWriteAfterLoad/10000", None),
        ("BM_MainThreadBusy_SaveAfterOneEdit_InBackground/10000",
         "BM_MainThreadBusy_SaveAfterOneEdit_OnMainThread/10000", None),
        ("BM_MainThreadBusy_FirstSaveAfterLoad_InBackground/10000",
         "BM_MainThreadBusy_FirstSaveAfterLoad_OnMainThread/10000", None),
    ],
    "bench_folders": [
        ("BM_ListSections_SearchPlainTextOnly", "BM_Baseline_CaseInsensitiveSubstringTests", None),
        ("BM_Search_FirstKeystroke", "BM_Baseline_CaseInsensitiveSubstringTests", None),
    ],
    "bench_pull": [
        ("BM_PullTenChanges/10000", "BM_RawParse/10000", None),
        ("BM_PullTenChanges/1000", "BM_RawParse/1000", None),
        ("BM_CheckWithoutChange/10000", "BM_Stat/10000", None),
    ],
    "bench_text": [
        ("storedFormWrite", "plainWrite", None),
        ("storedFormLoad", "plainRead", None),
    ],
    "bench_format": [("formatWholeNote", "matchEveryPatternOnce", None)],
    "bench_editor": [
        ("keystrokeInEditor", "keystrokeInBareTextEdit", None),
        ("openStoredNote", "openHtmlInBareTextEdit", None),
    ],
    "bench_document": [
        ("openDocument", "openOneTextView", None),
        ("keystrokeInLastBlock", "keystrokeInOneBlock", 1.2),
        ("pullTenChangesIntoOpenNote", "pullTenChangesWithNoNoteOpen", None),
    ],
    "bench_views": [
        ("BM_SearchKeystroke_NotesList", "BM_SearchKeystroke_PlainTitleList", None),
        ("BM_SearchKeystroke_NotesList_OtherNotes", "BM_SearchKeystroke_PlainTitleList_OtherNotes", None),
        ("BM_SearchKeystroke_NotesList_NewQuery", "BM_SearchKeystroke_PlainTitleList_NewQuery", 2.0),
        ("BM_SelectNote_Editor", "BM_SelectNote_PlainTextEdit", 1.3),
        ("BM_ScrollPage_NotesList", "BM_ScrollPage_PlainTitleList", None),
    ],
    "bench_blocks": [
        ("BM_OpenChecklist", "BM_OpenChecklist_PlainLabels", 1.5),
        ("BM_TickChecklistItem", "BM_TickChecklistItem_PlainLabels", None),
        ("BM_OpenBoard", "BM_OpenBoard_PlainLabels", 1.3),
        ("BM_MoveBoardCard", "BM_MoveBoardCard_PlainLabels", None),
    ],
    "bench_canvas": [
        ("BM_DrawingOpen_FirstFrame_SpreadStrokes", "BM_DrawingOpen_FirstFrame_Empty", 2.0),
        ("BM_DrawingOpen_Complete_500Strokes",
         "1.5 * BM_DrawingOpen_Complete_Empty + BM_PaintIntoImage_500Strokes", 1.0),
        ("BM_DrawingPointerMove_500Strokes", "BM_DrawingPointerMove_EmptyCanvas", None),
        ("BM_DrawingPointerMove_SpreadStrokes", "BM_DrawingPointerMove_EmptyCanvas", None),
        ("BM_MindMapPan_1000Nodes", "BM_MindMapPan_PlainQPainter", None),
    ],
}
UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


# Resident memory a benchmark reports as counters, against its target per byte of the notes file.
MEMORY_TARGET = 1.5


def medians(path):
    figures, errors = {}, {}
    for row in json.loads(path.read_text()).get("benchmarks", []):
        name = re.sub(r"/(real_time|manual_time|iterations:\d+|repeats:\d+)", "", row.get("run_name", row["name"]))
        if "resident_per_file_byte" in row:
            ratio = row["resident_per_file_byte"]
            verdict = "meets" if ratio <= MEMORY_TARGET else "ABOVE"
            print(f"  {name:<48} {row['resident_MB']:9.1f} MB resident for a {row['file_MB']:.1f} MB file:"
                  f" {ratio:5.2f} x   target <= {MEMORY_TARGET:g} x  {verdict}")
            continue
        if row.get("error_occurred"):
            errors[name] = row.get("error_message", "error")
        elif row.get("aggregate_name", "median") == "median":
            figures[name] = row["real_time"] * UNIT_MS[row.get("time_unit", "ns")]
    return figures, errors


def value(expression, figures):
    names = re.findall(r"[A-Za-z_][\w/:]*", expression)
    if any(name not in figures for name in names):
        return None
    for name in sorted(names, key=len, reverse=True):
        expression = expression.replace(name, repr(figures[name]))
    return eval(expression, {"__builtins__": {}})


def show(name, figure, baseline=None, base_value=None, target=None):
    line = f"  {name:<48} {figure:11.3f} ms"
    if base_value is not None:
        ratio = figure / base_value
        verdict = "" if target is None else ("  meets" if ratio <= target else "  ABOVE")
        line += f"   vs {base_value:11.3f} ms  {ratio:6.2f} x"
        line += f"   target {'—' if target is None else f'<= {target:g} x'}{verdict}"
        line += f"\n  {'':<48} baseline: {baseline}"
    print(line)


for path in sorted(results.glob("bench_*.json")):
    program = path.stem
    print(f"{program} (medians)")
    figures, errors = medians(path)
    paired = set()
    for figure, baseline, target in PAIRS.get(program, []):
        if figure not in figures:
            continue
        base_value = value(baseline, figures)
        show(figure, figures[figure], baseline, base_value, target)
        paired.add(figure)
        paired.update(re.findall(r"[A-Za-z_][\w/:]*", baseline))
    for name, figure in figures.items():
        if name not in paired:
            show(name, figure)
    for name, message in errors.items():
        print(f"  {name:<48} failed: {message}")

for text in sorted(results.glob("startup*.txt")):
    print(text.read_text(), end="")
EOF
