/*
 * Runs the self-test groups in table order and stops at the first SelfTestFailure. It prints which
 * group and check failed, with the expected and actual values, and returns the exit status that
 * main passes on.
 */
#include "app/selftest/SelfTest.h"

#include "app/selftest/FolderSelfTestGroups.h"
#include "app/selftest/FormatSelfTestGroups.h"
#include "app/selftest/OrganizerSelfTestGroups.h"
#include "app/selftest/SelfTestCheck.h"
#include "app/selftest/SelfTestGroups.h"
#include "app/selftest/SyncSelfTestGroups.h"
#include "app/selftest/TextSelfTestGroups.h"

#include <cstdio>
#include <functional>

namespace nimbral::SelfTest {
namespace {

// A group's number is its label in reports; the numbers have gaps, so they are not positions in
// the table.
struct Group {
    int number;
    const char* name;
    std::function<void()> run;
};

// In the order they run; groups whose subsystem is not built yet are absent.
const Group groups[] = {
    {1, "date-section titles", FolderSelfTestGroups::dateSectionTitles},
    {2, "Apple Notes HTML", SelfTestGroups::appleNotesHtml},
    {3, "pasted rich text", SelfTestGroups::pastedRichText},
    {4, "stored form", TextSelfTestGroups::storedFormRoundTrip},
    {5, "chunked", SelfTestGroups::chunked},
    {6, "auto-format examples", SelfTestGroups::autoFormatExamples},
    {7, "code colouring", TextSelfTestGroups::commentColouring},
    {9, "block insertion", SelfTestGroups::blockInsertion},
    {10, "code formatting examples", SelfTestGroups::codeFormatExamples},
    {11, "three-way merge", SyncSelfTestGroups::mergeOnRecords},
    {12, "two stores on one folder", SyncSelfTestGroups::twoStoresOnOneFolder},
    {13, "organizer utilities", OrganizerSelfTestGroups::organizerUtilities},
};

} // namespace

int run() {
    for (const Group& group : groups) {
        // Only SelfTestFailure is caught here; any other exception leaves run().
        try {
            group.run();
        } catch (const SelfTestFailure& failure) {
            std::fprintf(stderr, "self-test group %d (%s), check \"%s\": expected %s, got %s\n", group.number,
                         group.name, qPrintable(failure.check), qPrintable(failure.expected),
                         qPrintable(failure.actual));
            // Status 1 after the first failure, so later groups do not run; 0 only when every
            // group passes.
            return 1;
        }
    }
    std::printf("self-test ok\n");
    return 0;
}

} // namespace nimbral::SelfTest
