#pragma once

#include "blocks/BlockNav.h"
#include "blocks/HandleDrag.h"
#include "model/ContentRecords.h"

#include <QWidget>

class QLineEdit;
class QVariantAnimation;

namespace nimbral {

// One item of a checklist: drag handle, done button, text field and, while the pointer is over the
// row, a delete button. The handle, button and cross are painted by the row itself so a long list
// costs one child widget per row. The row reports what the user did; the list decides.
class ChecklistRow : public QWidget {
    Q_OBJECT

public:
    ChecklistRow(const ChecklistItem& item, const QColor& accent, QWidget* parent = nullptr);

    QUuid id() const { return m_item.id; }
    const ChecklistItem& item() const { return m_item; }
    // Shows the item as it now is, touching only what differs; the caret stays where it was.
    void setItem(const ChecklistItem& item);
    QLineEdit* field() const { return m_field; }
    bool isHovered() const { return m_hover; }
    bool isDropTarget() const { return m_dropTarget; }

    QRect handleRect() const;
    QRect doneRect() const;
    QRect deleteRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void toggled();
    void deleteRequested();
    void submitted();
    void textEdited(const QString& text);
    void navigated(nimbral::BlockNav nav);
    void backspacedAtStart();
    void dropped(const QUuid& dragged);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showDone();
    void nameForReaders();
    void setHover(bool hover);
    void setDropTarget(bool target);
    QVariantAnimation* tickAnimation();

    ChecklistItem m_item;
    QColor m_accent;
    QLineEdit* m_field;
    bool m_hover = false;
    bool m_dropTarget = false;
    HandleDrag m_drag;
    QVariantAnimation* m_tick = nullptr;
};

} // namespace nimbral
