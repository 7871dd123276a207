#include "app/selftest/SelfTest.h"

#include "app/selftest/SelfTestCheck.h"
#include "app/selftest/SelfTestGroups.h"
#include "app/selftest/SyncSelfTestGroups.h"

#include <cstdio>
#include <functional>

namespace nimbral::SelfTest {
namespace {

struct Group {
    int number;
    const char* name;
    std::function<void()> run;
};

// In the order they run; groups whose subsystem is not built yet are absent.
const Group groups[] = {
    {5, "chunked", SelfTestGroups::chunked},
    {9, "block insertion", SelfTestGroups::blockInsertion},
    {11, "three-way merge", SyncSelfTestGroups::mergeOnRecords},
    {12, "two stores on one folder", SyncSelfTestGroups::twoStoresOnOneFolder},
};

} // namespace

int run()
{
    for (const Group& group : groups) {
        try {
            group.run();
        } catch (const SelfTestFailure& failure) {
            std::fprintf(stderr, "self-test group %d (%s), check \"%s\": expected %s, got %s\n", group.number,
                         group.name, qPrintable(failure.check), qPrintable(failure.expected),
                         qPrintable(failure.actual));
            return 1;
        }
    }
    std::printf("self-test ok\n");
    return 0;
}

} // namespace nimbral::SelfTest
