#include "BackgroundPool.h"

#include <QThreadPool>

namespace orvanta {

namespace {
struct Pool : QThreadPool
{
    Pool()
    {
        setMaxThreadCount(2);
        setObjectName(QStringLiteral("orvanta-background"));
    }
};
// Destroyed at exit, after waiting for work still running.
Q_GLOBAL_STATIC(Pool, pool)
} // namespace

QThreadPool &backgroundPool()
{
    return *pool();
}

} // namespace orvanta
