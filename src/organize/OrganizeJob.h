#pragma once

#include "model/Note.h"
#include "organize/LanguageModelFailure.h"
#include "organize/LanguageModelServer.h"
#include "organize/OrganizeGroup.h"

#include <QObject>
#include <QThread>
#include <memory>
#include <stop_token>

namespace nimbral {

// One organizer run on a thread of its own, reporting on the thread that made the job: progress
// texts, then either the groups or the failure. Nothing is reported once the job is gone.
class OrganizeJob : public QObject {
    Q_OBJECT

public:
    OrganizeJob(QList<Note> notes, int maxFolders, QString hint,
                LanguageModelServer server = LanguageModelServer::fromEnvironment(),
                QObject* parent = nullptr);
    // Stops the run and waits for its thread, which the stop cuts short.
    ~OrganizeJob() override;

    void start();
    // The run ends before its next request, or at once when a request is under way, and reports a
    // cancelled failure.
    void cancel();

signals:
    void progress(const QString& status);
    void finished(const QList<OrganizeGroup>& groups);
    void failed(const LanguageModelFailure& failure);

private:
    std::unique_ptr<QThread> m_thread;
    std::stop_source m_stop;
    std::function<void(std::stop_token)> m_run;
};

} // namespace nimbral
