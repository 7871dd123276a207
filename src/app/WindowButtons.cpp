/*
 * Makes the four traffic-light buttons as children of the fixed-size row, each kept under its
 * kind's index so button() can return it.
 */
#include "app/WindowButtons.h"

namespace nimbral {
namespace {

constexpr int leading = 12;
constexpr int step = 20;

} // namespace

WindowButtons::WindowButtons(QWidget* parent)
    : QWidget(parent) {
    setFixedSize(width, height);
    using Kind = TrafficLightButton::Kind;
    for (const Kind kind : {Kind::close, Kind::minimise, Kind::zoom, Kind::shrink}) {
        auto* button = new TrafficLightButton(kind, this);
        // A kind whose index is 2 sits at x = 12 + 2 × 20 = 52, centred vertically in the 28-point
        // row.
        button->move(leading + int(kind) * step, (height - button->height()) / 2);
        m_buttons[int(kind)] = button;
    }
    button(Kind::shrink)->hintText = tr("Shrink to bubble  Ctrl+Alt+H");
}

} // namespace nimbral
