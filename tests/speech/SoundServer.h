#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace nimbral::test {

// A private PulseAudio server for one test program, in place of a sound card: a silent sink that
// plays into nothing (its monitor records what was played) and a microphone fed from a named pipe.
// Must start before anything asks Qt for audio devices.
class SoundServer {
public:
    static constexpr const char* speakers = "nimbral_speakers";

    // Why the server could not be had, or nothing once it runs.
    static std::optional<QString> start();
    static void stop();
    // The pipe the microphone hears; what is written is 16 kHz mono 16-bit samples.
    static QString microphonePipe();

private:
    static SoundServer& instance();
    QTemporaryDir m_dir;
    QProcess m_server;
};

} // namespace nimbral::test
