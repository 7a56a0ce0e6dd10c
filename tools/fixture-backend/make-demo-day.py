#!/usr/bin/env python3
"""Derives the demo day's documents that repeat what the board says, so
every face tells a game the same way:
- the league range calendars take the board's games on the board's days,
  and today's games are the board's alone;
- the World Cup and college baseball upstream scoreboards list the board's
  games of today;
- the NFL team list, and a page for every NFL club without a hand-written
  one (records from the standings, games from the range calendar, ids from
  the board, the upstream scoreboard and the hand-written pages);
- a page for every other team a board, a calendar or the search index
  names, made the same way, with the roster the summaries name: every
  player a hand-written document names for the team, with his number,
  then invented ones for the places still open;
- the World Cup team list, and search index entries for every team a board
  shows and every player a summary, a team page or the starters list
  names, from which the backend makes each player's page;
- the starting quarterbacks on the board, from the starters list;
- a start written as text for a game today ("6:40 PM EST") as a
  placeholder, since the demo tells today's times on its own clock, and an
  empty box score for a game to come today, which the demo fills;
- a box score for every NBA and NHL game begun, with the team pages'
  players, from which a player's page tells his game;
- college football ranks on the upstream scoreboard from the poll, and the
  football scoreboards' line scores from the games' summaries (a summary
  without its quarters is given them);
- the standings' streaks from the range calendars' finals, and the records
  the polls, scoreboards and summaries give the teams of today's games and
  those to come from the standings (a ranked team without a row keeps the
  polls' record everywhere);
- a baseball box score's outs from its line score: three an inning but
  for the half-inning under way and a last inning won before its third;
- every game in progress or over today dated by its board item's "st", a
  final early enough to have been played before the demo begins, and a
  player's number from the starters list and the hand-written documents
  wherever he is named;
- the record of a team without a standings row or a poll counting at least
  the finals its league's calendar lists for it, and a side's season
  leaders leading in the games its record counts;
- the search entries of the crews and of the players with pages of their
  own, from those pages.
Dates stay placeholders, so everything follows today.

Run after changing the board, the standings or a range calendar, then
write the demo's timeline again, which plays the board's live games on:
    tools/fixture-backend/make-demo-day.py
    tools/fixture-backend/make-demo-timeline.py
"""
import json
import os
import random
import re
import zlib

import demo_box

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "fixtures")

# id, abbreviation, location, nickname, colour, second colour, venue, city, state, indoor
CLUBS = [
    ("1", "ATL", "Atlanta", "Falcons", "a71930", "000000", "Peachtree Dome", "Atlanta", "GA", True),
    ("2", "BUF", "Buffalo", "Bills", "00338d", "c60c30", "Lakeshore Field", "Orchard Park", "NY", False),
    ("3", "CHI", "Chicago", "Bears", "0b162a", "c83803", "Soldier Field", "Chicago", "IL", False),
    ("4", "CIN", "Cincinnati", "Bengals", "fb4f14", "000000", "Riverfront Field", "Cincinnati", "OH", False),
    ("5", "CLE", "Cleveland", "Browns", "311d00", "ff3c00", "Lakefront Stadium", "Cleveland", "OH", False),
    ("6", "DAL", "Dallas", "Cowboys", "002244", "b0b7bc", "Prairie Dome", "Arlington", "TX", True),
    ("7", "DEN", "Denver", "Broncos", "fb4f14", "002244", "Mile High Field", "Denver", "CO", False),
    ("8", "DET", "Detroit", "Lions", "0076b6", "b0b7bc", "Lions Dome", "Detroit", "MI", True),
    ("9", "GB", "Green Bay", "Packers", "203731", "ffb612", "Tundra Field", "Green Bay", "WI", False),
    ("10", "TEN", "Tennessee", "Titans", "0c2340", "4b92db", "Cumberland Stadium", "Nashville", "TN", False),
    ("11", "IND", "Indianapolis", "Colts", "002c5f", "a2aaad", "Crossroads Dome", "Indianapolis", "IN", True),
    ("12", "KC", "Kansas City", "Chiefs", "e31837", "ffb612", "Arrowhead Field", "Kansas City", "MO", False),
    ("13", "LV", "Las Vegas", "Raiders", "000000", "a5acaf", "Desert Dome", "Paradise", "NV", True),
    ("14", "LAR", "Los Angeles", "Rams", "003594", "ffa300", "Inglewood Stadium", "Inglewood", "CA", True),
    ("15", "MIA", "Miami", "Dolphins", "008e97", "fc4c02", "Biscayne Stadium", "Miami Gardens", "FL", False),
    ("16", "MIN", "Minnesota", "Vikings", "4f2683", "ffc62f", "Vikings Stadium", "Minneapolis", "MN", True),
    ("17", "NE", "New England", "Patriots", "002244", "c60c30", "Foxborough Field", "Foxborough", "MA", False),
    ("18", "NO", "New Orleans", "Saints", "d3bc8d", "101820", "Bayou Dome", "New Orleans", "LA", True),
    ("19", "NYG", "New York", "Giants", "0b2265", "a71930", "Meadowlands Stadium", "East Rutherford", "NJ", False),
    ("20", "NYJ", "New York", "Jets", "125740", "ffffff", "Meadowlands Stadium", "East Rutherford", "NJ", False),
    ("21", "PHI", "Philadelphia", "Eagles", "004c54", "a5acaf", "Schuylkill Field", "Philadelphia", "PA", False),
    ("22", "ARI", "Arizona", "Cardinals", "a40227", "000000", "Sonoran Dome", "Glendale", "AZ", True),
    ("23", "PIT", "Pittsburgh", "Steelers", "000000", "ffb612", "Three Rivers Field", "Pittsburgh", "PA", False),
    ("24", "LAC", "Los Angeles", "Chargers", "0080c6", "ffc20e", "Inglewood Stadium", "Inglewood", "CA", True),
    ("25", "SF", "San Francisco", "49ers", "aa0000", "b3995d", "Bayside Stadium", "Santa Clara", "CA", False),
    ("26", "SEA", "Seattle", "Seahawks", "002244", "69be28", "Sound Field", "Seattle", "WA", False),
    ("27", "TB", "Tampa Bay", "Buccaneers", "d50a0a", "34302b", "Bay Stadium", "Tampa", "FL", False),
    ("28", "WSH", "Washington", "Commanders", "5a1414", "ffb612", "Capital Field", "Landover", "MD", False),
    ("29", "CAR", "Carolina", "Panthers", "0085ca", "000000", "Queen City Stadium", "Charlotte", "NC", False),
    ("30", "JAX", "Jacksonville", "Jaguars", "006778", "d7a22a", "St. Johns Field", "Jacksonville", "FL", False),
    ("33", "BAL", "Baltimore", "Ravens", "241773", "9e7c0c", "Harbor Stadium", "Baltimore", "MD", False),
    ("34", "HOU", "Houston", "Texans", "03202f", "a71930", "Bayou City Dome", "Houston", "TX", True),
]
BY_ID = {c[0]: c for c in CLUBS}
BY_ABBR = {c[1]: c for c in CLUBS}
BARE_MS = re.compile(r"(?<!\")\{\{ms:(-?\d+@\d{1,2}:\d{2})\}\}")
DAY_TIME = re.compile(r"(-?\d+)@(\d{1,2}:\d{2})")


def read(relative):
    """A fixture with its bare millisecond placeholders read as texts ("ms:-3@13:00");
    placeholders inside texts stay as they are."""
    with open(os.path.join(ROOT, relative), encoding="utf-8") as f:
        text = f.read()
    return json.loads(BARE_MS.sub(r'"ms:\1"', text))


def write(relative, document, compact=False):
    """Writes a document; texts "ms:D@HH:MM" become bare placeholders again."""
    text = json.dumps(document, ensure_ascii=False, **({"separators": (",", ":")} if compact else {"indent": 1}))
    text = re.sub(r'"ms:(-?\d+@\d{1,2}:\d{2})"', r"{{ms:\1}}", text)
    with open(os.path.join(ROOT, relative), "w", encoding="utf-8") as f:
        f.write(text + "\n")


def day_of(placeholder):
    """The day of "ms:-3@13:00" or "{{iso:-3@13:00}}"."""
    return int(DAY_TIME.search(placeholder).group(1))


def day_and_time(placeholder):
    """"-3@13:00" of a day placeholder, or None for one relative to now."""
    match = DAY_TIME.search(placeholder or "")
    return "%s@%s" % match.groups() if match else None


def iso(placeholder):
    return "{{iso:%s}}" % day_and_time(placeholder)


def week_of(day):
    # Today is the Sunday of week 15; a week runs from Thursday to Monday.
    return 15 + (day + 3) // 7


def logo(abbr):
    return "/img/i/teamlogos/nfl/500/%s.png" % abbr.lower()


def full_name(club):
    return "%s %s" % (club[2], club[3])


RANGE_LEAGUES = ["nfl", "cfb", "nba", "nhl", "ncaam", "ncaaw", "mlb", "cbase", "mls"]
# Leagues whose range calendar is begun here: games a day around the board's,
# at these local times. The MLS is between seasons.
SCHEDULED = {"mlb": (5, ["13:05", "16:10", "18:40", "19:05", "19:10", "20:10", "21:40"]),
             "cbase": (4, ["14:00", "16:00", "18:00", "18:30", "19:00"]),
             "mls": (0, [])}
UPSTREAM = {"nfl": "football/nfl", "cfb": "football/college-football", "mlb": "baseball/mlb",
            "nba": "basketball/nba", "nhl": "hockey/nhl", "mls": "soccer/usa.1", "wc": "soccer/fifa.world",
            "ncaam": "basketball/mens-college-basketball", "ncaaw": "basketball/womens-college-basketball",
            "cbase": "baseball/college-baseball"}


def board_day(g):
    match = re.search(r"day:(-?\d+)[:@]", g.get("day") or "")
    return int(match.group(1)) if match else None


def absolute(path):
    return "{{base}}" + path if path.startswith("/") else path


def upstream_starts(league):
    """Start placeholders ("{{iso:0@13:00}}") of the league scoreboard's events by id."""
    path = "api/up/apis/site/v2/sports/%s/scoreboard.json" % UPSTREAM[league]
    if not os.path.exists(os.path.join(ROOT, path)):
        return {}
    return {e["id"]: e["date"] for e in read(path).get("events", []) if e.get("date")}


def upstream_games(league, board_ids):
    """Scoreboard events the board does not hold (next week's games), in the board's keys."""
    path = "api/up/apis/site/v2/sports/%s/scoreboard.json" % UPSTREAM[league]
    if not os.path.exists(os.path.join(ROOT, path)):
        return []
    games = []
    for event in read(path).get("events", []):
        when = day_and_time(event.get("date"))
        if event["id"] in board_ids or not when:
            continue
        sides = {c["homeAway"]: c for c in event["competitions"][0]["competitors"]}
        state = event["status"]["type"]["state"]
        game = {"i": event["id"], "l": league, "s": state, "st": event["date"], "d": event["status"]["type"]["shortDetail"],
                "day": "{{day:%d:ddd, MMM d}}" % day_of(when)}
        for key, side in (("a", "away"), ("h", "home")):
            team = sides[side]["team"]
            game[key] = team["id"]
            game[key + "a"] = team["abbreviation"]
            game[key + "l"] = team["logo"].replace("{{base}}", "")
            if "score" in sides[side]:
                game[key + "s"] = sides[side]["score"]
        games.append(game)
    return games


def page_games(league, known):
    """Games the hand-written team calendars, team pages and player pages give
    a day and time, in the board's keys; the range calendar follows them."""
    games = []

    listing = "api/up/apis/site/v2/sports/%s/teams@limit=1000.json" % UPSTREAM[league]
    ids = {t["team"]["abbreviation"]: t["team"]["id"] for t in read(listing)["sports"][0]["leagues"][0]["teams"]}

    def add(when, away, home, state, scores=None, detail="", game_id=""):
        spot = day_and_time(when)
        if not spot:
            return
        key = (day_of(spot), away["abbr"], home["abbr"])
        if key in known:
            return
        known.add(key)
        game = {"i": game_id, "l": league, "s": state, "st": "{{iso:%s}}" % spot, "d": detail,
                "day": "{{day:%d:ddd, MMM d}}" % key[0]}
        for k, side in (("a", away), ("h", home)):
            game[k], game[k + "a"], game[k + "l"] = side["id"], side["abbr"], side.get("logo", "")
        if scores:
            game["as"], game["hs"] = scores
        games.append(game)

    folder = os.path.join(ROOT, "v1/calendar/team", league)
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        for g in read("v1/calendar/team/%s/%s" % (league, name))["games"]:
            add(g["date"], {"id": g["awayId"], "abbr": g["awayAbbr"], "logo": g.get("awayLogo", "")},
                {"id": g["homeId"], "abbr": g["homeAbbr"], "logo": g.get("homeLogo", "")}, g["state"],
                (g.get("awayScore"), g.get("homeScore")) if g["state"] != "pre" else None, g.get("detail", ""))
    for kind, lists in (("team", ("recent", "upcoming", "live")), ("player", ("season",))):
        folder = os.path.join(ROOT, "v1", kind, league)
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            page = read("v1/%s/%s/%s" % (kind, league, name))
            if page.get("generated"):
                continue
            for key in lists:
                for g in page.get(key) or []:
                    add(g["date"], g["away"], g["home"], g.get("state", "post"),
                        (g["away"].get("score"), g["home"].get("score")) if g.get("state") != "pre" else None,
                        g.get("detail", "") if g.get("state") != "pre" else "", g.get("id", ""))
            if kind != "player":
                continue
            # A game log names the opponent; "121-112" is the player's team first.
            own = page["player"]["team"]
            for g in (page.get("gameLog") or {}).get("games") or []:
                if g.get("season") not in (None, 2026) or g.get("opp") not in ids:
                    continue
                opponent = {"id": ids[g["opp"]], "abbr": g["opp"], "logo": g.get("oppLogo", "")}
                mine, theirs = (g.get("score") or "-").split("-", 1)
                home = g.get("atVs") == "vs"
                add(g["date"], own if not home else opponent, own if home else opponent, "post",
                    (theirs, mine) if home else (mine, theirs), "Final", g.get("id", ""))
    return games


def invented_schedule(league):
    """A month each side of today of invented games: finals before today,
    games to come after; today's games are the board's."""
    teams = [t for t in sorted(team_list(league).values(), key=lambda t: int(t["id"]))
             if os.path.exists(os.path.join(ROOT, t["logos"][0]["href"].replace("{{base}}/", "")))]
    per_day, times = SCHEDULED[league]
    rng = stable_rng("schedule", league)
    games = []
    for day in range(-31, 32):
        if day == 0 or not per_day:
            continue
        pool = list(teams)
        rng.shuffle(pool)
        for n in range(rng.randint(per_day - 1, per_day + 1)):
            away, home = pool[2 * n], pool[2 * n + 1]
            entry = {"date": "ms:%d@%s" % (day, rng.choice(times)), "awayAbbr": away["abbreviation"],
                     "homeAbbr": home["abbreviation"], "awayId": away["id"], "homeId": home["id"],
                     "awayLogo": away["logos"][0]["href"].replace("{{base}}", ""),
                     "homeLogo": home["logos"][0]["href"].replace("{{base}}", "")}
            if day < 0:
                runs = [rng.randint(0, 9), rng.randint(0, 9)]
                runs[rng.randint(0, 1)] += runs[0] == runs[1]
                entry.update(awayScore=str(runs[0]), homeScore=str(runs[1]), state="post", detail="Final")
            else:
                entry.update(state="pre", detail="")
            games.append(entry)
    return {"league": league, "games": games}


def sync_ranges(board):
    for league in RANGE_LEAGUES:
        relative = "v1/calendar/range/%s.json" % league
        document = read(relative) if os.path.exists(os.path.join(ROOT, relative)) else invented_schedule(league)
        games = document["games"]
        starts = upstream_starts(league)
        mine = [g for g in board if g["l"] == league and board_day(g) is not None]
        mine += upstream_games(league, {g["i"] for g in board})
        mine += page_games(league, {(board_day(g), g["aa"], g["ha"]) for g in mine})
        # A football team plays once a week, anyone else once a day.
        rest = 3 if league in ("nfl", "cfb") else 0
        playing = {(board_day(g) + d, team) for g in mine for team in (g["aa"], g["ha"]) for d in range(-rest, rest + 1)}

        def kept(entry):
            day = day_of(entry["date"])
            if (day, entry["awayAbbr"]) in playing or (day, entry["homeAbbr"]) in playing:
                return False
            # Today's games are the board's, which holds the whole day: a game
            # of today it does not hold would be a meeting no other face
            # tells, or a second story of one it does.
            return day != 0

        old = {(day_of(e["date"]), e["awayAbbr"], e["homeAbbr"]): e for e in games}
        games = [e for e in games if kept(e)]
        for g in mine:
            day = board_day(g)
            start = day_and_time(g.get("st")) or day_and_time(starts.get(g["i"]))
            if start:
                when = "ms:" + start
            elif (day, g["aa"], g["ha"]) in old:
                when = old[(day, g["aa"], g["ha"])]["date"]
            else:
                when = "ms:%d@19:00" % day
            entry = {"date": when, "awayAbbr": g["aa"], "homeAbbr": g["ha"], "awayId": g["a"], "homeId": g["h"],
                     "awayLogo": g["al"], "homeLogo": g["hl"]}
            if g["s"] != "pre":
                entry["awayScore"] = g["as"]
                entry["homeScore"] = g["hs"]
            entry["state"] = "pre" if g["s"] == "pre" else ("post" if g["s"] == "post" else "in")
            entry["detail"] = "" if g["s"] == "pre" else g["d"]
            spread = g.get("sp") or (old.get((day, g["aa"], g["ha"])) or {}).get("spread")
            if spread:
                entry["spread"] = spread
            games.append(entry)
        for entry in games:
            # A kick-off left at midnight reads as a placeholder.
            day, clock = day_and_time(entry["date"]).split("@")
            if clock in ("0:00", "00:00"):
                entry["date"] = "ms:%s@19:30" % day
        games.sort(key=lambda e: (day_of(e["date"]), tuple(int(x) for x in e["date"].split("@")[1].split(":"))))
        document["games"] = games
        write(relative, document)
    _CALENDAR_RESULTS.clear()


def upstream_scoreboards(board):
    """The board's games as the World Cup and college baseball scoreboards."""
    for league in ("wc", "cbase"):
        relative = "api/up/apis/site/v2/sports/%s/scoreboard.json" % UPSTREAM[league]
        document = read(relative)
        events = []
        for g in board:
            # A scoreboard holds today's games.
            if g["l"] != league or board_day(g) != 0:
                continue
            state = "pre" if g["s"] == "pre" else ("post" if g["s"] == "post" else "in")
            day = board_day(g)
            start = g.get("st") or "{{iso:%d@19:00}}" % (day or 0)
            competitors = []
            for side in ("home", "away"):
                key = side[0]
                team = {"id": g[key], "abbreviation": g[key + "a"], "logo": absolute(g[key + "l"])}
                entry = {"id": g[key], "homeAway": side, "team": team}
                if state != "pre":
                    entry["score"] = g[key + "s"]
                    if g.get("ln"):
                        entry["linescores"] = [{"value": float(v), "displayValue": v} for v in g["ln"].get(key, [])]
                        # A baseball line score ends with hits and errors.
                        for mine, theirs in (("hits", "hits"), ("err", "errors")):
                            if g["ln"].get(mine):
                                entry[theirs] = g["ln"][mine][0 if side == "away" else 1]
                if g.get("r") and g["r"][0 if side == "away" else 1]:
                    entry["curatedRank"] = {"current": g["r"][0 if side == "away" else 1]}
                competitors.append(entry)
            competition = {"id": g["i"], "date": start, "competitors": competitors}
            sit = g.get("sit")
            if sit:
                competition["situation"] = {"balls": sit.get("b", 0), "strikes": sit.get("k", 0), "outs": sit.get("o", 0),
                                            "onFirst": bool(sit.get("on", 0) & 1), "onSecond": bool(sit.get("on", 0) & 2),
                                            "onThird": bool(sit.get("on", 0) & 4)}
            detail = g["d"]
            events.append({
                "id": g["i"], "date": start,
                "name": "%s at %s" % (g["aa"], g["ha"]), "shortName": "%s @ %s" % (g["aa"], g["ha"]),
                "competitions": [competition],
                "status": {"type": {"state": state, "completed": state == "post", "detail": detail,
                                    "shortDetail": detail}},
            })
        document["events"] = events
        write(relative, document)


def team_lists_and_index(board):
    index = read("v1/search/index.json")
    entries = {t["k"]: t for t in index["teams"]}
    wc_teams = {}
    lists = {}   # league -> {id: (abbreviation, name, logo)} of every team a board shows
    for g in board:
        league = g["l"]
        if league == "pga":
            continue
        for side in ("a", "h"):
            key = "%s:%s" % (league, g[side])
            abbr = g[side + "a"]
            if league == "wc":
                wc_teams[g[side]] = (abbr, g[side + "l"])
            listing = "api/up/apis/site/v2/sports/%s/teams@limit=1000.json" % UPSTREAM[league]
            name, short, logo_path = abbr, abbr, g[side + "l"]
            if os.path.exists(os.path.join(ROOT, listing)):
                for t in read(listing)["sports"][0]["leagues"][0]["teams"]:
                    if t["team"]["id"] == g[side]:
                        name, short = t["team"]["displayName"], t["team"]["shortDisplayName"]
            if league != "nfl":
                lists.setdefault(league, {})[g[side]] = (abbr, entries.get(key, {}).get("n") if entries.get(key, {}).get("a") == abbr else name, logo_path)
            entry = entries.get(key)
            if entry is None or entry.get("a") != abbr:
                entry = {"k": key, "a": abbr, "n": name, "s": short, "l": logo_path}
                if key in entries:
                    entries[key].clear()
                    entries[key].update(entry)
                else:
                    entries[key] = entry
                    index["teams"].append(entry)
    for league, teams in lists.items():
        relative = "api/up/apis/site/v2/sports/%s/teams@limit=1000.json" % UPSTREAM[league]
        if os.path.exists(os.path.join(ROOT, relative)):
            listing = read(relative)
        else:
            listing = {"sports": [{"id": "600", "name": "Soccer", "slug": "soccer",
                                   "leagues": [{"id": "606", "name": "FIFA World Cup", "abbreviation": "FIFA",
                                                "slug": "fifa.world", "teams": []}]}]}
        listed = listing["sports"][0]["leagues"][0]["teams"]
        have = {t["team"]["id"] for t in listed}
        for team_id, (abbr, name, logo_path) in sorted(teams.items()):
            if team_id not in have:
                listed.append({"team": {"id": team_id, "abbreviation": abbr, "displayName": name,
                                        "shortDisplayName": name, "name": name, "isActive": True,
                                        "logos": [{"href": "{{base}}" + logo_path, "width": 500, "height": 500,
                                                   "rel": ["full", "default"]}]}})
        write(relative, listing)
    for entry in index["teams"]:
        # Short names are what a fan calls the club, not its suffix.
        if entry.get("s") in ("FC", "SC", "CF"):
            entry["s"] = re.sub(r"\s*\b(FC|SC|CF)$", "", entry["n"]).strip() or entry["n"]
        # Two-word nicknames ("Red Sox", "Maple Leafs") keep both words.
        two = re.search(r"\b(Red|White|Blue|Maple|Golden|Trail) %s$" % re.escape(entry.get("s", "")), entry["n"])
        if entry.get("s") and two:
            entry["s"] = "%s %s" % (two.group(1), entry["s"])
    write_index(index)
    return wc_teams


RANKINGS = "api/up/apis/site/v2/sports/football/college-football/rankings.json"


def poll_records():
    """A ranked team's record in the polls is its standings row's; the polls
    keep their layout, so only those lines are written anew."""
    path = os.path.join(ROOT, RANKINGS)
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for n, line in enumerate(lines):
        told = re.match(r'^(\s*"recordSummary": ")([^"]*)(".*)$', line)
        if not told:
            continue
        # The entry's team follows its record.
        team = next(re.search(r'"id": "([^"]+)"', later).group(1) for later in lines[n + 1:] if '"id": "' in later)
        record = standing_record("cfb", team)
        if record and record != told.group(2):
            lines[n] = told.group(1) + record + told.group(3)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def poll_record(team_id):
    """The record the polls give a ranked team; None for one unranked."""
    for poll in read(RANKINGS)["rankings"]:
        for entry in poll["ranks"]:
            if entry["team"]["id"] == team_id and entry.get("recordSummary"):
                return entry["recordSummary"]
    return None


def poll_ranks():
    """College football ranks on the upstream scoreboard follow the poll."""
    poll = read("api/up/apis/site/v2/sports/football/college-football/rankings.json")["rankings"][0]["ranks"]
    rank = {entry["team"]["id"]: entry["current"] for entry in poll}
    relative = "api/up/apis/site/v2/sports/football/college-football/scoreboard.json"
    document = read(relative)
    for event in document["events"]:
        for competitor in event["competitions"][0]["competitors"]:
            current = rank.get(competitor["team"]["id"])
            if current or "curatedRank" in competitor:
                competitor["curatedRank"] = {"current": current or 99}
    write(relative, document)


def summary_quarters(league):
    """A football game begun whose summary tells no quarters is given them,
    adding up to its score, so its sheet has its quarter box."""
    for event in scoreboard_events(league).values():
        relative = summary_relative(league, event["id"])
        if event["status"]["type"]["state"] == "pre" or not os.path.exists(os.path.join(ROOT, relative)):
            continue
        summary = read(relative)
        competition = summary["header"]["competitions"][0]
        competitors = {c["homeAway"]: c for c in competition["competitors"]}
        if all(c.get("linescores") for c in competitors.values()):
            continue
        item = board_item_of(league, event)
        quarter, _ = clock_of("football", item, event.get("status"))
        # The seed the demo's timeline gave these quarters before they were written here.
        rng = random.Random("lines" + event["id"])
        for side, key in (("away", "a"), ("home", "h")):
            competitors[side]["linescores"] = upstream_lines(demo_box.quarter_lines(int(item[key + "s"] or 0), quarter, rng))
        write(relative, summary)


def summary_line_scores(league):
    """A scoreboard game with a summary takes the summary's line score."""
    relative = "api/up/apis/site/v2/sports/%s/scoreboard.json" % UPSTREAM[league]
    document = read(relative)
    for event in document["events"]:
        summary = "api/up/apis/site/v2/sports/%s/summary@event=%s.json" % (UPSTREAM[league], event["id"])
        if not os.path.exists(os.path.join(ROOT, summary)):
            continue
        lines = {c["team"]["id"]: c.get("linescores") for c in read(summary)["header"]["competitions"][0]["competitors"]}
        for competitor in event["competitions"][0]["competitors"]:
            if lines.get(competitor["team"]["id"]):
                competitor["linescores"] = [{"value": float(p["displayValue"]), "displayValue": p["displayValue"], "period": i}
                                            for i, p in enumerate(lines[competitor["team"]["id"]], 1)]
    write(relative, document)


# --- Game summaries ----------------------------------------------------------
#
# A detail sheet reads the game's summary at every refresh, and one that is
# missing reads as offline. Every game a board or a scoreboard shows has
# one: the hand-written ones stay as they are, the rest are written here
# from what the board and the scoreboard say of the game, with invented
# rosters that stay the same for a team across its games. The demo's
# timeline reads the players and line scores of a game in progress from
# its summary and plays them on.

GENERATED_SUMMARY = "tools/fixture-backend/make-demo-day.py"
KIND = {"nfl": "football", "cfb": "football", "mlb": "baseball", "cbase": "baseball", "nba": "basketball",
        "ncaam": "basketball", "ncaaw": "basketball", "nhl": "hockey", "wc": "soccer", "mls": "soccer"}
PERIODS = {"football": 4, "basketball": 4, "hockey": 3, "soccer": 2, "baseball": 9}
GIVEN = ["Aaron", "Adrian", "Andre", "Ben", "Blake", "Brady", "Caleb", "Cam", "Carter", "Chase", "Cole", "Corey",
         "Dalton", "Damon", "Dante", "Darius", "Derek", "Devin", "Dylan", "Eli", "Elias", "Emmett", "Evan", "Felix",
         "Gabe", "Garrett", "Gavin", "Grant", "Hayden", "Hugo", "Ian", "Isaiah", "Jace", "Jalen", "Jamal", "Jonah",
         "Julian", "Kai", "Keegan", "Kendall", "Kyle", "Lamar", "Landon", "Leo", "Logan", "Luca", "Malik", "Marcus",
         "Mason", "Miles", "Nate", "Nico", "Noah", "Omar", "Owen", "Parker", "Quinn", "Reid", "Rhys", "Rowan", "Ruben",
         "Sam", "Seth", "Silas", "Tanner", "Theo", "Trent", "Tristan", "Tyler", "Victor", "Wade", "Wes", "Xavier",
         "Zach", "Zeke"]
FAMILY = ["Abbott", "Acosta", "Aldridge", "Alvarez", "Ambrose", "Archer", "Arnett", "Atwood", "Bader", "Bainbridge",
          "Barlow", "Barrett", "Baxter", "Beckett", "Bellamy", "Benning", "Bishop", "Blackwood", "Bolton", "Booker",
          "Bowers", "Bradford", "Bramwell", "Briggs", "Brock", "Bryant", "Buckley", "Burke", "Calder", "Callahan",
          "Camden", "Carver", "Castro", "Chandler", "Channing", "Cole", "Conley", "Cortez", "Crane", "Crawford",
          "Crowley", "Cullen", "Dalton", "Darrow", "Davenport", "Dawes", "Decker", "Dixon", "Donovan", "Doyle",
          "Drake", "Duarte", "Duncan", "Durant", "Easton", "Eckert", "Elliott", "Emerson", "Espinoza", "Falco",
          "Farrell", "Fielding", "Finch", "Fitzgerald", "Fleming", "Flores", "Forde", "Foster", "Fowler", "Franco",
          "Galvin", "Garner", "Gentry", "Gibbs", "Goodwin", "Graves", "Griffin", "Guerrero", "Hadley", "Hale",
          "Hammond", "Harper", "Hastings", "Hawkins", "Hayward", "Hendrix", "Holbrook", "Holden", "Horton", "Hughes",
          "Hurley", "Ibarra", "Irving", "Jameson", "Jarrett", "Jennings", "Joyner", "Kane", "Keaton", "Keller",
          "Kemp", "Kendrick", "Kerr", "Kingsley", "Kirby", "Knox", "Lacey", "Lambert", "Landry", "Larkin", "Lawson",
          "Leland", "Lennox", "Lindell", "Lowell", "Lucero", "Lyons", "Macklin", "Maddox", "Malone", "Marsh",
          "Mathis", "Maxwell", "McBride", "McCoy", "Medina", "Merritt", "Milburn", "Monroe", "Morales", "Morrow",
          "Nash", "Nevins", "Newell", "Noble", "Norris", "Oakley", "Odell", "Ortega", "Osborne", "Pace", "Padilla",
          "Palmer", "Parrish", "Paxton", "Pearce", "Pemberton", "Perales", "Pierce", "Porter", "Prentice", "Quill",
          "Quintana", "Radford", "Ramsey", "Randall", "Ransom", "Reese", "Renfro", "Reyes", "Rhodes", "Ridley",
          "Rios", "Rollins", "Rowe", "Russo", "Salas", "Sawyer", "Sellers", "Sexton", "Shelby", "Sheridan",
          "Shields", "Slater", "Soto", "Spencer", "Stanton", "Stark", "Steele", "Stokes", "Sutton", "Swanson",
          "Talbot", "Tate", "Teague", "Thorne", "Tobin", "Townsend", "Tucker", "Turnbull", "Upton", "Valencia",
          "Vaughn", "Vega", "Voss", "Wade", "Walden", "Warner", "Weaver", "Webster", "Wheeler", "Whitaker",
          "Wilder", "Winter", "Wolfe", "Wyatt", "Yates", "Yoder", "Youngblood", "Zeller", "Zuniga"]
ROLES = {
    "football": ["QB", "RB", "RB", "WR", "WR", "TE", "WR", "K", "P", "LS", "LB", "LB", "DE", "S", "CB", "OT", "G"],
    "basketball": ["G", "G", "F", "F", "C", "G", "F", "C"],
    "hockey": ["C", "LW", "RW", "D", "D", "C", "G"],
    "baseball": ["C", "1B", "2B", "3B", "SS", "LF", "CF", "RF", "DH", "SP", "RP", "RP"],
    "soccer": ["G", "D", "D", "D", "M", "M", "M", "F", "F"],
}
# Venues the scoreboards name without a place, by the home team's location.
PLACES = {
    "Arizona": ("Glendale", "AZ"), "Atlanta": ("Atlanta", "GA"), "Baltimore": ("Baltimore", "MD"),
    "Buffalo": ("Orchard Park", "NY"), "Carolina": ("Raleigh", "NC"), "Chicago": ("Chicago", "IL"),
    "Cleveland": ("Cleveland", "OH"), "Denver": ("Denver", "CO"), "Detroit": ("Detroit", "MI"),
    "Edmonton": ("Edmonton", "AB"), "Florida": ("Sunrise", "FL"), "Golden State": ("San Francisco", "CA"),
    "Houston": ("Houston", "TX"), "Jacksonville": ("Jacksonville", "FL"), "Las Vegas": ("Paradise", "NV"),
    "Memphis": ("Memphis", "TN"), "Miami": ("Miami", "FL"), "Milwaukee": ("Milwaukee", "WI"),
    "Minnesota": ("Minneapolis", "MN"), "New England": ("Foxborough", "MA"), "New Jersey": ("Newark", "NJ"),
    "New Orleans": ("New Orleans", "LA"), "New York": ("New York", "NY"), "Philadelphia": ("Philadelphia", "PA"),
    "Phoenix": ("Phoenix", "AZ"), "Pittsburgh": ("Pittsburgh", "PA"), "San Diego": ("San Diego", "CA"),
    "San Francisco": ("Santa Clara", "CA"), "Seattle": ("Seattle", "WA"), "Tampa Bay": ("Tampa", "FL"),
    "Vancouver": ("Vancouver", "BC"), "Duke": ("Durham", "NC"), "Missouri": ("Columbia", "MO"),
    "Louisville": ("Louisville", "KY"), "Kentucky": ("Lexington", "KY"), "Notre Dame": ("Notre Dame", "IN"),
    "South Carolina": ("Columbia", "SC"), "UCLA": ("Los Angeles", "CA"), "Iowa": ("Iowa City", "IA"),
    "Texas": ("Austin", "TX"), "Penn State": ("University Park", "PA"), "Ohio State": ("Columbus", "OH"),
    "Kansas State": ("Manhattan", "KS"), "Tennessee": ("Knoxville", "TN"), "Oklahoma": ("Norman", "OK"),
    "Georgia Tech": ("Atlanta", "GA"), "Alabama": ("Tuscaloosa", "AL"), "NC State": ("Raleigh", "NC"),
    "Stanford": ("Stanford", "CA"), "Arizona State": ("Tempe", "AZ"), "Baylor": ("Waco", "TX"),
    "Georgia": ("Athens", "GA"), "Ole Miss": ("Oxford", "MS"), "Arkansas": ("Fayetteville", "AR"),
    "LSU": ("Baton Rouge", "LA"), "Mississippi State": ("Starkville", "MS"),
}
# World Cup grounds, one for each game without a venue of its own.
WORLD_CUP_GROUNDS = [("Lakeshore Stadium", "Toronto", "Canada"), ("Estadio del Sol", "Guadalajara", "Mexico"),
                     ("Bayfront Stadium", "Miami Gardens", "USA"), ("Meadowlands Stadium", "East Rutherford", "USA"),
                     ("Pacific Stadium", "Vancouver", "Canada"), ("Prairie Stadium", "Arlington", "USA"),
                     ("Estadio Central", "Mexico City", "Mexico"), ("Harbor Stadium", "Seattle", "USA")]


def home_place(team):
    """The place a team's ground is named after: a school known by its whole
    name where the list splits it ("Georgia" "Tech") is that name's, not the
    state's."""
    name = team.get("displayName", "")
    return name if name in PLACES else team.get("location") or ""


def stable_rng(*parts):
    return random.Random(":".join(str(p) for p in parts))


def short_name(name):
    """"Grady Whitlock" is "G. Whitlock"; a suffix stays ("F. Moreau Jr.")."""
    first, _, rest = name.partition(" ")
    return "%s. %s" % (first[0], rest)


def family_of(name):
    words = [w for w in name.split(" ")[1:] if w not in ("Jr.", "Sr.", "II", "III")]
    return words[-1] if words else name


def play_name(name):
    """The play-by-play form: "G.Whitlock"."""
    return "%s.%s" % (name[0], family_of(name))


def invented_id(player_id):
    """Whether an id is one a roster here invents (see Rosters.of)."""
    return player_id.isdigit() and 5000000 <= int(player_id) < 5000000 + 40000 * 50


class Rosters:
    """One roster per team and league, the same in every document: the
    players the hand-written documents name for the team, then invented
    ones for the places still open; no invented family name of a team is
    one of its opponents', so a play told with initials never names two
    players."""

    def __init__(self, known=None, named=None):
        self.teams = {}        # (league, team id) -> list of players
        self.opponents = {}    # (league, team id) -> set of team ids
        self.pinned = {}       # (league, team id) -> {role: [full names]}
        # (league, team abbreviation, full name) -> (id, jersey) a
        # hand-written document gives him: a name pinned from there keeps
        # them, so one man is one player, with one number, everywhere.
        self.known = known or {}
        # (league, team abbreviation) -> [{"id", "name", "pos", "jersey"}]
        # of the players the hand-written documents name: every box score
        # and page that names them finds them on the roster.
        self.named = named or {}
        self.abbreviations = {}

    def abbreviation(self, league, team):
        if league not in self.abbreviations:
            self.abbreviations[league] = team_list(league)
        return (self.abbreviations[league].get(str(team)) or {}).get("abbreviation")

    def meet(self, league, a, b):
        self.opponents.setdefault((league, a), set()).add(b)
        self.opponents.setdefault((league, b), set()).add(a)

    def pin(self, league, team, role, name):
        names = self.pinned.setdefault((league, team), {}).setdefault(role, [])
        if name not in names:
            names.append(name)

    def taken_by_opponents(self, league, team):
        taken = set()
        for other in self.opponents.get((league, team), ()):
            for role_names in self.pinned.get((league, other), {}).values():
                taken.update(family_of(n) for n in role_names)
            for player in self.teams.get((league, other), ()):
                taken.add(family_of(player["name"]))
        return taken

    def of(self, league, team):
        key = (league, team)
        if key in self.teams:
            return self.teams[key]
        rng = stable_rng("roster", league, team)
        abbr = self.abbreviation(league, team)
        named = [dict(p) for p in self.named.get((league, abbr), [])]
        names = {p["name"] for p in named}
        pinned = {role: [n for n in pinned_names if n not in names]
                  for role, pinned_names in self.pinned.get(key, {}).items()}
        taken = self.taken_by_opponents(league, team)
        taken.update(family_of(n) for pinned_names in pinned.values() for n in pinned_names)
        taken.update(family_of(n) for n in names)
        base = 5000000 + (zlib.crc32(("%s:%s" % key).encode()) % 40000) * 50
        players = []
        for index, role in enumerate(ROLES[KIND[league]]):
            mine = next((p for p in named if p["pos"] == role), None)
            if mine:
                named.remove(mine)
                players.append(mine)
                continue
            if pinned.get(role):
                name = pinned[role].pop(0)
            else:
                family = rng.choice(sorted(set(FAMILY) - taken))
                taken.add(family)
                name = "%s %s" % (rng.choice(GIVEN), family)
            known, number = self.known.get((league, abbr, name), (None, None))
            players.append({"id": known or str(base + index), "name": name, "pos": role,
                            "jersey": str(number) if number else None})
        # Named players past the places of their position stand after the
        # last of it.
        for player in named:
            place = max((n for n, p in enumerate(players) if p["pos"] == player["pos"]), default=len(players) - 1)
            players.insert(place + 1, player)
        # A number a hand-written document gives a man is his; the others
        # draw one no teammate wears.
        worn = {p["jersey"] for p in players if p.get("jersey")}
        for player in players:
            if not player.get("jersey"):
                jersey = str(rng.randint(1, 99))
                while jersey in worn:
                    jersey = str(rng.randint(1, 99))
                worn.add(jersey)
                player["jersey"] = jersey
        self.teams[key] = players
        return players


# Where a box score lists a player, the position he plays: a passer is a
# quarterback, a goalie a goalie.
GROUP_ROLES = {"passing": "QB", "rushing": "RB", "receiving": "WR", "kicking": "K", "punting": "P",
               "defensive": "LB", "interceptions": "CB", "kickreturns": "WR", "puntreturns": "WR",
               "forwards": "C", "defenses": "D", "defense": "D", "goalies": "G", "goalie": "G", "pitching": "RP"}


def role_of(kind, position):
    """A position in the rosters' words: "PG" is a guard, "G"."""
    if not position:
        return None
    position = position.upper()
    if kind == "basketball":
        return {"PG": "G", "SG": "G", "SF": "F", "PF": "F"}.get(position, position)
    return position


def hand_written_roster(starters, known):
    """(league, team abbreviation) -> the players the starters list and the
    hand-written summaries, team pages and player pages name for the team,
    in the order first named, with their id, number and position: the one
    a document gives him, else the one his box score group tells."""
    found = {}    # (league, abbr) -> {name: {"id", "name", "jersey", "told", "guessed"}}

    def add(league, abbr, player_id, name, position=None, group=None):
        if not abbr or not name or not player_id:
            return
        team = found.setdefault((league, abbr), {})
        entry = team.setdefault(name, {"id": str(player_id), "name": name, "told": None, "guessed": None})
        role = role_of(KIND[league], position)
        if role and not entry["told"]:
            entry["told"] = role
        guessed = GROUP_ROLES.get((group or "").lower())
        if guessed and not entry["guessed"]:
            entry["guessed"] = guessed

    for abbr, player in starters.items():
        add("nfl", abbr, player.get("id"), player["name"], "QB")
    for league, abbr_of, summary in hand_written_summaries():
        for entry in (summary.get("boxscore") or {}).get("players") or []:
            for group in entry.get("statistics") or []:
                for line in group.get("athletes") or []:
                    athlete = line.get("athlete") or {}
                    position = ((line.get("position") or athlete.get("position") or {}).get("abbreviation"))
                    add(league, abbr_of(entry["team"]["id"]), athlete.get("id"), athlete.get("displayName"), position,
                        group.get("name") or group.get("type"))
        for player_id, full, abbr, position, _ in named_in_summary(league, summary, abbr_of):
            add(league, abbr, player_id, full, position)
    for league, abbr, player, position in hand_written_page_players():
        add(league, abbr, player["id"], player["name"], position)
    roster = {}
    for (league, abbr), players in found.items():
        roster[(league, abbr)] = [
            {"id": known.get((league, abbr, p["name"]), (p["id"], None))[0], "name": p["name"],
             "pos": p["told"] or p["guessed"] or ROLES[KIND[league]][-1],
             "jersey": str(known.get((league, abbr, p["name"]), (None, None))[1] or "") or None}
            for p in players.values()]
    return roster


def given_for(initial, seed):
    """A given name with the initial a play text shows ("D.Lyle")."""
    names = [g for g in GIVEN if g.startswith(initial)] or GIVEN
    return stable_rng("given", seed).choice(names)


def pin_board_players(rosters, board, starters):
    """Names the board already shows: the NFL starting quarterbacks, and the
    players of the last play of each football game in progress."""
    for g in board:
        if g["l"] != "nfl":
            continue
        for side in "ah":
            qb = starters.get(g[side + "a"])
            if qb:
                rosters.pin("nfl", g[side], "QB", qb["name"])
        fb = g.get("fb") or {}
        text = fb.get("lp") or ""
        offense = "a" if fb.get("p") == g["a"] else "h"
        defense = "h" if offense == "a" else "a"
        if not fb.get("p"):
            continue

        def name(short):
            initial, family = short.split(".", 1)
            return "%s %s" % (given_for(initial, short), family)

        rush = re.match(r"^\(\d+:\d\d\) (?:\(Shotgun\) )?([A-Z]\.[A-Za-z']+) (?:up the middle|left|right)", text)
        if rush:
            rosters.pin("nfl", g[offense], "RB", name(rush.group(1)))
        kick = re.match(r"^([A-Z]\.[A-Za-z']+) (?:kicks|\d+ yard field goal)", text)
        if kick:
            kicking = "h" if fb.get("lteam") == g["h"] else "a"
            rosters.pin("nfl", g[kicking], "K", name(kick.group(1)))
            for role, short in re.findall(r"(Center|Holder)-([A-Z]\.[A-Za-z']+)", text):
                rosters.pin("nfl", g[kicking], "LS" if role == "Center" else "P", name(short))
        tackler = re.search(r"\(([A-Z]\.[A-Za-z']+)\)\.$", text)
        if tackler:
            rosters.pin("nfl", g[defense], "LB", name(tackler.group(1)))


def summary_relative(league, event_id):
    return "api/up/apis/site/v2/sports/%s/summary@event=%s.json" % (UPSTREAM[league], event_id)


def hand_written_summaries():
    """Every summary not written by this script, with its league and a
    lookup of a team id's abbreviation in that league."""
    for league in UPSTREAM:
        teams = team_list(league)
        abbr_of = lambda team_id, teams=teams: (teams.get(str(team_id)) or {}).get("abbreviation")
        folder = os.path.join(ROOT, "api/up/apis/site/v2/sports", UPSTREAM[league])
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            if not name.startswith("summary@event="):
                continue
            summary = read(os.path.join("api/up/apis/site/v2/sports", UPSTREAM[league], name))
            if summary.get("generated") != GENERATED_SUMMARY:
                yield league, abbr_of, summary


def hand_written_page_players():
    """Every player the hand-written team pages (their coaches aside) and the
    player pages name: his league, his team's abbreviation, his entry and
    his position as the page tells it."""
    for league in PAGE_LEAGUES:
        folder = os.path.join(ROOT, "v1/team", league)
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            page = read("v1/team/%s/%s" % (league, name))
            if page.get("generated"):
                continue
            for group in (page.get("roster") or {}).get("groups") or []:
                if group.get("kind") != "coach":
                    for player in group["players"]:
                        yield league, page["team"]["abbr"], player, group["label"]
        folder = os.path.join(ROOT, "v1/player", league)
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            player = read("v1/player/%s/%s" % (league, name))["player"]
            yield league, player["team"]["abbr"], player, player.get("position")


def team_list(league):
    relative = "api/up/apis/site/v2/sports/%s/teams@limit=1000.json" % UPSTREAM[league]
    if not os.path.exists(os.path.join(ROOT, relative)):
        return {}
    return {t["team"]["id"]: t["team"] for t in read(relative)["sports"][0]["leagues"][0]["teams"]}


def scoreboard_events(league):
    relative = "api/up/apis/site/v2/sports/%s/scoreboard.json" % UPSTREAM[league]
    return {e["id"]: e for e in read(relative).get("events", [])} if os.path.exists(os.path.join(ROOT, relative)) else {}


def board_item_of(league, event):
    """A scoreboard event the board does not hold, in the board's keys."""
    competition = event["competitions"][0]
    sides = {c["homeAway"]: c for c in competition["competitors"]}
    status = event["status"]["type"]
    item = {"i": event["id"], "l": league, "s": status["state"], "d": status.get("shortDetail", ""),
            "st": event.get("date")}
    for key, side in (("a", "away"), ("h", "home")):
        team = sides[side]["team"]
        item[key], item[key + "a"], item[key + "l"] = team["id"], team["abbreviation"], team["logo"].replace("{{base}}", "")
        if "score" in sides[side]:
            item[key + "s"] = sides[side]["score"]
    odds = (competition.get("odds") or [{}])[0]
    if odds.get("details"):
        item["sp"], item["ou"] = odds["details"], str(odds.get("overUnder", ""))
        item["ml"] = ["%+d" % odds["awayTeamOdds"]["moneyLine"], "%+d" % odds["homeTeamOdds"]["moneyLine"]]
    return item


def clock_of(kind, g, status):
    """(period, seconds of the game played) of a game in progress or over."""
    total = {"football": 3600, "basketball": 2880, "hockey": 3600, "soccer": 5400}.get(kind, 0)
    length = total // max(1, PERIODS[kind])
    if g["s"] == "post":
        return PERIODS[kind], total
    detail = g.get("d") or ""
    match = re.match(r"^(\d+):(\d\d) - (\d)", detail)
    if match:
        period = int(match.group(3))
        return period, (period - 1) * length + length - int(match.group(1)) * 60 - int(match.group(2))
    match = re.match(r"^End of (\d)", detail)
    if match:
        return int(match.group(1)), int(match.group(1)) * length
    if detail in ("Halftime", "HT"):
        return PERIODS[kind] // 2, total // 2
    match = re.match(r"^(\d+)'", detail)
    if match:
        return (1 if int(match.group(1)) <= 45 else 2), int(match.group(1)) * 60
    period = (status or {}).get("period") or 1
    clock = (status or {}).get("displayClock") or "0:00"
    minutes, seconds = (int(x) for x in clock.split(":")[:2]) if ":" in clock else (0, 0)
    return period, (period - 1) * length + length - minutes * 60 - seconds


class FootballGame:
    """A football game's box score, drives and line score as they stand at
    the board's moment, invented to add up to the board's score."""

    def __init__(self, league, g, rosters, period, played, final):
        self.rng = stable_rng("box", g["i"])
        self.league, self.g = league, g
        self.period = min(period, 5)
        self.fraction = max(0.05, played / 3600.0)
        self.final = final
        self.players = {s: rosters.of(league, g[s]) for s in "ah"}
        self.box = {s: demo_box.FootballSide() for s in "ah"}
        self.lines = {s: [0] * max(1, self.period) for s in "ah"}
        self.plays = []
        self.possession_seconds = played

    def role(self, side, pos, nth=0):
        found = [p for p in self.players[side] if p["pos"] == pos]
        return found[min(nth, len(found) - 1)]

    def build(self, lines=None):
        """`lines`, the points of each side by quarter where the scoreboard
        already tells them."""
        rng = self.rng
        scores, events = {}, []
        for side in "ah":
            if lines:
                quarters = [(q, demo_box.football_scores(int(points), rng)) for q, points in enumerate(lines[side], 1)]
            else:
                quarters = [(None, demo_box.football_scores(int(self.g[side + "s"] or 0), rng))]
            scores[side] = [kind for _, kinds in quarters for kind in kinds]
            for quarter, kinds in quarters:
                for kind in kinds:
                    events.append((quarter or rng.randint(1, max(1, self.period)), rng.randint(5, 890), side, kind))
        if lines:
            self.period = max(self.period, len(lines["a"]), len(lines["h"]))
            self.lines = {s: [0] * self.period for s in "ah"}
        # Later in a quarter means less time left on its clock.
        events.sort(key=lambda e: (e[0], -e[1]))
        for quarter, clock, side, kind in events:
            self.lines[side][quarter - 1] += {"TD": 7, "TD6": 6, "TD8": 8, "FG": 3, "SAFETY": 2}[kind]
            self.score_play(quarter, clock, side, kind)
        for side in "ah":
            self.fill(side, [k for k in scores[side]])
        self.penalties()
        share = rng.uniform(0.42, 0.58)
        away = int(self.possession_seconds * share)
        self.box["a"].seconds, self.box["h"].seconds = away, self.possession_seconds - away

    def score_play(self, quarter, clock, side, kind):
        qb, kicker = self.role(side, "QB"), self.role(side, "K")
        stamp = "(%d:%02d) " % (clock // 60, clock % 60)
        if kind == "FG":
            distance = self.rng.randint(22, 52)
            text = "%s%s %d yard field goal is GOOD, Center-%s, Holder-%s." % (
                stamp, play_name(kicker["name"]), distance, play_name(self.role(side, "LS")["name"]),
                play_name(self.role(side, "P")["name"]))
            line = self.box[side].line("kicking", kicker)
            line["fgm"] += 1
            line["fga"] += 1
            line["long"] = max(line["long"], distance)
            kind_text = "Field Goal Good"
        elif kind == "SAFETY":
            text = "%s%s sacked in the end zone, SAFETY." % (stamp, play_name(self.role("h" if side == "a" else "a", "QB")["name"]))
            kind_text = "Safety"
        else:
            yards = self.rng.randint(1, 38)
            if self.rng.random() < 0.6:
                target = self.role(side, self.rng.choice(["WR", "WR", "TE"]), self.rng.randint(0, 1))
                text = "%s%s pass short right to %s for %d yards, TOUCHDOWN." % (
                    stamp, play_name(qb["name"]), play_name(target["name"]), yards)
                self.box[side].line("passing", qb)["td"] += 1
                line = self.box[side].line("receiving", target)
                line["td"] += 1
                line["long"] = max(line["long"], yards)
                line["yds"] += yards
                line["rec"] += 1
                line["tgts"] += 1
                passing = self.box[side].line("passing", qb)
                passing["comp"] += 1
                passing["att"] += 1
                passing["yds"] += yards
                kind_text = "Passing Touchdown"
            else:
                back = self.role(side, "RB")
                text = "%s%s up the middle for %d yards, TOUCHDOWN." % (stamp, play_name(back["name"]), yards)
                line = self.box[side].line("rushing", back)
                line.update(td=line["td"] + 1, car=line["car"] + 1, yds=line["yds"] + yards,
                            long=max(line["long"], yards))
                kind_text = "Rushing Touchdown"
            if kind != "TD6":
                kick = self.box[side].line("kicking", kicker)
                kick["xpm"] += kind == "TD"
                kick["xpa"] += 1
        self.plays.append({"quarter": quarter, "clock": clock, "side": side, "text": text, "type": kind_text,
                           "scoring": True})

    def fill(self, side, scores):
        """The rest of the side's numbers, around its scoring plays."""
        rng, f, box = self.rng, self.fraction, self.box[side]
        other = "h" if side == "a" else "a"
        qb = self.role(side, "QB")
        passing = box.line("passing", qb)
        attempts = max(passing["att"] + 2, int(round(33 * f * rng.uniform(0.85, 1.15))))
        completions = max(passing["comp"] + 1, int(round(attempts * rng.uniform(0.58, 0.7))))
        extra_yards = int(round((completions - passing["comp"]) * rng.uniform(8.5, 11.5)))
        passing["int"] = 1 if rng.random() < 0.4 * f else 0
        passing["sacks"] = int(round(rng.uniform(0, 3) * f))
        passing["sack_yds"] = passing["sacks"] * rng.randint(5, 8)
        targets = [self.role(side, "WR", 0), self.role(side, "WR", 1), self.role(side, "TE"), self.role(side, "RB")]
        weights = [0.34, 0.27, 0.21, 0.18]
        left, yards_left = completions - passing["comp"], extra_yards
        for index, (target, weight) in enumerate(zip(targets, weights)):
            last = index == len(targets) - 1
            catches = left if last else min(left, int(round((completions - passing["comp"]) * weight)))
            gained = yards_left if last else min(yards_left, int(round(extra_yards * weight * rng.uniform(0.8, 1.2))))
            if catches <= 0 and not box.groups["receiving"].get(target["id"]):
                continue
            line = box.line("receiving", target)
            line["rec"] += max(0, catches)
            line["yds"] += max(0, gained)
            line["tgts"] += max(0, catches) + rng.randint(0, 3)
            line["long"] = max(line["long"], min(line["yds"], rng.randint(9, 31)) if line["rec"] else 0)
            left -= max(0, catches)
            yards_left -= max(0, gained)
        passing["comp"], passing["att"] = completions, attempts
        passing["yds"] = sum(l["yds"] for l in box.groups["receiving"].values())
        for player, carries, per in ((self.role(side, "RB", 0), 16, 4.3), (self.role(side, "RB", 1), 5, 4.0),
                                     (qb, 3, 4.8)):
            count = int(round(carries * f * rng.uniform(0.7, 1.3)))
            if count <= 0 and player["id"] not in box.groups["rushing"]:
                continue
            line = box.line("rushing", player)
            gained = int(round(count * per * rng.uniform(0.7, 1.3)))
            line["car"] += count
            line["yds"] += gained
            line["long"] = max(line["long"], min(line["yds"], rng.randint(6, 22)) if line["car"] else 0)
        if not box.groups["kicking"] and rng.random() < 0.3:
            kick = box.line("kicking", self.role(side, "K"))
            kick["fga"] += 1
            kick["long"] = 0
        plays = attempts + sum(l["car"] for l in box.groups["rushing"].values())
        box.first_downs = int(round(plays * rng.uniform(0.28, 0.34)))
        third = int(round(12 * f * rng.uniform(0.8, 1.2)))
        box.third = [int(round(third * rng.uniform(0.3, 0.5))), third]
        # The other side's defenders made the tackles, the sacks and the interceptions.
        defense = [self.role(other, "LB", 0), self.role(other, "LB", 1), self.role(other, "DE"), self.role(other, "S")]
        tackles = int(round(plays * 0.55))
        for index, player in enumerate(defense):
            line = self.box[other].line("defensive", player)
            share = tackles // 3 if index == 0 else tackles // 5
            line["tot"] += share
            line["solo"] += int(share * 0.7)
            line["tfl"] += rng.randint(0, 1)
            line["pd"] += rng.randint(0, 1) if index == 3 else 0
        if passing["sacks"]:
            rusher = self.box[other].line("defensive", self.role(other, "DE"))
            rusher["sacks"] += passing["sacks"]
            rusher["qbh"] += passing["sacks"] + rng.randint(0, 2)
        if passing["int"]:
            picker = self.role(other, "CB")
            self.box[other].line("interceptions", picker)["int"] += 1
            self.box[other].line("interceptions", picker)["yds"] += rng.randint(0, 24)

    def penalties(self):
        """A few fouls of each side, told as the upstream tells them."""
        fouls = [("False Start", 5), ("Offensive Holding", 10), ("Defensive Holding", 5), ("Offside", 5),
                 ("Delay of Game", 5), ("Roughing the Passer", 15), ("Defensive Pass Interference", 14)]
        for side in "ah":
            box = self.box[side]
            for _ in range(int(round(self.rng.uniform(2, 6) * self.fraction))):
                foul, yards = self.rng.choice(fouls)
                player = self.role(side, self.rng.choice(["OT", "G", "WR", "CB", "LB"]))
                quarter = self.rng.randint(1, max(1, self.period))
                clock = self.rng.randint(10, 880)
                text = "(%d:%02d) PENALTY on %s-%s, %s, %d yards, enforced - No Play." % (
                    clock // 60, clock % 60, self.g[side + "a"], play_name(player["name"]), foul, yards)
                self.plays.append({"quarter": quarter, "clock": clock, "side": side, "text": text, "type": "Penalty",
                                   "scoring": False})
                box.penalties[0] += 1
                box.penalties[1] += yards

    def drives(self):
        """The plays as drives: each run of plays by one side is a drive."""
        plays = sorted(self.plays, key=lambda p: (p["quarter"], -p["clock"]))
        drives = []
        for number, play in enumerate(plays, 1):
            entry = {"id": "%s%03d" % (self.g["i"], number), "text": play["text"], "type": {"text": play["type"]},
                     "period": {"number": play["quarter"]},
                     "clock": {"displayValue": "%d:%02d" % (play["clock"] // 60, play["clock"] % 60)},
                     "scoringPlay": play["scoring"]}
            if drives and drives[-1]["side"] == play["side"]:
                drives[-1]["plays"].append(entry)
            else:
                drives.append({"side": play["side"], "plays": [entry]})
        previous = []
        for number, drive in enumerate(drives, 1):
            plays_count = len(drive["plays"]) + self.rng.randint(3, 8)
            yards = self.rng.randint(12, 80)
            minutes = self.rng.randint(1, 6)
            previous.append({"id": "%s%02d" % (self.g["i"], number),
                             "description": "%d plays, %d yards, %d:%02d" % (plays_count, yards, minutes,
                                                                              self.rng.randint(0, 59)),
                             "team": {"abbreviation": self.g[drive["side"] + "a"]}, "plays": drive["plays"]})
        return {"previous": previous}


# Leagues of the clock sports whose players have pages: their summaries
# carry a box score, which a player's page tells his game from.
BOXED_CLOCK_LEAGUES = ("nba", "nhl")


def page_roster(league, team_id):
    """The players of a team page's roster, with their positions."""
    players = []
    for group in (read("v1/team/%s/%s.json" % (league, team_id)).get("roster") or {}).get("groups") or []:
        if group.get("kind") != "coach":
            players += [{"id": str(p["id"]), "name": p["name"], "jersey": p.get("jersey", ""), "pos": group["label"]}
                        for p in group["players"]]
    return players


def clock_box(league, g, played, named=()):
    """Both sides' players with their lines after `played` seconds of the
    game, adding up to the board's score (and shots on goal): the players
    `named` ((side, athlete) pairs) the summary names already, then those
    of the team page's roster."""
    rng = stable_rng("box", g["i"])
    hockey = KIND[league] == "hockey"
    sides = {}
    for key in "ah":
        listed = [a for side, a in named if side == key]
        known = {a["name"] for a in listed}
        listed += [p for p in page_roster(league, g[key]) if p["name"] not in known]
        if hockey:
            side = demo_box.HockeySide()
            for player in listed:
                side.add(side.group_of(player["pos"]), player)
        else:
            side = demo_box.BasketballSide()
            for n, player in enumerate(listed):
                side.add(player, n < 5)
        sides[key] = side
    events = []
    for key in "ah":
        other = "h" if key == "a" else "a"
        score = int(g.get(key + "s") or 0)
        if hockey:
            shots = max(score, (g.get("sog") or [0, 0])["ah".index(key)] or int(played / 120))
            events += [(rng.random(), key, other, n < score) for n in range(shots)]
        else:
            while score > 0:
                points = min(score, rng.choices([2, 3, 1], [62, 28, 10])[0])
                events.append((rng.random(), key, other, points))
                score -= points
            # About as many misses as baskets.
            events += [(rng.random(), key, other, 0) for _ in range(int(played / 2880.0 * 45))]
    events.sort()
    for _, key, other, value in events:
        for side in sides.values():
            side.played(played / max(1, len(events)), rng)
        if hockey:
            sides[key].shot(rng, sides[other], value)
        elif value:
            sides[key].scored(value, rng, sides[other])
        else:
            sides[key].missed(rng, sides[other])
    return sides


def clock_boxscore(league, g, teams, sides):
    """The upstream box score of `clock_box`'s sides."""
    box = {"teams": [], "players": []}
    for key, side in (("a", "away"), ("h", "home")):
        team = {"id": g[key], "abbreviation": g[key + "a"], "displayName": teams.get(g[key], {}).get("displayName", "")}
        if KIND[league] == "hockey":
            box["teams"].append({"team": team, "homeAway": side, "statistics": []})
            box["players"].append(sides[key].upstream(team))
        else:
            statistics, players = sides[key].upstream(team)
            box["teams"].append({"team": team, "homeAway": side, "statistics": statistics})
            box["players"].append(players)
    return box


def baseball_box(league, g, rosters):
    """Both sides' batting and pitching lines, adding up to the board's runs
    and hits in the innings played."""
    rng = stable_rng("box", g["i"])
    sides = {}
    ln = g.get("ln") or {}
    sit = g.get("sit") or {}
    # The outs each side has made: three an inning, but for the half-inning
    # it bats in now, and for a last inning won before its third out.
    half = re.match(r"^(Top|Bot) ", g.get("d") or "")
    at_bat = {"Top": "a", "Bot": "h"}[half.group(1)] if half and g["s"] != "post" else None
    # A game stopped by weather: the side whose line is one short of the
    # other's bats, in an inning its line does not hold yet (as the demo's
    # timeline plays it on).
    short = at_bat is None and g["s"] in ("delayed", "halted") and len(ln.get("h") or []) < len(ln.get("a") or [])
    if g["s"] in ("delayed", "halted") and at_bat is None:
        at_bat = "h" if short else "a"
    outs_of = {}
    for key in "ah":
        innings = len(ln.get(key) or [])
        outs_of[key] = innings * 3
        if key == at_bat:
            outs_of[key] = (innings if short else max(0, innings - 1)) * 3 + int(sit.get("o", 0))
        elif (g["s"] == "post" and key == "h" and int(g.get("hs") or 0) > int(g.get("as") or 0)
              and innings == len(ln.get("a") or [])):
            outs_of[key] = (innings - 1) * 3 + stable_rng("walk-off", g["i"]).randint(0, 2)
    for key in "ah":
        players = rosters.of(league, g[key])
        side = demo_box.BaseballSide()
        batters = [p for p in players if p["pos"] not in ("SP", "RP")]
        for player in batters[:9]:
            side.add_batter(dict(player, short=short_name(player["name"])), ".%03d" % rng.randint(205, 318))
        sides[key] = side
        runs = int(g.get(key + "s") or 0)
        hits = (ln.get("hits") or [0, 0])["ah".index(key)]
        innings = len(ln.get(key) or [])
        outs_made = outs_of[key]
        # Plate appearances go round the order from the top.
        walks = int(round(innings * rng.uniform(0.2, 0.5)))
        outcomes = ["hit"] * hits + ["walk"] * walks + ["out"] * outs_made
        rng.shuffle(outcomes)
        for n, outcome in enumerate(outcomes):
            b = side.batters[n % 9]
            b["ab"] += outcome != "walk"
            b["h"] += outcome == "hit"
            b["bb"] += outcome == "walk"
            b["k"] += outcome == "out" and rng.random() < 0.3
        # A home run scores its hitter; the other runs are scored by those
        # who reached base, each at most once a time on.
        for n in range(min(runs // 2, hits)):
            hitter = max(side.batters, key=lambda b: (b["h"] - b["hr"], -b["r"]))
            hitter["hr"] += 1
            hitter["r"] += 1
            hitter["rbi"] += 1
        for n in range(runs - sum(b["r"] for b in side.batters)):
            on_base = [b for b in side.batters if b["r"] < b["h"] + b["bb"]] or side.batters
            on_base[rng.randrange(len(on_base))]["r"] += 1
            side.batters[rng.randrange(9)]["rbi"] += 1
    # The pitchers face the other side: a starter, and the one pitching now
    # when the board names him.
    for key in "ah":
        other = "h" if key == "a" else "a"
        staff = [p for p in rosters.of(league, g[key]) if p["pos"] in ("SP", "RP")]
        batting = sides[other]
        outs = outs_of[other]
        current = sit.get("pt") if g.get("d", "").startswith("Top" if key == "h" else "Bot") else None
        pitchers = [staff[0]]
        if current and current != staff[0]["name"]:
            pitchers.append(next((p for p in staff if p["name"] == current), staff[1]))
        elif outs > 18:
            pitchers.append(staff[1])
        side = sides[key]
        for index, pitcher in enumerate(pitchers):
            side.add_pitcher(dict(pitcher, short=short_name(pitcher["name"])), "%.2f" % rng.uniform(2.4, 4.9))
        share = [1.0] if len(pitchers) == 1 else [0.75, 0.25]
        totals = {"outs": outs, "h": sum(b["h"] for b in batting.batters), "r": sum(b["r"] for b in batting.batters),
                  "bb": sum(b["bb"] for b in batting.batters), "k": sum(b["k"] for b in batting.batters),
                  "hr": sum(b["hr"] for b in batting.batters)}
        for index, p in enumerate(side.pitchers):
            for stat, total in totals.items():
                given = sum(q[stat] for q in side.pitchers[:index])
                p[stat] = total - given if index == len(side.pitchers) - 1 else int(round(total * share[index]))
            p["er"] = p["r"]
            p["pc"] = int(round(p["outs"] * 5.2 + p["bb"] * 4 + p["h"] * 3))
            p["st"] = int(round(p["pc"] * 0.64))
    return sides


def weather_for(place, kind, rng):
    warm = place[1] in ("FL", "AZ", "TX", "CA", "LA")
    temperature = rng.randint(58, 77) if warm else rng.randint(27, 48)
    condition = rng.choice(["Clear", "Partly Cloudy", "Mostly Cloudy", "Overcast", "Sunny"])
    return {"displayValue": condition, "temperature": temperature, "highTemperature": temperature + rng.randint(2, 7),
            "lowTemperature": temperature - rng.randint(4, 10), "precipitation": rng.choice([0, 5, 10, 15, 20])}


def record_of(competitor, league, team_id, rng):
    for record in competitor.get("records") or competitor.get("record") or []:
        if record.get("type") == "total" and record.get("summary"):
            return record["summary"]
    if KIND[league] == "soccer":
        return "%d-%d-%d" % (rng.randint(0, 2), rng.randint(0, 1), rng.randint(0, 1))
    wins = rng.randint(9, 24)
    return "%d-%d" % (wins, rng.randint(3, 12))


def upstream_lines(values):
    return [{"value": float(v), "displayValue": str(v), "period": i} for i, v in enumerate(values, 1)]


def season_leaders(league, team, players, starters, rng):
    """A team's leaders of the season so far, for the pregame sections."""
    kind = KIND[league]
    by_role = lambda pos, nth=0: [p for p in players if p["pos"] == pos][nth]

    def leader(name, display, short, player, detail, value):
        athlete = {"id": player["id"], "displayName": player["name"], "shortName": short_name(player["name"]),
                   "position": {"abbreviation": player["pos"]}}
        return {"name": name, "displayName": display, "shortDisplayName": short,
                "leaders": [{"displayValue": detail, "value": value, "athlete": athlete}]}

    if kind == "football":
        qb = by_role("QB")
        season = (starters.get(team["abbreviation"]) or {}).get("stats") or []
        stat = {s["label"]: s["value"] for s in season}
        yards = int(stat.get("YDS", str(rng.randint(2600, 3600))).replace(",", ""))
        attempts = int(round(yards / rng.uniform(6.8, 7.6)))
        completions = int(round(attempts * float(stat.get("CMP%", "65")) / 100))
        rushing, receiving = rng.randint(620, 1150), rng.randint(700, 1200)
        return [leader("passingYards", "Passing Yards", "PASS", qb, "%d/%d, %s YDS, %s TD, %s INT" % (
                    completions, attempts, "{:,}".format(yards), stat.get("TD", rng.randint(14, 28)),
                    stat.get("INT", rng.randint(4, 12))), yards),
                leader("rushingYards", "Rushing Yards", "RUSH", by_role("RB"),
                       "%d CAR, %d YDS, %d TD" % (int(rushing / 4.4), rushing, rng.randint(4, 11)), rushing),
                leader("receivingYards", "Receiving Yards", "REC", by_role("WR"),
                       "%d REC, %d YDS, %d TD" % (int(receiving / 12.5), receiving, rng.randint(3, 10)), receiving),
                leader("sacks", "Sacks", "SACK", by_role("DE"), "%.1f" % (rng.randint(10, 26) / 2.0), 0),
                leader("totalTackles", "Total Tackles", "TKL", by_role("LB"), str(rng.randint(68, 112)), 0)]
    if kind == "basketball":
        points, rebounds, assists = rng.uniform(18, 29), rng.uniform(7, 12), rng.uniform(5, 9)
        return [leader("points", "Points", "PTS", by_role("G"), "%.1f" % points, round(points, 1)),
                leader("rebounds", "Rebounds", "REB", by_role("C"), "%.1f" % rebounds, round(rebounds, 1)),
                leader("assists", "Assists", "AST", by_role("G", 1), "%.1f" % assists, round(assists, 1))]
    if kind == "hockey":
        goals, assists = rng.randint(9, 21), rng.randint(14, 28)
        return [leader("goals", "Goals", "G", by_role("LW"), str(goals), goals),
                leader("assists", "Assists", "A", by_role("C"), str(assists), assists),
                leader("points", "Points", "PTS", by_role("C"), str(assists + rng.randint(6, 12)), 0)]
    if kind == "soccer":
        # A side leads in the goals of the games its record counts: none
        # before its first match.
        played = sum(int(x) for x in team["record"].split("-"))
        if not played:
            return []
        goals = rng.randint(1, min(3, 2 * played))
        return [leader("goals", "Goals", "G", by_role("F"), str(goals), 0),
                leader("assists", "Assists", "A", by_role("M"), str(rng.randint(1, min(2, goals))), 0)]
    return []


def last_five(league, team_abbr, today_only_before, calendar):
    """A team's last five results from the league's range calendar."""
    events = []
    for entry in sorted(calendar, key=lambda e: day_of(e["date"]), reverse=True):
        if entry.get("state") != "post" or day_of(entry["date"]) >= today_only_before:
            continue
        if team_abbr not in (entry["awayAbbr"], entry["homeAbbr"]):
            continue
        home = entry["homeAbbr"] == team_abbr
        own, other = (entry["homeScore"], entry["awayScore"]) if home else (entry["awayScore"], entry["homeScore"])
        result = "W" if int(own) > int(other) else ("L" if int(own) < int(other) else "T")
        events.append({"gameResult": result, "score": "%s-%s" % (own, other), "atVs": "vs" if home else "@",
                       "opponent": {"abbreviation": entry["awayAbbr"] if home else entry["homeAbbr"]}})
        if len(events) == 5:
            break
    return events


def season_series(away, home, day, calendar):
    """How the two teams' earlier meetings in the range calendar went."""
    wins = {away: 0, home: 0}
    for entry in calendar:
        if entry.get("state") != "post" or day_of(entry["date"]) >= day:
            continue
        if {entry["awayAbbr"], entry["homeAbbr"]} != {away, home}:
            continue
        winner = entry["awayAbbr"] if int(entry["awayScore"]) > int(entry["homeScore"]) else entry["homeAbbr"]
        wins[winner] = wins.get(winner, 0) + 1
    if not any(wins.values()):
        return []
    leader = max(wins, key=lambda t: wins[t])
    other = away if leader == home else home
    summary = ("Series tied %d-%d" % (wins[away], wins[home]) if wins[away] == wins[home]
               else "%s leads series %d-%d" % (leader, wins[leader], wins[other]))
    return [{"type": "season", "title": "Regular Season Series", "summary": summary, "completed": False}]


def pin_baseball_players(rosters, board):
    """The pitcher and batter a baseball card names, and the probable
    starters of the games to come."""
    for g in board:
        if KIND.get(g["l"]) != "baseball":
            continue
        sit = g.get("sit") or {}
        inning = re.match(r"^(Top|Bot|Mid|End) (\d+)", g.get("d") or "")
        if inning and sit.get("pt"):
            fielding = "h" if inning.group(1) in ("Top", "Mid") else "a"
            rosters.pin(g["l"], g[fielding], "SP" if int(inning.group(2)) <= 5 else "RP", sit["pt"])
        if inning and sit.get("bt"):
            batting = "a" if inning.group(1) in ("Top", "Mid") else "h"
            rosters.pin(g["l"], g[batting], "LF", sit["bt"])
        for side, name in zip("ah", g.get("prb") or []):
            if name:
                rosters.pin(g["l"], g[side], "SP", name)


def probable_entry(player, rng):
    wins, losses = rng.randint(5, 14), rng.randint(3, 10)
    era = "%.2f" % rng.uniform(2.6, 4.8)
    return {"playerId": int(player["id"]),
            "athlete": {"id": player["id"], "displayName": player["name"], "shortName": short_name(player["name"])},
            "statistics": {"splits": {"categories": [
                {"name": "wins", "abbreviation": "W", "displayValue": str(wins)},
                {"name": "losses", "abbreviation": "L", "displayValue": str(losses)},
                {"name": "ERA", "abbreviation": "ERA", "displayName": "Earned Run Average", "displayValue": era},
                {"name": "strikeouts", "abbreviation": "K", "displayValue": str(rng.randint(60, 170))}]}}}


def status_of(g, event, kind):
    if event and event.get("status"):
        return event["status"]
    state = {"pre": "pre", "post": "post"}.get(g["s"], "in")
    name, description = {"pre": ("STATUS_SCHEDULED", "Scheduled"), "post": ("STATUS_FINAL", "Final"),
                         "in": ("STATUS_IN_PROGRESS", "In Progress")}[state]
    detail = g.get("d") or ""
    if g["s"] == "delayed":
        name, description = "STATUS_DELAYED", detail
    return {"type": {"id": {"pre": "1", "in": "2", "post": "3"}[state], "name": name, "state": state,
                     "completed": state == "post", "description": description,
                     "detail": "Halftime" if detail == "HT" else detail, "shortDetail": detail}}


def summary_document(league, g, event, teams, rosters, starters, calendar, ground):
    kind = KIND[league]
    rng = stable_rng("summary", g["i"])
    state = {"pre": "pre", "post": "post"}.get(g["s"], "in")
    competition = (event or {}).get("competitions", [{}])[0]
    listed = {c["homeAway"]: c for c in competition.get("competitors", [])}
    status = status_of(g, event, kind)
    day = board_day(g)
    if day is None:
        day = day_of(g["st"]) if day_and_time(g.get("st")) else 0
    start = g.get("st") or competition.get("date") or "{{iso:%d@19:00}}" % day

    lines = {k: list(v) for k, v in (g.get("ln") or {}).items() if k in "ah"} or None
    football = None
    if state != "pre":
        period, played = clock_of(kind, g, status)
        if kind == "football":
            football = FootballGame(league, g, rosters, period, played, state == "post")
            known = [c.get("linescores") for c in listed.values()]
            football.build({"a": [l["displayValue"] for l in listed["away"]["linescores"]],
                            "h": [l["displayValue"] for l in listed["home"]["linescores"]]}
                           if len(known) == 2 and all(known) else None)
            lines = {s: [str(v) for v in football.lines[s]] for s in "ah"}
        elif kind == "soccer" and not lines:
            lines = {}
            for s in "ah":
                goals = int(g[s + "s"] or 0)
                first = stable_rng("half", g["i"], s).randint(0, goals)
                lines[s] = [str(first)] + ([str(goals - first)] if period >= 2 else [])
        if listed and all(c.get("linescores") for c in listed.values()) and kind != "football":
            lines = {s: [c["displayValue"] for c in listed["home" if s == "h" else "away"]["linescores"]] for s in "ah"}

    competitors = []
    for side, key in (("home", "h"), ("away", "a")):
        known = listed.get(side, {})
        team = dict(teams.get(g[key], {}), **known.get("team", {}))
        record = team_record(league, g[key])
        entry = {"id": g[key], "homeAway": side,
                 "team": {"id": g[key], "uid": "s:%s~t:%s" % (league, g[key]), "location": team.get("location", ""),
                          "name": team.get("name", ""), "abbreviation": g[key + "a"],
                          "displayName": team.get("displayName", g[key + "a"]),
                          "logo": "{{base}}" + g[key + "l"] if g[key + "l"].startswith("/") else g[key + "l"]},
                 "record": [{"type": "total", "summary": record, "displayValue": record}]}
        if state != "pre":
            entry["score"] = str(g.get(key + "s") or "0")
        if lines and lines.get(key):
            entry["linescores"] = upstream_lines(lines[key])
        rank = (g.get("r") or [None, None])["ah".index(key)]
        if rank:
            entry["curatedRank"] = {"current": rank}
        if kind == "baseball":
            names = g.get("prb") or []
            probable = names["ah".index(key)] if len(names) == 2 else None
            staff = [p for p in rosters.of(league, g[key]) if p["pos"] == "SP"]
            pitcher = next((p for p in staff if p["name"] == probable), None) if probable else (
                staff[0] if state != "pre" else None)
            if pitcher:
                entry["probables"] = [probable_entry(pitcher, stable_rng("probable", pitcher["id"]))]
        competitors.append(entry)

    header_competition = {"id": g["i"], "date": start, "neutralSite": bool(g.get("nt") or competition.get("neutralSite")),
                          "competitors": competitors, "status": status}
    if state == "pre" and g.get("sp"):
        header_competition["odds"] = [{"details": g["sp"], "overUnder": float(g["ou"]) if g.get("ou") else None}]
    header = {"id": g["i"], "uid": "s:%s~e:%s" % (league, g["i"]), "season": {"year": 2026, "type": 2},
              "competitions": [header_competition]}
    if g.get("wk"):
        header["week"] = g["wk"]
    document = {"generated": GENERATED_SUMMARY, "header": header}

    home_team = teams.get(g["h"], {})
    venue = dict(competition.get("venue") or {})
    if kind == "soccer":
        name, city, country = WORLD_CUP_GROUNDS[ground % len(WORLD_CUP_GROUNDS)]
        venue = {"fullName": name, "address": {"city": city, "country": country}, "indoor": False}
    else:
        if not venue.get("fullName"):
            venue["fullName"] = "%s %s" % (home_place(home_team) or g["ha"],
                                           "Ballpark" if kind == "baseball" else "Arena")
            venue["indoor"] = kind in ("basketball", "hockey")
        if "address" not in venue:
            city, region = PLACES.get(home_place(home_team), (home_place(home_team), ""))
            venue["address"] = {"city": city, "state": region} if region else {"city": city}
    venue["id"] = str(3000 + zlib.crc32(venue["fullName"].encode()) % 7000)
    info = {"venue": venue}
    if not venue.get("indoor") and state != "post":
        place = (venue["address"].get("city"), venue["address"].get("state", ""))
        info["weather"] = weather_for(place, kind, rng)
    if state != "pre":
        info["attendance"] = rng.randint(14000, 19000) if kind in ("basketball", "hockey") else rng.randint(31000, 68000)
    document["gameInfo"] = info

    if football:
        box = {"teams": [], "players": []}
        for key, side in (("a", "away"), ("h", "home")):
            team = {"id": g[key], "abbreviation": g[key + "a"], "displayName": teams.get(g[key], {}).get("displayName", "")}
            statistics, players = football.box[key].upstream(team)
            box["teams"].append({"team": team, "homeAway": side, "statistics": statistics})
            box["players"].append(players)
        document["boxscore"] = box
        document["drives"] = football.drives()
    elif kind == "baseball" and state != "pre":
        sides = baseball_box(league, g, rosters)
        box = {"teams": [], "players": []}
        for key, side in (("a", "away"), ("h", "home")):
            team = {"id": g[key], "abbreviation": g[key + "a"], "displayName": teams.get(g[key], {}).get("displayName", "")}
            totals, players = sides[key].upstream(team)
            box["teams"].append(dict(totals, homeAway=side))
            box["players"].append(players)
        document["boxscore"] = box

    # Win probability as the board tells it now, after a path from even.
    if g.get("wp") is not None and state == "in":
        end = g["wp"]
        points = [0.5 + (end - 0.5) * t / 4.0 + (rng.uniform(-0.06, 0.06) if 0 < t < 4 else 0) for t in range(5)]
        document["winprobability"] = [{"homeWinPercentage": round(min(0.98, max(0.02, p)), 3),
                                       "playId": "%s%04d" % (g["i"], n)} for n, p in enumerate(points, 1)]
    elif state == "post" and kind in ("basketball", "football"):
        home_won = int(g["hs"] or 0) > int(g["as"] or 0)
        points = [0.5, 0.5 + rng.uniform(-0.2, 0.2), 0.5 + rng.uniform(-0.3, 0.3), 1.0 if home_won else 0.0]
        document["winprobability"] = [{"homeWinPercentage": round(p, 3), "playId": "%s%04d" % (g["i"], n)}
                                      for n, p in enumerate(points, 1)]

    if state == "pre":
        if g.get("sp"):
            away_ml, home_ml = (int(x) for x in g.get("ml") or ["-110", "-110"])
            document["pickcenter"] = [{"provider": {"id": "58", "name": "Lakeline Odds"}, "details": g["sp"],
                                       "overUnder": float(g["ou"]) if g.get("ou") else None,
                                       "awayTeamOdds": {"favorite": away_ml < home_ml, "moneyLine": away_ml,
                                                        "spreadOdds": -110.0},
                                       "homeTeamOdds": {"favorite": home_ml <= away_ml, "moneyLine": home_ml,
                                                        "spreadOdds": -110.0}}]
        if g.get("ml"):
            implied = [100.0 / (int(m) + 100) if int(m) > 0 else -int(m) / (-int(m) + 100.0) for m in g["ml"]]
            home = 100 * implied[1] / sum(implied)
            document["predictor"] = {"header": "Matchup Predictor", "homeTeam": {"id": g["h"], "gameProjection": "%.1f" % home},
                                     "awayTeam": {"id": g["a"], "gameProjection": "%.1f" % (100 - home)}}
        if kind == "football":
            document["againstTheSpread"] = []
            for key in "ah":
                won, lost = (int(x) for x in team_record(league, g[key]).split("-")[:2])
                covered = stable_rng("ats", g[key]).randint(max(0, won - 3), won + lost)
                document["againstTheSpread"].append({"team": {"id": g[key], "abbreviation": g[key + "a"]},
                                                     "records": [{"summary": "%d-%d-0" % (covered, won + lost - covered)}]})
        series = season_series(g["aa"], g["ha"], day, calendar)
        if series:
            document["seasonseries"] = series
        form = [{"team": {"id": g[k], "abbreviation": g[k + "a"]}, "events": last_five(league, g[k + "a"], day, calendar)}
                for k in "ah"]
        if all(f["events"] for f in form):
            document["lastFiveGames"] = form
        injuries = []
        statuses = ["Out", "Questionable", "Doubtful", "Day-To-Day"]
        for key in "ah":
            hurt = stable_rng("injuries", league, g[key])
            players = [p for p in rosters.of(league, g[key]) if p["pos"] not in ("QB", "SP", "K", "LS")]
            listed_players = hurt.sample(players, hurt.randint(0, 3))
            injuries.append({"team": {"id": g[key], "abbreviation": g[key + "a"]},
                             "injuries": [{"status": hurt.choice(statuses),
                                           "athlete": {"displayName": p["name"], "position": {"abbreviation": p["pos"]}}}
                                          for p in listed_players]})
        if any(t["injuries"] for t in injuries):
            document["injuries"] = injuries
        leaders = [{"team": {"id": g[k], "abbreviation": g[k + "a"]},
                    "leaders": season_leaders(league, {"abbreviation": g[k + "a"], "record": team_record(league, g[k])},
                                              rosters.of(league, g[k]), starters,
                                              stable_rng("leaders", league, g[k]))} for k in "ah"]
        if all(l["leaders"] for l in leaders):
            document["leaders"] = leaders
        if kind == "baseball":
            document["rosters"] = [{"homeAway": side, "team": {"id": g[key], "abbreviation": g[key + "a"]},
                                    "roster": [{"starter": True, "batOrder": order,
                                                "athlete": {"id": p["id"], "displayName": p["name"],
                                                            "shortName": short_name(p["name"]),
                                                            "position": {"abbreviation": p["pos"]}},
                                                "position": {"abbreviation": p["pos"]}}
                                               for order, p in enumerate(
                                                   [p for p in rosters.of(league, g[key]) if p["pos"] not in ("SP", "RP")][:9], 1)]}
                                   for key, side in (("a", "away"), ("h", "home"))]
    return document


def hand_written_players(starters):
    """(league, team abbreviation, full name) -> (id, jersey) of every player
    the starters list, the hand-written summaries, team pages and player
    pages name; the jersey is None where none of them gives one."""
    known = {("nfl", abbr, player["name"]): (str(player["id"]), player.get("jersey"))
             for abbr, player in starters.items() if player.get("id")}

    def add(key, player_id, jersey):
        old_id, old_jersey = known.get(key, (player_id, None))
        known[key] = (old_id, old_jersey or jersey or None)

    for league, abbr_of, summary in hand_written_summaries():
        for player_id, full, abbr, _, jersey in named_in_summary(league, summary, abbr_of):
            add((league, abbr, full), player_id, jersey)
    for league, abbr, player, _ in hand_written_page_players():
        add((league, abbr, player["name"]), str(player["id"]), player.get("jersey"))
    return known


def game_summaries(board):
    """A summary for every game of the board and of the scoreboards that has
    no hand-written one; those written here before are written again."""
    starters = read("v1/starters/nfl/QB@stats=1.json")["players"]
    games = []
    for league in UPSTREAM:
        events = scoreboard_events(league)
        items = [g for g in board if g["l"] == league]
        items += [board_item_of(league, e) for i, e in events.items() if i not in {g["i"] for g in items}]
        games += [(league, g, events.get(g["i"])) for g in items]
    known = hand_written_players(starters)
    rosters = Rosters(known, hand_written_roster(starters, known))
    pin_board_players(rosters, board, starters)
    pin_baseball_players(rosters, board)
    for league, g, _ in games:
        rosters.meet(league, g["a"], g["h"])
    calendars = {}
    for league in UPSTREAM:
        relative = "v1/calendar/range/%s.json" % league
        calendars[league] = read(relative)["games"] if os.path.exists(os.path.join(ROOT, relative)) else []
    teams = {league: team_list(league) for league in UPSTREAM}
    written = 0
    games_by_id = {g["i"]: g for _, g, _ in games}
    for index, (league, g, event) in enumerate(games):
        relative = summary_relative(league, g["i"])
        path = os.path.join(ROOT, relative)
        if os.path.exists(path) and read(relative).get("generated") != GENERATED_SUMMARY:
            continue
        write(relative, summary_document(league, g, event, teams[league], rosters, starters, calendars[league], index))
        written += 1
    return rosters


# --- Team pages and the players' entries -------------------------------------
#
# Every team a board, a calendar or the search index names has a page, and
# every player a sheet or a page names an entry in the search index, from
# which the backend makes his page. A page's games are the range calendar's,
# under the ids the board and the scoreboards give them; its record is the
# standings' (the summaries show the same); its roster is the one the
# summaries name.

PAGE_LEAGUES = ["nfl", "cfb", "nba", "nhl", "mlb", "wc", "cbase", "ncaam", "ncaaw", "mls"]
GENERATED_PAGE = "tools/fixture-backend/make-demo-day.py"


def standing_rows(league):
    relative = "v1/standings/%s.json" % league
    if not os.path.exists(os.path.join(ROOT, relative)):
        return {}
    rows = {}
    for group in read(relative)["d"]:
        for place, team in enumerate(group["teams"], 1):
            rows[str(team["id"])] = dict(team, group=group["name"], rank=place, of=len(group["teams"]))
    return rows


def known_record(league, team_id):
    """The record a document gives a team: the standings', else the polls'
    for a ranked college team; None when neither knows it."""
    return standing_record(league, team_id) or (poll_record(str(team_id)) if league == "cfb" else None)


def standing_record(league, team_id):
    """"19-6", or "19-9-3" with ties or overtime losses; None outside the standings."""
    row = standing_rows_cached(league).get(str(team_id))
    if not row:
        return None
    extra = row.get("t") or row.get("otl")
    return "%d-%d" % (row["w"], row["l"]) + ("-%d" % extra if extra else "")


_STANDINGS = {}


def standing_rows_cached(league):
    if league not in _STANDINGS:
        _STANDINGS[league] = standing_rows(league)
    return _STANDINGS[league]


def clock_order(placeholder):
    """(day, minutes) of "ms:-3@13:00", for sorting."""
    day, clock = day_and_time(placeholder).split("@")
    hours, minutes = clock.split(":")
    return int(day), int(hours) * 60 + int(minutes)


def result_of(league, entry, abbr):
    """"W", "L", "T" of a final for the team; a draw is "D" in soccer and a
    hockey loss past regulation "OT", as the standings write streaks."""
    home = entry["homeAbbr"] == abbr
    own, other = (int(entry["homeScore"]), int(entry["awayScore"]))[::1 if home else -1]
    if own > other:
        return "W"
    if own == other:
        return "D" if KIND[league] == "soccer" else "T"
    return "OT" if league == "nhl" and re.search(r"OT|SO", entry.get("detail") or "") else "L"


def standings_streaks():
    """A team's streak in the standings is its last results in its league's
    calendar; one longer than the calendar's month stays as long, and a team
    with no final there keeps its own. The standings keep one team a line."""
    for league in RANGE_LEAGUES:
        relative = "v1/standings/%s.json" % league
        if not os.path.exists(os.path.join(ROOT, relative)):
            continue
        finals = sorted((e for e in read("v1/calendar/range/%s.json" % league)["games"] if e["state"] == "post"),
                        key=lambda e: clock_order(e["date"]), reverse=True)
        path = os.path.join(ROOT, relative)
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        for n, line in enumerate(lines):
            body = line.strip().rstrip(",")
            if not body.startswith('{"id"'):
                continue
            row = json.loads(body)
            results = [result_of(league, e, row["abbr"]) for e in finals if row["abbr"] in (e["awayAbbr"], e["homeAbbr"])]
            if not results or "strk" not in row:
                continue
            length = next((i for i, r in enumerate(results) if r != results[0]), len(results))
            told = re.match(r"^([A-Z]+?)(\d+)$", row["strk"])
            if told and told.group(1) == results[0] and length == len(results) and int(told.group(2)) >= length:
                continue
            streak = "%s%d" % (results[0], length)
            if row["strk"] != streak:
                lines[n] = line.replace('"strk": "%s"' % row["strk"], '"strk": "%s"' % streak)
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines))
    _STANDINGS.clear()


def today_records():
    """The record a scoreboard or a summary gives a team in a game of today
    or to come is the standings' one (or the polls'), which its page shows."""
    for league in RANGE_LEAGUES:
        def settle(competitor, records_key):
            record = team_record(league, (competitor.get("team") or {}).get("id") or competitor.get("id"))
            changed = False
            for entry in competitor.get(records_key) or []:
                if record and entry.get("type") == "total" and entry.get("summary") != record:
                    entry["summary"] = record
                    if "displayValue" in entry:
                        entry["displayValue"] = record
                    changed = True
            return changed

        def today_or_later(date):
            spot = day_and_time(date)
            return spot is None or day_of(spot) >= 0

        relative = "api/up/apis/site/v2/sports/%s/scoreboard.json" % UPSTREAM[league]
        if os.path.exists(os.path.join(ROOT, relative)):
            document = read(relative)
            changed = False
            for event in document.get("events", []):
                if today_or_later(event.get("date")):
                    for competitor in event["competitions"][0]["competitors"]:
                        changed |= settle(competitor, "records")
            if changed:
                write(relative, document)
        folder = os.path.join(ROOT, "api/up/apis/site/v2/sports", UPSTREAM[league])
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            if not name.startswith("summary@event="):
                continue
            relative = "api/up/apis/site/v2/sports/%s/%s" % (UPSTREAM[league], name)
            summary = read(relative)
            competition = summary["header"]["competitions"][0]
            if today_or_later(competition.get("date")) and any(
                    [settle(competitor, "record") for competitor in competition["competitors"]]):
                write(relative, summary)


def hand_written(relative):
    path = os.path.join(ROOT, relative)
    return os.path.exists(path) and read(relative).get("generated") is None


def meeting_ids(league, board):
    """(day, away, home) -> the id the board, the scoreboard or a hand-written page gives the game."""
    known = {}
    for g in board:
        day = board_day(g)
        if g["l"] == league and day is not None:
            known[(day, g["aa"], g["ha"])] = g["i"]
    for event in scoreboard_events(league).values():
        when = day_and_time(event.get("date"))
        if when:
            sides = {c["homeAway"]: c["team"]["abbreviation"] for c in event["competitions"][0]["competitors"]}
            known.setdefault((day_of(when), sides["away"], sides["home"]), event["id"])
    for kind in ("team", "player"):
        folder = os.path.join(ROOT, "v1", kind, league)
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            page = read("v1/%s/%s/%s" % (kind, league, name))
            if page.get("generated"):
                continue
            for key in (("recent", "upcoming", "live") if kind == "team" else ("season",)):
                for g in page.get(key) or []:
                    if g.get("id") and day_and_time(g.get("date")):
                        known.setdefault((day_of(g["date"]), g["away"]["abbr"], g["home"]["abbr"]), g["id"])
            # A game log names the opponent.
            own = (page.get("player") or {}).get("team", {}).get("abbr")
            for g in (page.get("gameLog") or {}).get("games") or []:
                if g.get("id") and own and g.get("opp") and day_and_time(g.get("date")):
                    away, home = (g["opp"], own) if g.get("atVs") == "vs" else (own, g["opp"])
                    known.setdefault((day_of(g["date"]), away, home), g["id"])
    return known


def team_pages(board, rosters):
    for league in PAGE_LEAGUES:
        teams = team_list(league)
        relative = "v1/calendar/range/%s.json" % league
        calendar = read(relative)["games"] if os.path.exists(os.path.join(ROOT, relative)) else []
        known = meeting_ids(league, board)
        wanted = {g[k] for g in board if g["l"] == league for k in "ah"}
        wanted |= {e[k] for e in calendar for k in ("awayId", "homeId")}
        wanted |= {t["k"].split(":", 1)[1] for t in read("v1/search/index.json")["teams"] if t["k"].startswith(league + ":")}
        kind = KIND[league]
        for team_id in sorted(wanted & set(teams), key=lambda i: int(i) if i.isdigit() else 0):
            page_path = "v1/team/%s/%s.json" % (league, team_id)
            players = rosters.of(league, team_id)
            if hand_written(page_path):
                continue
            if league == "nfl":
                # The club pages of the NFL are written above; they take their roster here.
                page = read(page_path)
                page["roster"] = roster_of(players)
                write(page_path, page, compact=True)
                continue
            team = teams[team_id]
            row = standing_rows_cached(league).get(team_id)
            games = [e for e in calendar if team_id in (e["awayId"], e["homeId"])]
            entries = [team_game_entry(league, e, team_id, teams, known) for e in games]
            logo_path = team["logos"][0]["href"].replace("{{base}}", "")
            place = home_place(team) or team["displayName"]
            venue = {"name": "%s %s" % (place,
                                        "Ballpark" if kind == "baseball" else "Stadium" if kind in ("football", "soccer") else "Arena"),
                     "indoor": kind in ("basketball", "hockey")}
            city = PLACES.get(place)
            if city:
                venue.update(city=city[0], state=city[1])
            page = {"generated": GENERATED_PAGE, "league": league, "id": team_id, "season": "2026",
                    "team": {"id": team_id, "abbr": team["abbreviation"], "name": team["displayName"],
                             "short": team.get("shortDisplayName", team["displayName"]),
                             "location": team.get("location", ""), "nickname": team.get("name", ""),
                             "logo": logo_path, "venue": venue},
                    "recent": list(reversed([e for e in entries if e["state"] == "post"]))[:3],
                    "upcoming": [e for e in entries if e["state"] == "pre"][:6],
                    "live": [e for e in entries if e["state"] == "in"],
                    "roster": roster_of(players)}
            for key in ("color", "alternateColor"):
                if team.get(key):
                    page["team"]["color" if key == "color" else "altColor"] = team[key]
            record = team_record(league, team_id)
            if record:
                numbers = [int(x) for x in record.split("-")]
                page["record"] = {"w": numbers[0], "l": numbers[1], "summary": record}
                if len(numbers) > 2:
                    page["record"]["t"] = numbers[2]
            if row:
                page["standing"] = {k: v for k, v in (("group", row["group"]), ("rank", row["rank"]), ("of", row["of"]),
                                                     ("w", row["w"]), ("l", row["l"]), ("pct", row.get("pct")),
                                                     ("gb", row.get("gb")), ("streak", row.get("strk")),
                                                     ("seed", row.get("seed"))) if v is not None}
            os.makedirs(os.path.dirname(os.path.join(ROOT, page_path)), exist_ok=True)
            write(page_path, page, compact=True)


def team_record(league, team_id):
    """The record every face shows for a team: the standings', else the
    polls' for a ranked college team, else the summaries' own, counting at
    least every final of the team in its league's calendar, which its page
    and its calendar list."""
    record = known_record(league, team_id)
    if record:
        return record
    found = next((competitor for event in scoreboard_events(league).values()
                  for competitor in event["competitions"][0]["competitors"]
                  if competitor["team"]["id"] == team_id), {})
    return counting_calendar(league, team_id,
                             record_of(found, league, team_id, stable_rng("record", league, team_id)))


def counting_calendar(league, team_id, told):
    """`told` ("8-2", "0-1-1") with as many wins, losses and ties, draws or
    hockey losses past regulation as the league's calendar lists for the
    team at least: the games before its first day are those `told` counts
    beyond them."""
    numbers = [int(x) for x in told.split("-")]
    listed = calendar_results(league).get(str(team_id), [0, 0, 0])
    counted = [max(numbers[i] if i < len(numbers) else 0, listed[i]) for i in range(3)]
    return "%d-%d" % tuple(counted[:2]) + ("-%d" % counted[2] if len(numbers) > 2 or counted[2] else "")


_CALENDAR_RESULTS = {}


def calendar_results(league):
    """Team id -> [wins, losses, others] of the finals in the league's range calendar."""
    if league not in _CALENDAR_RESULTS:
        relative = "v1/calendar/range/%s.json" % league
        results = {}
        for entry in read(relative)["games"] if os.path.exists(os.path.join(ROOT, relative)) else []:
            if entry.get("state") != "post":
                continue
            for side in ("away", "home"):
                kind = result_of(league, entry, entry[side + "Abbr"])
                counts = results.setdefault(str(entry[side + "Id"]), [0, 0, 0])
                counts[0 if kind == "W" else 1 if kind == "L" else 2] += 1
        _CALENDAR_RESULTS[league] = results
    return _CALENDAR_RESULTS[league]


def team_game_entry(league, entry, team_id, teams, known):
    day = day_of(entry["date"])
    key = (day, entry["awayAbbr"], entry["homeAbbr"])
    state = entry["state"]
    final = state == "post"
    scores = (entry.get("awayScore"), entry.get("homeScore"))

    def side(which, score):
        team = teams.get(entry[which + "Id"], {})
        out = {"id": entry[which + "Id"], "abbr": entry[which + "Abbr"], "name": team.get("displayName", entry[which + "Abbr"]),
               "logo": entry.get(which + "Logo", "")}
        if state != "pre" and score is not None:
            out["score"] = score
            if final:
                out["winner"] = int(score) > int(scores[1 if which == "away" else 0])
        return out

    away, home = side("away", scores[0]), side("home", scores[1])
    game = {"id": known.get(key) or str(402000000 + zlib.crc32(("%s:%d:%s:%s" % ((league,) + key)).encode()) % 900000),
            "date": iso(entry["date"]), "league": league, "name": "%s at %s" % (away["name"], home["name"]),
            "away": away, "home": home, "state": state, "detail": entry.get("detail") or "", "completed": final,
            "isHome": entry["homeId"] == team_id, "seasonType": 2}
    if final:
        own, other = (scores[1], scores[0]) if game["isHome"] else scores
        game["result"] = "W" if int(own) > int(other) else ("L" if int(own) < int(other) else "T")
    if entry.get("spread") and state == "pre":
        game["odds"] = {"spread": entry["spread"]}
    return game


def roster_of(players):
    groups = []
    for player in players:
        if not groups or groups[-1]["label"] != player["pos"]:
            groups.append({"label": player["pos"], "players": []})
        groups[-1]["players"].append({"id": player["id"], "name": player["name"], "shortName": short_name(player["name"]),
                                      "jersey": player["jersey"], "rank": len(groups[-1]["players"]) + 1})
    return {"source": "roster", "rosterSize": len(players), "groups": groups}


def named_in_summary(league, summary, abbr_of):
    """(id, name, team abbreviation, position, jersey) of every player a summary names with an id."""
    found = []

    def add(athlete, team_id, pos=None):
        if athlete.get("id") and athlete.get("displayName") and abbr_of(team_id):
            position = pos or (athlete.get("position") or {}).get("abbreviation")
            found.append((str(athlete["id"]), athlete["displayName"], abbr_of(team_id), position, athlete.get("jersey")))

    for entry in (summary.get("boxscore") or {}).get("players") or []:
        for group in entry.get("statistics") or []:
            for line in group.get("athletes") or []:
                add(line.get("athlete") or {}, entry["team"]["id"])
    for entry in summary.get("leaders") or []:
        for leader in entry.get("leaders") or []:
            for line in leader.get("leaders") or []:
                add(line.get("athlete") or {}, entry["team"]["id"])
    for entry in summary.get("rosters") or []:
        for line in entry.get("roster") or []:
            add(line.get("athlete") or {}, entry["team"]["id"])
    for competition in summary["header"].get("competitions") or []:
        for competitor in competition.get("competitors") or []:
            for probable in competitor.get("probables") or []:
                add(probable.get("athlete") or {}, competitor.get("id") or competitor["team"]["id"], "SP")
    return found


def index_players(rosters):
    """Every player a summary, a team page or the starters list names is in the search index."""
    index = read("v1/search/index.json")
    # A team page's staff are coaches, never players.
    staff = set()
    for league in PAGE_LEAGUES:
        folder = os.path.join(ROOT, "v1/team", league)
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            for group in (read("v1/team/%s/%s" % (league, name)).get("roster") or {}).get("groups") or []:
                if group.get("kind") == "coach":
                    staff.update("%s:%s" % (league, person["id"]) for person in group["players"])
    index["players"] = [p for p in index["players"] if p["k"] not in staff]
    entries = {p["k"]: p for p in index["players"]}
    teams_indexed = {t["k"] for t in index["teams"]}

    named = set()

    def add(league, player_id, name, abbr, pos, jersey=None):
        key = "%s:%s" % (league, player_id)
        named.add(key)
        if key in entries:
            # His number is the one the pages and sheets give him now, and
            # an invented id is the man the rosters give it now.
            if jersey and entries[key].get("j") != str(jersey):
                entries[key]["j"] = str(jersey)
            if invented_id(str(player_id)) and (entries[key].get("n"), entries[key].get("t")) != (name, abbr):
                entries[key].update(n=name, t=abbr)
                if pos:
                    entries[key]["p"] = pos
            return
        entry = {"k": key, "n": name, "t": abbr}
        if pos:
            entry["p"] = pos
        if jersey:
            entry["j"] = str(jersey)
        entries[key] = entry
        index["players"].append(entry)

    for league in PAGE_LEAGUES:
        teams = team_list(league)
        folder = os.path.join(ROOT, "v1/team", league)
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            page = read("v1/team/%s/%s" % (league, name))
            abbr = page["team"]["abbr"]
            key = "%s:%s" % (league, page["id"])
            if key not in teams_indexed:
                teams_indexed.add(key)
                index["teams"].append({"k": key, "a": abbr, "n": page["team"]["name"],
                                       "s": page["team"].get("short", page["team"]["name"]), "l": page["team"].get("logo", "")})
            for group in (page.get("roster") or {}).get("groups") or []:
                if group.get("kind") == "coach":
                    continue
                for player in group["players"]:
                    add(league, player["id"], player["name"], abbr, group["label"] if len(group["label"]) <= 3 else None,
                        player.get("jersey"))
        abbr_of = lambda team_id, teams=teams: (teams.get(str(team_id)) or {}).get("abbreviation")
        folder = os.path.join(ROOT, "api/up/apis/site/v2/sports", UPSTREAM[league])
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            if name.startswith("summary@event="):
                for found in named_in_summary(league, read(os.path.join("api/up/apis/site/v2/sports", UPSTREAM[league], name)),
                                              abbr_of):
                    add(league, *found)
    for abbr, player in sorted(read("v1/starters/nfl/QB.json")["players"].items()):
        add("nfl", player["id"], player["name"], abbr, "QB", player.get("jersey"))
    # An invented id no document names any more (its man took the id a
    # hand-written document gives him) leaves the index.
    index["players"] = [p for p in index["players"] if p["k"] in named or not invented_id(p["k"].split(":", 1)[1])]
    write_index(index)


def entries_of_own_pages():
    """A search entry tells what the page it opens tells, the page being
    the one source: a crew's games and flags a game (its page averages the
    games it lists), and the name, team, position and number of a player
    with a page of his own."""
    index = read("v1/search/index.json")
    for entry in index.get("crews") or []:
        league, slug = entry["k"].split(":", 1)
        relative = "v1/officials/%s/%s.json" % (league, slug)
        if os.path.exists(os.path.join(ROOT, relative)):
            crew = read(relative)["crew"]
            entry["g"], entry["f"] = crew["games"], crew["flagsPerGame"]
    for entry in index["players"]:
        league, player_id = entry["k"].split(":", 1)
        relative = "v1/player/%s/%s.json" % (league, player_id)
        if not os.path.exists(os.path.join(ROOT, relative)):
            continue
        player = read(relative)["player"]
        entry.update(n=player["name"], t=player["team"]["abbr"])
        for key, told in (("p", player.get("position")), ("j", player.get("jersey"))):
            if told:
                entry[key] = str(told)
    write_index(index)


def write_index(index):
    # The index keeps one entry a line.
    lines = ["{", '  "built": %s,' % json.dumps(index["built"])]
    kinds = [k for k in index if k != "built"]
    for n, kind in enumerate(kinds):
        lines.append('  "%s": [' % kind)
        items = index[kind]
        for i, item in enumerate(items):
            lines.append("    " + json.dumps(item, ensure_ascii=False) + ("," if i + 1 < len(items) else ""))
        lines.append("  ]" + ("," if n + 1 < len(kinds) else ""))
    lines.append("}")
    with open(os.path.join(ROOT, "v1/search/index.json"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


# --- Today's clock ---------------------------------------------------------------
#
# The demo's day runs on its own clock (the backend tells a time of today
# from the demo's start), so a start written as text must follow it: "6:40
# PM EST" of a game today becomes a placeholder the backend writes with the
# game's start, wherever a document tells it.

TODAY_CLOCK_TEXT = re.compile(r"\{\{day:0:([^{}]*)\}\}( - | at )(\d{1,2}):(\d\d) (AM|PM) E[SD]T")


def clock_texts():
    def placeholder(match):
        hour = int(match.group(3)) % 12 + (12 if match.group(5) == "PM" else 0)
        return "{{day:0@%d:%s:%s'%s'h:mm AP t}}" % (hour, match.group(4), match.group(1), match.group(2))

    for folder, _, names in os.walk(ROOT):
        for name in names:
            if not name.endswith(".json"):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            changed = TODAY_CLOCK_TEXT.sub(placeholder, text)
            if changed != text:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(changed)


def scheduled_today(board):
    """The board's games that start later today, (league, item)."""
    return [(g["l"], g) for g in board if g["s"] == "pre" and (day_and_time(g.get("st")) or "").startswith("0@")]


def box_skeletons(board):
    """A football or baseball game that starts later today has a box score
    with no one in it yet, which the demo fills as the game is played."""
    teams = {}
    for league, g in scheduled_today(board):
        if KIND[league] not in ("football", "baseball") and league not in BOXED_CLOCK_LEAGUES:
            continue
        relative = summary_relative(league, g["i"])
        if not os.path.exists(os.path.join(ROOT, relative)):
            continue
        summary = read(relative)
        if summary.get("boxscore"):
            continue
        listing = teams.setdefault(league, team_list(league))
        summary["boxscore"] = box_skeleton(league, g, listing)
        write(relative, summary)


def box_skeleton(league, g, listing):
    if league in BOXED_CLOCK_LEAGUES:
        sides = {k: demo_box.HockeySide() if KIND[league] == "hockey" else demo_box.BasketballSide() for k in "ah"}
        return clock_boxscore(league, g, listing, sides)
    box = {"teams": [], "players": []}
    for key, side in (("a", "away"), ("h", "home")):
        team = {"id": g[key], "abbreviation": g[key + "a"], "displayName": listing.get(g[key], {}).get("displayName", "")}
        if KIND[league] == "football":
            statistics, players = demo_box.FootballSide().upstream(team)
            box["teams"].append({"team": team, "homeAway": side, "statistics": statistics})
        else:
            totals, players = demo_box.BaseballSide().upstream(team)
            box["teams"].append(dict(totals, homeAway=side))
        box["players"].append(players)
    return box


def clock_boxes(board):
    """A game begun whose summary has no box score is given one, with the
    players of the team pages, after those its leaders name."""
    for league in BOXED_CLOCK_LEAGUES:
        events = scoreboard_events(league)
        items = [g for g in board if g["l"] == league]
        items += [board_item_of(league, e) for i, e in events.items() if i not in {g["i"] for g in items}]
        teams = team_list(league)
        for g in items:
            relative = summary_relative(league, g["i"])
            if g["s"] == "pre" or not os.path.exists(os.path.join(ROOT, relative)):
                continue
            summary = read(relative)
            if (summary.get("boxscore") or {}).get("players"):
                continue
            named = []
            for entry in summary.get("leaders") or []:
                side = "h" if entry["team"]["id"] == g["h"] else "a"
                for leader in entry.get("leaders") or []:
                    for line in leader.get("leaders") or []:
                        athlete = line.get("athlete") or {}
                        player = {"id": str(athlete.get("id")), "name": athlete.get("displayName", ""),
                                  "jersey": athlete.get("jersey", ""), "pos": (athlete.get("position") or {}).get("abbreviation", "")}
                        if athlete.get("id") and (side, player) not in named:
                            named.append((side, player))
            competition = summary["header"]["competitions"][0]
            _, played = clock_of(KIND[league], g, competition.get("status") or (events.get(g["i"]) or {}).get("status"))
            summary["boxscore"] = clock_boxscore(league, g, teams, clock_box(league, g, played, named))
            write(relative, summary)


def edit_board_items(relative, change):
    """Runs `change` on each item of a board document, which keeps one item
    a line; only the lines of items it changed are written anew."""
    path = os.path.join(ROOT, relative)
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for n, line in enumerate(lines):
        body = line.strip().rstrip(",")
        if not body.startswith('{"i"'):
            continue
        item = json.loads(BARE_MS.sub(r'"ms:\1"', body))
        if change(item):
            text = json.dumps(item, ensure_ascii=False)
            text = re.sub(r'"ms:(-?\d+@\d{1,2}:\d{2})"', r"{{ms:\1}}", text)
            lines[n] = line[:len(line) - len(line.lstrip())] + text + ("," if line.rstrip().endswith(",") else "")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def board_days():
    """A game to come today is on the day it starts by the demo's clock,
    which a demo begun in the evening puts after midnight."""
    def change(item):
        spot = day_and_time(item.get("st"))
        day = "{{day:%s:ddd, MMM d}}" % spot if spot and spot.startswith("0@") else None
        if item.get("s") != "pre" or not day or item.get("day") == day:
            return False
        item["day"] = day
        return True

    for name in sorted(os.listdir(os.path.join(ROOT, "v1"))):
        if name.startswith("board") and name.endswith(".json"):
            edit_board_items("v1/" + name, change)


# How long a game lasts, in minutes: a final of today started at least
# that long before the demo begins.
GAME_MINUTES = {"football": 200, "basketball": 135, "hockey": 150, "soccer": 115, "baseball": 180}


def live_starts(board):
    """A game in progress or over today on the board has its start in "st", a
    time of today before 14:30, where the demo's timeline begins (BEGINS in
    make-demo-timeline.py), and a final early enough to have been played
    by then: every document that dates the game takes it from there, and
    the backend tells it that long before the demo's start, never before
    the demo's day, so the game is today's and begun, or over."""
    for g in board:
        final = g["s"] == "post"
        if g["s"] == "pre" or (final and board_day(g) != 0):
            continue
        match = re.match(r"^\{\{iso:0@(\d{1,2}):(\d\d)\}\}$", g.get("st") or "")
        latest = 14 * 60 + 30 - (GAME_MINUTES.get(KIND.get(g["l"]), 0) if final else 0)
        if not match or int(match.group(1)) * 60 + int(match.group(2)) >= latest:
            raise SystemExit("board game %s %s is %s without a start today before %d:%02d in \"st\""
                             % (g["l"], g["i"], "over" if final else "in progress", latest // 60, latest % 60))


def board_starters():
    """A scheduled NFL game's quarterbacks on the board are the starters list's,
    which the sheet's quarterback section shows."""
    starters = read("v1/starters/nfl/QB.json")["players"]

    def change(item):
        if item.get("l") != "nfl" or item.get("s") != "pre" or "qb" not in item:
            return False
        names = [{"n": starters[item[k]]["name"]} if item[k] in starters else old
                 for k, old in zip(("aa", "ha"), item["qb"])]
        if names == item["qb"]:
            return False
        item["qb"] = names
        return True

    for relative in ("v1/board.json", "v1/board@league=nfl.json"):
        edit_board_items(relative, change)


def main():
    clock_texts()
    board_days()
    board_starters()
    board = read("v1/board.json")["g"]
    live_starts(board)
    poll_records()
    poll_ranks()
    sync_ranges(board)
    standings_streaks()
    upstream_scoreboards(board)
    team_lists_and_index(board)

    standings = read("v1/standings/nfl.json")
    rows = {}
    for group in standings["d"]:
        teams = group["teams"]
        leader = teams[0]
        for place, team in enumerate(teams, 1):
            back = ((leader["w"] - team["w"]) + (team["l"] - leader["l"])) / 2
            rows[str(team["id"])] = dict(team, group=group["name"], rank=place, of=len(teams),
                                         gb="-" if back == 0 else ("%.1f" % back).rstrip("0").rstrip("."))

    # Ids of meetings other documents already name: (away, home, day) -> id.
    known = {}
    board = read("v1/board@league=nfl.json")
    live = {}
    for g in board["g"]:
        day = day_of(g["st"]) if g.get("st") else None
        known[(g["aa"], g["ha"], day)] = g["i"]
        if g["s"] not in ("pre", "post"):
            live[(g["aa"], g["ha"])] = g
    for e in read("api/up/apis/site/v2/sports/football/nfl/scoreboard.json")["events"]:
        sides = {c["homeAway"]: c["team"]["abbreviation"] for c in e["competitions"][0]["competitors"]}
        if day_and_time(e["date"]):
            known[(sides["away"], sides["home"], day_of(e["date"]))] = e["id"]
    hand_written = {name[:-5] for name in os.listdir(os.path.join(ROOT, "v1/team/nfl"))
                    if name.endswith(".json") and read("v1/team/nfl/" + name).get("generated") is None}
    for name in hand_written:
        page = read("v1/team/nfl/%s.json" % name)
        for key in ("recent", "upcoming", "live"):
            for g in page.get(key) or []:
                known[(g["away"]["abbr"], g["home"]["abbr"], day_of(g["date"]))] = g["id"]

    for g in page_games("nfl", set()):
        if g["i"]:
            known[(g["aa"], g["ha"], board_day(g))] = g["i"]
    calendar = read("v1/calendar/range/nfl.json")["games"]

    def game_id(g, index):
        day = day_of(g["date"])
        for key in ((g["awayAbbr"], g["homeAbbr"], day), (g["awayAbbr"], g["homeAbbr"], None)):
            if key in known and (key[2] is not None or g["state"] == "post"):
                return known[key]
        return str(401772400 + index)

    def side(abbr, score, won):
        club = BY_ABBR[abbr]
        row = rows[club[0]]
        entry = {"id": club[0], "abbr": abbr, "name": full_name(club), "short": club[3],
                 "record": "%d-%d" % (row["w"], row["l"]) + ("-%d" % row["t"] if row["t"] else ""), "logo": logo(abbr)}
        if score is not None:
            entry["score"] = score
            entry["winner"] = won
        return entry

    def venue(abbr):
        club = BY_ABBR[abbr]
        return {"name": club[6], "city": club[7], "state": club[8], "indoor": club[9], "grass": not club[9]}

    def team_game(g, index, team_abbr):
        state = g["state"]
        away_score, home_score = g.get("awayScore"), g.get("homeScore")
        final = state == "post"
        away_won = final and int(away_score) > int(home_score)
        home_won = final and int(home_score) > int(away_score)
        is_home = g["homeAbbr"] == team_abbr
        entry = {
            "id": game_id(g, index), "date": iso(g["date"]), "league": "nfl",
            "name": "%s at %s" % (full_name(BY_ABBR[g["awayAbbr"]]), full_name(BY_ABBR[g["homeAbbr"]])),
            "away": side(g["awayAbbr"], away_score if state != "pre" else None, away_won),
            "home": side(g["homeAbbr"], home_score if state != "pre" else None, home_won),
            "venue": venue(g["homeAbbr"]), "neutral": False, "state": state,
            "detail": g.get("detail") or "", "completed": final,
            "week": week_of(day_of(g["date"])), "seasonType": 2, "isHome": is_home,
        }
        if final:
            won = home_won if is_home else away_won
            entry["result"] = "W" if won else ("T" if away_score == home_score else "L")
        if state == "in" and (g["awayAbbr"], g["homeAbbr"]) in live:
            entry["detail"] = live[(g["awayAbbr"], g["homeAbbr"])]["d"]
        if g.get("spread"):
            entry["odds"] = {"spread": g["spread"]}
        return entry

    teams = []
    for club in sorted(CLUBS, key=lambda c: int(c[0])):
        teams.append({"team": {
            "id": club[0], "uid": "s:20~l:28~t:%s" % club[0],
            "slug": full_name(club).lower().replace(" ", "-").replace(".", ""),
            "abbreviation": club[1], "displayName": full_name(club), "shortDisplayName": club[3],
            "name": club[3], "location": club[2], "color": club[4], "alternateColor": club[5], "isActive": True,
            "logos": [{"href": "{{base}}" + logo(club[1]), "width": 500, "height": 500, "alt": "", "rel": ["full", "default"]}],
        }})
        if club[0] in hand_written:
            continue
        row = rows[club[0]]
        games = [(i, g) for i, g in enumerate(calendar) if club[1] in (g["awayAbbr"], g["homeAbbr"])]
        past = [team_game(g, i, club[1]) for i, g in games if g["state"] == "post"]
        now = [team_game(g, i, club[1]) for i, g in games if g["state"] == "in"]
        ahead = [team_game(g, i, club[1]) for i, g in games if g["state"] == "pre"]
        record = "%d-%d" % (row["w"], row["l"]) + ("-%d" % row["t"] if row["t"] else "")
        page = {
            "generated": "tools/fixture-backend/make-demo-day.py",
            "league": "nfl", "id": club[0], "season": "2026",
            "team": {"id": club[0], "abbr": club[1], "name": full_name(club), "short": club[3], "location": club[2],
                     "nickname": club[3], "color": club[4], "altColor": club[5], "logo": logo(club[1]),
                     "venue": dict(venue(club[1]), country="USA")},
            "record": {"w": row["w"], "l": row["l"], "t": row["t"], "summary": record, "pct": row["pct"]},
            "standing": {"group": row["group"], "rank": row["rank"], "of": row["of"], "w": row["w"], "l": row["l"],
                         "pct": row["pct"], "gb": row["gb"], "streak": row["strk"]},
            "recent": list(reversed(past))[:3],
            "upcoming": ahead[:3],
            "live": now,
        }
        write("v1/team/nfl/%s.json" % club[0], page, compact=True)

    listing = read("api/up/apis/site/v2/sports/football/nfl/teams@limit=1000.json")
    listing["sports"][0]["leagues"][0]["teams"] = teams
    write("api/up/apis/site/v2/sports/football/nfl/teams@limit=1000.json", listing)

    rosters = game_summaries(read("v1/board.json")["g"])
    box_skeletons(read("v1/board.json")["g"])
    team_pages(read("v1/board.json")["g"], rosters)
    clock_boxes(read("v1/board.json")["g"])
    index_players(rosters)
    entries_of_own_pages()
    for league in ("nfl", "cfb"):
        summary_quarters(league)
        summary_line_scores(league)
    today_records()


if __name__ == "__main__":
    main()
