/*
 * Specialises the shared page model for coach documents. It builds the encoded request path, keys
 * each load by league and coach key, and hands failure wording to the shared person-page
 * description.
 */
#include "CoachPageModel.h"

#include "Network.h"
#include "OfficialsRequests.h"

namespace orvanta {

CoachPageModel::CoachPageModel(QObject *parent)
    : PageModel(parent)
{
}

QString CoachPageModel::requestPath(const QString &league, const QString &key)
{
    return QStringLiteral("/coach/") + encodeComponent(league) + QLatin1Char('/') + encodeComponent(key);
}

void CoachPageModel::load(const QString &league, const QString &key, bool force)
{
    // This is the same "league/key" form as CoachTarget::id. needsLoad compares it, so a new key
    // or force triggers a fetch.
    const QString requestKey = league + QLatin1Char('/') + key;
    if (needsLoad(requestKey, force))
        startLoad(requestKey, requestPath(league, key), false, timeoutSeconds);
}

PageLoadFailure CoachPageModel::describeFailure(std::exception_ptr error) const
{
    return describePersonPageFailure(error);
}

} // namespace orvanta
