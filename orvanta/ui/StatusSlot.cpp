/*
 * Names fetch failures for display and provides StatusSlot, a fixed-size header widget that shows
 * either a delayed spinner or a failure line. The naming functions map each FetchFailure kind to
 * text, and failureStatusText appends the last update time through failureText.
 * StatusSlot::setState takes the current loading flag and failure text. It shows the spinner only
 * after spinnerDelayMs have passed on the hold timer, and it resizes and repaints when the text
 * changes.
 */
#include "StatusSlot.h"

#include "Clock.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "ThemedSpinner.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <cmath>

namespace orvanta {

namespace {
constexpr int kSpinnerSide = 16;

QFont statusFont()
{
    return Fonts::rounded(11, Fonts::Weight::semibold);
}

// "<what> · updated 7:42 PM", or only what failed when nothing was shown yet.
QString failureText(const QString &what, const QDateTime &lastUpdated)
{
    // An invalid time means nothing was shown yet, so no time is appended.
    if (!lastUpdated.isValid())
        return what;
    // "AP" makes "h" a 12-hour hour; the C locale keeps "AM"/"PM" in English.
    return what + QStringLiteral(" \u00B7 updated ")
        + QLocale::c().toString(Clock::toLocal(lastUpdated).time(), QStringLiteral("h:mm AP"));
}
} // namespace

QString failureName(const FetchFailure &failure)
{
    switch (failure.kind) {
    // none breaks out to the empty string, as does any kind not listed.
    case FetchFailure::Kind::none:
        break;
    case FetchFailure::Kind::noAnswer:
        return QStringLiteral("Offline");
    case FetchFailure::Kind::errorStatus:
        return QStringLiteral("Server error (HTTP %1)").arg(failure.status);
    case FetchFailure::Kind::unreadable:
        return QStringLiteral("Can't read scores");
    }
    return QString();
}

QString partFailureName(const FetchFailure &failure)
{
    switch (failure.kind) {
    case FetchFailure::Kind::none:
        break;
    case FetchFailure::Kind::noAnswer:
        return QStringLiteral("no answer");
    case FetchFailure::Kind::errorStatus:
        return QStringLiteral("HTTP %1").arg(failure.status);
    case FetchFailure::Kind::unreadable:
        return QStringLiteral("can't read scores");
    }
    return QString();
}

QString failureStatusText(const FetchFailure &failure, const QDateTime &lastUpdated)
{
    return failure.failed() ? failureText(failureName(failure), lastUpdated) : QString();
}

QString offlineText(const QDateTime &lastUpdated)
{
    return failureStatusText(FetchFailure::noAnswer(), lastUpdated);
}

StatusSlot::StatusSlot(QWidget *parent)
    : QWidget(parent)
    , m_spinner(new ThemedSpinner(0.6, this))
{
    // A fixed policy keeps the slot at its sizeHint, so the layout gives it exactly the spinner's
    // square or the text's width.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_spinner->setGeometry(0, 0, kSpinnerSide, kSpinnerSide);
    m_spinner->hide();
}

void StatusSlot::setState(bool loading, const QString &offlineText)
{
    // Retries while offline would make the spinner blink every poll; the
    // text stays until a poll succeeds.
    if (!loading || !offlineText.isEmpty()) {
        // Clearing m_spinnerDue makes any pending delay end without showing the spinner.
        m_spinnerDue = false;
        m_spinner->hide();
    } else if (m_spinner->isHidden() && !m_spinnerDue) {
        m_spinnerDue = true;
        // Each delay gets a new number. Say a load starts delay 1 and ends within 300 ms, then a
        // second load starts delay 2. When delay 1's timer fires, its number no longer matches, so
        // only delay 2 can show the spinner.
        const quint64 delay = ++m_spinnerDelays;
        m_holdTimer(std::chrono::milliseconds(spinnerDelayMs), this, [this, delay] {
            if (!m_spinnerDue || delay != m_spinnerDelays)
                return;
            m_spinnerDue = false;
            m_spinner->show();
        });
    }
    // An unchanged text needs neither new geometry nor a repaint.
    if (offlineText == m_offlineText)
        return;
    m_offlineText = offlineText;
    // sizeHint depends on the text, so the layout is told to ask for it again.
    updateGeometry();
    update();
}

QSize StatusSlot::sizeHint() const
{
    if (m_offlineText.isEmpty())
        return QSize(kSpinnerSide, kSpinnerSide);
    const QFontMetricsF metrics(statusFont());
    // The width is the text's advance rounded up plus 2 pixels. The height stays the spinner's
    // side, so the header row keeps its height.
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_offlineText))) + 2, kSpinnerSide);
}

void StatusSlot::paintEvent(QPaintEvent *)
{
    // With no text the slot paints nothing itself; the spinner is a child widget and paints on its
    // own.
    if (m_offlineText.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(statusFont());
    painter.setPen(DarkTheme::white(0.5));
    painter.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter, m_offlineText);
}

} // namespace orvanta
