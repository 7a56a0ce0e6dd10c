#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace orvanta {

// The build settings, read in this one place. Nothing else (no file,
// argument or environment variable) configures the application.
namespace Config {

// Backend base URL without a trailing slash, e.g. "http://127.0.0.1:8765".
QString backendBaseUrl();
// Settings group the widgets share for favourites and followed players.
QString widgetsGroup();
// Settings group the widgets share for the accent colour.
QString appGroup();
QString version();
QString buildNumber();
// The donation page the settings sheet's support button opens.
QString supportUrl();
// The product's web address, shown as text.
QString website();

// `path` must begin with "/": backend base URL + path.
QString backendAddress(const QString &path);
// An image address from a backend document: one beginning with "/" gets
// the backend base URL in front of it; anything else stays as it is.
QString completeBackendAddress(const QString &address);
// As above; an absent address gives the empty text.
QString completeBackendAddress(const std::optional<QString> &address);
// As above, with a base URL the caller has already read (a reader of a
// whole document reads it once).
QString completeBackendAddress(const QString &address, const QString &baseUrl);

// Tests point the application at their own fixture server.
void setBackendBaseUrlForTesting(const QString &url);
void resetForTesting();

} // namespace Config
} // namespace orvanta
