#pragma once

#include "text/StyledText.h"

#include <QString>
#include <functional>
#include <memory>
#include <unicode/uversion.h>
#include <vector>

U_NAMESPACE_BEGIN
class RegexPattern;
class RegexMatcher;
U_NAMESPACE_END

namespace nimbral {

// An ICU regular expression (the syntax of the platform's NSRegularExpression: Unicode \b, \w and
// \s, look-behind, inline flags), compiled once with no options. It runs on the UTF-16 of a
// QString, so every position is a UTF-16 unit. Matching within a range uses anchoring,
// non-transparent bounds: "^" and "$" match at the range's ends and look-arounds do not see past
// them, as when the range is searched on its own.
class Regex {
public:
    explicit Regex(const QString& pattern); // a pattern that does not compile stops the program
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    struct Match {
        std::vector<TextRange> groups; // 0 is the whole match; a group that took no part has location -1
        bool found() const { return !groups.empty(); }
        TextRange range(int group = 0) const {
            return size_t(group) < groups.size() ? groups[size_t(group)] : TextRange{-1, 0};
        }
        QString captured(const QString& s, int group = 0) const {
            const TextRange r = range(group);
            return r.location < 0 ? QString() : s.mid(r.location, r.length);
        }
    };

    Match firstMatch(const QString& s) const { return firstMatch(s, {0, int(s.size())}); }
    Match firstMatch(const QString& s, TextRange range) const;
    std::vector<Match> allMatches(const QString& s) const { return allMatches(s, {0, int(s.size())}); }
    std::vector<Match> allMatches(const QString& s, TextRange range) const;
    bool matches(const QString& s) const { return firstMatch(s).found(); }
    bool matches(const QString& s, TextRange range) const { return firstMatch(s, range).found(); }
    int countMatches(const QString& s) const { return int(allMatches(s).size()); }
    // Every match replaced by nothing.
    QString removingMatches(const QString& s) const;

    const QString& pattern() const { return m_source; }

private:
    struct Search;
    struct Matchers;
    icu::RegexMatcher* acquire() const;
    void release(icu::RegexMatcher* matcher) const;

    QString m_source;
    icu::RegexPattern* m_pattern = nullptr;
    std::unique_ptr<Matchers> m_matchers; // idle matchers, reused between searches
};

} // namespace nimbral
