#pragma once

#include "LeagueFavoritesModel.h"
#include "ToggleAnimation.h"

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class QGraphicsOpacityEffect;

namespace orvanta {

class ThemedSpinner;

// The one-line header of a league's favourites row: label, count, chevron.
class LeagueFavoritesHeader : public QAbstractButton
{
    Q_OBJECT

public:
    LeagueFavoritesHeader(const LeagueFavoritesModel &model, QWidget *parent = nullptr);

    void setAccent(const QColor &accent);
    // 0 collapsed, 1 expanded; the chevron turns with it.
    void setOpenness(qreal openness);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const LeagueFavoritesModel &m_model;
    QColor m_accent;
    qreal m_openness = 0;
};

// One team of the list: logo, name and the star that toggles it.
class FavoriteTeamButton : public QAbstractButton
{
    Q_OBJECT

public:
    FavoriteTeamButton(const TeamRef &team, QWidget *parent = nullptr);

    const TeamRef &team() const { return m_team; }
    bool isFavorite() const { return m_favorite; }
    void setFavorite(bool favorite);
    void setAccent(const QColor &accent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TeamRef m_team;
    QColor m_accent;
    bool m_favorite = false;
};

// The favourites picker of one league: collapsed, a header with the count;
// expanded, a search field over a scrolling list of the league's teams
// with a star each.
class LeagueFavoritesRow : public QWidget
{
    Q_OBJECT

public:
    LeagueFavoritesRow(Sport sport, const QColor &accent, QWidget *parent = nullptr);

    LeagueFavoritesModel &model() { return m_model; }
    void setAccent(const QColor &accent);
    QLineEdit *searchField() const { return m_search; }
    LeagueFavoritesHeader *header() const { return m_header; }
    // The rows the list shows now, in order; empty while loading.
    QList<FavoriteTeamButton *> teamButtons() const { return m_buttons; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuildList();
    void updateStars();

    LeagueFavoritesModel m_model;
    QColor m_accent;
    LeagueFavoritesHeader *m_header;
    QWidget *m_expandedPart;
    QGraphicsOpacityEffect *m_fade;
    QLineEdit *m_search;
    QScrollArea *m_scroll;
    QWidget *m_listHolder = nullptr;
    QList<FavoriteTeamButton *> m_buttons;
    ToggleAnimation m_openness;
};

} // namespace orvanta
