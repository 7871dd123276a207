#include "blocks/DragPayload.h"

#include "model/Uuid.h"

#include <QMimeData>
#include <gtest/gtest.h>
#include <memory>

namespace nimbral {
namespace {

TEST(DragPayload, offersTheIdInItsStoredForm) {
    const QUuid id = QUuid::createUuid();
    const std::unique_ptr<QMimeData> data(DragPayload::of(id));
    EXPECT_EQ(data->text(), uuidString(id));
    EXPECT_EQ(data->text().size(), 36);
    EXPECT_EQ(DragPayload::read(data.get()), id);
}

TEST(DragPayload, readsOnlyAUuidInTheFirstString) {
    const QUuid id = QUuid::createUuid();
    const struct {
        QString text;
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
        QMimeData data;
        data.setText(c.text);
        EXPECT_EQ(DragPayload::read(&data), c.expected) << c.text.toStdString();
    }
    QMimeData noText;
    noText.setData(QStringLiteral("application/octet-stream"), uuidString(id).toLatin1());
    EXPECT_EQ(DragPayload::read(&noText), std::nullopt);
    EXPECT_EQ(DragPayload::read(nullptr), std::nullopt);
}

} // namespace
} // namespace nimbral
