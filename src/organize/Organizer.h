#pragma once

#include "model/Note.h"
#include "organize/LanguageModelServer.h"
#include "organize/OrganizeGroup.h"

#include <QHash>
#include <functional>
#include <optional>
#include <stop_token>

namespace nimbral::Organizer {

using TopicMap = QHash<QUuid, QString>;    // note → normalised topic
using FolderMap = QHash<QString, QString>; // normalised topic → folder name as the model gave it
using Progress = std::function<void(const QString& status)>;

// Trims white space, newlines and punctuation from both ends and lower-cases, so that names that
// differ only in those compare equal.
QString normalized(QStringView text);
// Names too vague to be a folder ("General", "Misc"...).
bool isVague(QStringView name);
// Trimmed like `normalized`, single spaces between words, each word's first letter upper-cased and
// the rest left alone ("SQL" stays "SQL").
QString titled(QStringView text);

// The folders the notes fall into through their topics: folders holding at least 2 notes, the
// largest first (ties in the order first seen), at most `maxFolders` of them.
QList<OrganizeGroup> group(const QList<QUuid>& ids, const TopicMap& topicOf, const FolderMap& folderOf,
                           int maxFolders);

// Why the language model cannot be used, or nothing when it can. Blocks the calling thread for at
// most the server's list timeout or until `stop`; a window asks through AvailabilityCheck instead.
std::optional<QString>
unavailableReason(const LanguageModelServer& server = LanguageModelServer::fromEnvironment(),
                  std::stop_token stop = {});

// Asks the model for each note's topic, for folders covering the topics and for each topic's
// folder, one request after the other, and groups the notes by the answers. Blocks the calling
// thread, so it runs on a worker; `progress` is called there. A failed topic or sorting request
// loses only its own notes or topics. Throws LanguageModelFailure when `stop` is requested (checked
// before every request; a request under way is cut short) or when the folder request fails.
QList<OrganizeGroup> plan(const QList<Note>& notes, int maxFolders, const QString& hint,
                          const Progress& progress, std::stop_token stop = {},
                          const LanguageModelServer& server = LanguageModelServer::fromEnvironment());

} // namespace nimbral::Organizer
