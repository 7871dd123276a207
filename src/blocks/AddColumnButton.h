#pragma once

#include <QAbstractButton>

namespace nimbral {

// The board's "Add column" button: a plus and its label in a dashed rounded frame.
class AddColumnButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit AddColumnButton(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {160, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nimbral
