#pragma once

#include "text/TextChange.h"
#include "text/TextDocumentConverter.h"

#include <QMap>
#include <QPointer>
#include <QTextEdit>
#include <functional>
#include <optional>

class QMenu;

namespace nimbral {

class FindBar;
class RichTextCoordinator;

// The text view of every piece of note text: a QTextEdit on its own document and undo history.
// Key commands and typed text go to its coordinator first; it ticks check boxes on click, opens
// links on click (through the bridge's link opener), pastes plain text (or attachments) and, on request,
// formatted text, and draws the boxes and pills of code behind its text. One point is one device-independent
// pixel.
class NimbralTextView : public QTextEdit {
    Q_OBJECT

public:
    static constexpr double linePadding = 5; // between the text inset and the start of a line
    static constexpr double defaultTabInterval = 28;

    explicit NimbralTextView(QWidget* parent = nullptr);
    ~NimbralTextView() override;

    RichTextCoordinator* coordinator() const;
    void setCoordinator(RichTextCoordinator* coordinator);

    // The space between the view's edges and its lines of text.
    void setTextInsets(double horizontal, double vertical);
    void setInsertionPointColor(const QColor& color);
    TextDocumentConverter::Display display() const;
    // The body text size of the preferences.
    static double fontSize();
    // A described font as this view draws it.
    QFont qtFont(const FontDescription& font) const;

    // The whole text, or a range of it, as styled text.
    StyledText styledText() const;
    StyledText styledText(TextRange range) const;
    int textLength() const;
    // Replaces the whole text without an undo step or a change report (loading stored text).
    void setStyledText(const StyledText& text);
    // Loads a stored text with the caret at its end and the typing attributes of its last
    // character, less any attachment (the body attributes when it is empty). When there is no stored
    // text or it does not load, its plain string `plain` is shown instead, so the first edit cannot
    // replace words the stored form lost with nothing.
    void loadStored(const std::optional<QByteArray>& rtfd, const QString& plain = {});
    // Replaces the whole text with a stored one as one undo step without a change report, keeping
    // the selection as far as the new text reaches; `restyle` runs inside the same step.
    void replaceWithStored(const std::optional<QByteArray>& rtfd, const QString& plain,
                           const std::function<void()>& restyle);
    // Runs a change of the text that is part of loading it: no undo step, no change report.
    void loadQuietly(const std::function<void()>& change);
    bool isLoading() const { return m_loading; }
    bool isUndoing() const { return m_undoing; }
    // Inside an input method event that only shows a composition (no text changes).
    bool isComposing() const { return m_inComposition; }

    TextRange selectedRange() const;
    void setSelectedRange(TextRange range);
    // The whole paragraphs around the selection.
    TextRange paragraphRange(TextRange range) const;
    Attributes typingAttributes() const;
    void setTypingAttributes(const Attributes& attributes);
    bool typingFontIsFixedPitch() const;

    // Carries out a change (positions shifted by `offset`) as one undo step named by the change,
    // and takes on its typing attributes; false when the view refuses it (read-only, or a case
    // change of code).
    bool apply(TextChange change, int offset = 0);
    bool allowsChange(TextRange range, const QString& replacement) const;
    // The name of the step Undo would take back, if it has one.
    QString undoActionName() const;
    // Invokable, so the menus reach these in place of QTextEdit's slots of the same names.
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    // The last undo step only finishes the one before it (restyling after typing): Undo and Redo
    // take both together.
    void markLastStepAsFollowUp();
    // Forgets every undo and redo step.
    void clearUndoHistory();

    // Pasting: text the clipboard offers (none when it holds images or files).
    static std::optional<QString> pastedText();
    Q_INVOKABLE void pasteWithFormatting();
    void autoFormat();
    // The context menu for a point of the view.
    QMenu* contextMenu(const QPoint& position);
    // Ticks or unticks the check box under a point of the viewport; false when there is none.
    bool toggleCheckBox(const QPoint& position);
    void showFindBar();
    // The next match of the find bar's text, or the find bar when nothing has been looked for yet.
    void findNext();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A change to or from the dark appearance repaints the text's colours.
    void changeEvent(QEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

    // What lies behind the text, in viewport coordinates: code boxes and pills.
    virtual void drawBackground(QPainter& painter, const QRect& exposed);
    QPointF documentOffset() const;
    QPointF textOrigin() const; // where the first line starts, in document coordinates

private:
    // A stored text, or its plain string when there is none or it does not load.
    std::optional<StyledText> storedText(const std::optional<QByteArray>& rtfd, const QString& plain) const;
    void insertPasted(const StyledText& text);
    void setTypingParagraphStyle(QTextCursor& cursor, int caret, const std::optional<ParagraphStyle>& style);
    void typeInOneStep(QKeyEvent* event);
    void insertParagraph();
    QRectF glyphRect(int position) const;

    QPointer<RichTextCoordinator> m_coordinator;
    FindBar* m_findBar = nullptr;
    // Qt counts undo commands, and one step may hold several: the steps are kept by the count at
    // their ends, so Redo knows where the next one ends.
    struct UndoStep {
        QString name;
        bool followUp = false; // it only finishes the step before it
    };
    QMap<int, UndoStep> m_undoSteps;
    QPointF m_insets;
    Appearance m_appearance = Appearance::light; // the colours of the text are drawn in
    // Where the last run of typing left the caret and the undo history, to join the next key to it.
    struct TypingRun {
        int steps = -1;
        int caret = -1;
    } m_typingRun;
    // The link under the last press of the left button, opened if the button comes up on it
    // without a drag.
    struct PressedLink {
        QString link;
        QPoint at;
    } m_pressedLink;
    bool m_loading = false;
    bool m_undoing = false;
    bool m_composing = false;     // a composition is open
    bool m_inComposition = false; // handling an event that only updates it
};

} // namespace nimbral
