#pragma once

// Self-test checks of the text engine (Part 1.1), computed with the real functions. Each throws
// SelfTestFailure at its first failing check.
namespace nimbral::TextSelfTestGroups {

// Group 4, the stored-form part: a round trip of styled text through RTFD (the live-view checks
// of group 4, indenting and line spacing, belong to the editor).
void storedFormRoundTrip();

// Group 7, the colouring part: comment colouring (a trailing comment, a block comment carried
// over lines) and the block openers. Back-tick pairing (Part 3.6) belongs to the code typing aids.
void commentColouring();

// Group 10: the stored procedure, the small script and the IF block re-indented with tabs. Here
// the code flags, runs and re-indentation of Part 3.2 are applied directly; once
// AutoFormat::format exists the group should call it instead.
void codeFormatting();

} // namespace nimbral::TextSelfTestGroups
