#pragma once

#include "DemoTimeline.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QTcpSocket>
#include <QString>
#include <QTimeZone>

#include <memory>
#include <optional>

// A local stand-in for the backend: answers every path the application
// requests from documents in a fixture folder, and on demand answers
// with faults so that tests can see how the application copes.
//
// Lookup for GET /a/b?k=v&x=y (first match wins):
//   a/b@k=v&x=y, then a/b@k=v, a/b@x=y (one query item), then a/b;
//   each tried as a sequence folder "<name>.seq/", a "<name>.json" file,
//   then the file "<name>" itself (images and other exact files).
// A sequence folder holds documents served in name order; an optional
// "sequence.json" gives {"every": seconds, "loop": true|false}. Without
// "every" the sequence advances per request; without "loop" it stays on
// its last document. Sequences are for tests that want a document to
// change between requests; the demo day does not use them, since a loop
// would take its scores back.
//
// Placeholders in served text documents:
//   {{base}}            this server's base URL, e.g. http://127.0.0.1:8765
//   {{iso:D@HH:MM}}     local day today+D at HH:MM local time, as UTC ISO 8601
//                       ("2026-12-14T01:20Z"); D may be negative; in demo
//                       mode a time of today is on the demo's clock (below)
//   {{ms:D@HH:MM}}      the same instant as milliseconds since 1970 (a bare number)
//   {{iso:now+M}}       now plus M minutes (or now-M), as UTC ISO 8601
//   {{day:D:FORMAT}}    local day today+D written with a Qt date format
//                       (C locale), e.g. {{day:0:yyyyMMdd}}
//   {{day:D@HH:MM:FORMAT}} the instant of {{iso:D@HH:MM}} written with a Qt
//                       date-time format (C locale), e.g. {{day:0@16:05:h:mm AP}}
//
// Without demo mode every document is served as written, so tests see what
// they put in place. In demo mode (startDemo, the program's --demo) the
// board's games in progress move along the fixture folder's timeline,
// demo/timeline.json, counted from the demo's start on this backend's clock,
// until each is final: every document served from the folder that shows a
// game (the boards, the upstream scoreboards and summaries with their line
// scores, win probability and box score, team and player pages, the
// calendars) tells it as it stands at the moment of the request, and a later
// request never shows less of it; a game over moves its teams' rows of the
// standings and every record and result their pages and games show. The
// demo's day keeps its own clock: a time of today is told from the demo's
// start, as far from it as the time is from the timeline's "begins" (the
// card's 14:30, say), so the games still to come start after the demo does,
// and each goes live on the timeline at its start and plays on. A game the
// board shows in progress carries its start in its item's "st", a time of
// today before "begins" that every document dating the game repeats, so it is
// told as begun that long before the demo's start. Its day is the demo's day
// whatever the hour: what would so fall on the day before (a demo begun soon
// after midnight) is told at the demo's day's first minute instead, so a game
// in progress is always today's and begun before now, and so are today's
// finals. These times are whole minutes. A document a test put in place (an
// override or a fault) is served as it stands. The demo's start is kept in a
// small state file, so a backend stopped and started again within the same
// day goes on from the same start. The fixture documents the demo shows
// (summaries for every board game, range calendars of every league) and the
// timeline are written by make-demo-day.py and make-demo-timeline.py.
//
// A calendar range document (/v1/calendar/range/<league>) asked for with
// "from" and "to" (yyyyMMdd) keeps only the games whose local day lies in
// that span, so one month-long document answers any week of it. A team
// calendar (/v1/calendar/team/<league>/<id>) without a document of its own
// is that team's games in the league's range document. A player page
// without a document of its own is made from the player's search index
// entry and his team's page, as that page is served at the moment, with
// his line in his game while it is on and his game log as the games'
// summaries tell them then; in demo mode a page of its own also tells his
// line in its game in progress as its summary does.
class FixtureBackend : public QAbstractHttpServer
{
    Q_OBJECT

public:
    struct Response
    {
        enum class Kind { Document, Drop };
        Kind kind = Kind::Document;
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        int delayMs = 0;
        // When set, the head goes out at once and the body follows in pieces
        // of this many bytes, one per `trickleEveryMs`: a slow but steady
        // link (`delayMs` does not apply).
        int trickleBytes = 0;
        int trickleEveryMs = 0;
        QList<QPair<QByteArray, QByteArray>> headers;
        // Sent with an "ETag" of its body and "Cache-Control: no-cache", so a
        // client revalidates each time; a request whose "If-None-Match"
        // names that tag is answered 304 without a body.
        bool revalidated = false;
        // Sent gzip-compressed ("Content-Encoding: gzip"). With
        // `gzipKeptBytes`, no length is declared and the connection closes
        // after that many bytes of the compressed stream (a negative count:
        // all but that many): a body cut short that only its stream's
        // missing end gives away.
        bool gzip = false;
        std::optional<qsizetype> gzipKeptBytes;
        // Labelled gzip all the same, a body that no client can inflate:
        // the whole stream with its check value altered, the body as
        // written, not compressed at all, no body at all, or the first half
        // of the stream with its length told as that half's.
        enum class GzipFault { none, damaged, notCompressed, empty, cutWithinLength };
        GzipFault gzipFault = GzipFault::none;
        // The body is a gzip stream already, sent as it is.
        bool bodyCompressed = false;
        // The length the head declares, when not the body's own: a document
        // past every size limit, of which only the start is sent.
        std::optional<qint64> declaredLength;
        // Made by the backend from documents as it serves them at this
        // instant, the demo's moment in them already.
        bool madeNow = false;
        // Kept back, the connection open and silent, until releaseHeld():
        // an answer in flight for as long as a test needs it.
        bool held = false;

        static Response json(QByteArray body, int status = 200);
        static Response withStatus(int status, QByteArray body = {}, QByteArray contentType = "application/json");
        static Response empty(int status = 200);
        static Response malformedJson();
        static Response drop();
        Response delayed(int ms) const;
        Response heldBack() const;
        Response trickled(int bytesPerPiece, int everyMs) const;
        Response withETag() const;
        Response gzipped() const;
        Response gzippedAndCut(qsizetype keptBytes) const;
        Response gzippedAndDamaged() const;
        Response labelledGzipNotCompressed() const;
        Response labelledGzipButEmpty() const;
        Response gzippedAndCutWithinLength() const;
        Response declaringLength(qint64 bytes) const;
        // A small gzip stream of `inflatedBytes` blanks: a decompression bomb.
        static Response gzipBomb(qint64 inflatedBytes);

    private:
        Response gzippedWithFault(GzipFault fault) const;
    };

    struct LoggedRequest
    {
        QByteArray method;
        QString path;      // decoded path, e.g. "/v1/board"
        QString query;     // raw query without "?", e.g. "league=nfl"
        QList<QPair<QByteArray, QByteArray>> headers;
        QDateTime receivedAt;

        QString pathAndQuery() const { return query.isEmpty() ? path : path + QLatin1Char('?') + query; }
        QByteArray header(const QByteArray &name) const;
    };

    explicit FixtureBackend(QString fixtureRoot, QObject *parent = nullptr);

    // Listens on loopback only; port 0 picks a free port. Returns the port, 0 on failure.
    quint16 listenOnLoopback(quint16 port = 0);
    quint16 port() const { return m_port; }
    QString baseUrl() const;

    // The instant placeholders are resolved against (default: the real now)
    // and the zone that decides "today".
    void setNow(std::optional<QDateTime> now);
    void setTimeZone(const QTimeZone &zone);

    // Starts the demo day's timeline at `start`; false, and no demo, when
    // the fixture folder has no readable timeline.
    bool startDemo(const QDateTime &start);

    // How long a demo day begun earlier goes on after a restart: its games,
    // the last starting some hours in, are all over well within this.
    static constexpr qint64 kDemoResumeWithinSecs = 12 * 3600;

    struct DemoStart
    {
        bool started = false;   // false: no readable timeline, and no demo
        bool resumed = false;   // the start was read from the state file
        QDateTime start;
        // The file's start, when it lay on an earlier local day: the day
        // starts anew.
        std::optional<QDateTime> earlierDay;
        QString problem;        // what went wrong with the state file, for stderr
    };
    // Starts the demo day as startDemo() does, keeping its start instant in
    // `stateFile` so that a backend started again goes on where the last one
    // was instead of playing the day over: a start read from the file is
    // kept when it is not in the future, less than kDemoResumeWithinSecs
    // ago and on today's local day; otherwise the day starts now and the
    // file is written anew. A missing, damaged or unreadable file means a
    // fresh start; a file that cannot be written is told in `problem` and
    // the demo runs all the same.
    DemoStart startDemo(const QString &stateFile);

    // Overrides the answer for a path. A key with a query ("/v1/board?league=nfl")
    // matches that exact query; a key without one matches the path with any query.
    // `times` < 0 applies for ever; otherwise the override is used that many times.
    void respond(const QString &key, const Response &response, int times = -1);
    // Serves the bodies in order, one per request, then stays on the last.
    void respondWithSequence(const QString &key, const QList<QByteArray> &bodies);
    void clearOverrides();
    // Sends every answer held back so far; returns how many there were.
    int releaseHeld();
    // Answers held back now.
    int heldCount() const { return int(m_held.size()); }

    // A whole outage, until clearFault(): every path is answered with
    // `response` (per-path overrides included), or, with refuseConnections(),
    // nothing listens on the port any more and connections are refused.
    void failEverything(const Response &response);
    void refuseConnections();
    void clearFault();

    QList<LoggedRequest> requestLog() const { return m_log; }
    QList<LoggedRequest> requestsFor(const QString &path) const;
    void clearLog() { m_log.clear(); }

    // Resolves the placeholders of a document against now.
    QByteArray resolvePlaceholders(const QByteArray &text) const;

    // The body a GET of the path and query would be answered with from the
    // fixture folder (overrides aside), placeholders resolved; nothing when
    // no document matches.
    std::optional<QByteArray> servedDocument(const QString &path, const QString &query = {});

signals:
    void requestReceived(const QString &pathAndQuery);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Override
    {
        QList<Response> responses;   // served in order; the last repeats
        int served = 0;
        int remaining = -1;
    };
    struct SequenceState
    {
        int served = 0;
        QElapsedTimer started;
    };

    std::optional<Response> takeOverride(const QString &path, const QString &query);
    std::optional<Response> lookupFixture(const QString &path, const QString &query);
    std::optional<Response> fileResponse(const QString &relative);
    std::optional<Response> sequenceResponse(const QString &relativeDir);
    bool insideRoot(const QString &absolutePath) const;
    QByteArray keepRangeDays(const QByteArray &resolvedBody, const QString &query) const;
    std::optional<Response> teamCalendarFromRange(const QString &relative);
    struct IndexEntries
    {
        QDateTime modified;
        qint64 size = -1;
        QHash<QString, QJsonObject> players;   // "league:id" -> entry
        QHash<QString, QString> teams;         // "league:ABBR" -> team id
    };
    const IndexEntries &indexEntries();
    std::optional<Response> playerPageFromIndex(const QString &relative);
    void keepServedForNow();
    QJsonObject servedNow(const QString &path, const QString &query = {});
    QJsonObject servedSummary(const QString &gameId);
    void tellLiveLine(QJsonObject &page);
    QDateTime currentNow() const;
    void showDemoMoment(const QString &path, Response &response);
    void send(QTcpSocket *socket, const QHttpServerRequest &request, const Response &response);

    QDir m_root;
    QString m_rootCanonical;
    quint16 m_port = 0;
    std::optional<QDateTime> m_now;
    QTimeZone m_zone = QTimeZone::systemTimeZone();
    std::optional<DemoTimeline> m_demo;
    QDateTime m_demoStart;
    QHash<QString, Override> m_overrides;
    std::optional<Response> m_fault;
    // Keeps the port while connections are refused.
    std::unique_ptr<QTcpSocket> m_portHold;
    IndexEntries m_index;
    QHash<QString, QJsonObject> m_served;   // "path?query" -> document, at m_servedAt
    std::optional<QHash<QString, QString>> m_summaryPaths;   // game id -> its summary's path, at m_servedAt
    // league -> its range calendar as read and as resolved, at m_servedAt
    QHash<QString, QPair<QByteArray, QJsonObject>> m_resolvedRanges;
    QDateTime m_servedAt;
    QDateTime m_servedFrom;                 // the demo's start they were served for
    QHash<QString, SequenceState> m_sequences;
    QList<LoggedRequest> m_log;
    QList<QPair<QPointer<QTcpSocket>, QByteArray>> m_held;
};
