#pragma once

#include "model/ContentRecords.h"

#include <QImage>
#include <QObject>
#include <memory>

namespace nimbral {

// The finished strokes of a drawing as an image at the screen's pixel ratio, drawn on a worker
// thread so that no drawing, however heavy, holds up the window. The image fills in list order and
// is handed over as it fills, so a heavy drawing appears bit by bit. Strokes appended to the list
// are drawn onto the image as it stands; any other change, or a larger size or another ratio,
// starts a fresh image while the previous one stays on show until the fresh one arrives.
class StrokeLayer : public QObject {
    Q_OBJECT

public:
    explicit StrokeLayer(QObject* parent = nullptr);
    ~StrokeLayer() override;

    // Asks for the image of `strokes` covering `size` points at `ratio`; returns at once.
    void show(const QList<Stroke>& strokes, const QSize& size, qreal ratio);
    // The latest image handed over (null before the first), at the asked ratio.
    const QImage& image() const { return m_image; }
    // Strokes appended since the image was begun that it does not hold yet: the canvas draws them
    // itself meanwhile, so a finished stroke never blinks out.
    QList<Stroke> pending() const;
    // The image holds every stroke asked for, at the asked size and ratio.
    bool settled() const;
    // How often an image was begun from nothing.
    int rebuilds() const { return m_rebuilds; }

signals:
    void imageChanged();

private:
    struct Job;

    void start(QImage base, qsizetype from);
    static void run(const std::shared_ptr<Job>& job);
    void take(const Job* job, const QImage& image, qsizetype drawn, bool complete);

    QList<Stroke> m_asked;
    QSize m_pixels;
    qreal m_ratio = 0;
    QImage m_image;
    qsizetype m_imageCount = 0;  // the image holds the first m_imageCount asked strokes...
    bool m_imageIsPrefix = true; // ...unless the list changed otherwise since
    qsizetype m_pendingFrom = 0; // strokes from here on were appended since the list last changed otherwise
    std::shared_ptr<Job> m_job;
    int m_rebuilds = 0;
};

} // namespace nimbral
