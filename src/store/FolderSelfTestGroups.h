#pragma once

// Each group throws SelfTestFailure at its first failing check.
namespace nimbral::FolderSelfTestGroups {

void dateSectionTitles();

} // namespace nimbral::FolderSelfTestGroups
