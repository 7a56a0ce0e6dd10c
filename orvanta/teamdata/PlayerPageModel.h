#pragma once

#include "PlayerPage.h"
#include "PlayerTarget.h"
#include "TeamGame.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace orvanta {

// The document of one open player page, with its loading and failure
// state; refresh() replaces the document silently while the page is open.
class PlayerPageModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasPage READ hasPage NOTIFY pageChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY failureChanged)
    Q_PROPERTY(bool notFound READ notFound NOTIFY notFoundChanged)

public:
    explicit PlayerPageModel(QObject *parent = nullptr);

    const std::optional<PlayerPage> &page() const { return m_page; }
    bool hasPage() const { return m_page.has_value(); }
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString> &failure() const { return m_failure; }
    QString failureText() const { return m_failure.value_or(QString()); }
    bool notFound() const { return m_notFound; }
    const std::optional<QString> &loadedKey() const { return m_loadedKey; }
    // The club's season games of the held document; empty without one.
    QList<TeamGame> seasonGames() const;

    // Fetches the target's page unless its document is already held and
    // force is false. Only the newest load publishes its answer.
    void load(const PlayerTarget &target, bool force);
    // Fetches again quietly: a document replaces the page and clears any
    // failure; an error or a null answer changes nothing.
    QCoro::Task<void> refresh(PlayerTarget target);

    // "/player/<league code>/<id>".
    static QString requestPath(const PlayerTarget &target);

signals:
    void pageChanged();
    void isLoadingChanged();
    void failureChanged();
    void notFoundChanged();

private:
    QCoro::Task<void> fetch(PlayerTarget target, quint64 serial);
    void setLoading(bool loading);
    void setFailure(std::optional<QString> failure);
    void setNotFound(bool notFound);

    std::optional<PlayerPage> m_page;
    bool m_isLoading = false;
    std::optional<QString> m_failure;
    bool m_notFound = false;
    std::optional<QString> m_loadedKey;
    quint64 m_latestLoad = 0;
    quint64 m_latestRefresh = 0;
    quint64 m_appliedRefresh = 0;
};

} // namespace orvanta
