#pragma once

#include "AccentChoice.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace orvanta {

// What a view registered for snapshots is given. By the time a factory
// runs, the stored accent is `accent`, the backend address points at the
// fixture backend, and the settings live in a throw-away test location.
struct SnapshotContext
{
    AccentChoice accent;
    QSize size;
    QString fixtureDir;

    // A document under tests/fixtures, raw (placeholders unresolved).
    QByteArray fixture(const QString &relativePath) const;
};

struct SnapshotView
{
    // Owned by the snapshot program from here on; it is resized to the
    // requested size and shown on the window background.
    QWidget *widget = nullptr;
    // Polled until true (or the time runs out) before the picture is taken;
    // absent means "ready once the event loop has settled".
    std::function<bool()> isReady;
};

using SnapshotFactory = std::function<SnapshotView(const SnapshotContext &)>;

struct SnapshotEntry
{
    QString name;
    QString description;
    SnapshotFactory factory;
};

// Every view that can be rendered by name with `snapshot --view NAME`.
namespace SnapshotRegistry {

void add(const QString &name, const QString &description, SnapshotFactory factory);
const SnapshotEntry *find(const QString &name);
QList<SnapshotEntry> entries(); // sorted by name

} // namespace SnapshotRegistry

// Points the backend address at a local server that takes connections and
// either never answers (pages stay loading) or drops them at once (they fail).
void useStubBackend(bool drops);
// The address of a local server, owned by `owner`, whose every answer is a
// 200 with a JSON body cut short: answers that come but cannot be read.
QString unreadableServer(QObject *owner);

// Registers NAME-loading, NAME-failed and NAME-not-found for a page that
// follows its model. `open(known)` makes the page of a target the fixtures
// hold or, given false, of one they lack; each is ready a few polls after
// it settles on the spinner or its message.
template<typename View>
struct PageStateSnapshots
{
    PageStateSnapshots(const QString &name, const QString &page, std::function<View *(bool known)> open)
    {
        enum class Backend { fixtures, silent, dropping };
        const struct
        {
            const char *suffix;
            const char *description;
            Backend backend;
        } states[] = {
            {"-loading", " while its document loads", Backend::silent},
            {"-failed", " whose load failed", Backend::dropping},
            {"-not-found", " without a document", Backend::fixtures},
        };
        for (const auto &state : states) {
            const Backend backend = state.backend;
            SnapshotRegistry::add(name + QLatin1String(state.suffix), page + QLatin1String(state.description),
                                  [open, backend](const SnapshotContext &) {
                                      if (backend != Backend::fixtures)
                                          useStubBackend(backend == Backend::dropping);
                                      return settled(open(backend != Backend::fixtures), backend == Backend::silent);
                                  });
        }
    }

    static SnapshotView settled(View *view, bool loading)
    {
        QPointer<View> guard(view);
        auto polls = std::make_shared<int>(0);
        return SnapshotView{view, [guard, loading, polls] {
                                if (!guard || guard->stateText() == u"page" || guard->model().isLoading() != loading)
                                    return false;
                                return ++*polls > 2;
                            }};
    }
};

struct SnapshotRegistrar
{
    SnapshotRegistrar(const QString &name, const QString &description, SnapshotFactory factory)
    {
        SnapshotRegistry::add(name, description, std::move(factory));
    }
};

} // namespace orvanta

// Registers a view from any source file of the view library:
//   ORVANTA_SNAPSHOT_VIEW(scoreCards, "score-cards", "Live and final cards", [](const SnapshotContext &c) {...});
// The snapshot program links the whole view library, so the registration
// is kept even though nothing references it.
#define ORVANTA_SNAPSHOT_VIEW(id, name, description, ...)                                                           \
    static const ::orvanta::SnapshotRegistrar orvantaSnapshot_##id(QStringLiteral(name), QStringLiteral(description), \
                                                                   __VA_ARGS__)
