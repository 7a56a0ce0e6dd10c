/*
 * Serves a folder of fixture files over HTTP on the loopback address, with faults a test can
 * switch on, and moves the demo's games to the current minute. handleRequest logs every request,
 * refuses anything but GET, then takes, in this order, a fault set by failEverything or
 * refuseConnections, an override, or a file found by lookupFixture; only a looked-up fixture
 * passes through showDemoMoment. lookupFixture also tries query-specific files and sequence
 * folders, and builds team calendars and player pages that have no file of their own. send
 * resolves "{{...}}" placeholders, then applies ETags, gzip and its faults, cuts, trickling,
 * holding and delays. Pages built from other served documents share a cache that keepServedForNow
 * clears whenever the clock's instant or the demo's start changes.
 */
#include "FixtureBackend.h"

#include "PlayerGames.h"
#include "SafeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include <zlib.h>

namespace {

// A status missing from this list, such as 418, still goes out, with the phrase "Status".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

QByteArray contentTypeFor(const QString &fileName)
{
    // The suffix is compared in lower case, so "A.JSON" counts as JSON; a file without a known
    // suffix goes out as octet-stream, which send then treats as binary and leaves byte for byte.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("json"))
        return "application/json";
    if (suffix == QLatin1String("png"))
        return "image/png";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "image/jpeg";
    if (suffix == QLatin1String("svg"))
        return "image/svg+xml";
    if (suffix == QLatin1String("html"))
        return "text/html";
    return "application/octet-stream";
}

bool isTextType(const QByteArray &contentType)
{
    // These are the bodies whose "{{...}}" placeholders are resolved before sending; images and
    // other binary bodies are never rewritten.
    return contentType.startsWith("application/json") || contentType.startsWith("text/");
}

// A decoded path is served only when every segment is an ordinary name.
bool safePath(const QString &path)
{
    if (!path.startsWith(QLatin1Char('/')))
        return false;
    // "/" alone splits into one empty segment and is refused, as are "//", a trailing slash, "."
    // and ".." segments, backslashes and NUL; a segment ending in ".seq" is refused so a sequence
    // folder is reached only through the step sequenceResponse picks, never by its own name.
    const QStringList segments = path.mid(1).split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")
            || segment.contains(QLatin1Char('\\')) || segment.contains(QChar(0))
            || segment.endsWith(QLatin1String(".seq")))
            return false;
    }
    return true;
}

QByteArray entityTag(const QByteArray &body)
{
    // The tag is the first 16 hex digits of the body's SHA-1, quoted, so an unchanged body always
    // gets the same tag and a client sending it back is answered 304.
    return '"' + QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex().left(16) + '"';
}

// "If-None-Match" holds a list of tags, weak ones marked "W/", or "*".
bool namesTag(const QByteArray &ifNoneMatch, const QByteArray &tag)
{
    // Each entry is trimmed and loses any "W/" prefix, so W/"abc" matches "abc"; an empty header
    // gives one empty candidate, which never equals a quoted tag.
    for (QByteArray candidate : ifNoneMatch.split(',')) {
        candidate = candidate.trimmed();
        if (candidate.startsWith("W/"))
            candidate = candidate.mid(2);
        if (candidate == "*" || candidate == tag)
            return true;
    }
    return false;
}

// The demo's state file holds one small object; anything larger is not ours.
constexpr qint64 kDemoStateLimit = 4096;

// The start instant a demo state file holds; nothing, with the reason in
// `problem`, when the file is damaged or cannot be read, and nothing
// without a reason when there is no file.
std::optional<QDateTime> readDemoStart(const QString &fileName, QString &problem)
{
    const orvanta::FileRead read = orvanta::readRegularFile(fileName, kDemoStateLimit);
    // A missing file only means a fresh start and sets no problem; a file that is not regular, or
    // is over the limit, or cannot be read, each names its reason.
    switch (read.outcome) {
    case orvanta::ReadOutcome::missing:
        return std::nullopt;
    case orvanta::ReadOutcome::notRegular:
    case orvanta::ReadOutcome::tooLarge:
        problem = QStringLiteral("%1 is not a demo state file").arg(fileName);
        return std::nullopt;
    case orvanta::ReadOutcome::failed:
        problem = QStringLiteral("cannot read %1").arg(fileName);
        return std::nullopt;
    case orvanta::ReadOutcome::read:
        break;
    }
    // Bytes that are not a JSON object give an empty object, whose absent "startMs" is not a
    // double, so they count as damaged like a negative or fractional number.
    const QJsonValue ms = QJsonDocument::fromJson(read.bytes).object().value(QLatin1String("startMs"));
    const double value = ms.toDouble(-1);
    // Whole milliseconds after 1970 and before 10000 AD.
    if (!ms.isDouble() || value < 0 || value > 253402300799999.0 || value != std::floor(value)) {
        problem = QStringLiteral("%1 is damaged").arg(fileName);
        return std::nullopt;
    }
    // The stored number is read as milliseconds since the epoch in UTC, whatever zone the backend
    // tells days in.
    return QDateTime::fromMSecsSinceEpoch(qint64(value), QTimeZone::utc());
}

QString writeDemoStart(const QString &fileName, const QDateTime &start)
{
    // An empty string means success; otherwise the text names the first step that failed.
    // readDemoStart reads back only "startMs", never the ISO text.
    const QFileInfo info(fileName);
    if (!QDir().mkpath(info.absolutePath()))
        return QStringLiteral("cannot make the folder %1").arg(info.absolutePath());
    const QJsonObject state{{QStringLiteral("startMs"), double(start.toMSecsSinceEpoch())},
                            {QStringLiteral("start"), start.toUTC().toString(Qt::ISODateWithMs)}};
    if (!orvanta::replaceFile(fileName, QJsonDocument(state).toJson()))
        return QStringLiteral("cannot write %1").arg(fileName);
    return {};
}

bool safeQueryName(const QString &text)
{
    // A query becomes part of a file name, as in "board@date=20240101", so it is refused when a
    // slash, backslash, NUL or ".." could lead the name into another folder.
    return !text.contains(QLatin1Char('/')) && !text.contains(QLatin1Char('\\'))
        && !text.contains(QChar(0)) && !text.contains(QLatin1String(".."));
}

QByteArray gzipCompressed(const QByteArray &bytes)
{
    z_stream stream{};
    // 16 + MAX_WBITS asks zlib for a gzip wrapper, with its header and CRC-32 and length trailer,
    // rather than a zlib one.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // The buffer is deflateBound's worst case plus a margin, so a single deflate call with
    // Z_FINISH is expected to end the stream; if it does not, the status is not Z_STREAM_END and
    // an empty array comes back.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))) + 32, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return status == Z_STREAM_END ? out : QByteArray();
}

void trickle(QTcpSocket *socket, const QByteArray &head, const QByteArray &body, int bytesPerPiece, int everyMs)
{
    socket->write(head);
    // The timer belongs to the socket, so a client that hangs up ends it.
    auto *timer = new QTimer(socket);
    // The offset lives in a shared counter because the lambda is copied into the connection. Each
    // timeout writes the next piece and moves the offset on: 10 bytes in pieces of 4 go out as 4,
    // 4 and 2, and the timer is deleted once the offset reaches 12, past the 10.
    auto sent = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, body, bytesPerPiece, sent] {
        socket->write(body.mid(*sent, bytesPerPiece));
        *sent += bytesPerPiece;
        if (*sent >= body.size())
            timer->deleteLater();
    });
    timer->start(everyMs);
}

} // namespace

// Only status and body are set; the content type and every other field keep the Response defaults.
FixtureBackend::Response FixtureBackend::Response::json(QByteArray body, int status)
{
    Response response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

FixtureBackend::Response FixtureBackend::Response::withStatus(int status, QByteArray body, QByteArray contentType)
{
    Response response;
    response.status = status;
    response.body = std::move(body);
    response.contentType = std::move(contentType);
    return response;
}

FixtureBackend::Response FixtureBackend::Response::empty(int status)
{
    return withStatus(status, QByteArray());
}

FixtureBackend::Response FixtureBackend::Response::malformedJson()
{
    // The body stops inside a string value, so a parser fails on it instead of reading valid but
    // wrong JSON.
    return json(QByteArrayLiteral("{\"g\": [{\"i\": \"1\", \"s\": \"in\""));
}

FixtureBackend::Response FixtureBackend::Response::drop()
{
    Response response;
    // send aborts the connection on this kind without writing a byte.
    response.kind = Kind::Drop;
    return response;
}

FixtureBackend::Response FixtureBackend::Response::delayed(int ms) const
{
    // Each modifier copies the response and sets one field, so they chain from a factory, as in
    // Response::json(body).withETag().delayed(500), and leave the original as it was.
    Response response = *this;
    response.delayMs = ms;
    return response;
}

FixtureBackend::Response FixtureBackend::Response::heldBack() const
{
    Response response = *this;
    response.held = true;
    return response;
}

FixtureBackend::Response FixtureBackend::Response::trickled(int bytesPerPiece, int everyMs) const
{
    Response response = *this;
    // Both are raised to at least 1, since a piece of 0 bytes would never move trickle's offset
    // forward.
    response.trickleBytes = std::max(1, bytesPerPiece);
    response.trickleEveryMs = std::max(1, everyMs);
    return response;
}

FixtureBackend::Response FixtureBackend::Response::withETag() const
{
    Response response = *this;
    response.revalidated = true;
    return response;
}

FixtureBackend::Response FixtureBackend::Response::gzipped() const
{
    Response response = *this;
    response.gzip = true;
    return response;
}

FixtureBackend::Response FixtureBackend::Response::gzippedAndCut(qsizetype keptBytes) const
{
    Response response = gzipped();
    // send counts a negative value back from the end of the compressed body, and a positive one
    // from its start.
    response.gzipKeptBytes = keptBytes;
    return response;
}

FixtureBackend::Response FixtureBackend::Response::gzippedWithFault(GzipFault fault) const
{
    // Every gzip fault also turns gzip on; send applies the fault to the body after compressing
    // it, or in place of compressing it.
    Response response = gzipped();
    response.gzipFault = fault;
    return response;
}

FixtureBackend::Response FixtureBackend::Response::gzippedAndDamaged() const
{
    return gzippedWithFault(GzipFault::damaged);
}

FixtureBackend::Response FixtureBackend::Response::labelledGzipNotCompressed() const
{
    return gzippedWithFault(GzipFault::notCompressed);
}

FixtureBackend::Response FixtureBackend::Response::labelledGzipButEmpty() const
{
    return gzippedWithFault(GzipFault::empty);
}

FixtureBackend::Response FixtureBackend::Response::gzippedAndCutWithinLength() const
{
    return gzippedWithFault(GzipFault::cutWithinLength);
}

FixtureBackend::Response FixtureBackend::Response::declaringLength(qint64 bytes) const
{
    Response response = *this;
    response.declaredLength = bytes;
    return response;
}

FixtureBackend::Response FixtureBackend::Response::gzipBomb(qint64 inflatedBytes)
{
    // Compressed once here, not at every answer.
    Response response = json(gzipCompressed(QByteArray(inflatedBytes, ' ')));
    response.gzip = true;
    // bodyCompressed keeps send from compressing the body a second time and from searching the
    // compressed bytes for placeholders.
    response.bodyCompressed = true;
    return response;
}

QByteArray FixtureBackend::LoggedRequest::header(const QByteArray &name) const
{
    // Names compare without regard to case and the first match wins; an absent header gives an
    // empty array, the same as an empty value.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// The canonical root is taken once here: when the folder does not exist yet it stays empty, and
// insideRoot then refuses every file this backend is asked for.
FixtureBackend::FixtureBackend(QString fixtureRoot, QObject *parent)
    : QAbstractHttpServer(parent)
    , m_root(fixtureRoot)
    , m_rootCanonical(QFileInfo(fixtureRoot).canonicalFilePath())
{
}

quint16 FixtureBackend::listenOnLoopback(quint16 port)
{
    // Only the loopback address is bound; the port kept here serves baseUrl and is listened on
    // again by clearFault.
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port;
}

QString FixtureBackend::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void FixtureBackend::setNow(std::optional<QDateTime> now)
{
    m_now = std::move(now);
}

void FixtureBackend::setTimeZone(const QTimeZone &zone)
{
    m_zone = zone;
}

QDateTime FixtureBackend::currentNow() const
{
    // With an instant set by setNow, time placeholders, demo minutes and the served-document cache
    // all follow it instead of the wall clock.
    return m_now ? *m_now : QDateTime::currentDateTimeUtc();
}

bool FixtureBackend::startDemo(const QDateTime &start)
{
    // The timeline is read again at every start. When it cannot be loaded, the start is still
    // recorded, but showDemoMoment leaves documents alone and placeholders tell today instead of
    // the demo's day.
    m_demo = DemoTimeline::load(m_root.filePath(QStringLiteral("demo/timeline.json")));
    m_demoStart = start;
    return m_demo.has_value();
}

FixtureBackend::DemoStart FixtureBackend::startDemo(const QString &stateFile)
{
    DemoStart result;
    const QDateTime now = currentNow();
    const std::optional<QDateTime> kept = readDemoStart(stateFile, result.problem);
    // A kept start is resumed only when it is not in the future, lies less than
    // kDemoResumeWithinSecs before now, and falls on the same day in the backend's zone: a start
    // kept at 23:50 is not resumed at 00:05, however short the gap.
    const bool resumable = kept && *kept <= now && kept->secsTo(now) < kDemoResumeWithinSecs
        && kept->toTimeZone(m_zone).date() == now.toTimeZone(m_zone).date();
    result.resumed = resumable;
    result.start = resumable ? *kept : now;
    // earlierDay reports a start from a previous day that was set aside; a start from today that
    // is merely too old sets neither this nor resumed.
    if (kept && kept->toTimeZone(m_zone).date() < now.toTimeZone(m_zone).date())
        result.earlierDay = kept;
    result.started = startDemo(result.start);
    // A fresh start is written only when the demo did load; a write failure joins any read problem
    // after "; " so neither reason is lost.
    if (result.started && !resumable) {
        const QString failure = writeDemoStart(stateFile, result.start);
        if (!failure.isEmpty())
            result.problem = result.problem.isEmpty() ? failure : result.problem + QStringLiteral("; ") + failure;
    }
    return result;
}

// Fixture documents only: what a test put in place is served as it stands.
// A player page made from the index is made from his team's page and his
// games' summaries as served now: it shows the moment, his line included,
// already.
void FixtureBackend::showDemoMoment(const QString &path, Response &response)
{
    // Pages made now were built from documents that already show the moment; error responses and
    // non-JSON bodies go out as they are.
    if (!m_demo || response.madeNow || response.status != 200 || !response.contentType.startsWith("application/json"))
        return;
    const QDateTime now = currentNow();
    // Minutes since the start, never negative: 90 seconds in gives 1.5, and a clock set before the
    // start gives 0.
    const double minutes = std::max<qint64>(0, m_demoStart.msecsTo(now)) / 60000.0;
    // A team page repeats its row of the standings as they stand now.
    const auto standings = [this](const QString &league) { return servedNow(QStringLiteral("/v1/standings/") + league); };
    // Placeholders are resolved before apply, so the timeline works on real times and addresses
    // instead of "{{...}}" texts.
    response.body = m_demo->apply(path.mid(1), resolvePlaceholders(response.body), minutes, m_demoStart, standings);
    // A page of his own is told his line here.
    if (path.startsWith(QLatin1String("/v1/player/")) && QFileInfo::exists(m_root.filePath(path.mid(1) + QStringLiteral(".json")))) {
        QJsonObject page = QJsonDocument::fromJson(response.body).object();
        tellLiveLine(page);
        response.body = QJsonDocument(page).toJson(QJsonDocument::Compact);
    }
}

void FixtureBackend::respond(const QString &key, const Response &response, int times)
{
    Override entry;
    // A second call for the same key replaces the first entry, restarting its count of answers
    // served.
    entry.responses = {response};
    entry.remaining = times;
    m_overrides.insert(key, entry);
}

void FixtureBackend::respondWithSequence(const QString &key, const QList<QByteArray> &bodies)
{
    Override entry;
    for (const QByteArray &body : bodies)
        entry.responses.append(Response::json(body));
    m_overrides.insert(key, entry);
}

void FixtureBackend::clearOverrides()
{
    m_overrides.clear();
}

int FixtureBackend::releaseHeld()
{
    // The list is emptied in one step; the count returned includes messages whose client had
    // already gone and got nothing.
    const auto held = std::exchange(m_held, {});
    for (const auto &[socket, message] : held) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            socket->write(message);
    }
    return int(held.size());
}

void FixtureBackend::failEverything(const Response &response)
{
    // Every later GET gets this answer, ahead of overrides and fixtures, until clearFault.
    m_fault = response;
}

void FixtureBackend::refuseConnections()
{
    // Connections a client keeps open are cut at their next request.
    m_fault = Response::drop();
    for (QTcpServer *server : servers())
        server->close();
    // A socket bound to the port without listening keeps it ours, so that
    // connections to it are refused and no other program's socket (an
    // outgoing connection's own port, another server) takes it meanwhile.
    if (!m_portHold) {
        m_portHold = std::make_unique<QTcpSocket>();
        // A failed bind is only logged; the refusal then rests on the servers being closed.
        if (!m_portHold->bind(QHostAddress::LocalHost, m_port, QAbstractSocket::ReuseAddressHint))
            qWarning("fixture backend: cannot hold port %u: %s", unsigned(m_port),
                     qPrintable(m_portHold->errorString()));
    }
}

void FixtureBackend::clearFault()
{
    m_fault.reset();
    // The holding socket is let go first so that the port is free for the servers to listen on
    // again.
    m_portHold.reset();
    // The same port again, so clients that knew it come back.
    for (QTcpServer *server : servers()) {
        if (!server->isListening() && !server->listen(QHostAddress::LocalHost, m_port))
            qWarning("fixture backend: cannot listen on port %u again: %s", unsigned(m_port),
                     qPrintable(server->errorString()));
    }
}

QList<FixtureBackend::LoggedRequest> FixtureBackend::requestsFor(const QString &path) const
{
    QList<LoggedRequest> found;
    for (const LoggedRequest &request : m_log) {
        // A request matches by its decoded path alone, or by path and query as pathAndQuery joins
        // them, so "/v1/board" finds board requests with any query.
        if (request.path == path || request.pathAndQuery() == path)
            found.append(request);
    }
    return found;
}

std::optional<FixtureBackend::Response> FixtureBackend::takeOverride(const QString &path, const QString &query)
{
    // The key with the exact query is tried before the bare path; an entry holding no responses is
    // passed over.
    const QString exact = query.isEmpty() ? path : path + QLatin1Char('?') + query;
    for (const QString &key : {exact, path}) {
        auto it = m_overrides.find(key);
        if (it == m_overrides.end() || it->responses.isEmpty())
            continue;
        // The index stops at the last response: with three bodies, the fourth request and every
        // later one get the third again.
        const Response response = it->responses.at(std::min<qsizetype>(it->served, it->responses.size() - 1));
        ++it->served;
        // A positive count is spent one per answer and erases the entry when it reaches zero; a
        // count of zero or less never runs out.
        if (it->remaining > 0 && --it->remaining == 0)
            m_overrides.erase(it);
        return response;
    }
    return std::nullopt;
}

bool FixtureBackend::insideRoot(const QString &absolutePath) const
{
    // Canonical paths resolve symbolic links and "..", so a link leading out of the tree is
    // refused; the appended slash keeps a sibling folder such as "<root>2" out, and the root
    // itself is never served.
    const QString canonical = QFileInfo(absolutePath).canonicalFilePath();
    return !canonical.isEmpty() && !m_rootCanonical.isEmpty()
        && canonical.startsWith(m_rootCanonical + QLatin1Char('/'));
}

std::optional<FixtureBackend::Response> FixtureBackend::fileResponse(const QString &relative)
{
    const QString absolute = m_root.filePath(relative);
    const QFileInfo info(absolute);
    if (!info.isFile() || !insideRoot(absolute))
        return std::nullopt;
    QFile file(absolute);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Response response;
    response.contentType = contentTypeFor(relative);
    response.body = file.readAll();
    // Non-JSON files such as images get a day-long cache lifetime; JSON gets no such header, so
    // clients ask for it again.
    if (!response.contentType.startsWith("application/json"))
        response.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=86400")));
    return response;
}

std::optional<FixtureBackend::Response> FixtureBackend::sequenceResponse(const QString &relativeDir)
{
    const QString absolute = m_root.filePath(relativeDir);
    if (!QFileInfo(absolute).isDir() || !insideRoot(absolute))
        return std::nullopt;
    const QDir dir(absolute);
    // Steps are the folder's JSON files in name order, so "01.json" comes before "02.json";
    // sequence.json holds the settings and is never a step.
    QStringList names = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    names.removeAll(QStringLiteral("sequence.json"));
    if (names.isEmpty())
        return std::nullopt;

    int everySeconds = 0;
    bool loop = false;
    // Without a readable sequence.json, "every" stays 0 and loop false, so each request moves one
    // step on and the last step repeats.
    QFile config(dir.filePath(QStringLiteral("sequence.json")));
    if (config.open(QIODevice::ReadOnly)) {
        const QJsonObject settings = QJsonDocument::fromJson(config.readAll()).object();
        everySeconds = settings.value(QLatin1String("every")).toInt();
        loop = settings.value(QLatin1String("loop")).toBool();
    }

    // Each folder's state lasts for the backend's life, and its clock starts at the folder's first
    // request.
    SequenceState &state = m_sequences[relativeDir];
    if (!state.started.isValid())
        state.started.start();
    // Timed steps follow elapsed time, otherwise the count of requests served. With "every" 5 and
    // 12 seconds gone, the step is 2: among 3 files it picks the third, and with loop set, step 4
    // picks the second (4 % 3 = 1).
    qint64 step = everySeconds > 0 ? state.started.elapsed() / (everySeconds * 1000LL) : state.served;
    ++state.served;
    const qint64 count = names.size();
    const qint64 index = loop ? step % count : std::min(step, count - 1);
    return fileResponse(relativeDir + QLatin1Char('/') + names.at(index));
}

std::optional<FixtureBackend::Response> FixtureBackend::lookupFixture(const QString &path, const QString &query)
{
    const QString base = path.mid(1);
    // A range calendar with a query is the whole range document, resolved and then cut to the days
    // the query names, instead of a file per query.
    if (base.startsWith(QLatin1String("v1/calendar/range/")) && !query.isEmpty()) {
        std::optional<Response> whole = lookupFixture(path, QString());
        if (whole && whole->contentType.startsWith("application/json"))
            whole->body = keepRangeDays(resolvePlaceholders(whole->body), query);
        return whole;
    }
    QStringList candidates;
    // Candidates run from most to least specific: "v1/board?d=1&x=2" tries "v1/board@d=1&x=2",
    // then "v1/board@d=1", then "v1/board@x=2", then "v1/board". A query of one item is not tried
    // twice.
    if (!query.isEmpty()) {
        if (safeQueryName(query))
            candidates.append(base + QLatin1Char('@') + query);
        const QUrlQuery items(query);
        for (const auto &[key, value] : items.queryItems(QUrl::FullyEncoded)) {
            const QString single = key + QLatin1Char('=') + value;
            if (single != query && safeQueryName(single))
                candidates.append(base + QLatin1Char('@') + single);
        }
    }
    candidates.append(base);

    // For each candidate, a sequence folder beats a ".json" file, which beats a file named exactly
    // like the path; the first candidate with any of the three wins.
    for (const QString &candidate : candidates) {
        if (auto response = sequenceResponse(candidate + QStringLiteral(".seq")))
            return response;
        if (auto response = fileResponse(candidate + QStringLiteral(".json")))
            return response;
        if (auto response = fileResponse(candidate))
            return response;
    }
    // The built pages are tried only when no file matched; playerPageFromIndex gives nothing for
    // any other path, which handleRequest turns into 404.
    if (auto response = teamCalendarFromRange(base))
        return response;
    return playerPageFromIndex(base);
}

// A team's calendar without a document of its own is its games in the
// league's range document, so the two never tell a game differently.
std::optional<FixtureBackend::Response> FixtureBackend::teamCalendarFromRange(const QString &relative)
{
    static const QRegularExpression teamCalendar(QStringLiteral("^v1/calendar/team/([^/]+)/([^/]+)$"));
    const QRegularExpressionMatch match = teamCalendar.match(relative);
    if (!match.hasMatch())
        return std::nullopt;
    // The league is the first captured segment and the team id the second.
    std::optional<Response> range = fileResponse(QStringLiteral("v1/calendar/range/%1.json").arg(match.captured(1)));
    if (!range)
        return std::nullopt;
    // The league's document is resolved once an instant, not once for each
    // of its teams.
    keepServedForNow();
    // The cache holds the raw bytes beside the resolved document, so a range file changed on disk
    // is resolved again even within the same instant.
    auto resolved = m_resolvedRanges.constFind(match.captured(1));
    if (resolved == m_resolvedRanges.cend() || resolved->first != range->body) {
        const QJsonObject read = QJsonDocument::fromJson(resolvePlaceholders(range->body)).object();
        resolved = m_resolvedRanges.insert(match.captured(1), {range->body, read});
    }
    QJsonObject document = resolved->second;
    const QString team = match.captured(2);
    QJsonArray games;
    for (const QJsonValue &game : document.value(QLatin1String("games")).toArray()) {
        const QJsonObject entry = game.toObject();
        // A team is matched by id, whether it plays away or at home.
        if (entry.value(QLatin1String("awayId")).toString() == team || entry.value(QLatin1String("homeId")).toString() == team)
            games.append(entry);
    }
    // A team with no game in the range gets no calendar, and its request ends as not found.
    if (games.isEmpty())
        return std::nullopt;
    document.insert(QLatin1String("games"), games);
    document.insert(QLatin1String("team"), team);
    // The range document's other fields are kept; only its games are narrowed, and the team's id
    // is added.
    range->body = QJsonDocument(document).toJson(QJsonDocument::Indented);
    return range;
}

// A player every sheet and page may name has an entry in the search index
// ("k", "n", "t" his team's abbreviation, "p", "j", "l"), and his team a
// page; his own page tells who he is and his club's games as that page
// tells them now, so the two never differ.
std::optional<FixtureBackend::Response> FixtureBackend::playerPageFromIndex(const QString &relative)
{
    static const QRegularExpression playerPage(QStringLiteral("^v1/player/([^/]+)/([^/]+)$"));
    const QRegularExpressionMatch match = playerPage.match(relative);
    if (!match.hasMatch())
        return std::nullopt;
    const QString league = match.captured(1);
    const IndexEntries &entries = indexEntries();
    // Index entries are keyed "league:player id", the form indexEntries builds from each entry's
    // "k".
    const QJsonObject player = entries.players.value(league + QLatin1Char(':') + match.captured(2));
    if (player.isEmpty())
        return std::nullopt;
    const QString abbr = player.value(QLatin1String("t")).toString();
    const QString teamID = entries.teams.value(league + QLatin1Char(':') + abbr);
    // The team page is served now, so it already shows the demo's moment, and everything the
    // player page takes from it agrees with it.
    const QJsonObject teamPage = teamID.isEmpty() ? QJsonObject() : servedNow(QStringLiteral("/v1/team/%1/%2").arg(league, teamID));
    if (teamPage.isEmpty())
        return std::nullopt;
    const QJsonObject identity = teamPage.value(QLatin1String("team")).toObject();

    const QString name = player.value(QLatin1String("n")).toString();
    // The short name is the first word's initial, then the rest: "Ab Cd Ef" becomes "A. Cd Ef".
    QJsonObject detail{{QStringLiteral("id"), match.captured(2)},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("shortName"), name.section(QLatin1Char(' '), 0, 0).left(1) + QStringLiteral(". ")
                                                          + name.section(QLatin1Char(' '), 1)},
                       {QStringLiteral("team"), QJsonObject{{QStringLiteral("id"), teamID},
                                                            {QStringLiteral("abbr"), abbr},
                                                            {QStringLiteral("name"), identity.value(QLatin1String("name"))},
                                                            {QStringLiteral("logo"), identity.value(QLatin1String("logo"))}}}};
    // Position, jersey and headshot are copied only when the index holds them as strings.
    for (const auto &[from, to] : {std::pair{"p", "position"}, std::pair{"j", "jersey"}, std::pair{"l", "headshot"}}) {
        if (player.value(QLatin1String(from)).isString())
            detail.insert(QLatin1String(to), player.value(QLatin1String(from)));
    }
    QJsonArray season;
    const QJsonArray recent = teamPage.value(QLatin1String("recent")).toArray();
    // The recent results are appended last first, then the live and upcoming games in the team
    // page's order.
    for (qsizetype i = recent.size() - 1; i >= 0; --i)
        season.append(recent.at(i));
    for (const char *list : {"live", "upcoming"}) {
        for (const QJsonValue &game : teamPage.value(QLatin1String(list)).toArray())
            season.append(game);
    }
    QJsonObject document{{QStringLiteral("league"), league}, {QStringLiteral("id"), match.captured(2)},
                         {QStringLiteral("player"), detail}, {QStringLiteral("season"), season}};
    // His club's game today, or its last one.
    const QJsonArray live = teamPage.value(QLatin1String("live")).toArray();
    // The first live game is preferred; without one, the first of the recent results.
    const QJsonObject game = !live.isEmpty() ? live.first().toObject() : recent.isEmpty() ? QJsonObject() : recent.first().toObject();
    if (!game.isEmpty()) {
        const QJsonObject away = game.value(QLatin1String("away")).toObject(), home = game.value(QLatin1String("home")).toObject();
        // The player's side is the one whose id is his team's, and the opponent is the other.
        const bool atHome = home.value(QLatin1String("id")).toString() == teamID;
        const QJsonObject opponent = atHome ? away : home;
        QJsonObject entry{{QStringLiteral("gameId"), game.value(QLatin1String("id"))},
                          {QStringLiteral("state"), game.value(QLatin1String("state"))},
                          {QStringLiteral("detail"), game.value(QLatin1String("detail"))},
                          {QStringLiteral("homeAway"), atHome ? QStringLiteral("home") : QStringLiteral("away")},
                          {QStringLiteral("score"), QJsonObject{{QStringLiteral("away"), away.value(QLatin1String("score"))},
                                                                {QStringLiteral("home"), home.value(QLatin1String("score"))}}},
                          {QStringLiteral("opponent"), QJsonObject{{QStringLiteral("id"), opponent.value(QLatin1String("id"))},
                                                                   {QStringLiteral("abbr"), opponent.value(QLatin1String("abbr"))},
                                                                   {QStringLiteral("name"), opponent.value(QLatin1String("name"))},
                                                                   {QStringLiteral("logo"), opponent.value(QLatin1String("logo"))}}}};
        document.insert(QLatin1String("live"), entry);
    }
    // His games as their box scores tell them, and his line in the one on now.
    const QString playerID = match.captured(2);
    QList<playergames::LoggedGame> logged;
    for (const QJsonArray &games : {live, recent}) {
        for (const QJsonValue &value : games) {
            const QJsonObject played = value.toObject();
            const QString id = played.value(QLatin1String("id")).toVariant().toString();
            // A game whose summary has no line for him is left out of the log altogether.
            QList<playergames::LineGroup> line = playergames::boxLine(servedSummary(id), playerID);
            if (line.isEmpty())
                continue;
            // Only the live entry's game, and only while its state is "in", carries his line on
            // the live entry.
            if (id == game.value(QLatin1String("id")).toVariant().toString() && game.value(QLatin1String("state")) == QLatin1String("in")) {
                QJsonObject entry = document.value(QLatin1String("live")).toObject();
                entry.insert(QLatin1String("groups"), playergames::liveGroups(line));
                document.insert(QLatin1String("live"), entry);
            }
            logged.append({played, line});
        }
    }
    if (!logged.isEmpty())
        document.insert(QLatin1String("gameLog"), playergames::gameLog(logged, teamID));
    Response response;
    response.body = QJsonDocument(document).toJson(QJsonDocument::Compact);
    // madeNow keeps showDemoMoment from applying the moment a second time to a page built from
    // documents that show it already.
    response.madeNow = true;
    return response;
}

// The index is read again only when its file changes: every player page
// made from it looks its player up.
const FixtureBackend::IndexEntries &FixtureBackend::indexEntries()
{
    const QFileInfo file(m_root.filePath(QStringLiteral("v1/search/index.json")));
    // The file is read again only when its modification time or size changes.
    if (m_index.modified == file.lastModified() && m_index.size == file.size())
        return m_index;
    // The cache is reset before reading, so a file that cannot be read leaves empty maps kept for
    // this time and size.
    m_index = {file.lastModified(), file.size(), {}, {}};
    std::optional<Response> index = fileResponse(QStringLiteral("v1/search/index.json"));
    const QJsonObject entries = QJsonDocument::fromJson(index ? index->body : QByteArray()).object();
    for (const QJsonValue &entry : entries.value(QLatin1String("players")).toArray()) {
        const QString key = entry.toObject().value(QLatin1String("k")).toString();
        // When two entries share a key, the first one read wins.
        if (!m_index.players.contains(key))
            m_index.players.insert(key, entry.toObject());
    }
    for (const QJsonValue &entry : entries.value(QLatin1String("teams")).toArray()) {
        const QJsonObject team = entry.toObject();
        const QString key = team.value(QLatin1String("k")).toString();
        // A team's "k" of "nfl:21" with "a" of "XYZ" becomes "nfl:XYZ" leading to "21", the form
        // playerPageFromIndex looks up by abbreviation.
        const QString abbr = key.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':') + team.value(QLatin1String("a")).toString();
        if (!m_index.teams.contains(abbr))
            m_index.teams.insert(abbr, key.section(QLatin1Char(':'), 1));
    }
    return m_index;
}

// A fixture document as served now. The pages the backend makes share
// what they are made from (a team's players its page and its games'
// summaries), so each is read once an instant.
QJsonObject FixtureBackend::servedNow(const QString &path, const QString &query)
{
    keepServedForNow();
    const QString key = path + QLatin1Char('?') + query;
    // A path with no document is cached too, as an empty object, so it is not searched for again
    // within the instant.
    if (const auto kept = m_served.constFind(key); kept != m_served.cend())
        return *kept;
    std::optional<Response> response = lookupFixture(path, query);
    QJsonObject document;
    if (response) {
        // The moment is applied before parsing, just as when a client fetches the same path.
        showDemoMoment(path, *response);
        document = QJsonDocument::fromJson(resolvePlaceholders(response->body)).object();
    }
    m_served.insert(key, document);
    return document;
}

// What was served at another instant, or for another demo start, is
// forgotten.
void FixtureBackend::keepServedForNow()
{
    const QDateTime now = currentNow();
    // On the wall clock every call sees a new instant, so documents are kept only within one; with
    // a fixed instant from setNow they are kept until the instant or the demo's start changes.
    if (now == m_servedAt && m_demoStart == m_servedFrom)
        return;
    // The three caches share this rule and are cleared together.
    m_served.clear();
    m_summaryPaths.reset();
    m_resolvedRanges.clear();
    m_servedAt = now;
    m_servedFrom = m_demoStart;
}

// A game's summary as served now, found by the game's id, which no two
// leagues share; empty when it has none. The summaries are listed once an
// instant, not once for each game of each player.
QJsonObject FixtureBackend::servedSummary(const QString &gameId)
{
    const QString prefix = QStringLiteral("summary@event=");
    // The id becomes part of a file name, so an empty id, or one with a slash, backslash, NUL or
    // "..", finds nothing.
    if (gameId.isEmpty() || !safeQueryName(prefix + gameId))
        return {};
    keepServedForNow();
    if (!m_summaryPaths) {
        m_summaryPaths.emplace();
        const QString sports = QStringLiteral("api/up/apis/site/v2/sports");
        const QDir folder(m_root.filePath(sports));
        // Summaries sit under <sports>/<sport>/<league>/ as "summary@event=<id>.json"; each sport
        // and league folder is scanned once.
        for (const QString &sport : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString &league : QDir(folder.filePath(sport)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                const QDir games(folder.filePath(sport + QLatin1Char('/') + league));
                for (const QString &file : games.entryList({prefix + QStringLiteral("*.json")}, QDir::Files)) {
                    // chopped(5) drops the ".json", leaving the id after the prefix.
                    const QString id = file.sliced(prefix.size()).chopped(5);
                    // When two leagues' folders hold the same id, the first found is kept.
                    if (!m_summaryPaths->contains(id))
                        m_summaryPaths->insert(id, QStringLiteral("/%1/%2/%3/summary").arg(sports, sport, league));
                }
            }
        }
    }
    const QString path = m_summaryPaths->value(gameId);
    // The summary is served with the query "event=<id>", the same way a client asks for it, so
    // lookupFixture finds the same file.
    return path.isEmpty() ? QJsonObject() : servedNow(path, QStringLiteral("event=") + gameId);
}

// A player page of its own tells his line in its live entry's game while
// the game is on, as the game's summary tells it now, and the game first
// in his log; once it is over the entry carries no line, so the page stops
// asking again.
void FixtureBackend::tellLiveLine(QJsonObject &page)
{
    QJsonObject live = page.value(QLatin1String("live")).toObject();
    if (live.isEmpty())
        return;
    // A game no longer in progress loses its line, so a page that asks again only while a line is
    // shown stops asking.
    if (live.value(QLatin1String("state")) != QLatin1String("in")) {
        live.remove(QLatin1String("groups"));
        page.insert(QLatin1String("live"), live);
        return;
    }
    const QString game = live.value(QLatin1String("gameId")).toVariant().toString();
    const QJsonObject summary = servedSummary(game);
    const QList<playergames::LineGroup> line =
        playergames::boxLine(summary, page.value(QLatin1String("id")).toVariant().toString());
    // When the summary has no line for him, the page keeps whatever it already had.
    if (line.isEmpty())
        return;
    live.insert(QLatin1String("groups"), playergames::liveGroups(line));
    page.insert(QLatin1String("live"), live);
    // The game is added to the log only when the page already has one.
    if (!page.value(QLatin1String("gameLog")).isObject())
        return;
    const bool home = live.value(QLatin1String("homeAway")) == QLatin1String("home");
    const QJsonObject score = live.value(QLatin1String("score")).toObject();
    const QJsonObject opponent = live.value(QLatin1String("opponent")).toObject();
    QJsonObject logged{{QStringLiteral("id"), game},
                       {QStringLiteral("atVs"), home ? QStringLiteral("vs") : QStringLiteral("@")},
                       {QStringLiteral("opp"), opponent.value(QLatin1String("abbr"))},
                       {QStringLiteral("oppLogo"), opponent.value(QLatin1String("logo"))},
                       {QStringLiteral("date"), summary.value(QLatin1String("header")).toObject()
                                                    .value(QLatin1String("competitions")).toArray().first().toObject()
                                                    .value(QLatin1String("date"))}};
    // The score is told from the player's side: at home, with away 3 and home 7, it reads "7-3".
    if (score.contains(QLatin1String("away")) && score.contains(QLatin1String("home")))
        logged.insert(QLatin1String("score"), score.value(QLatin1String(home ? "home" : "away")).toVariant().toString()
                                                  + QLatin1Char('-')
                                                  + score.value(QLatin1String(home ? "away" : "home")).toVariant().toString());
    page.insert(QLatin1String("gameLog"), playergames::withGame(page.value(QLatin1String("gameLog")).toObject(), logged, line));
}

QByteArray FixtureBackend::resolvePlaceholders(const QByteArray &text) const
{
    // A document without "{{" is returned as it is, without being scanned.
    if (!text.contains("{{"))
        return text;
    // The forms are "{{base}}", "{{iso:-1@19:30}}", "{{ms:0@14:30}}", "{{day:0@19:30:h:mm}}" (a
    // format for that instant), "{{iso:now+15}}" (minutes from now) and "{{day:1:yyyyMMdd}}".
    static const QRegularExpression isoDay(QStringLiteral("^iso:(-?\\d+)@(\\d{1,2}):(\\d{2})$"));
    static const QRegularExpression isoNow(QStringLiteral("^iso:now([+-]\\d+)$"));
    static const QRegularExpression msDay(QStringLiteral("^ms:(-?\\d+)@(\\d{1,2}):(\\d{2})$"));
    static const QRegularExpression dayFormat(QStringLiteral("^day:(-?\\d+):(.+)$"));
    static const QRegularExpression momentFormat(QStringLiteral("^day:(-?\\d+)@(\\d{1,2}):(\\d{2}):(.+)$"));

    const QDateTime now = currentNow();
    // The demo's day stays its day past midnight.
    const QDate today = (m_demo ? m_demoStart : now).toTimeZone(m_zone).date();
    const auto instantOf = [&](const QRegularExpressionMatch &m) {
        const int days = m.captured(1).toInt();
        const QTime time(m.captured(2).toInt(), m.captured(3).toInt());
        // Other days, and every day when no demo runs, are told as plain wall time in the
        // backend's zone.
        if (!m_demo || days != 0)
            return QDateTime(today.addDays(days), time, m_zone);
        // The demo's day is told on its own clock, from its start, in whole
        // minutes so that a text and a number tell one instant. What began
        // before the demo's day did (a game in progress or over when a demo
        // starts soon after midnight) is told at that day's first minute.
        const qint64 shifted = m_demoStart.addSecs(m_demo->clockBegins().secsTo(time)).toSecsSinceEpoch();
        // Rounds down to the whole minute, negatives included: 125 seconds becomes 120, and -5
        // becomes -60, since ((-5 % 60) + 60) % 60 is 55.
        const QDateTime minute = QDateTime::fromSecsSinceEpoch(shifted - ((shifted % 60) + 60) % 60, QTimeZone::utc());
        return std::max(minute, QDateTime(today, QTime(0, 0), m_zone).toUTC());
    };
    const auto isoText = [](const QDateTime &instant) {
        // The text stops at minutes, matching the whole-minute instants made above.
        return instant.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm")) + QLatin1Char('Z');
    };
    const auto resolved = [&](const QString &name) -> std::optional<QString> {
        if (name == QLatin1String("base"))
            return baseUrl();
        if (const auto m = isoDay.match(name); m.hasMatch())
            return isoText(instantOf(m));
        if (const auto m = msDay.match(name); m.hasMatch())
            return QString::number(instantOf(m).toMSecsSinceEpoch());
        if (const auto m = momentFormat.match(name); m.hasMatch())
            return QLocale::c().toString(instantOf(m).toTimeZone(m_zone), m.captured(4));
        if (const auto m = isoNow.match(name); m.hasMatch())
            return isoText(now.addSecs(m.captured(1).toLongLong() * 60));
        if (const auto m = dayFormat.match(name); m.hasMatch())
            return today.addDays(m.captured(1).toInt()).toString(m.captured(2));
        return std::nullopt;
    };

    // "{{name}}", a name without braces, found in the bytes: braces are never
    // part of another character in UTF-8, and the rest of the document is
    // copied as it is. A document names few placeholders many times over.
    const QByteArrayView source(text);
    // Each distinct placeholder is resolved once per document, however often it appears.
    QHash<QByteArray, QByteArray> known;   // "{{name}}" -> what it stands for
    QByteArray result;
    result.reserve(text.size());
    qsizetype last = 0;
    for (qsizetype open = source.indexOf("{{"); open >= 0; open = source.indexOf("{{", open + 1)) {
        qsizetype close = open + 2;
        // The name runs up to the next brace of either kind, so "{{a{{base}}" skips "{{a" and
        // still finds "{{base}}" one search later.
        while (close < source.size() && source.at(close) != '{' && source.at(close) != '}')
            ++close;
        // An empty name, or one not closed by "}}", is left in the text as it stands.
        if (close == open + 2 || !source.sliced(close).startsWith("}}"))
            continue;
        const QByteArray placeholder = source.sliced(open, close + 2 - open).toByteArray();
        auto replacement = known.constFind(placeholder);
        if (replacement == known.cend()) {
            const std::optional<QString> value = resolved(QString::fromUtf8(source.sliced(open + 2, close - open - 2)).trimmed());
            // An unknown name maps to itself, so it is copied back unchanged, and is remembered so
            // it is not tried again.
            replacement = known.insert(placeholder, value ? value->toUtf8() : placeholder);
        }
        result += source.sliced(last, open - last);
        result += *replacement;
        last = close + 2;
        // The next placeholder begins after this one.
        open = close + 1;
    }
    // The text after the last placeholder is copied as it is.
    result += source.sliced(last);
    return result;
}

QByteArray FixtureBackend::keepRangeDays(const QByteArray &resolvedBody, const QString &query) const
{
    const QUrlQuery items(query);
    // "from" and "to" are yyyyMMdd days; either may be left out, giving a range open at that end.
    const QDate from = QDate::fromString(items.queryItemValue(QStringLiteral("from")), QStringLiteral("yyyyMMdd"));
    const QDate to = QDate::fromString(items.queryItemValue(QStringLiteral("to")), QStringLiteral("yyyyMMdd"));
    QJsonObject document = QJsonDocument::fromJson(resolvedBody).object();
    // With neither bound readable, or no "games" list, the body is returned unchanged and
    // unparsed.
    if ((!from.isValid() && !to.isValid()) || !document.value(QLatin1String("games")).isArray())
        return resolvedBody;
    QJsonArray kept;
    for (const QJsonValue &game : document.value(QLatin1String("games")).toArray()) {
        // A game's "date" is read as milliseconds since the epoch and compared as a day in the
        // backend's zone, so a game at 01:00 UTC may still count for the day before.
        const QDate day = QDateTime::fromMSecsSinceEpoch(qint64(game.toObject().value(QLatin1String("date")).toDouble()),
                                                         QTimeZone::utc())
                              .toTimeZone(m_zone)
                              .date();
        if ((!from.isValid() || day >= from) && (!to.isValid() || day <= to))
            kept.append(game);
    }
    document.insert(QLatin1String("games"), kept);
    // The bounds actually used are written back into the document in yyyyMMdd form.
    if (from.isValid())
        document.insert(QLatin1String("from"), from.toString(QStringLiteral("yyyyMMdd")));
    if (to.isValid())
        document.insert(QLatin1String("to"), to.toString(QStringLiteral("yyyyMMdd")));
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

std::optional<QByteArray> FixtureBackend::servedDocument(const QString &path, const QString &query)
{
    // Follows the same path as a fixture request, but overrides and faults are never consulted.
    if (!safePath(path))
        return std::nullopt;
    std::optional<Response> response = lookupFixture(path, query);
    if (!response || response->status != 200)
        return std::nullopt;
    showDemoMoment(path, *response);
    // Only text is resolved; an image comes back as its raw bytes.
    return isTextType(response->contentType) ? resolvePlaceholders(response->body) : response->body;
}

bool FixtureBackend::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    LoggedRequest entry;
    switch (request.method()) {
    case QHttpServerRequest::Method::Get: entry.method = "GET"; break;
    case QHttpServerRequest::Method::Head: entry.method = "HEAD"; break;
    case QHttpServerRequest::Method::Post: entry.method = "POST"; break;
    case QHttpServerRequest::Method::Put: entry.method = "PUT"; break;
    case QHttpServerRequest::Method::Delete: entry.method = "DELETE"; break;
    default: entry.method = "OTHER"; break;
    }
    entry.path = request.url().path(QUrl::FullyDecoded);
    entry.query = request.url().query(QUrl::FullyEncoded);
    entry.headers = request.headers();
    entry.receivedAt = QDateTime::currentDateTimeUtc();
    // Every request is logged, whatever its method, before any answer is chosen.
    m_log.append(entry);
    emit requestReceived(entry.pathAndQuery());

    // Only GET is served; any other method gets 405 before overrides and faults are consulted.
    if (request.method() != QHttpServerRequest::Method::Get) {
        send(socket, request, Response::withStatus(405, "{\"error\":\"method not allowed\"}"));
        return true;
    }
    // A fault outranks an override, and neither passes through showDemoMoment.
    std::optional<Response> response = m_fault ? m_fault : takeOverride(entry.path, entry.query);
    // An unsafe path is never looked up on disk, although an override for it would still have
    // answered above.
    if (!response && safePath(entry.path)) {
        response = lookupFixture(entry.path, entry.query);
        if (response)
            showDemoMoment(entry.path, *response);
    }
    if (!response)
        response = Response::withStatus(404, "{\"error\":\"not found\"}");
    send(socket, request, *response);
    // Returning true tells the server the request is answered, even when the answer is a 404.
    return true;
}

void FixtureBackend::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Whatever the server routes here gets the same JSON 404 as a missing fixture.
    send(socket, request, Response::withStatus(404, "{\"error\":\"not found\"}"));
}

void FixtureBackend::send(QTcpSocket *socket, const QHttpServerRequest &request, const Response &response)
{
    // A drop aborts the socket, so the client sees the connection fail without any response.
    if (response.kind == Response::Kind::Drop) {
        socket->abort();
        return;
    }
    // A body already compressed is never searched for placeholders, since its bytes are not text.
    QByteArray body = isTextType(response.contentType) && !response.bodyCompressed ? resolvePlaceholders(response.body)
                                                                                    : response.body;
    int status = response.status;
    QList<QPair<QByteArray, QByteArray>> headers = response.headers;
    if (response.revalidated) {
        // The tag is taken from the body as sent, after its placeholders are resolved, so a
        // changed time or demo moment changes the tag.
        const QByteArray tag = entityTag(body);
        headers.append(qMakePair(QByteArray("ETag"), tag));
        headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("no-cache")));
        QByteArray ifNoneMatch;
        for (const auto &[name, value] : request.headers()) {
            if (name.compare("If-None-Match", Qt::CaseInsensitive) == 0)
                ifNoneMatch = value;
        }
        // A match turns the answer into 304 with an empty body, which is then neither compressed
        // nor labelled gzip.
        if (namesTag(ifNoneMatch, tag)) {
            status = 304;
            body.clear();
        }
    }
    // An empty body is compressed only for the empty fault, which has to be labelled gzip while
    // sending nothing.
    const bool compressed = response.gzip && (!body.isEmpty() || response.gzipFault == Response::GzipFault::empty);
    const bool cut = compressed && response.gzipKeptBytes.has_value();
    if (compressed) {
        // notCompressed sends the plain body under a gzip label; a body already compressed is used
        // as it is.
        if (response.gzipFault != Response::GzipFault::notCompressed && !response.bodyCompressed)
            body = gzipCompressed(body);
        // The stream ends with the CRC-32 of the document and its length:
        // an altered CRC fails whatever the document, once all of it is read.
        if (response.gzipFault == Response::GzipFault::damaged && body.size() >= 8)
            body[body.size() - 8] = char(~body[body.size() - 8]);
        if (response.gzipFault == Response::GzipFault::empty)
            body.clear();
        // Half the compressed bytes are kept, and Content-Length states that shorter size, so the
        // transfer ends cleanly while the gzip stream inside stops midway.
        if (response.gzipFault == Response::GzipFault::cutWithinLength)
            body.truncate(body.size() / 2);
        headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
    }
    if (cut) {
        const qsizetype kept = *response.gzipKeptBytes;
        // A negative count is kept from the end: of 100 bytes, -10 keeps 90; 150 keeps all 100 and
        // -200 keeps none.
        body.truncate(std::clamp<qsizetype>(kept < 0 ? body.size() + kept : kept, 0, body.size()));
    }
    // A body cut short declares no length: the closed connection ends it.
    QByteArray message = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status)
        + "\r\nContent-Type: " + response.contentType
        + (cut ? QByteArray("\r\nConnection: close\r\n")
               : "\r\nContent-Length: " + QByteArray::number(response.declaredLength.value_or(body.size()))
                   + "\r\nConnection: keep-alive\r\n");
    // The response's own headers, and those added above, follow the fixed ones in order.
    for (const auto &[name, value] : headers)
        message += name + ": " + value + "\r\n";
    message += "\r\n";
    // A trickled body ignores holding and delay, and its connection stays open after the last
    // piece.
    if (response.trickleBytes > 0) {
        trickle(socket, message, body, response.trickleBytes, response.trickleEveryMs);
        return;
    }
    message += body;

    // A cut body is written at once and the connection closed, since without a Content-Length only
    // the close tells the client where the body ends.
    if (cut) {
        socket->write(message);
        socket->disconnectFromHost();
        return;
    }
    // A held message waits whole until releaseHeld, which skips a client that has gone by then.
    if (response.held) {
        m_held.append({QPointer<QTcpSocket>(socket), message});
        return;
    }
    if (response.delayMs <= 0) {
        socket->write(message);
        return;
    }
    // The guarded pointer becomes null if the socket is destroyed before the timer fires, so the
    // late write is skipped instead of touching a deleted socket.
    QPointer<QTcpSocket> target(socket);
    QTimer::singleShot(response.delayMs, this, [target, message] {
        if (target && target->state() == QAbstractSocket::ConnectedState)
            target->write(message);
    });
}
