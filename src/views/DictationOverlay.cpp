#include "views/DictationOverlay.h"

#include "speech/SpeechCenter.h"
#include "views/ProminentButton.h"
#include "views/PulsingDot.h"
#include "views/ViewStyle.h"

#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace nimbral {

namespace {

// `text` broken into at most `maxLines` lines of `width`, the last cut short with "…" when more is
// left.
QString clamped(const QString& text, const QFont& font, int width, int maxLines) {
    QTextLayout layout(text, font);
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart()).trimmed();
            const QString elided = QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
            // A cut after a space would leave the ellipsis standing apart from the last word.
            lines.append(elided == rest ? rest : elided.chopped(1).trimmed() + QStringLiteral("…"));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

DictationOverlay::DictationOverlay(SpeechCenter& speech, QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(QCoreApplication::translate("DictationOverlay", "Dictation"));
    auto* row = new QHBoxLayout(this);
    // The dot's box leaves room for its pulse; the inner space around it is 14 and 10 points.
    m_dot = new PulsingDot(this);
    const int pulseRoom = (m_dot->width() - PulsingDot::diameter) / 2;
    row->setContentsMargins(14 - pulseRoom, 10, 14, 10);
    row->setSpacing(0);
    row->addWidget(m_dot);
    row->addSpacing(10 - pulseRoom);
    m_text = new QLabel(this);
    m_text->setFont(ViewStyle::font(13));
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_text->setTextFormat(Qt::PlainText);
    row->addWidget(m_text);
    row->addSpacing(10);
    m_done = new ProminentButton(QCoreApplication::translate("DictationOverlay", "Done"), this);
    row->addWidget(m_done);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, qRound(0.2 * 255)));
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 3);
    setGraphicsEffect(shadow);

    connect(m_done, &QPushButton::clicked, &speech, &SpeechCenter::finish);
    connect(&speech, &SpeechCenter::liveTranscriptChanged, this, &DictationOverlay::showTranscript);
    showTranscript(speech.liveTranscript());
}

QString DictationOverlay::shownText() const {
    return m_text->text();
}

void DictationOverlay::fitWithin(int width) {
    if (width == m_widest) return;
    m_widest = width;
    showTranscript(m_transcript);
}

void DictationOverlay::showTranscript(const QString& transcript) {
    m_transcript = transcript;
    // The dot, the button and the spaces keep their size; the text gives way in a narrow window.
    const int around = sizeHint().width() - m_text->sizeHint().width();
    const int lineWidth = std::clamp(m_widest - around, 0, textWidth);
    const QString text =
        transcript.isEmpty() ? QCoreApplication::translate("DictationOverlay", "Listening…") : transcript;
    m_text->setText(clamped(text, m_text->font(), lineWidth, textLines));
    adjustSize();
}

void DictationOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    const QRectF edge = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    capsule.addRoundedRect(edge, edge.height() / 2, edge.height() / 2);
    painter.fillPath(capsule, ViewStyle::material(palette()));
    // A hairline keeps the capsule's edge where the material and what lies behind are alike.
    painter.setPen(QPen(ViewStyle::primary(palette(), 0.1), 1));
    painter.drawPath(capsule);
}

} // namespace nimbral
