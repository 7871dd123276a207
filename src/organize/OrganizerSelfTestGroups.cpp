/*
 * Checks group and titled on a fixed case of eight notes whose folder names differ only in case
 * and punctuation, so merging, ordering, the folder limit and the title form all show in the
 * results.
 */
#include "organize/OrganizerSelfTestGroups.h"

#include "base/SelfTestCheck.h"
#include "organize/Organizer.h"

namespace nimbral::OrganizerSelfTestGroups {

void organizerUtilities() {
    QList<QUuid> ids;
    for (int i = 0; i < 8; ++i)
        ids.append(QUuid::createUuid());
    const char* topics[] = {"church", "bible", "finance", "church", "gym", "bills", "travel", "travel"};
    Organizer::TopicMap topicOf;
    for (int i = 0; i < 8; ++i)
        topicOf.insert(ids[i], QString::fromLatin1(topics[i]));
    // "Faith" and "faith." share a key, as do "Money" and "money": church, bible and church give
    // Faith 3 notes, finance and bills give Money 2, the two travel notes give Travel 2, and gym
    // alone gives health 1, which is dropped.
    const Organizer::FolderMap folderOf = {{"church", "Faith"}, {"bible", "faith."}, {"finance", "Money"},
                                           {"bills", "money"},  {"gym", "health"},   {"travel", "Travel"}};
    const auto names = [](const QList<OrganizeGroup>& groups) {
        QStringList names;
        for (const OrganizeGroup& group : groups)
            names.append(group.name);
        return names;
    };

    const QList<OrganizeGroup> two = Organizer::group(ids, topicOf, folderOf, 2);
    // Faith leads with 3; Money and Travel tie at 2 and Money was met first, so a limit of 2 keeps
    // Faith and Money.
    expectEqual(QStringLiteral("groups of at most 2 folders"), QStringList{"Faith", "Money"}, names(two));
    // Notes 0, 1 and 3 are the church, bible and church notes, in the given order.
    expectEqual(QStringLiteral("notes of the first group"), QList<QUuid>{ids[0], ids[1], ids[3]},
                two.first().ids);
    expectEqual(QStringLiteral("groups of at most 9 folders"), QStringList{"Faith", "Money", "Travel"},
                names(Organizer::group(ids, topicOf, folderOf, 9)));
    expectEqual(QStringLiteral("title form of \" personal finance.\""), QStringLiteral("Personal Finance"),
                Organizer::titled(u" personal finance."));
    expectEqual(QStringLiteral("title form of \"SQL\""), QStringLiteral("SQL"), Organizer::titled(u"SQL"));
}

} // namespace nimbral::OrganizerSelfTestGroups
