#pragma once

#include "editor/NimbralTextView.h"

#include <functional>
#include <optional>

namespace nimbral {

// The text view of one text block: a note text view that reports taking the focus and draws a
// placeholder while it is empty.
class BlockTextView : public NimbralTextView {
    Q_OBJECT

public:
    explicit BlockTextView(QWidget* parent = nullptr);

    std::function<void()> onFocus;
    void setPlaceholder(const std::optional<QString>& text, const QFont& font = {});
    const std::optional<QString>& placeholder() const { return m_placeholder; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void drawBackground(QPainter& painter, const QRect& exposed) override;

private:
    std::optional<QString> m_placeholder;
    QFont m_placeholderFont;
};

} // namespace nimbral
