#pragma once

#include <QProcess>
#include <QTemporaryDir>

namespace nimbral::test {

// The number of notes in a notes file, or -1 when it is missing or does not decode.
int notesInFile(const QString& path);

// The program started as a user would, with a home of its own: settings, notes, the runtime folder
// of the one-instance socket, and a system bus that answers only when a test provides one.
class NimbralProcess {
public:
    NimbralProcess();
    ~NimbralProcess();

    QString dataFolder() const { return m_home.filePath(QStringLiteral("data")); }
    QString notesFile() const { return m_home.filePath(QStringLiteral("data/notes.json")); }
    // A path in the home for the test's own files.
    QString homeFile(const QString& name) const { return m_home.filePath(name); }
    QString configFolder() const { return m_home.filePath(QStringLiteral("config")); }
    QString runtimeFolder() const { return m_home.filePath(QStringLiteral("runtime")); }
    QProcessEnvironment& environment() { return m_environment; }
    // The socket later starts reach the program by, or nothing while there is none.
    QString socketFile() const;
    // Whether a program holds the data folder's instance lock.
    bool instanceLockHeld() const;

    // Starts the first instance and waits until it wrote its notes file.
    bool start(const QStringList& arguments = {});
    // Starts the first instance without waiting for anything but the process.
    bool launch(const QStringList& arguments = {});
    // Starts another start with the same environment, without waiting for it.
    void startAgain(QProcess& again, const QStringList& arguments);
    // Runs another start to its end; its exit code.
    int runAgain(const QStringList& arguments, QByteArray* out = nullptr, QByteArray* err = nullptr);
    // The number of notes in the notes file, or -1 when it does not decode.
    int notesOnDisk() const;
    QProcess& process() { return m_process; }

private:
    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
    QProcess m_process;
};

} // namespace nimbral::test
