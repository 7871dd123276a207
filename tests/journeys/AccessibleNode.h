#pragma once

#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QStringList>
#include <optional>

namespace nimbral::test {

// One node of a program's accessibility tree as a screen reader sees it: what it is, what it is
// called, its states and where it lies on the screen.
struct AccessibleNode {
    static AccessibleNode fromJson(const QJsonObject& json);
    // A box as the tree's script writes it: [x, y, width, height].
    static QRect rectFromJson(const QJsonValue& value);

    QList<int> path; // child indices from the program's application node
    QString role;
    QString name;
    QStringList states;
    QRect box;
    QStringList actions;
    std::optional<QString> text;
    std::optional<double> value;
    std::optional<QRect> caret; // of a focused text, in screen coordinates

    bool has(const QString& state) const { return states.contains(state); }
    QPoint centre() const { return box.center(); }
    // Role, name, states, text and value: what changes when the control's state changes.
    QString signature() const;
};

} // namespace nimbral::test
