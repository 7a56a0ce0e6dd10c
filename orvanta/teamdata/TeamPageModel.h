#pragma once

#include "PageModel.h"
#include "TeamPage.h"
#include "TeamTarget.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

namespace orvanta {

// The document of one open team page, with its loading and failure state.
// A document once shown stays on screen through later failed loads.
class TeamPageModel : public PageModel<TeamPage>
{
    Q_OBJECT

public:
    explicit TeamPageModel(QObject *parent = nullptr);

    // Whether the latest load asked to bypass the local cache.
    bool forceNext() const { return m_forceNext; }

    // Fetches the target's page unless its document is already held and
    // force is false. Only the newest load publishes its answer.
    void load(const TeamTarget &target, bool force);
    // Fetches the page shown again quietly while it is open: a document
    // replaces it; no answer keeps it and marks it offline.
    QCoro::Task<void> refresh(TeamTarget target);

    // "/team/<league code>/<id>?upcoming=<30 for football, else 10>".
    static QString requestPath(const TeamTarget &target);

private:
    bool m_forceNext = false;
};

} // namespace orvanta
