// The start-up benchmark's helper (run by bench/startup.sh):
//   write-library DIR   writes the generated library of 10,000 notes into DIR
//   write-drawing DIR   writes a library of one drawing of scribbles and shading into DIR
//   empty-window        an empty 920 x 620 main window, reporting its first frame
//   parse FILE          reads and parses FILE as JSON, then reports
// The reports are those of the program itself, so every start is measured the same way.
#include "LibraryGenerator.h"
#include "app/FirstFrameProbe.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <cstdio>
#include <simdjson.h>

using namespace nimbral;

namespace {

constexpr int noteCount = 10'000;
constexpr int folderCount = 300;

int writeLibrary(const QString& folder) {
    const qint64 bytes = bench::writeLibrary(bench::generateLibrary(noteCount, folderCount), folder);
    std::printf("notes.json %lld bytes\n", static_cast<long long>(bytes));
    return bytes > 0 ? 0 : 1;
}

int writeDrawing(const QString& folder) {
    Note drawing(NoteKind::drawing);
    drawing.strokes = bench::spreadStrokes(29, 120);
    return bench::writeLibrary({{drawing}, {}}, folder) > 0 ? 0 : 1;
}

int emptyWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(920, 620);
    FirstFrameProbe::installIfAsked(&window);
    window.show();
    return app.exec();
}

int parse(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 1;
    const QByteArray bytes = file.readAll();
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(bytes.constData(), size_t(bytes.size())).get(root) != simdjson::SUCCESS) return 1;
    FirstFrameProbe::report("parsed");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const QString argument = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (mode == "write-library" && !argument.isEmpty()) return writeLibrary(argument);
    if (mode == "write-drawing" && !argument.isEmpty()) return writeDrawing(argument);
    if (mode == "empty-window") return emptyWindow(argc, argv);
    if (mode == "parse" && !argument.isEmpty()) return parse(argument);
    std::fputs(
        "usage: bench_startup_helper write-library DIR | write-drawing DIR | empty-window | parse FILE\n",
        stderr);
    return 2;
}
