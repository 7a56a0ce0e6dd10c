/*
 * Keeps the stored accent name in one process-wide object that caches it and announces changes. It
 * also copies the accent colour into the app group for the widgets to read back. setAccentRaw
 * saves first, and only after a successful save does it update the cache and emit accentChanged.
 */
#include "AccentSettings.h"

#include "AppGroupStore.h"
#include "Json.h"
#include "StoreSetting.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>

namespace orvanta {

AccentSettings &AccentSettings::instance()
{
    // Allocated once and never deleted, so the reference stays valid until the process ends.
    static AccentSettings *settings = new AccentSettings;
    return *settings;
}

QString AccentSettings::accentRaw() const
{
    // Every themed view reads this on every paint.
    if (!m_cached) {
        const QVariant value = QSettings().value(settingsKey());
        // A missing entry, or one stored as a non-string, reads as "lime". The result is kept
        // until setAccentRaw replaces it.
        m_cached = value.typeId() == QMetaType::QString ? value.toString() : QStringLiteral("lime");
    }
    return *m_cached;
}

bool AccentSettings::setAccentRaw(const QString &raw)
{
    // Setting the current name again succeeds without writing or emitting.
    if (accentRaw() == raw)
        return true;
    if (!storeSetting(settingsKey(), raw))
        return false;
    // Cached only after the store succeeds, so a failed save leaves what is read and shown
    // unchanged.
    m_cached = raw;
    emit accentChanged(raw);
    return true;
}

bool publishAccentToWidgets(const QString &accentRaw)
{
    const auto [red, green, blue] = AccentChoice::fromStored(accentRaw).srgbComponents();
    const QByteArray value = QJsonDocument(QJsonArray{red, green, blue}).toJson(QJsonDocument::Compact);
    return AppGroupStore::app().write(QStringLiteral("accentRGB"), value);
}

QColor readPublishedAccent()
{
    const QColor fallback = AccentChoice(AccentChoice::lime).color();
    const std::optional<QByteArray> stored = AppGroupStore::app().read(QStringLiteral("accentRGB"));
    // A missing entry is parsed as empty bytes and then goes through the same checks as any other
    // text.
    const std::optional<QJsonArray> items = json::array(json::parse(stored.value_or(QByteArray())));
    if (!items || items->size() != 3)
        return fallback;
    double components[3];
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> component = json::number(items->at(i));
        if (!component)
            return fallback;
        components[i] = *component;
    }
    return QColor::fromRgbF(float(components[0]), float(components[1]), float(components[2]));
}

} // namespace orvanta
