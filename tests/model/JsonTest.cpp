/*
 * Checks that JsonWriter's Base64 output matches Qt's encoding and decodes back through
 * Base64::decode for every length remainder, and that malformed text decodes to std::nullopt.
 */
#include "base/Base64.h"
#include "base/JsonWriter.h"

#include <gtest/gtest.h>

using namespace nimbral;

TEST(Base64, roundTripsEveryRemainderAndRefusesMalformedText) {
    for (const QByteArray& bytes : {QByteArray(), QByteArray("a"), QByteArray("ab"), QByteArray("abc"),
                                    QByteArray("\xff\xfe\xfd\x00", 4)}) {
        QByteArray json;
        JsonWriter(json).base64(bytes);
        // Drops the surrounding quotes and restores the slashes the writer escapes as \/, so the
        // text can be compared with plain Base64.
        const QByteArray text = json.mid(1, json.size() - 2).replace("\\/", "/");
        EXPECT_EQ(text, bytes.toBase64());
        EXPECT_EQ(Base64::decode(std::string_view(text.constData(), size_t(text.size()))), bytes);
    }
    for (const char* bad : {"abc", "ab=c", "a===", "====", "ab!d", "YQ"})
        EXPECT_EQ(Base64::decode(bad), std::nullopt) << bad;
}
