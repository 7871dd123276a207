#pragma once

#include "text/Regex.h"

#include <QChar>
#include <vector>

// The patterns by which the auto-format engine recognises, indents and colours code, compiled once.
namespace nimbral::AutoFormat::CodePatterns {
const Regex& sqlWord();
const Regex& sqlStart();
const Regex& keyword();
const Regex& number();
const Regex& call();
const Regex& string();
const Regex& trailingComment();
const Regex& stringsAndComments();
const Regex& shellLine();
const Regex& shellArg();
const Regex& pythonBlock();
const Regex& openWord();
const Regex& closeWord();
const Regex& elseWord();
// `codePatterns`, in the order they are tried.
const std::vector<const Regex*>& codePatterns();
// `codeChars`: "`", "(", ")", ",", ";", "=", "*" and every lower-case letter.
bool isCodeChar(QChar c);
} // namespace nimbral::AutoFormat::CodePatterns
