#pragma once

// Each group throws SelfTestFailure at its first failing check.
namespace nimbral::OrganizerSelfTestGroups {

void organizerUtilities();

} // namespace nimbral::OrganizerSelfTestGroups
