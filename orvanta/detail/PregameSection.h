#pragma once

#include "DetailSection.h"
#include "MatchupTexts.h"

#include <QHash>
#include <QRectF>

class QVBoxLayout;

namespace orvanta {

class PartFocus;

// The two head coaches side by side under their title; a found coach's
// card opens the coach's page, a missing one is a dash.
class HeadCoachesSection : public DetailSection
{
public:
    HeadCoachesSection(DetailController &controller, QColor accent, QWidget *parent = nullptr);

    void setState(const DetailState &state) override;
    QSize sizeHint() const override;

    const HeadCoaches &coaches() const { return m_coaches; }
    QRectF cardRect(bool away) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    const std::optional<GameCoach> &coach(bool away) const { return away ? m_coaches.away : m_coaches.home; }
    void openCoach(bool away);
    qreal cardTop() const;
    int contentHeight() const;
    void paintCard(QPainter &p, const QRectF &rect, const std::optional<GameCoach> &coach) const;

    HeadCoaches m_coaches;
    Sport m_sport;
    bool m_set = false;
    // The found coaches' cards, away first: the keyboard's stops.
    QList<bool> m_parts;
    PartFocus *m_partFocus = nullptr;
};

// The matchup block of a scheduled game: box score, last game, lines,
// series, head coaches, injury report and team leaders, each present only
// with its data. One widget per section is kept while the sheet is open.
class PregameSection : public DetailSection
{
public:
    PregameSection(DetailController &controller, QColor accent, QWidget *parent = nullptr);

    void setState(const DetailState &state) override;

    QList<MatchupPart> shownParts() const { return m_shown; }
    DetailSection *part(MatchupPart part) const { return m_parts.value(part); }

private:
    DetailSection *makePart(MatchupPart part);

    QVBoxLayout *m_layout;
    QHash<MatchupPart, DetailSection *> m_parts;
    QList<MatchupPart> m_shown;
};

} // namespace orvanta
