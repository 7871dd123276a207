/*
 * Text helpers for folder names, and the last step of planning. normalized and titled share
 * trimmedName, which trims white space and punctuation by whole code points so a surrogate pair is
 * never split. group follows each note from topic to folder and merges folders whose names are
 * equal once normalized.
 */
#include "organize/Organizer.h"

#include <QSet>
#include <algorithm>

namespace nimbral::Organizer {
namespace {

bool isTrimmed(char32_t c) {
    return QChar::isSpace(c) || QChar::isPunct(c);
}

// Code point at `i`, and where it ends.
std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype i) {
    // A high surrogate without a low one after it is returned alone, as one unit.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(text[i], text[i + 1]), i + 2};
    return {text[i].unicode(), i + 1};
}

// Code point ending at `end`, and where it starts.
std::pair<char32_t, qsizetype> codePointBefore(QStringView text, qsizetype end) {
    // Needs end > 0; trimmedName calls it only while end > start >= 0.
    if (text[end - 1].isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate())
        return {QChar::surrogateToUcs4(text[end - 2], text[end - 1]), end - 2};
    return {text[end - 1].unicode(), end - 1};
}

QStringView trimmedName(QStringView text) {
    qsizetype start = 0;
    while (start < text.size()) {
        const auto [c, next] = codePointAt(text, start);
        if (!isTrimmed(c)) break;
        start = next;
    }
    qsizetype end = text.size();
    while (end > start) {
        const auto [c, previous] = codePointBefore(text, end);
        if (!isTrimmed(c)) break;
        end = previous;
    }
    // When every code point is trimmed, start reaches the end and the result is empty: " .!" gives
    // "".
    return text.sliced(start, end - start);
}

QString withFirstLetterUpper(QStringView word) {
    // Needs a non-empty word; titled passes only words from a split that skips empty parts.
    const qsizetype firstEnd = codePointAt(word, 0).second;
    return word.first(firstEnd).toString().toUpper().append(word.sliced(firstEnd));
}

} // namespace

QString normalized(QStringView text) {
    return trimmedName(text).toString().toLower();
}

bool isVague(QStringView name) {
    static const QSet<QString> vague{
        QStringLiteral("general"), QStringLiteral("personal"), QStringLiteral("miscellaneous"),
        QStringLiteral("misc"),    QStringLiteral("other"),    QStringLiteral("others"),
        QStringLiteral("notes"),
    };
    // The name is normalized first, so "Misc." and " OTHER " are vague too.
    return vague.contains(normalized(name));
}

QString titled(QStringView text) {
    QStringList words;
    // Only spaces split words; a tab inside the name stays within a word. " personal finance."
    // trims to "personal finance" and becomes "Personal Finance".
    for (QStringView word : trimmedName(text).split(u' ', Qt::SkipEmptyParts))
        words.append(withFirstLetterUpper(word));
    return words.join(u' ');
}

QList<OrganizeGroup> group(const QList<QUuid>& ids, const TopicMap& topicOf, const FolderMap& folderOf,
                           int maxFolders) {
    QList<OrganizeGroup> groups;
    QHash<QString, qsizetype> groupOfKey;
    for (const QUuid& id : ids) {
        const auto topic = topicOf.constFind(id);
        if (topic == topicOf.cend()) continue;
        // A note without a topic, or whose topic got no folder, is left out of every group.
        const auto folder = folderOf.constFind(*topic);
        if (folder == folderOf.cend()) continue;
        // Folders whose names normalize alike share one group, named by the titled form of the
        // first spelling met: "Faith" and "faith." both go to "Faith".
        const QString key = normalized(*folder);
        auto found = groupOfKey.constFind(key);
        if (found == groupOfKey.cend()) {
            found = groupOfKey.insert(key, groups.size());
            groups.append({titled(*folder), {}});
        }
        groups[*found].ids.append(id);
    }
    // Single-note groups go before sorting and cutting, so they never take one of the maxFolders
    // places.
    groups.removeIf([](const OrganizeGroup& g) { return g.ids.size() < 2; });
    // Being stable keeps the first-seen order among groups of equal size.
    std::stable_sort(groups.begin(), groups.end(), [](const OrganizeGroup& a, const OrganizeGroup& b) {
        return a.ids.size() > b.ids.size();
    });
    // A negative maxFolders counts as 0 and leaves no groups.
    groups.resize(std::min(groups.size(), qsizetype(std::max(maxFolders, 0))));
    return groups;
}

} // namespace nimbral::Organizer
