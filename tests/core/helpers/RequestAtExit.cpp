// Leaves a request waiting on a server that never answers, and ends the
// application with the request under way, printing how the request ended.
#include "Network.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTimer>

#include <cstdio>

using namespace std::chrono_literals;

namespace {

QCoro::Task<void> reportHowTheRequestEnds(QUrl url)
{
    const orvanta::HttpResult result =
        co_await orvanta::httpGet(url, {60s, orvanta::CachePolicy::IgnoreLocalCache});
    const bool cancelled = result.transportFailed && result.networkError == QNetworkReply::OperationCanceledError;
    std::printf("request ended: %s\n", cancelled ? "cancelled" : "otherwise");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTcpServer silent;
    if (!silent.listen(QHostAddress::LocalHost, 0))
        return 2;
    reportHowTheRequestEnds(QUrl(QStringLiteral("http://127.0.0.1:%1/v1/board").arg(silent.serverPort())));
    // Once the request has reached the server, the application ends.
    QObject::connect(&silent, &QTcpServer::newConnection, &app, &QCoreApplication::quit);
    QTimer::singleShot(60s, &app, [&] { app.exit(3); });
    const int status = app.exec();
    std::printf("application ended\n");
    std::fflush(stdout);
    return status;
}
