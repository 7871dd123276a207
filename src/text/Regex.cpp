/*
 * Compiles an ICU pattern once and runs it over a QString's UTF-16. Each search borrows a matcher
 * from a small pool kept per Regex, so searches can run on several threads at once. A Search
 * object does the borrowing: it sets the matcher on the text and region, and when it is destroyed
 * the matcher goes back to the pool. Matches come out as one TextRange per capture group, so all
 * positions are UTF-16 units.
 */
#include "text/Regex.h"

#include <QtGlobal>
#include <mutex>
#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <vector>

namespace nimbral {

// Matchers are costly to make; each Regex keeps the idle ones, so a search takes one and gives it
// back, from any thread.
struct Regex::Matchers {
    std::mutex mutex;
    std::vector<std::unique_ptr<icu::RegexMatcher>> idle;
};

icu::RegexMatcher* Regex::acquire() const {
    {
        std::lock_guard lock(m_matchers->mutex);
        if (!m_matchers->idle.empty()) {
            // release() hands ownership from the pool to the caller until release() takes the
            // matcher back.
            icu::RegexMatcher* matcher = m_matchers->idle.back().release();
            m_matchers->idle.pop_back();
            return matcher;
        }
    }
    // A new matcher is made outside the lock, so a slow creation does not block other threads that
    // are returning matchers.
    UErrorCode status = U_ZERO_ERROR;
    icu::RegexMatcher* matcher = m_pattern->matcher(status);
    if (U_FAILURE(status) || !matcher) qFatal("Nimbral: cannot make a regular expression matcher");
    return matcher;
}

void Regex::release(icu::RegexMatcher* matcher) const {
    std::lock_guard lock(m_matchers->mutex);
    // At most eight idle matchers are kept. When more searches than that finish, the extra
    // matchers are deleted.
    if (m_matchers->idle.size() < 8)
        m_matchers->idle.emplace_back(matcher);
    else
        delete matcher;
}

struct Regex::Search {
    const Regex& regex;
    icu::UnicodeString text;
    icu::RegexMatcher* matcher;
    Search(const Regex& owner, const QString& s, TextRange range)
        : regex(owner)
        , text(false, reinterpret_cast<const char16_t*>(s.utf16()), int32_t(s.size()))
        , matcher(owner.acquire()) {
        UErrorCode status = U_ZERO_ERROR;
        matcher->reset(text);
        // For example, range {5, 100} on a 10-unit string gives start 5 and end 10, and a negative
        // location becomes 0.
        const int64_t start = std::clamp<int64_t>(range.location, 0, s.size());
        // Clamping end to at least start keeps the region from being inverted when the length is
        // negative.
        const int64_t end = std::clamp<int64_t>(range.location + range.length, start, s.size());
        matcher->region(start, end, status);
        matcher->useAnchoringBounds(true);
        matcher->useTransparentBounds(false);
    }
    ~Search() { regex.release(matcher); }
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;
    Regex::Match current() {
        Regex::Match m;
        UErrorCode status = U_ZERO_ERROR;
        const int32_t groups = matcher->groupCount();
        for (int32_t g = 0; g <= groups; ++g) {
            const int32_t s = matcher->start(g, status);
            const int32_t e = matcher->end(g, status);
            // A group that took no part reports start -1, which becomes {-1, 0}.
            m.groups.push_back(s < 0 ? TextRange{-1, 0} : TextRange{s, e - s});
        }
        return m;
    }
};

Regex::Regex(const QString& pattern)
    : m_source(pattern)
    , m_matchers(std::make_unique<Matchers>()) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError error;
    m_pattern = icu::RegexPattern::compile(
        icu::UnicodeString(reinterpret_cast<const char16_t*>(pattern.utf16()), int32_t(pattern.size())), 0,
        error, status);
    if (U_FAILURE(status) || !m_pattern)
        qFatal("Nimbral: regular expression does not compile: %s", qPrintable(pattern));
}

Regex::~Regex() {
    m_matchers.reset(); // before the pattern they belong to
    delete m_pattern;
}

Regex::Match Regex::firstMatch(const QString& s, TextRange range) const {
    Search search(*this, s, range);
    UErrorCode status = U_ZERO_ERROR;
    // With no match the empty Match is returned, whose found() is false.
    if (search.matcher->find(status) && U_SUCCESS(status)) return search.current();
    return {};
}

std::vector<Regex::Match> Regex::allMatches(const QString& s, TextRange range) const {
    std::vector<Match> out;
    Search search(*this, s, range);
    UErrorCode status = U_ZERO_ERROR;
    // Each find() continues from the end of the previous match, so the matches come out in order
    // and do not overlap.
    while (search.matcher->find(status) && U_SUCCESS(status))
        out.push_back(search.current());
    return out;
}

QString Regex::removingMatches(const QString& s) const {
    const std::vector<Match> matches = allMatches(s);
    if (matches.empty()) return s;
    QString out;
    // at is the end of the previous match. For example, "a1b2" with a digit pattern keeps "a" and
    // "b" and gives "ab".
    int at = 0;
    for (const Match& m : matches) {
        out += QStringView(s).mid(at, m.groups[0].location - at);
        at = m.groups[0].end();
    }
    out += QStringView(s).mid(at);
    return out;
}

} // namespace nimbral
