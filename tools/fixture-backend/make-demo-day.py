#!/usr/bin/env python3
"""Derives the demo day's documents that repeat what the board says, so
every face tells a game the same way:
- the league range calendars take the board's games on the board's days;
- the World Cup and college baseball upstream scoreboards list the board's
  games of today;
- the NFL team list, and a page for every NFL club without a hand-written
  one (records from the standings, games from the range calendar, ids from
  the board, the upstream scoreboard and the hand-written pages);
- the World Cup team list, and search index entries for every team a board
  shows;
- college football ranks on the upstream scoreboard from the poll, and the
  NFL scoreboard's line scores from the games' summaries.
Dates stay placeholders, so everything follows today.

Run after changing the board, the standings or a range calendar, then
write the demo's timeline again, which plays the board's live games on:
    tools/fixture-backend/make-demo-day.py
    tools/fixture-backend/make-demo-timeline.py
"""
import json
import os
import re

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


def write(relative, document):
    """Writes a document; texts "ms:D@HH:MM" become bare placeholders again."""
    text = json.dumps(document, indent=1, ensure_ascii=False)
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


RANGE_LEAGUES = ["nfl", "cfb", "nba", "nhl", "ncaam", "ncaaw"]
UPSTREAM = {"nfl": "football/nfl", "cfb": "football/college-football", "mlb": "baseball/mlb",
            "nba": "basketball/nba", "nhl": "hockey/nhl", "mls": "soccer/usa.1", "wc": "soccer/fifa.world",
            "ncaam": "basketball/mens-college-basketball", "ncaaw": "basketball/womens-college-basketball",
            "cbase": "baseball/college-baseball"}


def board_day(g):
    match = re.search(r"day:(-?\d+):", g.get("day") or "")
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


def sync_ranges(board):
    for league in RANGE_LEAGUES:
        relative = "v1/calendar/range/%s.json" % league
        document = read(relative)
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
            # Today's games in progress are the board's.
            return not (day == 0 and entry["state"] == "in")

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
            start = g.get("st") or ("{{iso:now-90}}" if state == "in" else "{{iso:%d@19:00}}" % (day or 0))
            competitors = []
            for side in ("home", "away"):
                key = side[0]
                team = {"id": g[key], "abbreviation": g[key + "a"], "logo": absolute(g[key + "l"])}
                entry = {"id": g[key], "homeAway": side, "team": team}
                if state != "pre":
                    entry["score"] = g[key + "s"]
                    if g.get("ln"):
                        entry["linescores"] = [{"value": float(v), "displayValue": v} for v in g["ln"].get(key, [])]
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
    return wc_teams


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


def main():
    board = read("v1/board.json")["g"]
    poll_ranks()
    summary_line_scores("nfl")
    sync_ranges(board)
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
        write("v1/team/nfl/%s.json" % club[0], page)

    listing = read("api/up/apis/site/v2/sports/football/nfl/teams@limit=1000.json")
    listing["sports"][0]["leagues"][0]["teams"] = teams
    write("api/up/apis/site/v2/sports/football/nfl/teams@limit=1000.json", listing)


if __name__ == "__main__":
    main()
