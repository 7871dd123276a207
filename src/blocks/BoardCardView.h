#pragma once

#include "blocks/HandleDrag.h"
#include "model/ContentRecords.h"

#include <QWidget>

class QMenu;
class QPlainTextEdit;

namespace nimbral {

// One card of a board: a tinted rounded rectangle with a colour bar, a drag handle and its text.
// The text is painted; a click on it opens an editor in place, so a board of thousands of cards
// holds one text editor at most. While the pointer is over the card, a menu button offers the
// card colours and "Delete card".
class BoardCardView : public QWidget {
    Q_OBJECT

public:
    // Edits the card's text in place, with the keyboard focus.
    void beginEditing();
    static constexpr int maxLines = 12;

    BoardCardView(const BoardCard& card, const QUuid& column, QWidget* parent = nullptr);

    QUuid id() const { return m_card.id; }
    const BoardCard& card() const { return m_card; }
    // Shows the card as it now is; an editor open on it keeps its caret.
    void setCard(const BoardCard& card);
    QUuid column() const { return m_column; }
    void setColumn(const QUuid& column) { m_column = column; }

    bool isHovered() const { return m_hover; }
    // The editor while the text is being edited, else null.
    QPlainTextEdit* editor() const { return m_editor; }
    QMenu* menu() const { return m_menu; }
    QColor tint() const;

    QRect handleRect() const;
    QRect textRect() const;
    QRect menuRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void textEdited(const QString& text);
    void colorChosen(qint64 colorIndex);
    void deleteRequested();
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
    void dropEvent(QDropEvent* event) override;

private:
    QString accessibleText() const;
    int textHeight(int textWidth) const;
    QColor paletteColor() const;
    void endEditing();
    void openMenu();

    BoardCard m_card;
    QUuid m_column;
    QPlainTextEdit* m_editor = nullptr;
    QMenu* m_menu = nullptr;
    bool m_hover = false;
    HandleDrag m_drag;
};

} // namespace nimbral
