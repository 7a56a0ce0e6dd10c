#pragma once

#include "DetailState.h"
#include "ScoreHeaderParts.h"

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <functional>

namespace orvanta {

class LogoImages;
class PartFocus;
class SevenSegClock;

// The two teams side by side with the centre panel between them, painted
// by one widget: logos, ranks, abbreviations, records, timeouts, scores or
// probable pitchers, and the clock and period box, the bases and count, or
// the start time and the pitcher comparison. Only the clock is a child, so
// its pulse runs on its own.
class ScoreHeader : public QWidget
{
public:
    using TeamClick = std::function<void(const QString &teamID, const QString &abbr, const QString &logoURL)>;
    using ProbableClick = std::function<void(const ProbablePitcher &pitcher, bool enabled)>;

    ScoreHeader(QColor accent, TeamClick onTeam, ProbableClick onProbable, QWidget *parent = nullptr);

    void setState(const DetailState &state);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // Column geometry: the centre panel's width for a state.
    static qreal centreWidth(CentrePanel panel);

    // What the keyboard reaches, in reading order: the teams that open a
    // page, then the probable starters that do.
    enum class Part { awayTeam, homeTeam, awayProbable, homeProbable };

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    qreal columnHeight(const TeamColumn &column) const;
    qreal centreHeight() const;
    void paintColumn(QPainter &p, const TeamColumn &column, const QRectF &box, bool away);
    void paintClockPanel(QPainter &p, const QRectF &box);
    void paintBaseballPanel(QPainter &p, const QRectF &box);
    void paintPregamePanel(QPainter &p, const QRectF &box);
    void placeClock();
    QRectF centreRect() const;
    void press(Part part);
    QRectF partRect(Part part) const;

    QColor m_accent;
    TeamClick m_onTeam;
    ProbableClick m_onProbable;
    DetailState m_state;
    TeamColumn m_away;
    TeamColumn m_home;
    CentrePanel m_panel = CentrePanel::dash;
    LogoImages *m_logos;
    SevenSegClock *m_clock = nullptr;
    QRectF m_awayBlock;
    QRectF m_homeBlock;
    QRectF m_awayCard;
    QRectF m_homeCard;
    QList<Part> m_parts;
    PartFocus *m_partFocus = nullptr;
};

} // namespace orvanta
