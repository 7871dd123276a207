/*
 * Parses the command line into LaunchOptions in three independent parts. The mode comes from the
 * first option present in a fixed priority order, with path options first and only when a value
 * follows. The window request is next, with toggle before quick note, then the login-launch flag.
 * Arguments matching no known option are collected separately, skipping the value after each path
 * option. Also supplies the help and version texts.
 */
#include "app/LaunchOptions.h"

#include "base/BuildInfo.h"

#include <QCoreApplication>
#include <optional>

namespace nimbral {
namespace {

const QString exportIcon = QStringLiteral("--export-icon");
const QString exportAppleNotes = QStringLiteral("--export-apple-notes");
const QString exportMarkdown = QStringLiteral("--export-markdown");
const QString importPath = QStringLiteral("--import");
// The options that take the following argument as their value.
const QStringList pathOptions{exportIcon, exportAppleNotes, exportMarkdown, importPath};
// Every option the parser recognises; any other argument is reported as unknown.
const QStringList knownOptions{exportIcon,
                               exportAppleNotes,
                               exportMarkdown,
                               importPath,
                               QStringLiteral("--self-test"),
                               QStringLiteral("--organize-demo"),
                               QStringLiteral("--help"),
                               QStringLiteral("--version"),
                               QStringLiteral("--toggle"),
                               QStringLiteral("--quick-note"),
                               QStringLiteral("--login-launch")};

QStringList unknownOptions(const QStringList& arguments) {
    QStringList unknown;
    // For example ["--import", "--help", "-x"] gives ["-x"], because "--help" is consumed as the
    // import path. A path option as the last argument simply steps past the end.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (pathOptions.contains(arguments[i]))
            ++i; // its path, whatever it looks like
        else if (!knownOptions.contains(arguments[i]))
            unknown.append(arguments[i]);
    }
    return unknown;
}

} // namespace

LaunchOptions LaunchOptions::parse(const QStringList& arguments) {
    LaunchOptions options;
    // Unknown arguments are only recorded; parsing continues regardless.
    options.unknown = unknownOptions(arguments);
    // The argument after `option`, when the option is given with one.
    const auto valueAfter = [&arguments](const QString& option) -> std::optional<QString> {
        // indexOf finds only the first occurrence, so a repeated option uses the value after its
        // first appearance. An option in last place has no value and counts as absent.
        const qsizetype at = arguments.indexOf(option);
        if (at < 0 || at + 1 >= arguments.size()) return std::nullopt;
        return arguments[at + 1];
    };
    // The chain gives priority: with both "--export-icon a.png" and "--import dir", only the icon
    // export is chosen. An option whose value is missing falls through to the next test, and with
    // none present the mode keeps its default.
    if (const auto path = valueAfter(exportIcon)) {
        options.mode = Mode::exportIcon;
        options.iconPath = *path;
    } else if (const auto database = valueAfter(exportAppleNotes)) {
        options.mode = Mode::exportAppleNotes;
        options.notesDatabase = *database;
    } else if (const auto folder = valueAfter(exportMarkdown)) {
        options.mode = Mode::exportMarkdown;
        options.path = *folder;
    } else if (const auto source = valueAfter(importPath)) {
        options.mode = Mode::importPath;
        options.path = *source;
    } else if (arguments.contains(QStringLiteral("--self-test"))) {
        options.mode = Mode::selfTest;
    } else if (arguments.contains(QStringLiteral("--organize-demo"))) {
        options.mode = Mode::organizeDemo;
    } else if (arguments.contains(QStringLiteral("--help"))) {
        options.mode = Mode::help;
    } else if (arguments.contains(QStringLiteral("--version"))) {
        options.mode = Mode::version;
    }
    // The request is independent of the mode, so "--import dir --toggle" sets both. When toggle
    // and quick note are both given, toggle wins.
    if (arguments.contains(QStringLiteral("--toggle")))
        options.request = Request::toggle;
    else if (arguments.contains(QStringLiteral("--quick-note")))
        options.request = Request::quickNote;
    // Also independent of mode and request; any combination may carry it.
    options.loginLaunch = arguments.contains(QStringLiteral("--login-launch"));
    return options;
}

// Looked up in the "LaunchOptions" translation context; without a translation the English text is
// returned.
QString LaunchOptions::helpText() {
    //: The option names and the environment variables stay as they are: they are typed.
    return QCoreApplication::translate(
        "LaunchOptions",
        "Usage: nimbral [option]\n"
        "\n"
        "Without an option Nimbral starts its window, or brings forward the one already running on\n"
        "the same data folder (one program runs per data folder; a later start waits for it).\n"
        "\n"
        "Window options (handed to a running Nimbral when there is one):\n"
        "  --toggle              show the window, or hide it when it is in front\n"
        "  --quick-note          add a text note and show the window\n"
        "  --login-launch        start in the background, as the desktop's autostart does\n"
        "\n"
        "Other modes (each ends the program when done):\n"
        "  --export-icon PATH    write the application icon as a 1024 x 1024 PNG to PATH\n"
        "  --export-apple-notes PATH\n"
        "                        print the notes of a Notes database copied from a Mac\n"
        "                        (NoteStore.sqlite or its folder) for the import\n"
        "  --export-markdown DIR write every note as Markdown into a folder tree under DIR\n"
        "  --import PATH         import a folder of Markdown or text files, a Gnote or Tomboy\n"
        "                        notes folder, or a Notes database copied from a Mac (handed\n"
        "                        to a running Nimbral when there is one)\n"
        "  --self-test           run the built-in checks; prints \"self-test ok\" when all pass\n"
        "  --organize-demo       sort ten sample notes with the local language model\n"
        "  --help                print this text\n"
        "  --version             print the version\n"
        "\n"
        "Environment: NIMBRAL_DATA names the data folder; NIMBRAL_CLOUD the synced folder;\n"
        "NIMBRAL_LLM_URL the local language model server; NIMBRAL_LLM_KEY goes only over https, or to\n"
        "a server on this computer named in NIMBRAL_LLM_URL.\n");
}

QString LaunchOptions::versionText() {
    // The build's name and version, read as UTF-8, with a trailing newline so the text can be
    // printed as it is.
    return QString::fromUtf8(BuildInfo::nameAndVersion) + u'\n';
}

} // namespace nimbral
