#pragma once

#include "DetailSection.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class QVariantAnimation;

namespace orvanta {

class PaintedLogo;
class PartFocus;

// Whether a player line opens the player's page: it needs an id, and only
// the leagues with player pages have them.
bool playerLineClickable(const QString &playerID, Sport sport);

enum class FootballTab { teamStats, players, penalties };
// The tab a tab-strip choice shows; anything unknown shows the players.
FootballTab footballTabFor(int fbMode);

// The football statistics section: a strip of three tabs over the team
// comparison, one team's player tables, or the penalties. One widget paints
// it all; clicks choose the tab or team and open player pages.
class FootballTabsSection : public DetailSection
{
public:
    FootballTabsSection(DetailController &controller, QColor accent, QWidget *parent = nullptr);
    ~FootballTabsSection() override;

    void setState(const DetailState &state) override;

    // "G. Whitlock" from "Grady Whitlock Jr.": the first initial and the last
    // name (generational suffixes skipped). A name without words comes back
    // as it is. (The boards' own short name keeps suffixes differently.)
    static QString shortPlayerName(const QString &name);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // Where things are at the current width, for clicks and the pointer.
    struct PlayerLineHit
    {
        QRectF rect;
        QString playerID;
        QString name;
        bool clickable = false;
    };
    struct Hits
    {
        QList<QRectF> tabs;
        QList<QRectF> chips;
        QList<PlayerLineHit> lines;
    };
    const Hits &hits() const { return m_hits; }

    // What the keyboard reaches, in reading order: the three tabs, then,
    // under the players tab, the two team chips and the lines that open a
    // page. Tab steps through them, Enter, Return or Space presses one, and
    // Left and Right choose the tab (or team) beside the chosen one.
    struct Part
    {
        enum Kind { tab, chip, line } kind;
        int index;
    };

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<Part> keyboardParts() const;
    // Where the section's parts are at its width, for the pointer and the keyboard.
    void rehit();
    void press(const Part &part);
    QRectF partRect(const Part &part) const;
    // Lays the section out at `width`, painting when `painter` is given;
    // returns the height.
    qreal render(QPainter *painter, qreal width, Hits *hits) const;
    qreal renderTabStrip(QPainter *painter, qreal top, qreal width, Hits *hits) const;
    qreal renderTeamStats(QPainter *painter, qreal top, qreal width) const;
    qreal renderPlayers(QPainter *painter, qreal top, qreal width, Hits *hits) const;
    void relayout();
    void updateCursor(QPointF position);
    // How far a tab (or a team chip) is selected, 0 to 1, mid-animation included.
    qreal tabSelection(int index) const;
    qreal chipSelection(int team) const;

    DetailState m_state;
    bool m_hasState = false;
    Hits m_hits;
    int m_previousTab = 0;
    int m_previousTeam = 0;
    qreal m_tabProgress = 1;
    qreal m_teamProgress = 1;
    QVariantAnimation *m_tabAnimation;
    QVariantAnimation *m_teamAnimation;
    std::unique_ptr<PaintedLogo> m_awayLogo;
    std::unique_ptr<PaintedLogo> m_homeLogo;
    std::vector<std::unique_ptr<PaintedLogo>> m_retiredLogos;
    QList<Part> m_parts;
    PartFocus *m_partFocus;
};

} // namespace orvanta
