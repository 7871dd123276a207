#pragma once

#include <QWidget>

class QVBoxLayout;

namespace nimbral {

class EditorBridge;

// Every formatting command in one panel: auto format, paragraph styles, character styles, size,
// lists, alignment, indentation, line spacing, date, rule, clear and the colours. It keeps no state:
// each control runs its bridge command on the bridge's text view and hands the keyboard back to it.
class FormatPanel : public QWidget {
    Q_OBJECT

public:
    // The rule the panel inserts: on a line of its own wherever the caret is.
    static QString ruleText();

    explicit FormatPanel(EditorBridge& bridge, QWidget* parent = nullptr);

    // The panel as a popup under `anchor`, gone once it closes.
    static FormatPanel* popUp(EditorBridge& bridge, QWidget* anchor);

private:
    void addStyleRows(QVBoxLayout* column);
    void addToolRows(QVBoxLayout* column);
    // Puts the caret back in the text the commands act on.
    void returnFocus();

    EditorBridge& m_bridge;
};

} // namespace nimbral
