#pragma once

#include "PageModel.h"
#include "PlayerPage.h"
#include "PlayerTarget.h"
#include "TeamGame.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

namespace orvanta {

// The document of one open player page, with its loading and failure
// state; refresh() replaces the document silently while the page is open.
class PlayerPageModel : public PageModel<PlayerPage>
{
    Q_OBJECT

public:
    explicit PlayerPageModel(QObject *parent = nullptr);

    // The club's season games of the held document; empty without one.
    QList<TeamGame> seasonGames() const;

    // Fetches the target's page unless its document is already held and
    // force is false. Only the newest load publishes its answer.
    void load(const PlayerTarget &target, bool force);
    // Fetches again quietly: a document replaces the page and clears any
    // failure; an error or a null answer changes nothing else.
    QCoro::Task<void> refresh(PlayerTarget target);

    // "/player/<league code>/<id>".
    static QString requestPath(const PlayerTarget &target);
};

} // namespace orvanta
