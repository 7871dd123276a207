/*
 * Opens the default input device as an AudioCapture and forwards what it records. start() picks a
 * format, starts a QAudioSource that writes into a QIODevice, and connects that device's readyRead
 * to the `captured` signal. An error stop of the source is reported through `failed` with a
 * sentence from describe(). start() and the destructor both call stop() first, so at most one
 * source is open at a time.
 */
#include "speech/MicrophoneCapture.h"

#include "speech/SpeechTexts.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>

namespace nimbral {

MicrophoneCapture::~MicrophoneCapture() {
    stop();
}

QString MicrophoneCapture::describe(QAudio::Error error) {
    switch (error) {
    case QAudio::NoError:
        return QCoreApplication::translate("MicrophoneCapture", "No error.");
    case QAudio::OpenError:
        return QCoreApplication::translate("MicrophoneCapture", "The audio device could not be opened.");
    case QAudio::IOError:
        return QCoreApplication::translate("MicrophoneCapture", "Reading from the audio device failed.");
    case QAudio::UnderrunError:
        return QCoreApplication::translate("MicrophoneCapture", "The audio device stopped delivering audio.");
    case QAudio::FatalError:
        return QCoreApplication::translate("MicrophoneCapture", "The audio device is not usable.");
    }
    // Reached only for an enumerator value the switch does not list.
    return QCoreApplication::translate("MicrophoneCapture", "Unknown audio error.");
}

std::optional<QString> MicrophoneCapture::start() {
    // A second start drops the earlier source and its connections before opening the new one.
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) return SpeechTexts::noMicrophone();
    QAudioFormat wanted;
    wanted.setSampleRate(16000);
    wanted.setChannelCount(1);
    wanted.setSampleFormat(QAudioFormat::Int16);
    // A device that cannot give 16 kHz mono Int16 is opened in its own preferred format; format()
    // reports whichever was chosen, so the reader can convert.
    m_format = device.isFormatSupported(wanted) ? wanted : device.preferredFormat();
    // A preferred format with no rate or no channels counts as no microphone.
    if (m_format.sampleRate() <= 0 || m_format.channelCount() <= 0) return SpeechTexts::noMicrophone();

    m_source = std::make_unique<QAudioSource>(device, m_format);
    QIODevice* input = m_source->start();
    // A null device or an error set at once means the source never ran; it is dropped here so a
    // later stop() finds nothing to stop.
    if (!input || m_source->error() != QAudio::NoError) {
        const QString reason = describe(m_source->error());
        m_source.reset();
        return SpeechTexts::microphoneFailed() + reason;
    }
    // Each readyRead hands on everything buffered so far, so chunk sizes follow the device and are
    // not fixed.
    connect(input, &QIODevice::readyRead, this, [this, input] { emit captured(input->readAll()); });
    connect(m_source.get(), &QAudioSource::stateChanged, this, [this](QAudio::State state) {
        // Only a stop caused by an error is reported; stop() disconnects before stopping, so its
        // own stop sends nothing.
        if (state == QAudio::StoppedState && m_source->error() != QAudio::NoError)
            emit failed(describe(m_source->error()));
    });
    return std::nullopt;
}

void MicrophoneCapture::stop() {
    if (!m_source) return;
    m_source->disconnect(this);
    m_source->stop();
    m_source.reset();
}

} // namespace nimbral
