#pragma once

#include "store/NoteStore.h"
#include "support/TestSettings.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <memory>

namespace nimbral::test {

// A data folder of its own holding one data file with the fuzzed bytes, and a store that reads it
// the way the program does at start-up.
class FuzzedFolder {
public:
    FuzzedFolder(const QString& fileName, const QByteArray& bytes);
    NoteStore& store() { return *m_store; }
    Prefs& prefs() { return m_settings.prefs; }

    // Private XDG folders and data folder, and an offscreen widget application, for the process.
    static void startApplication(int* argc, char*** argv);
    // Lets queued work (deferred saves, views built on the next turn) run.
    static void settle();

private:
    TestSettings m_settings;
    QTemporaryDir m_dir;
    std::unique_ptr<NoteStore> m_store;
};

} // namespace nimbral::test
