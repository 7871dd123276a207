#pragma once

#include <QString>
#include <functional>

// File names every common file system takes: no "/ \ : * ? \" < > |" or control characters, no
// leading dot, no trailing space or dot, no reserved device name, at most 255 bytes in UTF-8.
namespace nimbral::PortableFileName {

// `title` made portable; `fallback` when nothing is left of it. `suffix` (such as ".md") is kept
// whole within the length limit.
QString of(const QString& title, const QString& suffix, const QString& fallback);

// `base` + `suffix`, or with " 2", " 3", ... after `base`, whichever is first not `taken`.
// Names are compared ignoring case, as several file systems do.
QString unique(const QString& base, const QString& suffix, const std::function<bool(const QString&)>& taken);

} // namespace nimbral::PortableFileName
