#pragma once

#include "TeamPage.h"
#include "TeamTarget.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace orvanta {

// The document of one open team page, with its loading and failure state.
// A document once shown stays on screen through later failed loads.
class TeamPageModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasPage READ hasPage NOTIFY pageChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY failureChanged)
    Q_PROPERTY(bool notFound READ notFound NOTIFY notFoundChanged)

public:
    explicit TeamPageModel(QObject *parent = nullptr);

    const std::optional<TeamPage> &page() const { return m_page; }
    bool hasPage() const { return m_page.has_value(); }
    bool isLoading() const { return m_isLoading; }
    // Set only while no document is held; cleared when one arrives.
    const std::optional<QString> &failure() const { return m_failure; }
    QString failureText() const { return m_failure.value_or(QString()); }
    bool notFound() const { return m_notFound; }
    // The target id whose document was last received.
    const std::optional<QString> &loadedKey() const { return m_loadedKey; }
    // Whether the latest load asked to bypass the local cache.
    bool forceNext() const { return m_forceNext; }

    // Fetches the target's page unless its document is already held and
    // force is false. Only the newest load publishes its answer.
    void load(const TeamTarget &target, bool force);

    // "/team/<league code>/<id>?upcoming=<30 for football, else 10>".
    static QString requestPath(const TeamTarget &target);

signals:
    void pageChanged();
    void isLoadingChanged();
    void failureChanged();
    void notFoundChanged();

private:
    QCoro::Task<void> fetch(TeamTarget target, quint64 serial);
    void setLoading(bool loading);
    void setFailure(std::optional<QString> failure);
    void setNotFound(bool notFound);

    std::optional<TeamPage> m_page;
    bool m_isLoading = false;
    std::optional<QString> m_failure;
    bool m_notFound = false;
    std::optional<QString> m_loadedKey;
    bool m_forceNext = false;
    quint64 m_latestLoad = 0;
};

} // namespace orvanta
