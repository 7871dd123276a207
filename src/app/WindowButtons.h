#pragma once

#include "app/TrafficLightButton.h"

#include <QWidget>
#include <array>

namespace nimbral {

// The row of window buttons in the Mac's order: close, minimise, zoom and shrink to bubble. The
// owner gives each its action; the row is 92 points wide so it fills the leading space of a bar.
class WindowButtons : public QWidget {
    Q_OBJECT
public:
    explicit WindowButtons(QWidget* parent = nullptr);

    static constexpr int width = 92;
    static constexpr int height = 28;

    TrafficLightButton* button(TrafficLightButton::Kind kind) const { return m_buttons[int(kind)]; }

private:
    std::array<TrafficLightButton*, 4> m_buttons{};
};

} // namespace nimbral
