/*
 * Compiles the regular expressions and the character test used to recognise, indent and colour
 * code lines, each once on first use. Each accessor returns a function-local static, so the first
 * call builds the Regex and later calls share it. `codePatterns` builds its list the same way,
 * from a source table whose order is the order in which `looksLikeCode` tries the patterns. The
 * SQL word list feeds both `sqlWord` and `keyword`, so adding a word changes both detection and
 * colouring.
 */
#include "text/CodePatterns.h"

namespace nimbral::AutoFormat::CodePatterns {
namespace {
// An alternation of upper-case words. sqlWord wraps it in word boundaries with no case flag.
// keyword wraps it in an inline case-insensitive group (?i:...).
const QString sqlWords = QStringLiteral("SELECT|INSERT|UPDATE|DELETE|CREATE|DROP|ALTER|TRUNCATE|FROM|WHERE|"
                                        "JOIN|INNER|LEFT|RIGHT|OUTER|GROUP|ORDER|BY|"
                                        "HAVING|LIMIT|UNION|VALUES|INTO|SET|AS|ON|AND|OR|NOT|NULL|IS|IN|LIKE|"
                                        "BETWEEN|EXISTS|DISTINCT|CASE|WHEN|THEN|"
                                        "ELSE|ELSEIF|END|IF|BEGIN|DECLARE|RETURN|RETURNS|CALL|USE|GRANT|"
                                        "COMMIT|ROLLBACK|TABLE|VIEW|INDEX|PROCEDURE|"
                                        "FUNCTION|TRIGGER|DATABASE|DEFINER|PRIMARY|FOREIGN|KEY|REFERENCES|"
                                        "CONSTRAINT|DEFAULT|AUTO_INCREMENT|CHARACTER|"
                                        "COLLATE|INT|BIGINT|VARCHAR|CHAR|TEXT|DATETIME|TIMESTAMP|DECIMAL|"
                                        "BOOLEAN|LEAVE|LOOP|WHILE|DELIMITER|REPLACE|"
                                        "WITH");
} // namespace

// Defines an accessor holding a function-local static Regex, so the expression compiles on the
// first call and later calls return the same object.
#define NIMBRAL_PATTERN(name, expression)                                                                    \
    const Regex& name() {                                                                                    \
        static const Regex regex(expression);                                                                \
        return regex;                                                                                        \
    }
// Turns a UTF-16 raw literal into a QString; raw strings let backslashes reach the regex
// unescaped.
#define U(text) QString::fromUtf16(text)

// In keyword, the second alternative lies outside (?i:...), so SQL words match in any case but
// def, class and the rest match only as written. number's lookbehind rejects digits after a word
// character or dot, so "v2" gives no match while "1.5" matches whole. openWord needs the word at
// the line's end, and closeWord refuses END or ELSE followed by =, . or (.
NIMBRAL_PATTERN(sqlWord, QStringLiteral("\\b(") + sqlWords + QStringLiteral(")\\b"))
NIMBRAL_PATTERN(
    sqlStart,
    U(uR"re(^(SELECT|INSERT|UPDATE|DELETE|CREATE|DROP|ALTER|TRUNCATE|DECLARE|BEGIN|CALL|GRANT|DELIMITER|WITH|SET|USE|IF|END|RETURN|LEAVE|FROM|WHERE|JOIN|LEFT|INNER|GROUP|ORDER|VALUES|LIMIT)\b)re"))
NIMBRAL_PATTERN(
    keyword,
    QStringLiteral("(?i:\\b(?:") + sqlWords +
        U(uR"re()\b)|\b(def|class|func|function|return|if|else|elif|for|while|import|from|const|let|var|true|false|null|nil|None|True|False|self|this|new|public|private|static|async|await|struct|enum|guard|try|catch)\b)re"))
NIMBRAL_PATTERN(number, U(uR"re((?<![\w.])\d+(\.\d+)?\b)re"))
NIMBRAL_PATTERN(call, U(uR"re(\b[A-Za-z_]\w*(?=\s*\())re"))
NIMBRAL_PATTERN(string, U(uR"re('(?:[^'\\]|\\.)*'|"(?:[^"\\]|\\.)*")re"))
NIMBRAL_PATTERN(trailingComment, U(uR"re((?<![:\w/])//.*$|\s--\s.*$|/\*.*$)re"))
NIMBRAL_PATTERN(stringsAndComments, U(uR"re('(?:[^'\\]|\\.)*'|"(?:[^"\\]|\\.)*"|`[^`]*`|(--|//|#).*$)re"))
NIMBRAL_PATTERN(
    shellLine,
    U(uR"re(^\s*(?:\$\s+)?((?:\.{1,2}/|~/|/)[\w./-]+|make|npm|npx|yarn|pnpm|git|cd|swift|docker|brew|python3?|pip3?|node|curl|open|ls|cat|echo|export|sudo|chmod|mkdir|rm|cp|mv|go|cargo|bash|sh|zsh|xcodebuild|defaults|kubectl|ssh|scp|grep|sed|tar|unzip|killall|osascript)(?=\s|$)(?!\s*=))re"))
NIMBRAL_PATTERN(shellArg, U(uR"re((?<=\s)[^\s|&;<>]+)re"))
NIMBRAL_PATTERN(pythonBlock, U(uR"re(^(def|class|if|elif|else|for|while|try|except|finally|with)\b.*:$)re"))
NIMBRAL_PATTERN(openWord, U(uR"re((?i)\b(BEGIN|THEN|LOOP|DO|REPEAT)$)re"))
NIMBRAL_PATTERN(closeWord, U(uR"re((?i)^(END|ELSE|ELSEIF|ELSIF|UNTIL)\b(?!\s*[=.(])|^(fi|done|esac)\b)re"))
NIMBRAL_PATTERN(elseWord, U(uR"re((?i)^(ELSE|ELSEIF|ELSIF)\b)re"))

const std::vector<const Regex*>& codePatterns() {
    // Any single match makes a line code, so the order only decides which pattern answers first.
    // Examples: "x += 1" meets the assignment pattern, and "a && b" meets the operator pattern
    // anywhere in the line.
    static const char16_t* const sources[] = {
        uR"re(^(--|//|/\*|\*/|#!|#include|#import|#define|<\?|<!--))re",
        uR"re([;{}]$)re",
        uR"re(^[(){}\[\];,]+$)re",
        uR"re(^`[^`]+`(\.`[^`]+`)*[,;]?$)re",
        uR"re(^(if|elif|for|while|with|except)\b.*:$)re",
        uR"re(^(def|class|func|function|fn)\s+\w+\s*[(:<{])re",
        uR"re(^(const|let|var|val)\s+\w+(\s*:\s*[\w<>\[\]?]+)?\s*=)re",
        uR"re(^(import|from|using|package|require)\s+[\w.@/"'<>-]+(\s+import\s+[\w., *]+)?;?$)re",
        uR"re(^\$ \S)re",
        uR"re(^(sudo|npm|npx|yarn|pnpm|git|brew|pip3?|python3?|swift|docker|kubectl|curl|wget|ssh|scp|chmod|chown|mkdir|rm|cp|mv|cd|ls|echo|export|grep)\s+\S)re",
        uR"re(^[\w.\[\]]+\s*(=|\+=|-=|:=|==)\s*\S)re",
        uR"re(^\w[\w.]*\([^)]*\);?$)re",
        uR"re(^</?[a-zA-Z][\w-]*(\s[^>]*)?/?>)re",
        uR"re(^"[\w-]+"\s*:)re",
        uR"re((!=|===|&&|\|\||::))re",
    };
    // Each Regex is allocated once, and the vector holds pointers to them in table order.
    static const std::vector<const Regex*> patterns = [] {
        std::vector<const Regex*> list;
        for (const char16_t* source : sources)
            list.push_back(new Regex(QString::fromUtf16(source)));
        return list;
    }();
    return patterns;
}

// Besides the listed punctuation, any character Qt classes as lower-case passes, so ordinary prose
// passes too. looksLikeCode consults this test only once a line holds two or more SQL words.
bool isCodeChar(QChar c) {
    switch (c.unicode()) {
    case u'`':
    case u'(':
    case u')':
    case u',':
    case u';':
    case u'=':
    case u'*':
        return true;
    default:
        return c.isLower();
    }
}

#undef NIMBRAL_PATTERN
#undef U
} // namespace nimbral::AutoFormat::CodePatterns
