#pragma once

#include "HoldTimer.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

namespace orvanta {

class ThemedSpinner;

// "Offline · updated 7:42 PM" for data last refreshed at `lastUpdated`, or
// "Offline" when nothing was shown yet.
QString offlineText(const QDateTime &lastUpdated);
// The same for scores whose answer came but could not be read: the network
// is fine, so it does not say "Offline" ("Can't read scores · updated 7:42 PM").
QString unreadableScoresText(const QDateTime &lastUpdated);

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
