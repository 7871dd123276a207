/*
 * Builds the text of every model request: the shared instructions, then prompts asking for note
 * topics, for folders and for each topic's folder. Each prompt is one request sentence, the hint
 * line, which starts with a newline of its own, then a blank line and the items one per line or
 * comma-separated. withSchema appends a schema's JSON so the shape of the answer is written out in
 * the prompt.
 */
#include "organize/OrganizerPrompts.h"

#include "model/LeadingCharacters.h"

#include <algorithm>

namespace nimbral::OrganizerPrompts {
namespace {

constexpr int snippetLength = 160;

bool isSpaceOrTab(QChar c) {
    // Separator_Space covers spaces such as the no-break space but not newlines, so a hint of only
    // newlines still makes a hint line.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

QString instructions() {
    return QStringLiteral("You sort a person's notes into folders by topic. Folder names are short (one to "
                          "three words), in Title Case, and in the same language as most of the notes.");
}

QString hintLine(const QString& hint) {
    // An empty hint passes all_of too and gives no line.
    if (std::all_of(hint.begin(), hint.end(), isSpaceOrTab)) return {};
    return QStringLiteral("\nThe person wants them grouped this way: ") + hint;
}

QString snippet(const Note& note) {
    // Newlines become spaces so each note stays on its own numbered line in the topics prompt.
    QString text = note.plainText().replace(u'\n', u' ');
    // The title is removed only when the text begins with it exactly; otherwise it stays and the
    // model reads it twice.
    if (text.startsWith(note.title)) text.remove(0, note.title.size());
    return leadingCharacters(QStringView(text).trimmed(), snippetLength);
}

QString topics(const QList<Note>& chunk, const QString& hintLine) {
    QStringList lines;
    for (qsizetype i = 0; i < chunk.size(); ++i)
        lines.append(QString::number(i + 1) + QStringLiteral(". ") + chunk[i].title + QStringLiteral(" — ") +
                     snippet(chunk[i]));
    return QStringLiteral("For every note, give its number and a broad category, in one or two words, that "
                          "similar notes would share (for example, church notes share one category, bills "
                          "and payments share one).") +
           hintLine + QStringLiteral("\n\n") + lines.join(u'\n');
}

QString folders(const QList<TopicCount>& topics, int maxFolders, const QString& hintLine) {
    QStringList counted;
    for (const TopicCount& entry : topics)
        counted.append(entry.count >= 2 ? entry.topic + QStringLiteral(" (%1)").arg(entry.count)
                                        : entry.topic);
    return QStringLiteral(
               "These are the topics of a person's notes, with how many notes each has. Suggest ") +
           QString::number(maxFolders) +
           QStringLiteral(" folders that together cover as many notes as possible. Each folder is one clear "
                          "area, like Software Development, Church, Money or Fitness. Never use vague names "
                          "like General, Personal, Miscellaneous or Other.") +
           hintLine + QStringLiteral("\n\n") + counted.join(QStringLiteral(", "));
}

QString sorting(const QStringList& folders, const QStringList& topics, const QString& hintLine) {
    QStringList lines;
    for (const QString& topic : topics)
        lines.append(QStringLiteral("- ") + topic);
    // The folders come first, so the allowed names are read before the topics to sort.
    return QStringLiteral("Folders: ") + folders.join(QStringLiteral(", ")) +
           QStringLiteral(".\nFor every topic below, give the topic and the folder it belongs in. Pick the "
                          "closest folder.") +
           hintLine + QStringLiteral("\n\n") + lines.join(u'\n');
}

QString withSchema(const QString& prompt, const GuidedSchema& schema) {
    return prompt + QStringLiteral("\n\nAnswer with JSON that follows this schema:\n") +
           QString::fromUtf8(schema.json);
}

} // namespace nimbral::OrganizerPrompts
