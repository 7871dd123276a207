#pragma once

// The self-test groups of the text engine. Each throws SelfTestFailure at its first failing check.
namespace nimbral::FormatSelfTestGroups {

void appleNotesHtml();     // group 2
void pastedRichText();     // group 3
void autoFormatExamples(); // group 6
void codeFormatExamples(); // group 10

} // namespace nimbral::FormatSelfTestGroups
