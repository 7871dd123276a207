#pragma once

#include <QWidget>

namespace nimbral {

// Holds a fixed-width column and the divider after it, and shows a part of them: the part nearest
// the divider stands in the width given, so as the part grows the column moves in from the leading
// edge, and it fades in with it.
class SlidingColumn : public QWidget {
    Q_OBJECT

public:
    SlidingColumn(QWidget* column, QWidget* divider, QWidget* parent = nullptr);

    // How much of the column shows, from 0 (none) to 1 (all of it, not faded). Whether it is shown
    // at all is its visibility, which whoever moves it keeps.
    double shown() const { return m_shown; }
    void setShown(double fraction);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int fullWidth() const;

    QWidget* m_column;
    QWidget* m_divider;
    double m_shown = 1.0;
};

} // namespace nimbral
