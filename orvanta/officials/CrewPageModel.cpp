/*
 * Turns a league and slug into the crew request and hands it to PageModel, which owns
 * deduplication, publishing and failure state.
 */
#include "CrewPageModel.h"

#include "Network.h"
#include "OfficialsRequests.h"

namespace orvanta {

CrewPageModel::CrewPageModel(QObject *parent)
    : PageModel(parent)
{
}

QString CrewPageModel::requestPath(const QString &league, const QString &slug)
{
    return QStringLiteral("/officials/") + encodeComponent(league) + QLatin1Char('/') + encodeComponent(slug);
}

void CrewPageModel::load(const QString &league, const QString &slug, bool force)
{
    // The key is unencoded, so repeating the same league and slug without force finds the document
    // already held and starts nothing.
    const QString requestKey = league + QLatin1Char('/') + slug;
    if (needsLoad(requestKey, force))
        startLoad(requestKey, requestPath(league, slug), false, timeoutSeconds);
}

PageLoadFailure CrewPageModel::describeFailure(std::exception_ptr error) const
{
    return describePersonPageFailure(error);
}

} // namespace orvanta
