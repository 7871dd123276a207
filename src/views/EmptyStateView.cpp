/*
 * Builds the empty editor column: a centred symbol, a prompt, and a row of fixed-size buttons, one
 * per entry in the choices table. Each button adds a note of its kind to the store and selects it.
 * Colours come from restyle, which runs once at the end of construction and again after each
 * palette change.
 */
#include "views/EmptyStateView.h"

#include "model/NoteKind.h"
#include "store/NoteStore.h"
#include "views/ViewStyle.h"
#include "viewstyle/Symbols.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace nimbral {

namespace {

// One button's data: the untranslated label, the symbol name handed to Symbols::icon, and the kind
// of note the button creates.
struct Choice {
    const char* label;
    const char* symbol;
    NoteKind kind;
};

// Labels are marked for translation here and translated where they are shown.
constexpr Choice choices[] = {
    {QT_TRANSLATE_NOOP("EmptyStateView", "Note"), "doc.richtext", NoteKind::text},
    {QT_TRANSLATE_NOOP("EmptyStateView", "Checklist"), "checklist", NoteKind::checklist},
    {QT_TRANSLATE_NOOP("EmptyStateView", "Board"), "rectangle.split.3x1", NoteKind::board},
    {QT_TRANSLATE_NOOP("EmptyStateView", "Mind Map"), "point.3.connected.trianglepath.dotted",
     NoteKind::mindmap},
    {QT_TRANSLATE_NOOP("EmptyStateView", "Drawing"), "scribble.variable", NoteKind::drawing},
};

} // namespace

EmptyStateView::EmptyStateView(NoteStore& store, QWidget* parent)
    : QWidget(parent)
    , m_symbol(new QLabel(this)) {
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    m_symbol->setAlignment(Qt::AlignCenter);
    auto* prompt =
        new QLabel(QCoreApplication::translate("EmptyStateView", "Pick a note or start a new one"), this);
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setFont(ViewStyle::font(13));
    column->addWidget(m_symbol);
    column->addSpacing(8);
    column->addWidget(prompt);
    column->addSpacing(14);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch();
    for (const Choice& choice : choices) {
        auto* button = new QToolButton(this);
        button->setText(QCoreApplication::translate("EmptyStateView", choice.label));
        button->setAccessibleName(QCoreApplication::translate("EmptyStateView", choice.label));
        button->setIcon(Symbols::icon(QLatin1String(choice.symbol)));
        button->setIconSize({20, 20});
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setFixedSize(78, 64);
        button->setFont(ViewStyle::font(11));
        m_buttons.append(button);
        // The lambda captures the kind and a pointer to the store as plain values, not the loop
        // variable. The connection is tied to this view, so the store must stay valid for as long
        // as the view lives.
        const NoteKind kind = choice.kind;
        NoteStore* notes = &store;
        connect(button, &QToolButton::clicked, this,
                [notes, kind] { notes->setSelectedID(notes->add(kind)); });
        buttons->addWidget(button);
    }
    buttons->addStretch();
    column->addLayout(buttons);
    column->addStretch();
    restyle();
}

void EmptyStateView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only a palette change rebuilds the symbol and the sheets; the base handler runs first for
    // every event.
    if (event->type() == QEvent::PaletteChange) restyle();
}

void EmptyStateView::restyle() {
    // The symbol is drawn again at 40 by 40 on every restyle, along with the sheets.
    m_symbol->setPixmap(Symbols::icon(QStringLiteral("note.text")).pixmap(40, 40));
    // A style sheet fixes a button's colours when it is applied, so the text colour is named in it.
    const QColor text = ViewStyle::primary(palette());
    const QColor fill = ViewStyle::primary(palette(), 0.07);
    // Hover reuses the fill's rgb with its alpha doubled: a fill alpha of 0.07 gives 0.14 under
    // the pointer.
    const QString sheet =
        QStringLiteral(
            "QToolButton { color: rgb(%1, %2, %3); background: rgba(%4, %5, %6, %7); border: none; "
            "border-radius: 10px; } QToolButton:hover { background: rgba(%4, %5, %6, %8); }")
            .arg(text.red())
            .arg(text.green())
            .arg(text.blue())
            .arg(fill.red())
            .arg(fill.green())
            .arg(fill.blue())
            .arg(fill.alphaF())
            .arg(fill.alphaF() * 2);
    // Every button gets the same sheet.
    for (QToolButton* button : m_buttons)
        button->setStyleSheet(sheet);
}

} // namespace nimbral
