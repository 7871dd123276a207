#pragma once

#include <QScrollArea>
#include <QWidget>

class QVBoxLayout;

namespace nimbral {

class NimbralTextView;
class SlashMenu;

// The floating list of the slash menu: a rounded translucent card above the text view's window that
// shows at most eight rows at once and never takes the keyboard focus. Rows follow the menu's items
// and selection; pointing at a row selects it, clicking it runs its command.
class SlashMenuPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int width = 260;
    static constexpr int rowPitch = 32;
    static constexpr int visibleRows = 8;

    explicit SlashMenuPanel(SlashMenu& menu);

    // Makes the panel a child window of `window`, above it.
    void attach(QWidget* window);
    // Hangs the panel below the "/" at `slash`, or above the line near the bottom of the screen,
    // and keeps it on the screen.
    void place(const NimbralTextView& view, int slash);
    QWidget* row(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildRows();
    void showSelected();

    SlashMenu& m_menu;
    QScrollArea* m_scroll;
    QWidget* m_rows;
    QVBoxLayout* m_layout;
};

} // namespace nimbral
