/*
 * Turns the JSON objects the tree's helper script answers with into AccessibleNode values, and
 * reduces a node to a signature string that tests compare to see whether a control's state
 * changed. A missing array gives an empty list, and the optional text, value and caret stay unset
 * unless their key is present.
 */
#include "journeys/AccessibleNode.h"

#include <QJsonArray>

namespace nimbral::test {
namespace {

// An item that is not a string becomes an empty string in the list.
QStringList strings(const QJsonValue& value) {
    QStringList list;
    for (const QJsonValue& item : value.toArray()) list.append(item.toString());
    return list;
}

} // namespace

QRect AccessibleNode::rectFromJson(const QJsonValue& value) {
    const QJsonArray box = value.toArray();
    // Anything but exactly four entries gives a null QRect, so [1, 2, 3] or a missing box reads as
    // no box.
    return box.size() == 4 ? QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt()) : QRect();
}

AccessibleNode AccessibleNode::fromJson(const QJsonObject& json) {
    AccessibleNode node;
    for (const QJsonValue& index : json[QStringLiteral("path")].toArray()) node.path.append(index.toInt());
    node.role = json[QStringLiteral("role")].toString();
    node.name = json[QStringLiteral("name")].toString();
    node.states = strings(json[QStringLiteral("states")]);
    node.box = rectFromJson(json[QStringLiteral("box")]);
    node.actions = strings(json[QStringLiteral("actions")]);
    if (json.contains(QStringLiteral("text"))) node.text = json[QStringLiteral("text")].toString();
    if (json.contains(QStringLiteral("value"))) node.value = json[QStringLiteral("value")].toDouble();
    if (json.contains(QStringLiteral("caret"))) node.caret = rectFromJson(json[QStringLiteral("caret")]);
    return node;
}

QString AccessibleNode::signature() const {
    QStringList steady = states;
    // Focus and hover follow the pointer and the keys, not the control's state.
    for (const char* passing : {"focused", "active", "armed"}) steady.removeAll(QLatin1String(passing));
    // The fields are joined by '|'. For example, a "push button" named "Bold" with states enabled
    // and focused, and no text or value, gives "push button|Bold|enabled||". An unset text and an
    // empty text give the same signature.
    return role + u'|' + name + u'|' + steady.join(u',') + u'|' + text.value_or(QString()) + u'|' +
           (value ? QString::number(*value) : QString());
}

} // namespace nimbral::test
