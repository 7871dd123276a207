/*
 * Builds the editor's toolbar as a row of button groups inside a scroll area with hidden scroll
 * bars. The groups cover the sidebar and a new note, block insertion and formatting, read aloud
 * and dictation, the window's pin, look and settings, note sharing and actions, and search. Button
 * states follow the preferences, the selected note and the speech service through showState and
 * showSpeech. applyLayout decides which buttons show from the width and from whether a note is
 * selected. The note menus are rebuilt each time they open, so they reflect the note selected at
 * that moment.
 */
#include "views/EditorToolbar.h"

#include "editor/BlockInsertion.h"
#include "editor/EditorBridge.h"
#include "prefs/Prefs.h"
#include "speech/SpeechCenter.h"
#include "speech/SpeechNotifications.h"
#include "store/NoteStore.h"
#include "views/FormatPanel.h"
#include "views/IconButton.h"
#include "views/LeadingSpace.h"
#include "views/SearchField.h"
#include "views/ShareMenu.h"
#include "views/ViewStyle.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QWidgetAction>

namespace nimbral {

namespace {

// One insertion kind: its menu label, the symbol name for its button, its tooltip, and the block
// kind it inserts.
struct Insertion {
    const char* label;
    const char* symbol;
    const char* tooltip;
    BlockKind kind;
};

// Labels and tooltips are marked for translation here and translated where they are shown.
constexpr Insertion insertions[] = {
    {QT_TRANSLATE_NOOP("EditorToolbar", "Checklist"), "checklist",
     QT_TRANSLATE_NOOP("EditorToolbar", "Insert a checklist in this note (Ctrl+Shift+K)"),
     BlockKind::checklist},
    {QT_TRANSLATE_NOOP("EditorToolbar", "Board"), "rectangle.split.3x1",
     QT_TRANSLATE_NOOP("EditorToolbar", "Insert a board in this note (Ctrl+Shift+B)"), BlockKind::board},
    {QT_TRANSLATE_NOOP("EditorToolbar", "Mind Map"), "point.3.connected.trianglepath.dotted",
     QT_TRANSLATE_NOOP("EditorToolbar", "Insert a mind map in this note (Ctrl+Shift+M)"), BlockKind::mindmap},
    {QT_TRANSLATE_NOOP("EditorToolbar", "Drawing"), "scribble.variable",
     QT_TRANSLATE_NOOP("EditorToolbar", "Insert a drawing in this note (Ctrl+Shift+P)"), BlockKind::drawing},
};

QString readAloudTip() {
    return QCoreApplication::translate("EditorToolbar",
                                       "Read aloud (Ctrl+Shift+R). Reads the selection if there is one.");
}
QString stopReadingTip() {
    return QCoreApplication::translate("EditorToolbar", "Stop reading");
}
QString dictateTip() {
    return QCoreApplication::translate("EditorToolbar", "Dictate (Ctrl+Shift+D)");
}
QString pinTip() {
    return QCoreApplication::translate("EditorToolbar", "Keep on top of other windows (Ctrl+Alt+P)");
}

// A group is a tightly spaced row, 2 apart, nested in the bar, whose own spacing of 8 separates
// the groups.
QHBoxLayout* newGroup(QHBoxLayout* bar) {
    auto* group = new QHBoxLayout;
    group->setSpacing(2);
    bar->addLayout(group);
    return group;
}

} // namespace

EditorToolbar::Layout EditorToolbar::layoutFor(int width, bool leading) {
    // Leading room takes 134 off the width before the thresholds. For example, width 700 with
    // leading gives 566, which passes 532 but not 676 and is not below 451, so only the first flag
    // is set.
    const int w = leading ? width - 134 : width;
    return {w >= 532, w >= 676, w < 451};
}

EditorToolbar::EditorToolbar(NoteMenu menu, SpeechCenter& speech, QWidget* parent)
    : QWidget(parent)
    , m_menu(std::move(menu))
    , m_speech(speech) {
    // The height is fixed at 52; horizontal overflow is left to the scroll area.
    setFixedHeight(52);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content resizes to fill the viewport, and neither background is painted, so what lies
    // behind the toolbar shows through.
    m_scroll->setWidgetResizable(true);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(m_scroll);
    content->setAutoFillBackground(false);
    auto* bar = new QHBoxLayout(content);
    bar->setContentsMargins(0, 0, 12, 0);
    bar->setSpacing(8);
    // The leading space comes first in the bar; setLeading later hands it the window buttons.
    m_leadingSpace = new LeadingSpace(content);
    bar->addWidget(m_leadingSpace);

    NoteStore& store = m_menu.store;
    Prefs& prefs = m_menu.prefs;
    auto* start = newGroup(bar);
    connect(addButton(start, QStringLiteral("sidebar.left"),
                      QCoreApplication::translate("EditorToolbar", "Show or hide folders (Ctrl+Shift+F)")),
            &QToolButton::clicked, this, &EditorToolbar::sidebarToggled);
    connect(addButton(start, QStringLiteral("square.and.pencil"),
                      QCoreApplication::translate("EditorToolbar",
                                                  "New note (Ctrl+N, or Ctrl+Alt+K from any app)")),
            &QToolButton::clicked, this, [&store] { store.setSelectedID(store.add(NoteKind::text)); });

    auto* insert = newGroup(bar);
    auto* insertMenu = new QMenu(this);
    for (const Insertion& item : insertions) {
        const BlockKind kind = item.kind;
        IconButton* button = addButton(insert, QLatin1String(item.symbol),
                                       QCoreApplication::translate("EditorToolbar", item.tooltip));
        // One action serves both the button and the menu entry, so both insert the same block kind
        // after the focus.
        const auto insertBlock = [&store, kind] { BlockInsertion::insertAfterFocus(store, kind); };
        connect(button, &QToolButton::clicked, this, insertBlock);
        m_insertButtons.append(button);
        insertMenu->addAction(QCoreApplication::translate("EditorToolbar", item.label), this, insertBlock);
    }
    // This menu button stands in for the separate insertion buttons when the width does not allow
    // them; applyLayout shows one or the other.
    m_insertMenu = addButton(
        insert, QStringLiteral("plus.rectangle.on.rectangle"),
        QCoreApplication::translate("EditorToolbar", "Insert a checklist, board, mind map or drawing"));
    m_insertMenu->setMenu(insertMenu);
    m_insertMenu->setPopupMode(QToolButton::InstantPopup);
    m_format = addButton(insert, QStringLiteral("textformat"),
                         QCoreApplication::translate("EditorToolbar", "Text styles and formatting"));
    connect(m_format, &QToolButton::clicked, this, &EditorToolbar::formatRequested);
    // A click both emits formatRequested and pops the format panel up at the button, in the order
    // the connections were made.
    connect(m_format, &QToolButton::clicked, this,
            [this] { FormatPanel::popUp(EditorBridge::shared(), m_format); });

    // Stopping and finishing act on the service itself, so they work whichever note is open.
    auto* speechGroup = newGroup(bar);
    m_readAloud = addButton(speechGroup, QStringLiteral("speaker.wave.2"), readAloudTip());
    connect(m_readAloud, &QToolButton::clicked, this, [this] {
        // One button both starts and stops reading, depending on whether the service is speaking
        // at the moment of the click.
        if (m_speech.isSpeaking())
            m_speech.stopSpeaking();
        else
            SpeechNotifications::shared().requestSpeaking();
    });
    m_dictate = addButton(speechGroup, QStringLiteral("mic"), dictateTip());
    m_dictate->setCheckable(true);
    connect(m_dictate, &QToolButton::clicked, this, [this] {
        if (m_speech.isListening())
            m_speech.finish();
        else
            SpeechNotifications::shared().requestDictation();
        // The click toggled the button; the service says whether it listens.
        showSpeech();
    });

    auto* window = newGroup(bar);
    m_pin = addButton(window, QStringLiteral("pin"), pinTip());
    // The pin only toggles the preference; its symbol and check state follow through pinnedChanged
    // and showState.
    connect(m_pin, &QToolButton::clicked, this, [&prefs] { prefs.setPinned(!prefs.pinned()); });
    m_look = addButton(window, QStringLiteral("square.dashed"),
                       QCoreApplication::translate("EditorToolbar", "Make solid (Ctrl+Alt+G)"));
    connect(m_look, &QToolButton::clicked, this, [&prefs] { prefs.toggleSolid(); });
    connect(addButton(window, QStringLiteral("circle.lefthalf.filled"),
                      QCoreApplication::translate("EditorToolbar", "Transparency and look")),
            &QToolButton::clicked, this, &EditorToolbar::settingsRequested);

    // The share and actions buttons live in one widget, so applyLayout can hide both together when
    // no note is selected.
    m_noteGroup = new QWidget(content);
    auto* noteRow = new QHBoxLayout(m_noteGroup);
    noteRow->setContentsMargins(0, 0, 0, 0);
    noteRow->setSpacing(2);
    IconButton* share =
        addButton(noteRow, QStringLiteral("square.and.arrow.up"),
                  QCoreApplication::translate("EditorToolbar", "Share (Mail, copy, open with…)"));
    share->setPopupMode(QToolButton::InstantPopup);
    auto* shareMenu = new QMenu(this);
    share->setMenu(shareMenu);
    connect(shareMenu, &QMenu::aboutToShow, this, [this, shareMenu] {
        shareMenu->clear();
        // The share file is written from the store, so the editor's pending text goes there first.
        EditorBridge::shared().flush();
        // With no selected note the share menu stays empty.
        if (const auto note = m_menu.store.selectedNote())
            ShareMenu::fill(*shareMenu, *note, m_menu.prefs.fontSize());
    });
    IconButton* actions = addButton(noteRow, QStringLiteral("ellipsis"),
                                    QCoreApplication::translate("EditorToolbar", "Note actions"));
    actions->setPopupMode(QToolButton::InstantPopup);
    auto* actionsMenu = new QMenu(this);
    actions->setMenu(actionsMenu);
    connect(actionsMenu, &QMenu::aboutToShow, this, [this, actionsMenu] {
        actionsMenu->clear();
        // Filled by the note menu for whichever note is selected when the menu opens.
        if (const auto note = m_menu.store.selectedNote()) m_menu.fill(*actionsMenu, *note);
    });
    bar->addWidget(m_noteGroup);
    bar->addStretch();

    // The inline search field, 180 wide, shows only when applyLayout allows it; the
    // magnifying-glass button below stands in for it otherwise.
    m_search = new SearchField(store, content);
    m_search->setFixedWidth(180);
    bar->addWidget(m_search);
    m_searchButton =
        new IconButton(QStringLiteral("magnifyingglass"),
                       QCoreApplication::translate("EditorToolbar", "Search all notes"), content);
    bar->addWidget(m_searchButton);
    // The popover's field is a second view of the same query.
    auto* popover = new QMenu(this);
    auto* popoverField = new QWidgetAction(popover);
    popoverField->setText(m_searchButton->accessibleName());
    auto* wideField = new SearchField(store, popover);
    wideField->setFixedWidth(240);
    popoverField->setDefaultWidget(wideField);
    popover->addAction(popoverField);
    m_searchButton->setMenu(popover);
    m_searchButton->setPopupMode(QToolButton::InstantPopup);
    connect(popover, &QMenu::aboutToShow, wideField, [this, popover, wideField] {
        // The popover takes the solid palette, and its field takes focus so typing goes straight
        // into the query.
        popover->setPalette(ViewStyle::solid(palette()));
        wideField->field()->setFocus();
    });

    m_scroll->setWidget(content);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);

    // Selection and preference changes redraw the pin and look buttons and run applyLayout again;
    // speech changes refresh the two speech buttons.
    connect(&store, &NoteStore::selectedIDChanged, this, &EditorToolbar::showState);
    connect(&prefs, &Prefs::pinnedChanged, this, &EditorToolbar::showState);
    connect(&prefs, &Prefs::backgroundOpacityChanged, this, &EditorToolbar::showState);
    connect(&prefs, &Prefs::windowOpacityChanged, this, &EditorToolbar::showState);
    connect(&speech, &SpeechCenter::isSpeakingChanged, this, &EditorToolbar::showSpeech);
    connect(&speech, &SpeechCenter::isListeningChanged, this, &EditorToolbar::showSpeech);
    showState();
    showSpeech();
    // These three calls set every button's state before the toolbar first shows.
    applyLayout();
}

IconButton* EditorToolbar::addButton(QHBoxLayout* group, const QString& symbol, const QString& tooltip) {
    // The button is parented to the widget holding the group's layout; adding it to the layout
    // gives it that parent in any case.
    auto* button = new IconButton(symbol, tooltip, group->parentWidget() ? group->parentWidget() : nullptr);
    group->addWidget(button);
    return button;
}

void EditorToolbar::setLeading(bool leading, QWidget* windowButtons) {
    m_leading = leading;
    m_leadingSpace->setLeading(leading, windowButtons);
    // The layout runs again because leading room changes the width the thresholds see.
    applyLayout();
}

void EditorToolbar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Each resize runs applyLayout, so the thresholds track the live width.
    applyLayout();
}

void EditorToolbar::applyLayout() {
    m_layout = layoutFor(width(), m_leading);
    const bool selected = m_menu.store.selectedID().has_value();
    for (IconButton* button : m_insertButtons)
        button->setVisible(selected && m_layout.separateInsertButtons);
    m_insertMenu->setVisible(selected && !m_layout.separateInsertButtons);
    m_format->setVisible(selected);
    m_noteGroup->setVisible(selected);
    m_search->setVisible(m_layout.inlineSearch);
    m_searchButton->setVisible(!m_layout.inlineSearch);
    // When the flag is set, the content keeps at least its natural width; with the scroll bars
    // off, whatever does not fit is cut off at the right instead of squeezing the buttons.
    m_scroll->widget()->setMinimumWidth(m_layout.scrolls ? m_scroll->widget()->sizeHint().width() : 0);
}

void EditorToolbar::showState() {
    const Prefs& prefs = m_menu.prefs;
    m_pin->setSymbol(prefs.pinned() ? QStringLiteral("pin.fill") : QStringLiteral("pin"), pinTip());
    // Made checkable here so that the pin shows as checked while the window is pinned.
    m_pin->setCheckable(true);
    m_pin->setChecked(prefs.pinned());
    if (prefs.isSolid())
        m_look->setSymbol(
            QStringLiteral("square.fill"),
            QCoreApplication::translate("EditorToolbar", "Back to see-through glass (Ctrl+Alt+G)"));
    else
        m_look->setSymbol(QStringLiteral("square.dashed"),
                          QCoreApplication::translate("EditorToolbar", "Make solid (Ctrl+Alt+G)"));
    // Selection changes also arrive here, and they decide which note buttons show, so the layout
    // runs again.
    applyLayout();
}

void EditorToolbar::showSpeech() {
    if (m_speech.isSpeaking())
        m_readAloud->setSymbol(QStringLiteral("stop.circle.fill"), stopReadingTip());
    else
        m_readAloud->setSymbol(QStringLiteral("speaker.wave.2"), readAloudTip());
    // The filled microphone symbol and the checked state both follow whether the service is
    // listening.
    m_dictate->setSymbol(m_speech.isListening() ? QStringLiteral("mic.fill") : QStringLiteral("mic"),
                         dictateTip());
    m_dictate->setChecked(m_speech.isListening());
}

} // namespace nimbral
