#pragma once

#include <QString>
#include <functional>

namespace nimbral::SystemLog {

// Writes one line beginning "Nimbral: " to standard error and to syslog, where journald collects it.
void write(const QString& message);

// Tests read the lines instead; an empty handler restores the system log.
using Handler = std::function<void(const QString& line)>;
void setHandler(Handler handler);

} // namespace nimbral::SystemLog
