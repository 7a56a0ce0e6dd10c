#pragma once

#include "DetailSection.h"
#include "LogoImages.h"

#include <QStringList>

namespace orvanta {

class PartFocus;

// The statistics lines: the away starter's labels when he has any, else
// the home starter's.
QStringList quarterbackStatLabels(const DetailState &state);
// The away starter's statistics title (even an empty one), else the
// home's, else "STARTING QUARTERBACKS"; upper-cased.
QString quarterbackSectionTitle(const DetailState &state);
// A starter's value for a label; "–" when he or the label is missing.
QString quarterbackStatValue(const std::optional<LeagueStarter> &starter, const QString &label);
// "TBD" for an unknown starter, else his short name, else his name.
QString quarterbackCardName(const std::optional<LeagueStarter> &starter);
// Only leagues with player pages open one, and only for a known id.
bool quarterbackCanOpen(const std::optional<LeagueStarter> &starter, Sport sport);

struct QuarterbackBadge
{
    QString text;
    bool isStatus = false; // orange; "STEPPING IN" is faint white
};
// The status wins over stepping in; an empty status still shows (empty).
std::optional<QuarterbackBadge> quarterbackBadge(const std::optional<LeagueStarter> &starter);

// The two starting quarterbacks before a football game: their cards either
// side of a column of statistics. A card opens the player's page.
class QuarterbackSection : public DetailSection
{
public:
    QuarterbackSection(DetailController &controller, QColor accent, QWidget *parent = nullptr);

    void setState(const DetailState &state) override;
    QSize sizeHint() const override;

    // Where the two cards are drawn at the current width.
    QRectF cardRect(bool away) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void paintCard(QPainter &painter, const QRectF &rect, const std::optional<LeagueStarter> &starter);
    const std::optional<LeagueStarter> *starterAt(QPointF point) const;
    void open(bool away);

    Sport m_sport;
    std::optional<LeagueStarter> m_away;
    std::optional<LeagueStarter> m_home;
    QString m_title;
    QStringList m_labels;
    LogoImages *m_logos;
    // The cards that open a page, away first: the keyboard's stops.
    QList<bool> m_parts;
    PartFocus *m_partFocus = nullptr;
};

} // namespace orvanta
