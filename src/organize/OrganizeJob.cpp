/*
 * Runs Organizer::plan on a BackgroundRun thread and hands its progress texts, then the groups or
 * the failure, to the main thread as signals. start copies the inputs into the worker's lambda, so
 * the worker reads none of the job's members while it runs.
 */
#include "organize/OrganizeJob.h"

#include "organize/Organizer.h"

namespace nimbral {

OrganizeJob::OrganizeJob(QList<Note> notes, int maxFolders, QString hint, LanguageModelServer server,
                         QObject* parent)
    : QObject(parent)
    , m_notes(std::move(notes))
    , m_maxFolders(maxFolders)
    , m_hint(std::move(hint))
    , m_server(std::move(server)) {}

void OrganizeJob::start() {
    // The worker holds only this QPointer to the job, which turns null once the job is deleted.
    const QPointer<OrganizeJob> self(this);
    m_run.start([self, notes = m_notes, maxFolders = m_maxFolders, hint = m_hint,
                 server = m_server](std::stop_token stop) {
        const auto report = [&](const QString& status) {
            BackgroundRun::onMainThread(self, [status](OrganizeJob& job) { emit job.progress(status); });
        };
        try {
            QList<OrganizeGroup> groups = Organizer::plan(notes, maxFolders, hint, report, stop, server);
            BackgroundRun::onMainThread(self, [groups](OrganizeJob& job) { emit job.finished(groups); });
        } catch (const LanguageModelFailure& failure) {
            BackgroundRun::onMainThread(self, [failure](OrganizeJob& job) { emit job.failed(failure); });
        }
    });
}

} // namespace nimbral
