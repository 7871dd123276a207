#pragma once

#include <QWidget>

class QHBoxLayout;

namespace nimbral {

// A row of small buttons on a faint capsule, one point apart.
class ToolGroup : public QWidget {
    Q_OBJECT

public:
    explicit ToolGroup(QWidget* parent = nullptr);

    void add(QWidget* button);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_row;
};

} // namespace nimbral
