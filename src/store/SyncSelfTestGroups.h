#pragma once

// Sync groups of the self-test; each throws SelfTestFailure at its first failing check.
namespace nimbral::SyncSelfTestGroups {

// The three-way merge on plain records.
void mergeOnRecords();
// Two stores sharing one temporary folder, with user defaults of their own.
void twoStoresOnOneFolder();

} // namespace nimbral::SyncSelfTestGroups
