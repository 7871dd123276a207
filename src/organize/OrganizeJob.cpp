#include "organize/OrganizeJob.h"

#include "organize/Organizer.h"

#include <QCoreApplication>
#include <QPointer>

namespace nimbral {
namespace {

// Runs `deliver` on the main thread if the job still exists then.
template <class Deliver> void onMainThread(const QPointer<OrganizeJob>& job, Deliver deliver) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [job, deliver = std::move(deliver)] {
            if (job) deliver(*job);
        },
        Qt::QueuedConnection);
}

} // namespace

OrganizeJob::OrganizeJob(QList<Note> notes, int maxFolders, QString hint, LanguageModelServer server,
                         QObject* parent)
    : QObject(parent) {
    const QPointer<OrganizeJob> self(this);
    m_run = [self, notes = std::move(notes), maxFolders, hint = std::move(hint),
             server = std::move(server)](std::stop_token stop) {
        const auto report = [&](const QString& status) {
            onMainThread(self, [status](OrganizeJob& job) { emit job.progress(status); });
        };
        try {
            QList<OrganizeGroup> groups = Organizer::plan(notes, maxFolders, hint, report, stop, server);
            onMainThread(self, [groups = std::move(groups)](OrganizeJob& job) { emit job.finished(groups); });
        } catch (const LanguageModelFailure& failure) {
            onMainThread(self, [failure](OrganizeJob& job) { emit job.failed(failure); });
        }
    };
}

OrganizeJob::~OrganizeJob() {
    m_stop.request_stop();
    if (m_thread) m_thread->wait();
}

void OrganizeJob::start() {
    if (m_thread) return;
    m_thread.reset(QThread::create(m_run, m_stop.get_token()));
    m_thread->start();
}

void OrganizeJob::cancel() {
    m_stop.request_stop();
}

} // namespace nimbral
