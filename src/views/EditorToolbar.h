#pragma once

#include "model/NoteKind.h"
#include "views/NoteMenu.h"

#include <QWidget>

class QHBoxLayout;
class QScrollArea;

namespace nimbral {

class IconButton;
class LeadingSpace;
class SearchField;
class SpeechCenter;

// The bar over the editor: new note, insert and format, speech, the window's pin and look, the
// note's actions and search. Its layout follows the width it has; its speech buttons follow the
// speech service.
class EditorToolbar : public QWidget {
    Q_OBJECT

public:
    struct Layout {
        bool separateInsertButtons;
        bool inlineSearch;
        bool scrolls;
    };
    // The layout for a bar of `width`; a leading bar gives 134 points to the window's buttons.
    static Layout layoutFor(int width, bool leading);

    EditorToolbar(NoteMenu menu, SpeechCenter& speech, QWidget* parent = nullptr);

    void setLeading(bool leading, QWidget* windowButtons);
    Layout currentLayout() const { return m_layout; }
    SearchField* searchField() const { return m_search; }
    IconButton* readAloudButton() const { return m_readAloud; }
    IconButton* dictateButton() const { return m_dictate; }

Q_SIGNALS:
    void formatRequested();
    void settingsRequested();
    void sidebarToggled();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLayout();
    void showState();
    void showSpeech();
    IconButton* addButton(QHBoxLayout* group, const QString& symbol, const QString& tooltip);

    NoteMenu m_menu;
    SpeechCenter& m_speech;
    bool m_leading = false;
    Layout m_layout{true, true, false};
    LeadingSpace* m_leadingSpace;
    QScrollArea* m_scroll;
    QWidget* m_noteGroup;
    QList<IconButton*> m_insertButtons;
    IconButton* m_insertMenu;
    IconButton* m_format;
    IconButton* m_readAloud;
    IconButton* m_dictate;
    IconButton* m_pin;
    IconButton* m_look;
    SearchField* m_search;
    IconButton* m_searchButton;
};

} // namespace nimbral
