#pragma once

// Each group throws SelfTestFailure at its first failing check.
namespace nimbral::SelfTestGroups {

void chunked();
void blockInsertion();

} // namespace nimbral::SelfTestGroups
