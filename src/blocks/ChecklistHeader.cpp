/*
 * Builds a checklist header from a progress bar, a "done/total" label and a menu button. The
 * menu's actions re-emit as the header's own signals, so the list that owns the header performs
 * each action. The owner pushes state back through showProgress, which also keeps the "Hide
 * completed" check in step.
 */
#include "blocks/ChecklistHeader.h"

#include "blocks/BlockStyle.h"
#include "blocks/Glyphs.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QToolButton>

namespace nimbral {

ChecklistHeader::ChecklistHeader(const QColor& accent, QWidget* parent)
    : QWidget(parent)
    , m_accent(accent)
    , m_bar(new QProgressBar(this))
    , m_count(new QLabel(this))
    , m_menuButton(new QToolButton(this))
    , m_menu(new QMenu(this)) {
    auto* layout = new QHBoxLayout(this);
    // The bottom margin is small so the header sits close to the rows below it.
    layout->setContentsMargins(18, 10, 18, 2);
    layout->setSpacing(10);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(6);
    layout->addWidget(m_bar, 1);
    m_count->setFont(BlockStyle::font(11));
    QPalette countPalette = m_count->palette();
    countPalette.setColor(QPalette::WindowText, BlockStyle::secondary(palette()));
    m_count->setPalette(countPalette);
    layout->addWidget(m_count);

    m_hideCompleted = m_menu->addAction(QCoreApplication::translate("ChecklistHeader", "Hide completed"));
    // A checkable action, so the menu itself shows whether completed items are hidden.
    m_hideCompleted->setCheckable(true);
    connect(m_hideCompleted, &QAction::toggled, this, &ChecklistHeader::hideCompletedToggled);
    connect(m_menu->addAction(QCoreApplication::translate("ChecklistHeader", "Uncheck all")),
            &QAction::triggered, this, &ChecklistHeader::uncheckAll);
    connect(m_menu->addAction(QCoreApplication::translate("ChecklistHeader", "Move completed to bottom")),
            &QAction::triggered, this, &ChecklistHeader::moveCompletedToBottom);
    m_menu->addSeparator();
    connect(m_menu->addAction(QCoreApplication::translate("ChecklistHeader", "Remove completed")),
            &QAction::triggered, this, &ChecklistHeader::removeCompleted);

    m_menuButton->setAutoRaise(true);
    m_menuButton->setIcon(Glyphs::icon(
        [](QPainter& painter, const QRectF& box, const QColor& color) {
            Glyphs::circle(painter, box, color);
            Glyphs::ellipsis(painter, box.adjusted(3, 3, -3, -3), color);
        },
        BlockStyle::secondary(palette()), 16));
    m_menuButton->setToolTip(QCoreApplication::translate("ChecklistHeader", "More"));
    m_menuButton->setAccessibleName(QCoreApplication::translate("ChecklistHeader", "More checklist actions"));
    m_menuButton->setMenu(m_menu);
    // InstantPopup opens the menu on press, and the style sheet removes the arrow Qt would draw
    // beside the icon.
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    layout->addWidget(m_menuButton);
}

void ChecklistHeader::showProgress(const ChecklistProgress& progress, bool hideCompleted) {
    {
        // Blocked so that setting the check from the owner's state does not send
        // hideCompletedToggled back to the owner.
        const QSignalBlocker quiet(m_hideCompleted);
        m_hideCompleted->setChecked(hideCompleted);
    }
    // The check above is synced first because hideCompleted is not part of the progress this early
    // return compares.
    if (m_shown == progress) return;
    m_shown = progress;
    // total() is at least 1, so an empty list gets range 0..1 with value 0, which is an empty bar.
    m_bar->setRange(0, int(progress.total()));
    m_bar->setValue(int(progress.done));
    QPalette barPalette = m_bar->palette();
    // The bar turns green only when every item is done and the list is not empty; otherwise it
    // uses the accent.
    barPalette.setColor(QPalette::Highlight, progress.complete() ? BlockStyle::green(palette()) : m_accent);
    m_bar->setPalette(barPalette);
    m_count->setText(progress.text());
}

} // namespace nimbral
