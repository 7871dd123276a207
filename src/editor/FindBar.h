#pragma once

#include <QFrame>

class QLineEdit;
class QTextEdit;

namespace nimbral {

// A small bar over the top of a text view that finds text in it: typing finds the first match
// after the caret, Return the next one, Shift+Return the previous one, Escape closes the bar.
class FindBar : public QFrame {
    Q_OBJECT

public:
    explicit FindBar(QTextEdit* view);

    void open();
    // Selects the next match of the field's text; opens the bar when there is nothing to find.
    void findNext();
    QLineEdit* field() const { return m_field; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool find(bool backward, bool fromSelectionStart);

    QTextEdit* m_view;
    QLineEdit* m_field;
};

} // namespace nimbral
