#pragma once

namespace nimbral::TerminationSignals {

// Turns SIGTERM, SIGINT and SIGHUP (a session ending, a service manager stopping the program,
// Ctrl+C in a terminal) into a normal quit of the event loop, so that everything saved on quit
// is saved. Call once, after the application object exists.
void quitApplicationOnSignals();

} // namespace nimbral::TerminationSignals
