#pragma once

#include "Network.h"
#include "Sport.h"
#include "TeamRef.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace orvanta {

// The state of one league's row in the favourites picker: whether it is
// open, the league's team list (fetched on the first expansion), the search
// text and the favourite ids as last read from the store.
class LeagueFavoritesModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool expanded READ expanded NOTIFY expandedChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool saveFailed READ saveFailed NOTIFY saveFailedChanged)

public:
    explicit LeagueFavoritesModel(Sport sport, QObject *parent = nullptr);

    Sport sport() const { return m_sport; }
    int limit() const;
    bool expanded() const { return m_expanded; }
    bool loading() const { return m_loading; }
    bool loaded() const { return m_loaded; }
    const QList<TeamRef> &teams() const { return m_teams; }
    const QSet<QString> &favIDs() const { return m_favIDs; }
    QString query() const { return m_query; }
    // Whether the last change could not be stored; the stars still show
    // what the store holds.
    bool saveFailed() const { return m_saveFailed; }
    void setQuery(const QString &query);

    // The teams the query matches, in list order.
    QList<TeamRef> filtered() const;
    // "None", or the number of favourites over the limit ("3/5"); "Not
    // read" for none when the stored favourites could not be read in full.
    QString countText() const;
    // Whether the stored favourites did not read in full, as last refreshed.
    bool favoritesUnreadable() const { return m_unreadable; }

    // Opens or closes the row; opening it before a list has loaded starts
    // the load, unless one is already under way.
    void toggleExpanded();
    // Re-reads the league's favourites from the store.
    void refreshFavorites();
    // Adds or removes the team; the store refuses an addition at the limit.
    void toggleFavorite(const TeamRef &team);

    QCoro::Task<> loadTeams();

signals:
    void expandedChanged(bool expanded);
    void loadingChanged(bool loading);
    void teamsChanged();
    void favoritesChanged();
    void queryChanged(const QString &query);
    void saveFailedChanged(bool failed);

private:
    void setLoading(bool loading);

    Sport m_sport;
    bool m_expanded = false;
    QList<TeamRef> m_teams;
    QSet<QString> m_favIDs;
    QString m_query;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_saveFailed = false;
    bool m_unreadable = false;
};

// `text` without spaces and tabs at either end; line breaks stay.
QString trimBlanks(const QString &text);
// Teams whose name or abbreviation contains the trimmed query, ignoring
// case; all of them when the trimmed query is empty.
QList<TeamRef> filterTeams(const QList<TeamRef> &teams, const QString &query);
// The teams of a team-list answer, or nothing when the request failed, the
// server answered with an error status or the body is not a team list. A
// team list without teams is a list.
std::optional<QList<TeamRef>> readTeamListAnswer(const HttpResult &result, Sport sport);

} // namespace orvanta
