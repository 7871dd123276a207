#include "journeys/Person.h"

#include <QProcess>

namespace nimbral::test {
namespace {

void xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(30000);
}

QStringList pointerAt(QPoint at) {
    return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())};
}

} // namespace

void Person::click(QPoint at, int button) {
    xdotool(pointerAt(at) + QStringList{QStringLiteral("click"), QString::number(button)});
}

void Person::drag(QPoint from, QPoint to) {
    // A hand moves in many small steps, a few milliseconds apart; the drag starts after the first
    // few points and the target sees the pointer arrive.
    QStringList steps = pointerAt(from) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")};
    constexpr int count = 24;
    for (int step = 1; step <= count; ++step) {
        const QPoint at = from + (to - from) * step / count;
        steps += {QStringLiteral("sleep"), QStringLiteral("0.03"), QStringLiteral("mousemove"),
                  QString::number(at.x()), QString::number(at.y())};
    }
    steps += {QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mouseup"), QStringLiteral("1")};
    xdotool(steps);
}

void Person::type(const QString& text) {
    // xdotool types a line break as a key no editor takes; a person presses Return. Its type
    // command takes every argument after it as text, so each line is a command of its own.
    const QStringList lines = text.split(u'\n');
    for (qsizetype line = 0; line < lines.size(); ++line) {
        if (line > 0) press(QStringLiteral("Return"));
        if (!lines[line].isEmpty()) xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("8"), lines[line]});
    }
}

void Person::press(const QString& keys) {
    xdotool({QStringLiteral("key"), keys});
}

void Person::wheel(QPoint at, int clicks) {
    xdotool(pointerAt(at) + QStringList{QStringLiteral("click"), QStringLiteral("--repeat"),
                                           QString::number(std::abs(clicks)), QStringLiteral("--delay"),
                                           QStringLiteral("30"), clicks > 0 ? QStringLiteral("5") : QStringLiteral("4")});
}

void Person::moveTo(QPoint at) {
    xdotool(pointerAt(at));
}

} // namespace nimbral::test
