#pragma once

namespace nimbral::SelfTest {

// Runs every check group in order. The first failing check writes its group, name and the expected
// and actual values to standard error and returns 1; success prints "self-test ok" and returns 0.
int run();

} // namespace nimbral::SelfTest
