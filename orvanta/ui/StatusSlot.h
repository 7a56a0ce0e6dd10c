#pragma once

#include "FetchFailure.h"
#include "HoldTimer.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

namespace orvanta {

class ThemedSpinner;

// What every face calls a failed refresh: "Offline" when no answer came,
// "Server error (HTTP 503)" for an error status and "Can't read scores" for
// an answer that came but could not be read. Only the first blames the
// connection.
QString failureName(const FetchFailure &failure);
// The same for one part among others that answered (a league of the tray's
// count): "no answer", "HTTP 404", "can't read scores".
QString partFailureName(const FetchFailure &failure);
// "<failure name> · updated 7:42 PM" for data last refreshed at
// `lastUpdated`, or the name alone when nothing was shown yet; empty when
// nothing failed.
QString failureStatusText(const FetchFailure &failure, const QDateTime &lastUpdated);
// The same for no answer ("Offline · updated 7:42 PM").
QString offlineText(const QDateTime &lastUpdated);

// A spinner's place in a header, kept while nothing loads so that what
// stands beside it stays put. The spinner shows only for a load that takes
// a while: a quick poll would only flash it. While the data behind it fails
// to refresh it says so instead ("Offline · updated 7:42 PM").
class StatusSlot : public QWidget
{
    Q_OBJECT

public:
    static constexpr int spinnerDelayMs = 300;

    explicit StatusSlot(QWidget *parent = nullptr);
    void setState(bool loading, const QString &offlineText);
    // What times the spinner's delay; tests end it when they choose.
    void setHoldTimer(HoldTimer timer) { m_holdTimer = std::move(timer); }
    ThemedSpinner *spinner() const { return m_spinner; }
    const QString &offlineText() const { return m_offlineText; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ThemedSpinner *m_spinner;
    HoldTimer m_holdTimer = qtHoldTimer();
    // A delay ends in the spinner only while it is the latest one started
    // and the load it waits on still runs.
    bool m_spinnerDue = false;
    quint64 m_spinnerDelays = 0;
    QString m_offlineText;
};

} // namespace orvanta
