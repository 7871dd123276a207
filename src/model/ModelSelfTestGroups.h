#pragma once

// Each group throws SelfTestFailure at its first failing check.
namespace nimbral::ModelSelfTestGroups {

void chunked();
void blockInsertion();

} // namespace nimbral::ModelSelfTestGroups
