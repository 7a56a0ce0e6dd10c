#pragma once

#include "DetailSection.h"

#include <QList>
#include <QRectF>
#include <QVariantAnimation>

namespace orvanta {

class PartFocus;

class LogoImages;

// The injury report ("THE IR") or the team leaders: one team's entries at a
// time under a two-chip team switch, away on the left. The injury chips
// carry each team's count, and an empty list reads "Nobody on the report".
class TeamListSection : public DetailSection
{
public:
    enum class Kind { injuries, leaders };

    TeamListSection(Kind kind, DetailController &controller, QColor accent, QWidget *parent = nullptr);

    void setState(const DetailState &state) override;
    QSize sizeHint() const override;

    struct Row
    {
        QString pos;
        QString name;
        QString value;   // leaders only
        QString pill;    // status or category, upper-cased

        bool operator==(const Row &) const = default;
    };
    // What the section shows now, for tests.
    int shownTeam() const { return m_shown; }
    const QList<Row> &rows() const { return m_rows; }
    int count(bool away) const { return away ? m_awayCount : m_homeCount; }
    // The chip of a team, in widget coordinates.
    QRectF chipRect(bool away) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Shows the team's list: 0 away, 1 home. The keyboard reaches both
    // chips; Left and Right choose the one beside.
    void choose(int team);
    qreal headingHeight() const;
    qreal rowHeight() const;
    int contentHeight() const;
    void paintChip(QPainter &p, const QRectF &rect, bool away) const;
    void paintRow(QPainter &p, const QRectF &rect, const Row &row) const;

    Kind m_kind;
    LogoImages *m_logos;
    QString m_awayAbbr;
    QString m_homeAbbr;
    QString m_awayLogo;
    QString m_homeLogo;
    int m_awayCount = 0;
    int m_homeCount = 0;
    int m_shown = 0;
    QList<Row> m_rows;
    // How far the home chip is selected (0 away, 1 home); a click eases it
    // over 0.15 seconds, a refresh sets it at once.
    qreal m_homeSelected = 0;
    QVariantAnimation m_selection;
    bool m_clicked = false;
    PartFocus *m_partFocus = nullptr;
};

} // namespace orvanta
