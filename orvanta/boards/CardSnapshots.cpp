/*
 * Registers snapshot views that render card widgets from fixed sample data: score cards, upcoming
 * cards, final cards, and win-probability bars with bases diamonds. Sample builders make Game and
 * UpcomingGame values whose team ids and logo URLs are derived from the game id, league and
 * abbreviations. cardGrid lays a card list out in an AdaptiveGrid on a fresh page. Each view takes
 * its accent from the snapshot context and returns a SnapshotView with the page and, where given,
 * a function that reports when the page is ready.
 */
#include "AdaptiveGrid.h"
#include "BasesDiamond.h"
#include "Config.h"
#include "FinalCard.h"
#include "ScoreCard.h"
#include "SnapshotRegistry.h"
#include "StartersStore.h"
#include "UpcomingCard.h"
#include "WinProbBar.h"

#include <QTimer>
#include <QVBoxLayout>

namespace orvanta {

namespace {

// Every card here gets the colour of the context's accent choice, not a stored setting.
const QColor snapshotAccent(AccentChoice accent)
{
    return accent.color();
}

// Logo URL under the backend base with the league and the lower-cased abbreviation; league nfl and
// BUF give the base followed by /img/i/teamlogos/nfl/500/buf.png.
QString logo(const QString &league, const QString &abbr)
{
    return Config::backendBaseUrl() + QStringLiteral("/img/i/teamlogos/") + league + QStringLiteral("/500/") +
           abbr.toLower() + QStringLiteral(".png");
}

// Team ids are the game id plus -a or -h, so a situation can name the side with the ball by id, as
// the red-zone sample does with redZone.awayID.
Game liveGame(const QString &id, const QString &league, const QString &away, const QString &home,
              const QString &awayScore, const QString &homeScore, const QString &detail)
{
    Game game;
    game.id = id;
    game.awayAbbr = away;
    game.homeAbbr = home;
    game.awayScore = awayScore;
    game.homeScore = homeScore;
    game.detail = detail;
    game.awayID = id + QStringLiteral("-a");
    game.homeID = id + QStringLiteral("-h");
    game.awayLogoURL = logo(league, away);
    game.homeLogoURL = logo(league, home);
    return game;
}

// One score card to show: its game, the sport passed to the card, and whether it is marked as a
// favourite.
struct CardSample
{
    Game game;
    Sport sport;
    bool favourite = false;
};

QList<CardSample> scoreSamples()
{
    QList<CardSample> samples;

    // NFL game in the red zone with the away side in possession, uneven timeouts, and the only
    // favourite among the score samples.
    Game redZone = liveGame(QStringLiteral("nfl1"), QStringLiteral("nfl"), QStringLiteral("BUF"), QStringLiteral("KC"),
                            QStringLiteral("17"), QStringLiteral("20"), QStringLiteral("2:14 - 4th"));
    Situation football;
    football.possession = redZone.awayID;
    football.downDistanceText = QStringLiteral("2nd & 6 at KC 9");
    football.isRedZone = true;
    football.awayTimeouts = 2;
    football.homeTimeouts = 1;
    redZone.situation = football;
    samples.append({redZone, Sport::nfl, true});

    // The sample with id nfl2 is the one the score view later changes to make it flash; here the
    // home side holds the ball under a KICKOFF note.
    Game touchdown = liveGame(QStringLiteral("nfl2"), QStringLiteral("nfl"), QStringLiteral("DET"), QStringLiteral("GB"),
                              QStringLiteral("14"), QStringLiteral("10"), QStringLiteral("8:40 - 3rd"));
    Situation kickoff;
    kickoff.possession = touchdown.homeID;
    kickoff.statusNote = QStringLiteral("KICKOFF");
    kickoff.awayTimeouts = 3;
    kickoff.homeTimeouts = 3;
    touchdown.situation = kickoff;
    samples.append({touchdown, Sport::nfl, false});

    // Runners on first and third, two outs and a 3-2 count, with named batter and pitcher
    // references.
    Game baseball = liveGame(QStringLiteral("mlb1"), QStringLiteral("mlb"), QStringLiteral("NYY"), QStringLiteral("BOS"),
                             QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("Top 7th"));
    Situation bases;
    bases.onFirst = true;
    bases.onThird = true;
    bases.outs = 2;
    bases.balls = 3;
    bases.strikes = 2;
    bases.batter = PlayerSitRef{AthleteRef{QStringLiteral("Luis Arreola")}};
    bases.pitcher = PlayerSitRef{AthleteRef{QStringLiteral("Abe Linwood")}};
    baseball.situation = bases;
    samples.append({baseball, Sport::mlb, false});

    // Away side on the power play, with shots on goal for both teams.
    Game hockey = liveGame(QStringLiteral("nhl1"), QStringLiteral("nhl"), QStringLiteral("TOR"), QStringLiteral("MTL"),
                           QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("12:31 - 2nd"));
    hockey.powerPlayTeamId = hockey.awayID;
    hockey.awaySog = 24;
    hockey.homeSog = 19;
    samples.append({hockey, Sport::nhl, false});

    // A soccer game with no situation set; its logo path uses the league soccer while the sport
    // passed is mls.
    samples.append({liveGame(QStringLiteral("mls1"), QStringLiteral("soccer"), QStringLiteral("SEA"),
                             QStringLiteral("POR"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("67'")),
                    Sport::mls, false});

    // Ranked college game whose detail reads Final although it sits among the live score samples.
    Game college = liveGame(QStringLiteral("cfb1"), QStringLiteral("ncaa"), QStringLiteral("OSU"),
                            QStringLiteral("MICH"), QStringLiteral("24"), QStringLiteral("27"), QStringLiteral("Final"));
    college.awayRank = 2;
    college.homeRank = 5;
    samples.append({college, Sport::cfb, false});
    return samples;
}

// Like liveGame, but without scores or detail; the scheduled time is free text such as a weekday
// and date, a bare time or TBD.
UpcomingGame scheduled(const QString &id, const QString &league, const QString &away, const QString &home,
                       const QString &time)
{
    UpcomingGame game;
    game.id = id;
    game.awayAbbr = away;
    game.homeAbbr = home;
    game.awayID = id + QStringLiteral("-a");
    game.homeID = id + QStringLiteral("-h");
    game.awayLogoURL = logo(league, away);
    game.homeLogoURL = logo(league, home);
    game.scheduledTime = time;
    return game;
}

// showDate is handed to the card; only the NFL and NBA samples set it.
struct UpcomingSample
{
    UpcomingGame game;
    Sport sport;
    bool favourite = false;
    bool showDate = false;
};

QList<UpcomingSample> upcomingSamples()
{
    QList<UpcomingSample> samples;

    // Spread and total; the quarterbacks come from the starters store.
    UpcomingGame nfl = scheduled(QStringLiteral("u1"), QStringLiteral("nfl"), QStringLiteral("BUF"),
                                 QStringLiteral("MIA"), QStringLiteral("SUN 12/20 - 1:00 PM"));
    nfl.spread = QStringLiteral("BUF -3.5");
    nfl.overUnder = QStringLiteral("47.5");
    nfl.network = QStringLiteral("WAVE");
    nfl.networkLogoURL = Config::backendBaseUrl() + QStringLiteral("/img/i/networks/wave.png");
    samples.append({nfl, Sport::nfl, true, true});

    // Probable pitchers and moneylines shown as spread and total.
    UpcomingGame mlb = scheduled(QStringLiteral("u2"), QStringLiteral("mlb"), QStringLiteral("NYY"),
                                 QStringLiteral("BOS"), QStringLiteral("7:10 PM"));
    mlb.awayProbable = QStringLiteral("Dalton Reese");
    mlb.homeProbable = QStringLiteral("Nolan Prewitt");
    mlb.spread = QStringLiteral("NYY -1.5");
    mlb.overUnder = QStringLiteral("8.5");
    mlb.network = QStringLiteral("Bay Sports");
    samples.append({mlb, Sport::mlb, false, false});

    // College ranks, a quarterback from the game, and no odds at all.
    UpcomingGame cfb = scheduled(QStringLiteral("u3"), QStringLiteral("ncaa"), QStringLiteral("UGA"),
                                 QStringLiteral("BAMA"), QStringLiteral("SAT 12/19 - 4:00 PM"));
    cfb.awayRank = 3;
    cfb.homeRank = 11;
    cfb.awayQB = QStringLiteral("Carson Beckley");
    cfb.network = QStringLiteral("Campus One");
    samples.append({cfb, Sport::cfb, false, false});

    // A pick'em and a network whose logo fails: the name stands in.
    UpcomingGame nba = scheduled(QStringLiteral("u4"), QStringLiteral("nba"), QStringLiteral("BOS"),
                                 QStringLiteral("LAL"), QStringLiteral("TBD"));
    nba.spread = QStringLiteral("PK");
    nba.overUnder = QStringLiteral("228");
    nba.network = QStringLiteral("Hoops Net");
    nba.networkLogoURL = Config::backendBaseUrl() + QStringLiteral("/img/i/networks/missing.png");
    samples.append({nba, Sport::nba, false, true});
    return samples;
}

// Card ids are the list indices as strings, and the factory turns each id back into an index, so
// the grid shows the cards in list order; the trailing stretch keeps the grid at the top of the
// page.
QWidget *cardGrid(const QList<QWidget *> &cards, const GridColumns &columns = GridColumns::cards())
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    auto *grid = new AdaptiveGrid(columns);
    QStringList ids;
    for (int i = 0; i < cards.size(); ++i)
        ids << QString::number(i);
    grid->setIds(ids, [&](const QString &id) { return cards.at(id.toInt()); });
    layout->addWidget(grid);
    layout->addStretch(1);
    return page;
}

// Rows cover a plain win, a non-numeric away score with an extra-innings detail, a draw, and an
// empty detail.
QList<FinalEntry> finalSamples()
{
    struct Row
    {
        QString league;
        Sport sport;
        QString away, home, awayScore, homeScore, detail;
    };
    const Row rows[] = {
        {QStringLiteral("nfl"), Sport::nfl, QStringLiteral("BUF"), QStringLiteral("KC"), QStringLiteral("24"),
         QStringLiteral("17"), QStringLiteral("Final")},
        {QStringLiteral("mlb"), Sport::mlb, QStringLiteral("NYY"), QStringLiteral("BOS"), QStringLiteral("W"),
         QStringLiteral("3"), QStringLiteral("Final/10")},
        {QStringLiteral("soccer"), Sport::mls, QStringLiteral("SEA"), QStringLiteral("POR"), QStringLiteral("2"),
         QStringLiteral("2"), QStringLiteral("FT")},
        {QStringLiteral("nba"), Sport::nba, QStringLiteral("BOS"), QStringLiteral("LAL"), QStringLiteral("101"),
         QStringLiteral("118"), QString()},
    };
    QList<FinalEntry> entries;
    for (const Row &row : rows) {
        // Numbers run from 1, so each entry id is the sport's raw value, then -final-, then this
        // 1-based position, and the game id is the bare number.
        const QString number = QString::number(entries.size() + 1);
        entries.append({row.sport.rawValue() + QStringLiteral("-final-") + number, row.sport,
                        liveGame(number, row.league, row.away, row.home, row.awayScore, row.homeScore, row.detail),
                        QString()});
    }
    return entries;
}

} // namespace

ORVANTA_SNAPSHOT_VIEW(scoreCards, "score-cards",
                      "Score cards: NFL red zone and touchdown flash, MLB runners and count, NHL power play, soccer, "
                      "college final",
                      [](const SnapshotContext &context) {
                          QList<QWidget *> cards;
                          ScoreCard *flashing = nullptr;
                          // By the end of the loop `flashing` points at the nfl2 card, which the
                          // timer and the readiness check below both use.
                          for (const CardSample &sample : scoreSamples()) {
                              auto *card = new ScoreCard(sample.game, sample.sport, snapshotAccent(context.accent),
                                                         sample.sport.displayLabel(), sample.favourite, [] {});
                              if (sample.game.id == u"nfl2")
                                  flashing = card;
                              cards << card;
                          }
                          QWidget *page = cardGrid(cards);
                          // The touchdown arrives once the card is on screen.
                          QTimer::singleShot(300, flashing, [flashing] {
                              Game scored = flashing->game();
                              scored.awayScore = QStringLiteral("21");
                              flashing->setGame(scored);
                          });
                          // The QPointer becomes null if the card is deleted, so the check returns
                          // false instead of reading a dead widget.
                          QPointer<ScoreCard> watched(flashing);
                          return SnapshotView{page, [watched] { return watched && watched->isFlashing(); }};
                      });

ORVANTA_SNAPSHOT_VIEW(upcomingCards, "upcoming-cards",
                      "Upcoming cards: spread and total, probable pitchers, quarterbacks, college ranks, network logo "
                      "and network name",
                      [](const SnapshotContext &context) {
                          QList<QWidget *> cards;
                          for (const UpcomingSample &sample : upcomingSamples()) {
                              auto *card = new UpcomingCard(sample.game, snapshotAccent(context.accent), sample.sport,
                                                            sample.favourite, sample.showDate, [] {},
                                                            StartersStore::shared());
                              cards << card;
                          }
                          // Ready once the store's quarterbacks have arrived.
                          return SnapshotView{cardGrid(cards), [] { return !StartersStore::shared().qb().isEmpty(); }};
                      });

// Final cards use the finals column layout and pass an empty readiness function.
ORVANTA_SNAPSHOT_VIEW(finalCards, "final-cards", "Final cards: a win, a home win over an unreadable score, a draw, "
                                                 "an empty detail",
                      [](const SnapshotContext &context) {
                          QList<QWidget *> cards;
                          for (const FinalEntry &entry : finalSamples())
                              cards << new FinalCard(entry, snapshotAccent(context.accent), [] {});
                          return SnapshotView{cardGrid(cards, GridColumns::finals()), {}};
                      });

// Compact bars at 55% and 49% sit either side of even, then prominent ones at 50% and 12.5%; the
// diamonds vary which bases are set, the last with all three set at size 24 against 12.
ORVANTA_SNAPSHOT_VIEW(winProbability, "win-probability",
                      "Win-probability bars (compact and prominent) and bases diamonds", [](const SnapshotContext &context) {
                          const QColor accent = snapshotAccent(context.accent);
                          auto *page = new QWidget;
                          auto *layout = new QVBoxLayout(page);
                          layout->setContentsMargins(24, 24, 24, 24);
                          layout->setSpacing(24);
                          layout->addWidget(new WinProbBar(0.55, QStringLiteral("NYY"), QStringLiteral("BOS"), accent, false));
                          layout->addWidget(new WinProbBar(0.49, QStringLiteral("NYY"), QStringLiteral("BOS"), accent, false));
                          layout->addWidget(new WinProbBar(0.5, QStringLiteral("DET"), QStringLiteral("GB"), accent, true));
                          layout->addWidget(new WinProbBar(0.125, QStringLiteral("DET"), QStringLiteral("GB"), accent, true));
                          auto *diamonds = new QHBoxLayout;
                          diamonds->setSpacing(24);
                          diamonds->addWidget(new BasesDiamond(false, false, false, accent, 12));
                          diamonds->addWidget(new BasesDiamond(true, false, true, accent, 12));
                          diamonds->addWidget(new BasesDiamond(true, true, true, accent, 24));
                          diamonds->addStretch(1);
                          layout->addLayout(diamonds);
                          layout->addStretch(1);
                          return SnapshotView{page, {}};
                      });

} // namespace orvanta
