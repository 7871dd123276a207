#pragma once

#include "model/Note.h"
#include "organize/BackgroundRun.h"
#include "organize/LanguageModelFailure.h"
#include "organize/LanguageModelServer.h"
#include "organize/OrganizeGroup.h"

#include <QObject>

namespace nimbral {

// One organizer run on a thread of its own, reporting on the main thread: progress texts, then
// either the groups or the failure. Nothing is reported once the job is gone.
class OrganizeJob : public QObject {
    Q_OBJECT

public:
    OrganizeJob(QList<Note> notes, int maxFolders, QString hint,
                LanguageModelServer server = LanguageModelServer::fromEnvironment(),
                QObject* parent = nullptr);

    void start();
    // The run ends before its next request, or at once when a request is under way, and reports a
    // cancelled failure.
    void cancel() { m_run.stop(); }

signals:
    void progress(const QString& status);
    void finished(const QList<OrganizeGroup>& groups);
    void failed(const LanguageModelFailure& failure);

private:
    QList<Note> m_notes;
    int m_maxFolders;
    QString m_hint;
    LanguageModelServer m_server;
    BackgroundRun m_run; // last, so the thread is stopped and joined before the rest goes
};

} // namespace nimbral
