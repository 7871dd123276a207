#include "text/Regex.h"

#include <QtGlobal>
#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unordered_map>

namespace nimbral {
namespace {

// One matcher per pattern and thread, reused between searches.
icu::RegexMatcher* matcherFor(const icu::RegexPattern* pattern) {
    thread_local std::unordered_map<const icu::RegexPattern*, std::unique_ptr<icu::RegexMatcher>> cache;
    auto& slot = cache[pattern];
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        slot.reset(pattern->matcher(status));
        if (U_FAILURE(status)) qFatal("Nimbral: cannot make a regular expression matcher");
    }
    return slot.get();
}

struct Search {
    icu::UnicodeString text;
    icu::RegexMatcher* matcher;
    Search(const icu::RegexPattern* pattern, const QString& s, TextRange range)
        : text(false, reinterpret_cast<const char16_t*>(s.utf16()), int32_t(s.size()))
        , matcher(matcherFor(pattern)) {
        UErrorCode status = U_ZERO_ERROR;
        matcher->reset(text);
        const int64_t start = std::clamp<int64_t>(range.location, 0, s.size());
        const int64_t end = std::clamp<int64_t>(range.location + range.length, start, s.size());
        matcher->region(start, end, status);
        matcher->useAnchoringBounds(true);
        matcher->useTransparentBounds(false);
    }
    Regex::Match current() {
        Regex::Match m;
        UErrorCode status = U_ZERO_ERROR;
        const int32_t groups = matcher->groupCount();
        for (int32_t g = 0; g <= groups; ++g) {
            const int32_t s = matcher->start(g, status);
            const int32_t e = matcher->end(g, status);
            m.groups.push_back(s < 0 ? TextRange{-1, 0} : TextRange{s, e - s});
        }
        return m;
    }
};

} // namespace

Regex::Regex(const QString& pattern)
    : m_source(pattern) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError error;
    m_pattern = icu::RegexPattern::compile(
        icu::UnicodeString(reinterpret_cast<const char16_t*>(pattern.utf16()), int32_t(pattern.size())), 0,
        error, status);
    if (U_FAILURE(status) || !m_pattern)
        qFatal("Nimbral: regular expression does not compile: %s", qPrintable(pattern));
}

Regex::~Regex() {
    delete m_pattern;
}

Regex::Match Regex::firstMatch(const QString& s, TextRange range) const {
    Search search(m_pattern, s, range);
    UErrorCode status = U_ZERO_ERROR;
    if (search.matcher->find(status) && U_SUCCESS(status)) return search.current();
    return {};
}

std::vector<Regex::Match> Regex::allMatches(const QString& s, TextRange range) const {
    std::vector<Match> out;
    Search search(m_pattern, s, range);
    UErrorCode status = U_ZERO_ERROR;
    while (search.matcher->find(status) && U_SUCCESS(status))
        out.push_back(search.current());
    return out;
}

QString Regex::removingMatches(const QString& s) const {
    const std::vector<Match> matches = allMatches(s);
    if (matches.empty()) return s;
    QString out;
    int at = 0;
    for (const Match& m : matches) {
        out += QStringView(s).mid(at, m.groups[0].location - at);
        at = m.groups[0].end();
    }
    out += QStringView(s).mid(at);
    return out;
}

} // namespace nimbral
