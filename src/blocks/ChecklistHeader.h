/*
 * Declares the header above a checklist's rows, which holds its child widgets and remembers the
 * last progress it drew. Its signals carry the menu's actions to the list that owns it, and
 * showProgress carries state back.
 */
#pragma once

#include "blocks/ChecklistProgress.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QToolButton;

namespace nimbral {

// The line above a checklist's rows: progress bar, "done/total" and the menu of list actions.
class ChecklistHeader : public QWidget {
    Q_OBJECT

public:
    ChecklistHeader(const QColor& accent, QWidget* parent = nullptr);

    void showProgress(const ChecklistProgress& progress, bool hideCompleted);

    QProgressBar* bar() const { return m_bar; }
    QLabel* count() const { return m_count; }
    QToolButton* menuButton() const { return m_menuButton; }
    QMenu* menu() const { return m_menu; }

signals:
    void hideCompletedToggled(bool hide);
    void uncheckAll();
    void moveCompletedToBottom();
    void removeCompleted();

private:
    QColor m_accent;
    QProgressBar* m_bar;
    QLabel* m_count;
    QToolButton* m_menuButton;
    QMenu* m_menu;
    QAction* m_hideCompleted;
    // Empty until the first showProgress, so the first call always draws.
    std::optional<ChecklistProgress> m_shown;
};

} // namespace nimbral
