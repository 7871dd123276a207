/*
 * Checks that DragPayload stores an id under one private mime type per kind, with no plain text
 * beside it, and that read returns an id only for a bare UUID on the first line of its own kind's
 * type. The first test sends a random id through each kind. The second feeds in hand-made
 * payloads, foreign text and null.
 */
#include "blocks/DragPayload.h"

#include "model/Uuid.h"

#include <QMimeData>
#include <gtest/gtest.h>
#include <memory>

namespace nimbral {
namespace {

using Kind = DragPayload::Kind;

TEST(DragPayload, carriesTheIdUnderItsOwnPrivateTypeAndNoText) {
    const QUuid id = QUuid::createUuid();
    // Each kind is also read back as the other two, so a payload of one kind must never pass for
    // another.
    for (const Kind kind : {Kind::checklistItem, Kind::boardCard, Kind::libraryItems}) {
        const std::unique_ptr<QMimeData> data(DragPayload::of(kind, id));
        EXPECT_TRUE(DragPayload::mimeType(kind).startsWith("application/x-nimbral-"));
        // The formats list holds only the one private type, so no text/plain or other format
        // travels with the drag.
        EXPECT_EQ(data->formats(), QStringList({DragPayload::mimeType(kind)}));
        EXPECT_FALSE(data->hasText());
        EXPECT_EQ(DragPayload::text(data.get(), kind), uuidString(id));
        // A UUID written without braces is 36 characters: 32 hex digits and four hyphens.
        EXPECT_EQ(DragPayload::text(data.get(), kind).size(), 36);
        EXPECT_EQ(DragPayload::read(data.get(), kind), id);
        for (const Kind other : {Kind::checklistItem, Kind::boardCard, Kind::libraryItems})
            if (other != kind) EXPECT_EQ(DragPayload::read(data.get(), other), std::nullopt);
    }
}

TEST(DragPayload, readsOnlyAUuidInTheFirstLine) {
    const QUuid id = QUuid::createUuid();
    // Lower case is accepted and a second line is ignored, but a prefix, braces, a plain word or
    // an empty string give no id.
    const struct {
        QString payload;
        std::optional<QUuid> expected;
    } cases[] = {
        {uuidString(id).toLower(), id},
        {uuidString(id) + u'\n' + uuidString(QUuid::createUuid()), id},
        {QStringLiteral("note:") + uuidString(id), std::nullopt},
        {id.toString(), std::nullopt}, // with braces
        {QStringLiteral("milk"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& c : cases) {
        // Every payload goes under the board card type, so only the text decides the result;
        // streaming the payload names a failing case.
        const std::unique_ptr<QMimeData> data(DragPayload::of(Kind::boardCard, c.payload));
        EXPECT_EQ(DragPayload::read(data.get(), Kind::boardCard), c.expected) << c.payload.toStdString();
    }
    // Plain text holding a valid UUID still reads as nothing, because read looks only at the
    // private type.
    QMimeData plain;
    plain.setText(uuidString(id));
    EXPECT_EQ(DragPayload::read(&plain, Kind::boardCard), std::nullopt) << "text from elsewhere is no card";
    EXPECT_EQ(DragPayload::read(nullptr, Kind::boardCard), std::nullopt);
}

} // namespace
} // namespace nimbral
