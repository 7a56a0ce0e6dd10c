#pragma once

#include "Config.h"
#include "FixtureBackend.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QThread>

#include <ctime>

// The fixture backend answering from a thread of its own, so that the main
// thread's time is the application's alone; the application's requests
// go to it while it lives.
class ThreadedBackend
{
public:
    ThreadedBackend()
    {
        m_server = new FixtureBackend(QStringLiteral(ORVANTA_FIXTURE_DIR));
        m_server->moveToThread(&m_thread);
        m_thread.start();
        quint16 port = 0;
        QMetaObject::invokeMethod(m_server, [&] { port = m_server->listenOnLoopback(0); },
                                  Qt::BlockingQueuedConnection);
        orvanta::Config::setBackendBaseUrlForTesting(QStringLiteral("http://127.0.0.1:%1").arg(port));
    }
    ~ThreadedBackend()
    {
        QMetaObject::invokeMethod(m_server, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    ThreadedBackend(const ThreadedBackend &) = delete;
    ThreadedBackend &operator=(const ThreadedBackend &) = delete;

    void respond(const QString &key, const FixtureBackend::Response &response)
    {
        QMetaObject::invokeMethod(m_server, [&] { m_server->respond(key, response); }, Qt::BlockingQueuedConnection);
    }
    QByteArray resolvePlaceholders(const QByteArray &text)
    {
        QByteArray resolved;
        QMetaObject::invokeMethod(m_server, [&] { resolved = m_server->resolvePlaceholders(text); },
                                  Qt::BlockingQueuedConnection);
        return resolved;
    }

private:
    QThread m_thread;
    FixtureBackend *m_server = nullptr;
};

// The calling thread's CPU time in seconds.
inline double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}
