#include "store/ContainsBytes.h"

#include <gtest/gtest.h>
#include <string_view>

using namespace nimbral;

namespace {

// Every place a needle can sit in texts of up to three times the starts tested at once, and
// places where only its first and last bytes are found, agree with a plain search.
TEST(ContainsBytes, agreesWithAPlainSearchAtEveryPlace) {
    const std::string_view needles[] = {"q",
                                        "qz",
                                        "q\x80z",
                                        "quiz",
                                        "q\xC3\xA9zz",
                                        "qxz",
                                        "q-----------------------------z",
                                        std::string_view("q\0z", 3)};
    for (std::string_view needle : needles) {
        for (int size = 0; size < 100; ++size) {
            for (int at = -1; at + int(needle.size()) <= size; ++at) {
                std::string text(size_t(size), '.');
                // Only the ends of the needle, everywhere: each start is a candidate to reject.
                for (size_t i = 0; i + needle.size() <= text.size(); i += needle.size()) {
                    text[i] = needle.front();
                    text[i + needle.size() - 1] = needle.back();
                }
                if (at >= 0) text.replace(size_t(at), needle.size(), needle);
                const bool expected = text.find(needle) != std::string::npos;
                EXPECT_EQ(containsBytes(QByteArrayView(text.data(), qsizetype(text.size())),
                                        QByteArrayView(needle.data(), qsizetype(needle.size()))),
                          expected)
                    << "needle of " << needle.size() << " bytes at " << at << " in " << size;
            }
        }
    }
}

TEST(ContainsBytes, emptyAndOversizedNeedles) {
    EXPECT_TRUE(containsBytes("", ""));
    EXPECT_TRUE(containsBytes("text", ""));
    EXPECT_FALSE(containsBytes("", "a"));
    EXPECT_FALSE(containsBytes("abc", "abcd"));
    EXPECT_TRUE(containsBytes("abcd", "abcd"));
}

} // namespace
