#include "SnapshotRegistry.h"

#include <QFile>

#include <algorithm>

namespace orvanta {

QByteArray SnapshotContext::fixture(const QString &relativePath) const
{
    QFile file(fixtureDir + QLatin1Char('/') + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

namespace SnapshotRegistry {
namespace {

QList<SnapshotEntry> &registry()
{
    static QList<SnapshotEntry> entries;
    return entries;
}

} // namespace

void add(const QString &name, const QString &description, SnapshotFactory factory)
{
    auto &all = registry();
    const auto same = [&](const SnapshotEntry &entry) { return entry.name == name; };
    all.erase(std::remove_if(all.begin(), all.end(), same), all.end());
    all.append({name, description, std::move(factory)});
}

const SnapshotEntry *find(const QString &name)
{
    for (const SnapshotEntry &entry : registry()) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

QList<SnapshotEntry> entries()
{
    QList<SnapshotEntry> sorted = registry();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SnapshotEntry &a, const SnapshotEntry &b) { return a.name < b.name; });
    return sorted;
}

} // namespace SnapshotRegistry
} // namespace orvanta
