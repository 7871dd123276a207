/*
 * Runs the self-test check groups one after another from a fixed table. It stops at the first
 * group that throws a SelfTestFailure and reports which group and which check failed.
 */
#include "app/SelfTest.h"

#include "base/SelfTestCheck.h"
#include "import/FormatSelfTestGroups.h"
#include "model/ModelSelfTestGroups.h"
#include "organize/OrganizerSelfTestGroups.h"
#include "store/FolderSelfTestGroups.h"
#include "store/SyncSelfTestGroups.h"
#include "text/TextSelfTestGroups.h"

#include <cstdio>
#include <functional>

namespace nimbral::SelfTest {
namespace {

// One row of the table: the number and name shown in a failure report, and the function that runs
// the group's checks and throws SelfTestFailure when one fails.
struct Group {
    int number;
    const char* name;
    std::function<void()> run;
};

// In the order they run; groups whose subsystem is not built yet are absent.
const Group groups[] = {
    {1, "date-section titles", FolderSelfTestGroups::dateSectionTitles},
    {2, "Apple Notes HTML", FormatSelfTestGroups::appleNotesHtml},
    {3, "pasted rich text", FormatSelfTestGroups::pastedRichText},
    {4, "stored form", TextSelfTestGroups::storedFormRoundTrip},
    {5, "chunked", ModelSelfTestGroups::chunked},
    {6, "auto-format examples", FormatSelfTestGroups::autoFormatExamples},
    {7, "code colouring", TextSelfTestGroups::commentColouring},
    {9, "block insertion", ModelSelfTestGroups::blockInsertion},
    {10, "code formatting examples", FormatSelfTestGroups::codeFormatExamples},
    {11, "three-way merge", SyncSelfTestGroups::mergeOnRecords},
    {12, "two stores on one folder", SyncSelfTestGroups::twoStoresOnOneFolder},
    {13, "organizer utilities", OrganizerSelfTestGroups::organizerUtilities},
};

} // namespace

int run() {
    for (const Group& group : groups) {
        try {
            group.run();
        } catch (const SelfTestFailure& failure) {
            // Numbers may skip, as 8 does, so the number printed comes from the row and not from
            // its position in the table.
            std::fprintf(stderr, "self-test group %d (%s), check \"%s\": expected %s, got %s\n", group.number,
                         group.name, qPrintable(failure.check), qPrintable(failure.expected),
                         qPrintable(failure.actual));
            // The remaining groups are skipped once one fails; an exception of any other type is
            // not caught here and leaves run.
            return 1;
        }
    }
    std::printf("self-test ok\n");
    return 0;
}

} // namespace nimbral::SelfTest
