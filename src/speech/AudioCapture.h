#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <optional>

namespace nimbral {

// A source of audio for dictation: the microphone, or a recording standing in for it.
class AudioCapture : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts capturing; returns the text to show the user when that fails.
    virtual std::optional<QString> start() = 0;
    virtual void stop() = 0;
    // The layout of the captured bytes; valid once started.
    virtual QAudioFormat format() const = 0;

signals:
    // Whole or partial frames in format(), in order.
    void captured(const QByteArray& pcm);
    // A recording has no more audio.
    void ended();
    // The device broke off after starting.
    void failed(const QString& reason);
};

} // namespace nimbral
