/*
 * Implements the checklist operations on the item list alone, finding items by id with a linear
 * search. Private helpers look up an index, test for spaces and tabs, and build fresh unchecked
 * items with new uuids. Each operation changes the list in place and reports whether it changed
 * it, or the id it made.
 */
#include "blocks/ChecklistEdits.h"

#include <algorithm>

namespace nimbral::ChecklistEdits {
namespace {

// Gives the first match when ids repeat, and -1 when the id is absent.
qsizetype indexOf(const QList<ChecklistItem>& items, const QUuid& id) {
    const auto found =
        std::find_if(items.cbegin(), items.cend(), [&](const auto& item) { return item.id == id; });
    return found == items.cend() ? -1 : found - items.cbegin();
}

bool isSpaceOrTab(QChar c) {
    return c == u' ' || c == u'\t';
}

ChecklistItem freshItem(const QString& text) {
    return {QUuid::createUuid(), text, false};
}

} // namespace

// Only spaces and tabs count: " \tbuy milk  " gives "buy milk", while a line break at either end
// stays.
QString trimmed(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpaceOrTab(text[begin]))
        ++begin;
    while (end > begin && isSpaceOrTab(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool isBlank(const QList<ChecklistItem>& items, const QUuid& id) {
    const qsizetype index = indexOf(items, id);
    return index >= 0 && trimmed(items[index].text).isEmpty();
}

std::optional<QUuid> add(QList<ChecklistItem>& items, const QString& typed) {
    const QString text = trimmed(typed);
    if (text.isEmpty()) return std::nullopt;
    items.append(freshItem(text));
    return items.last().id;
}

// Blank means only spaces and tabs, so pressing Return on an empty item adds no second empty one.
std::optional<QUuid> insertAfter(QList<ChecklistItem>& items, const QUuid& id) {
    const qsizetype index = indexOf(items, id);
    if (index < 0 || trimmed(items[index].text).isEmpty()) return std::nullopt;
    items.insert(index + 1, freshItem({}));
    return items[index + 1].id;
}

// Removes every item with this id, and reports a change only if at least one went.
bool remove(QList<ChecklistItem>& items, const QUuid& id) {
    return items.removeIf([&](const ChecklistItem& item) { return item.id == id; }) > 0;
}

// For an `into` text of "ab" and an `id` text of "cd": joint is 2, `into` becomes "abcd", and the
// caret can go to 2.
std::optional<qsizetype> mergeInto(QList<ChecklistItem>& items, const QUuid& id, const QUuid& into) {
    const qsizetype from = indexOf(items, id);
    const qsizetype to = indexOf(items, into);
    if (from < 0 || to < 0 || from == to) return std::nullopt;
    const qsizetype joint = items[to].text.size();
    items[to].text += items[from].text;
    items.removeAt(from);
    return joint;
}

// The target's index is found after the dragged item is taken out, so the shift is already
// counted: in [A,B,C], dragging A onto C gives [B,A,C].
bool move(QList<ChecklistItem>& items, const QUuid& dragged, const QUuid& target) {
    if (dragged == target) return false;
    const qsizetype from = indexOf(items, dragged);
    if (from < 0) return false;
    // Kept to compare against, so dropping an item where it already is reports no change.
    const QList<ChecklistItem> before = items;
    const ChecklistItem item = items.takeAt(from);
    const qsizetype to = indexOf(items, target);
    items.insert(to < 0 ? items.size() : to, item);
    return items != before;
}

bool toggle(QList<ChecklistItem>& items, const QUuid& id) {
    const qsizetype index = indexOf(items, id);
    if (index < 0) return false;
    items[index].done = !items[index].done;
    return true;
}

bool setText(QList<ChecklistItem>& items, const QUuid& id, const QString& text) {
    const qsizetype index = indexOf(items, id);
    if (index < 0 || items[index].text == text) return false;
    items[index].text = text;
    return true;
}

bool uncheckAll(QList<ChecklistItem>& items) {
    bool changed = false;
    for (ChecklistItem& item : items) {
        // Read before clearing, so the result is true only if some item was done.
        changed = changed || item.done;
        item.done = false;
    }
    return changed;
}

bool moveCompletedToBottom(QList<ChecklistItem>& items) {
    const QList<ChecklistItem> before = items;
    // A stable partition keeps the order inside both groups.
    std::stable_partition(items.begin(), items.end(), [](const ChecklistItem& item) { return !item.done; });
    return items != before;
}

bool removeCompleted(QList<ChecklistItem>& items) {
    return items.removeIf([](const ChecklistItem& item) { return item.done; }) > 0;
}

} // namespace nimbral::ChecklistEdits
