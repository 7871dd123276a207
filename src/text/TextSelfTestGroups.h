#pragma once

// Self-test checks of the text engine, computed with the real functions. Each throws
// SelfTestFailure at its first failing check.
namespace nimbral::TextSelfTestGroups {

// Group 4, the stored-form part: a round trip of styled text through RTFD (the live-view checks
// of group 4, indenting and line spacing, belong to the editor).
void storedFormRoundTrip();

// Group 7, the colouring part: comment colouring (a trailing comment, a block comment carried
// over lines) and the block openers. Back-tick pairing belongs to the code typing aids.
void commentColouring();

} // namespace nimbral::TextSelfTestGroups
