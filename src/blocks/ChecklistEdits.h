#pragma once

#include "model/ContentRecords.h"

#include <optional>

// The list operations of a checklist, on the item list alone so they are tested without a view.
// Each returns whether it changed the list; an id that is not in the list changes nothing.
namespace nimbral::ChecklistEdits {

// Text with spaces and tabs taken from both ends (line breaks and other blanks stay).
QString trimmed(const QString& text);
bool isBlank(const QList<ChecklistItem>& items, const QUuid& id);

// Appends an item with the trimmed text; nothing when only spaces and tabs were typed.
std::optional<QUuid> add(QList<ChecklistItem>& items, const QString& typed);
// Inserts an empty item right after `id`, unless that item is absent or blank.
std::optional<QUuid> insertAfter(QList<ChecklistItem>& items, const QUuid& id);
bool remove(QList<ChecklistItem>& items, const QUuid& id);
// Appends the text of `id` to `into` and removes `id`; returns where the joined text meets.
std::optional<qsizetype> mergeInto(QList<ChecklistItem>& items, const QUuid& id, const QUuid& into);
// Puts `dragged` directly before `target`, or at the end when `target` is not in the list.
bool move(QList<ChecklistItem>& items, const QUuid& dragged, const QUuid& target);
bool toggle(QList<ChecklistItem>& items, const QUuid& id);
bool setText(QList<ChecklistItem>& items, const QUuid& id, const QString& text);

bool uncheckAll(QList<ChecklistItem>& items);
// Not-done items in their order, then done items in theirs.
bool moveCompletedToBottom(QList<ChecklistItem>& items);
bool removeCompleted(QList<ChecklistItem>& items);

} // namespace nimbral::ChecklistEdits
