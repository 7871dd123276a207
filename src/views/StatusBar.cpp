/*
 * Shows the selected note's counts and its last edit time in two secondary labels filled by
 * refresh. refresh runs on every change of selection and on every store change that touches the
 * selected note. Both labels are empty while no note is selected.
 */
#include "views/StatusBar.h"

#include "store/NoteStore.h"
#include "views/StatusInfo.h"
#include "views/ViewStyle.h"

#include <QHBoxLayout>
#include <QLabel>

namespace nimbral {

StatusBar::StatusBar(NoteStore& store, QWidget* parent)
    : QWidget(parent)
    , m_store(store) {
    setFixedHeight(26);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 4);
    m_info = new QLabel(this);
    m_edited = new QLabel(this);
    for (QLabel* label : {m_info, m_edited}) {
        label->setFont(ViewStyle::font(11));
        ViewStyle::markSecondary(label);
    }
    row->addWidget(m_info);
    row->addStretch();
    row->addWidget(m_edited);
    connect(&m_store, &NoteStore::notesChanged, this, &StatusBar::followChange);
    connect(&m_store, &NoteStore::selectedIDChanged, this, &StatusBar::refresh);
    refresh();
}

QString StatusBar::infoText() const {
    return m_info->text();
}

QString StatusBar::editedText() const {
    return m_edited->text();
}

void StatusBar::followChange(const NoteChange& change) {
    // Changes to other notes are ignored, so edits elsewhere never rewrite the labels.
    if (change.touches(m_store.selectedID())) refresh();
}

void StatusBar::refresh() {
    const auto note = m_store.selectedNote();
    m_info->setText(note ? StatusInfo::info(*note) : QString());
    // The time is measured from the moment of refresh; nothing here redraws it as time passes.
    m_edited->setText(note ? StatusInfo::edited(note->updated) : QString());
}

} // namespace nimbral
