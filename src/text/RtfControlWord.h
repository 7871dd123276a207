#pragma once

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <string_view>

namespace nimbral {

// One control word of RTF as read: its letters, its optional numeric parameter, and whether "\*"
// came before it (which marks a destination a reader may skip when it does not know it).
struct RtfControlWord {
    std::string_view name;
    bool hasParam = false;
    long long param = 0;
    bool starred = false;

    bool is(std::string_view word) const { return name == word; }
    bool isAny(std::initializer_list<std::string_view> words) const {
        return std::find(words.begin(), words.end(), name) != words.end();
    }
    // The parameter clamped well inside int, so sums of two of them cannot overflow.
    int value() const { return int(std::clamp<long long>(param, INT_MIN / 2, INT_MAX / 2)); }
    // A toggle such as \b or \b0: on unless the parameter is 0.
    bool on() const { return !hasParam || param != 0; }
};

} // namespace nimbral
