#pragma once

#include "store/Alert.h"

#include <QUrl>
#include <functional>

namespace nimbral {

// Opens a link a person clicked in a note. Links come from other people's notes (sync, import,
// paste), so only web and mail links (http, https, mailto) open at once; any other target is shown
// first and opens once the person confirms, and a local file that would run (a program, a script
// or a desktop entry) is refused with a message and never handed on.
class LinkOpener {
public:
    using Open = std::function<void(const QUrl&)>;

    // `present` shows the question or the refusal (without one, only web and mail links open);
    // `open` hands a link to the desktop.
    LinkOpener(AlertPresenter present, Open open);

    void open(const QUrl& link) const;

    // The question asked before `link` opens; "Open" runs `open`.
    static Alert confirmation(const QUrl& link, std::function<void()> open);
    // The message shown for a link to a file that would run.
    static Alert refusal(const QUrl& link);
    static bool opensAtOnce(const QUrl& link);
    static bool wouldRun(const QUrl& link);

private:
    AlertPresenter m_present;
    Open m_open;
};

} // namespace nimbral
