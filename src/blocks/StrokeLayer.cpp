/*
 * Keeps an image of a drawing's finished strokes current by running jobs on the global thread
 * pool. show decides whether the running job can take a longer list, a new job can go on from the
 * image on show, or a fresh image must be begun; start flags the previous job and launches the
 * next. run draws strokes in order and hands copies back to the main thread about every 50 ms, and
 * take accepts only those of the current job. A job is shared by both threads: owner is read on
 * the main thread only, and strokes and finished are guarded by its mutex.
 */
#include "blocks/StrokeLayer.h"

#include "blocks/StrokeRenderer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>
#include <atomic>
#include <cmath>
#include <mutex>

namespace nimbral {
namespace {

// How often a heavy drawing's image is handed over while it fills.
constexpr qint64 handOverMs = 50;

} // namespace

struct StrokeLayer::Job {
    QPointer<StrokeLayer> owner; // read on the main thread only
    QImage base;                 // the worker's alone once started
    qsizetype from = 0;
    QSize pixels;
    qreal ratio = 1;
    // Read between strokes without the lock; a cancelled job stops at its next stroke, and take
    // refuses its images in any case.
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    QList<Stroke> strokes; // guarded: grows while the job runs
    bool finished = false; // guarded: every stroke is drawn and no more are taken
};

StrokeLayer::StrokeLayer(QObject* parent)
    : QObject(parent) {}

StrokeLayer::~StrokeLayer() {
    // The running job holds its own shared pointer and outlives this object; the owner pointer
    // turns null, so its queued hand-overs are dropped.
    if (m_job) m_job->cancelled = true;
}

void StrokeLayer::show(const QList<Stroke>& strokes, const QSize& size, qreal ratio) {
    const bool firstAsk = m_ratio == 0;
    // Points become pixels rounded up: 101×50 at ratio 1.5 needs 152×75.
    const QSize pixels(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
    // The current pixels must be at least as large, so shrinking the view keeps the image.
    const bool covered =
        ratio == m_ratio && pixels.width() <= m_pixels.width() && pixels.height() <= m_pixels.height();
    if (covered && strokes == m_asked) return;
    const bool appended =
        strokes.size() >= m_asked.size() && std::equal(m_asked.cbegin(), m_asked.cend(), strokes.cbegin());
    m_asked = strokes;
    if (covered && appended) {
        // A job still drawing just takes the longer list under the lock, since run rereads its
        // size before each stroke; once finished is set it takes no more.
        if (m_job) {
            const std::lock_guard lock(m_job->mutex);
            if (!m_job->finished) {
                m_job->strokes = strokes;
                return;
            }
        }
        // Otherwise a job goes on from the image on show, from its count onward, when it still is
        // a prefix at the current size and ratio; this does not count as a rebuild.
        if (m_imageIsPrefix && m_image.size() == m_pixels && m_image.devicePixelRatio() == m_ratio)
            return start(m_image, m_imageCount);
    }
    if (!covered) {
        m_pixels = pixels;
        m_ratio = ratio;
    }
    // The image on show stays until the fresh one arrives; it only still counts when the list grew,
    // and then the strokes added since are still drawn by the canvas meanwhile.
    m_imageIsPrefix = m_imageIsPrefix && appended;
    // On the first ask or a change other than an append, nothing counts as pending: with 10
    // strokes, pendingFrom becomes 10 and only an 11th is pending.
    if (firstAsk || !appended) m_pendingFrom = strokes.size();
    ++m_rebuilds;
    // A null base makes run begin from a cleared image.
    start({}, 0);
}

QList<Stroke> StrokeLayer::pending() const {
    // Pending begins at the later of what the image holds and pendingFrom: image 5, pendingFrom 8,
    // 10 asked gives strokes 8 and 9.
    const qsizetype from = std::max(m_imageCount, m_pendingFrom);
    return m_imageIsPrefix && from < m_asked.size() ? m_asked.mid(from) : QList<Stroke>{};
}

bool StrokeLayer::settled() const {
    return m_imageIsPrefix && m_imageCount == m_asked.size() && m_image.size() == m_pixels &&
           m_image.devicePixelRatio() == m_ratio;
}

void StrokeLayer::start(QImage base, qsizetype from) {
    // The old job is flagged, not waited for; it stops at its next stroke.
    if (m_job) m_job->cancelled = true;
    auto job = std::make_shared<Job>();
    job->owner = this;
    job->base = std::move(base);
    job->from = from;
    job->pixels = m_pixels;
    job->ratio = m_ratio;
    job->strokes = m_asked;
    m_job = job;
    // The lambda holds its own shared pointer, so the job lives until run ends even once replaced.
    QThreadPool::globalInstance()->start([job] { run(job); });
}

void StrokeLayer::run(const std::shared_ptr<Job>& job) {
    // Hand-overs are queued on the application object so take runs on the main thread, the only
    // place owner may be read.
    const auto handOver = [&job](const QImage& image, qsizetype drawn, bool complete) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [job, image, drawn, complete] {
                if (StrokeLayer* owner = job->owner) owner->take(job.get(), image, drawn, complete);
            },
            Qt::QueuedConnection);
    };
    QImage image = std::move(job->base);
    // If the pixel size cannot be allocated the image stays null; strokes are then counted but not
    // painted.
    if (image.isNull()) {
        image = QImage(job->pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(job->ratio);
        image.fill(Qt::transparent);
    }
    qsizetype drawn = job->from;
    // Painting detaches the image from the one the main thread shows.
    QPainter painter;
    if (!image.isNull()) {
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing);
    }
    QElapsedTimer sinceHandOver;
    sinceHandOver.start();
    for (;;) {
        Stroke next;
        {
            const std::lock_guard lock(job->mutex);
            if (drawn >= job->strokes.size()) {
                job->finished = true;
                break;
            }
            // The stroke is copied under the lock, so the list can be replaced while it is drawn.
            next = job->strokes[drawn];
        }
        if (job->cancelled) return;
        if (painter.isActive()) StrokeRenderer::draw(painter, next);
        ++drawn;
        if (sinceHandOver.hasExpired(handOverMs)) {
            // A copy goes out because painting continues on this image; the last hand-over sends
            // the image itself once painting has ended.
            handOver(image.copy(), drawn, false);
            sinceHandOver.restart();
        }
    }
    painter.end();
    handOver(image, drawn, true);
}

void StrokeLayer::take(const Job* job, const QImage& image, qsizetype drawn, bool complete) {
    // Images from a job that was replaced are ignored.
    if (job != m_job.get()) return;
    m_image = image;
    m_imageCount = drawn;
    m_imageIsPrefix = true;
    // Releasing a finished job makes the next append in show start a job from this image.
    if (complete) m_job.reset();
    emit imageChanged();
}

} // namespace nimbral
