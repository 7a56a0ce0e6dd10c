#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace orvanta::widgets {

// The extension's logo bytes: each address downloaded once per process,
// shrunk off the main thread to a thumbnail (PNG) and remembered. A failure,
// and a body that is no image of a sane size, is remembered too, for 15
// minutes, since the host runs for days. Only http and https addresses are
// fetched. Main thread.
class LogoStore : public QObject
{
    Q_OBJECT

public:
    static constexpr int kFailureMemorySeconds = 15 * 60;

    static LogoStore &shared();

    QCoro::Task<std::optional<QByteArray>> logoData(QString address);

    void clearForTesting();

private:
    LogoStore() = default;

    struct Remembered
    {
        std::optional<QByteArray> bytes;
        QDateTime failedAt;
    };
    QHash<QString, Remembered> m_cache;
};

} // namespace orvanta::widgets
