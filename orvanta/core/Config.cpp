/*
 * Reads the build settings from compile-time macros and joins backend paths to the base URL. A
 * test override, once set, replaces the built-in base URL for every later call until
 * resetForTesting clears it.
 */
#include "Config.h"

#include "BuildSettings.h"

#include <optional>

namespace orvanta::Config {

namespace {
std::optional<QString> &backendOverride()
{
    static std::optional<QString> value;
    return value;
}

QString withoutTrailingSlash(QString url)
{
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}
} // namespace

QString backendBaseUrl()
{
    if (backendOverride())
        return *backendOverride();
    // The built-in setting is trimmed again on each call, whereas the override is stored already
    // trimmed.
    return withoutTrailingSlash(QStringLiteral(ORVANTA_BACKEND_URL_SETTING));
}

QString widgetsGroup() { return QStringLiteral(ORVANTA_WIDGETS_GROUP_SETTING); }
QString appGroup() { return QStringLiteral(ORVANTA_APP_GROUP_SETTING); }
QString version() { return QStringLiteral(ORVANTA_VERSION_SETTING); }
QString buildNumber() { return QStringLiteral(ORVANTA_BUILD_NUMBER_SETTING); }
QString supportUrl() { return QStringLiteral(ORVANTA_SUPPORT_URL_SETTING); }
QString website() { return QStringLiteral(ORVANTA_WEBSITE_SETTING); }

QString backendAddress(const QString &path)
{
    return backendBaseUrl() + path;
}

QString completeBackendAddress(const QString &address)
{
    return completeBackendAddress(address, backendBaseUrl());
}

QString completeBackendAddress(const QString &address, const QString &baseUrl)
{
    // Only a leading "/" marks an address as relative to the backend. "/logo.png" becomes base +
    // "/logo.png", while a full address or the empty text is returned unchanged.
    return address.startsWith(QLatin1Char('/')) ? baseUrl + address : address;
}

QString completeBackendAddress(const std::optional<QString> &address)
{
    return address ? completeBackendAddress(*address) : QString();
}

void setBackendBaseUrlForTesting(const QString &url)
{
    backendOverride() = withoutTrailingSlash(url);
}

void resetForTesting()
{
    backendOverride().reset();
}

} // namespace orvanta::Config
