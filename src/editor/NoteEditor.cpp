/*
 * Shows one note in the editor column: a date line on top, then a title field and a structured
 * page for notes whose kind is not text, or a block document editor for text notes. The layout is
 * chosen once from the note's kind at construction. Store changes reach `followChange`, which
 * calls `refresh` only for changes that touch this note. `refresh` compares against what it last
 * showed, so the date, title and page are rewritten only when their values moved. A `NoteSpeech`
 * child answers speech requests while this widget is visible.
 */
#include "editor/NoteEditor.h"

#include "editor/DocumentEditor.h"
#include "editor/EditorBridge.h"
#include "editor/NoteSpeech.h"
#include "editor/StructuredView.h"
#include "model/DocumentBlocks.h"
#include "speech/SpeechCenter.h"
#include "speech/SpeechNotifications.h"
#include "store/NoteStore.h"
#include "viewstyle/TextColors.h"
#include "viewstyle/ViewText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace nimbral {

namespace {

// The long date without its weekday, and the short time: "December 14, 2026 at 11:37 AM".
QString dateLineText(Date updated) {
    const QLocale locale;
    const QDateTime time = Dates::toDateTime(updated).toLocalTime();
    // In Qt date formats "dddd" is the weekday name; this strips it with a following comma or
    // period and spaces, so "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy".
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
    const QString date = locale.toString(time.date(), locale.dateFormat(QLocale::LongFormat).remove(weekday));
    // Only English gets " at " between date and time; every other language joins them with a
    // comma.
    const QString joiner =
        locale.language() == QLocale::English ? QStringLiteral(" at ") : QStringLiteral(", ");
    return date + joiner + locale.toString(time.time(), QLocale::ShortFormat);
}

} // namespace

NoteEditor::NoteEditor(NoteStore& store, const QUuid& noteID, QWidget* parent)
    : QWidget(parent)
    , m_note(store.binding(noteID))
    , m_date(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_date->setFont(TextColors::font(12));
    m_date->setAlignment(Qt::AlignCenter);
    m_date->setContentsMargins(0, 0, 0, 6);
    ViewText::setColor(m_date, TextColors::secondary(palette()));
    layout->addWidget(m_date);

    const Note note = m_note.get();
    // The kind is read once, so a note whose kind changes later keeps the editor built here.
    if (note.kind != NoteKind::text) {
        m_title = new QLineEdit(note.title, this);
        m_title->setPlaceholderText(QCoreApplication::translate("NoteEditor", "Title"));
        m_title->setAccessibleName(m_title->placeholderText());
        m_title->setFont(TextColors::font(20, QFont::Bold));
        m_title->setFrame(false);
        m_title->setAttribute(Qt::WA_TranslucentBackground);
        m_title->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
        auto* titleRow = new QVBoxLayout;
        titleRow->setContentsMargins(18, 0, 18, 6);
        titleRow->addWidget(m_title);
        layout->addLayout(titleRow);
        // `textEdited` fires only for the user's typing, not for `setText`, so `refresh` putting
        // the store's title back does not write it again.
        connect(m_title, &QLineEdit::textEdited, this, [this](const QString& title) {
            Note edited = m_note.get();
            edited.title = title;
            m_note.set(edited);
        });
        // The lambdas capture their own copy of the binding instead of `this`.
        const NoteBinding binding = m_note;
        const StructuredView page = StructuredView::make(
            note.kind,
            BoundNote{[binding] { return binding.get(); }, [binding](const Note& n) { binding.set(n); }},
            false, {}, this);
        // Stays empty for text notes, which makes `refresh` skip the reload.
        m_reload = page.reload;
        layout->addWidget(page.widget, 1);
    } else {
        m_document = new DocumentEditor(store, noteID, this);
        layout->addWidget(m_document, 1);
    }
    new NoteSpeech(m_note, &SpeechCenter::shared, SpeechNotifications::shared(), this);
    // The first call always sets the date text unless the note's date equals the initial -1 held
    // in `m_shownDate`.
    refresh();
    connect(&store, &NoteStore::notesChanged, this, &NoteEditor::followChange);
}

void NoteEditor::takeFocus() {
    if (m_title) return m_title->setFocus(Qt::OtherFocusReason);
    // A text note has no title field, so focus goes to its first text block through the shared
    // bridge; nothing happens when it has none.
    if (const auto title = DocumentBlocks::firstTextID(m_note.get().blocks))
        EditorBridge::shared().focus(*title, false);
}

void NoteEditor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The date colour is derived from the palette, so it is set again whenever the palette
    // changes.
    if (event->type() == QEvent::PaletteChange) ViewText::setColor(m_date, TextColors::secondary(palette()));
}

void NoteEditor::followChange(const NoteChange& change) {
    if (change.touches(noteID())) refresh();
}

void NoteEditor::refresh() {
    const Note note = m_note.get();
    if (note.updated != m_shownDate) {
        m_shownDate = note.updated;
        m_date->setText(dateLineText(note.updated));
    }
    // A focused title is left alone so a store round trip cannot replace text under the caret.
    if (m_title && !m_title->hasFocus() && m_title->text() != note.title) m_title->setText(note.title);
    // `m_shown` starts as a default note, so the first refresh reloads the page unless the note
    // equals it.
    if (m_reload && note != m_shown) m_reload();
    m_shown = note;
}

} // namespace nimbral
