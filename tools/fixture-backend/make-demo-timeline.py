#!/usr/bin/env python3
"""Writes tests/fixtures/demo/timeline.json: how the demo day's live games
go on from where the board leaves them, until each is final.

Every game in progress on v1/board.json is played forward, and every game
it has starting later today is played from its start (its card time less
BEGINS, in minutes from the demo's start), play by play,
pitch by pitch or minute by minute, with its own steady random draws, so
the file is the same each time it is written. A step is the minutes since
the demo began and the board keys that change then ("d", "as", "hs", "s",
"fb", "sit", "ln", "sog", "pp", "wp"; null removes a key); the step that
ends a game tells its final score whole, and each game names its league
and its teams' abbreviations and ids ("l", "aa", "ha", "a", "h"), from which
the backend moves the standings and the teams' records. The players are
those of the game's box score, else those its summary lists before the
game, else those of the team pages; only a team without a page is given
names of its own. The fixture
backend, run with --demo, folds the steps up to the present minute into
every document that shows the game, so each face tells the same moment
and none goes back. Games are live for between ten minutes and two hours;
the games near their end go final within the first quarter of an hour.

Run after changing the live games of v1/board.json:
    tools/fixture-backend/make-demo-timeline.py
"""
import json
import math
import os
import random
import re

from demo_box import (BATTING_KEYS, BATTING_LABELS, FOOTBALL_GROUPS, PITCHING_KEYS, PITCHING_LABELS, BaseballSide,
                      BasketballSide, FootballSide, HockeySide, quarter_lines)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "fixtures")
BARE_MS = re.compile(r"(?<!\")\{\{ms:(-?\d+@\d{1,2}:\d{2})\}\}")

FIRST = ["A", "B", "C", "D", "E", "G", "H", "J", "K", "L", "M", "N", "O", "P", "R", "S", "T", "V", "W", "Z"]
LAST = ["Abernathy", "Ballard", "Castillo", "Dunmore", "Ellison", "Fairchild", "Garrity", "Halloway", "Iverson",
        "Jessup", "Kincaid", "Langford", "Mercer", "Navarro", "Okafor", "Pendleton", "Quarry", "Rourke", "Sandoval",
        "Thackeray", "Underwood", "Vance", "Whitfield", "Yardley", "Zamora", "Ashby", "Brannock", "Corrigan",
        "Delgado", "Everly", "Fenwick", "Gallardo", "Hargrove", "Ingram", "Jovanovic", "Keane", "Lockhart",
        "Maddox", "Nakamura", "Oyelaran", "Prescott", "Rasmussen", "Sorensen", "Tolliver", "Valdez", "Winslow"]


def read(relative):
    with open(os.path.join(ROOT, relative), encoding="utf-8") as f:
        return json.loads(BARE_MS.sub(r'"ms:\1"', f.read()))


def summary_of(item):
    """The game's summary, which names its players; nothing without one."""
    path = "api/up/apis/site/v2/sports/%s/summary@event=%s.json" % (UPSTREAM[item["l"]], item["i"])
    return read(path) if os.path.exists(os.path.join(ROOT, path)) else None


def family(name):
    words = [w for w in name.replace(".", ". ").split() if w not in ("Jr.", "Sr.", "II", "III")]
    return words[-1] if words else name


def play_name(name):
    """The play-by-play form of a name: "G.Whitlock"."""
    return "%s.%s" % (name[0], family(name))


def ordinal(n):
    return "%d%s" % (n, {1: "st", 2: "nd", 3: "rd"}.get(n if n < 20 else n % 10, "th"))


def clock_text(seconds):
    seconds = max(0, int(seconds))
    return "%d:%02d" % (seconds // 60, seconds % 60)


def parse_clock(text):
    minutes, seconds = text.split(":")
    return int(minutes) * 60 + int(seconds)


def roster(seed, count, taken):
    """Play-by-play names ("G.Whitlock") of one side, the same for every run;
    no family name in `taken` and none twice."""
    rng = random.Random(seed)
    names = []
    for last in rng.sample([name for name in LAST if name not in taken], count):
        taken.add(last)
        names.append("%s.%s" % (rng.choice(FIRST), last))
    return names


def full_names(seed, count):
    rng = random.Random(seed)
    firsts = ["Alex", "Brody", "Cole", "Dante", "Eli", "Felix", "Gavin", "Hugo", "Isaac", "Jonah", "Kyle", "Luca",
              "Mason", "Nico", "Owen", "Reid", "Seth", "Theo", "Wade", "Zane"]
    return ["%s %s" % (rng.choice(firsts), rng.choice(LAST)) for _ in range(count)]


def win_probability(margin, seconds_left, scale):
    """Home win probability from the home margin and the time left."""
    k = 0.12 * scale * math.sqrt(3600.0 / (seconds_left + 100.0))
    return round(min(0.98, max(0.02, 1.0 / (1.0 + math.exp(-k * margin)))), 3)


class Timeline:
    """Collects one game's steps, each holding only what changed."""

    def __init__(self, item, phase):
        self.item = item
        self.now = phase
        self.steps = []
        self.shown = {k: item.get(k) for k in ("s", "d", "as", "hs", "fb", "sit", "ln", "sog", "pp", "wp", "ml")}
        self.upstream = None
        self.lines_shown, self.box_shown = None, {}

    def watch(self, upstream, told=True):
        """`upstream` tells the game's line score and box score lines as the
        summary shows them; each step carries those that changed ("lines",
        "box"). When the summary lists no one yet (`told` false), the whole
        box score comes with the first step."""
        self.upstream = upstream
        now = upstream()
        self.lines_shown, self.box_shown = now["lines"], dict(now["box"]) if told else {}

    def emit(self, values, extra=None):
        change = {}
        for key, value in values.items():
            if self.shown.get(key) != value:
                change[key] = value
                self.shown[key] = value
        if self.upstream:
            extra = dict(extra or {})
            now = self.upstream()
            if now["lines"] != self.lines_shown:
                extra["lines"] = self.lines_shown = now["lines"]
            box = {k: v for k, v in now["box"].items() if self.box_shown.get(k) != v}
            if box:
                extra["box"] = box
                self.box_shown.update(box)
        if change or extra:
            step = {"at": round(self.now, 3), "set": change}
            if extra:
                step.update(extra)
            self.steps.append(step)

    def final(self, detail, values):
        values = dict(values, s="post", d=detail, fb=None, sit=None, pp=None, wp=None, ml=None)
        self.emit(values)
        # The last step tells the final score whole: the standings count it
        # from there, whether or not it changed since the board.
        self.steps[-1]["set"].update(s="post", d=detail, **{k: values[k] for k in ("as", "hs") if k in values})


# --- Football --------------------------------------------------------------

class Football:
    STEP = 0.5          # minutes between plays
    QUARTER = 900
    # The parts the play-by-play names, by index: quarterback, back, two
    # receivers, tight end, kicker, punter (the holder), long snapper, then
    # four defenders.
    PARTS = 12
    POSITIONS = ["QB", "RB", "WR", "WR", "TE", "K", "P", "LS", "LB", "LB", "DE", "S"]

    def __init__(self, item, phase, league):
        self.t = Timeline(item, phase)
        self.rng = random.Random(int(item["i"]))
        self.league = league
        self.ids = {"a": item["a"], "h": item["h"]}
        self.abbr = {"a": item["aa"], "h": item["ha"]}
        self.score = {"a": int(item["as"]), "h": int(item["hs"])}
        self.has_wp = "wp" in item
        fb = item.get("fb") or {}
        self.timeouts = list(fb.get("to", [3, 3]))
        detail = item["d"]
        self.quarter, self.clock = 2, 0
        self.pending = None     # "pat", "kickoff" or "resume"
        self.delayed = item["s"] == "delayed"
        match = re.match(r"^(\d+:\d\d) - (\d)", detail)
        if match:
            self.clock = parse_clock(match.group(1))
            self.quarter = int(match.group(2))
        if self.delayed:
            match = re.search(r"\((\d+:\d\d)\)", fb.get("lp", ""))
            self.clock = parse_clock(match.group(1)) if match else 360
            self.quarter = 2
        self.offense = "a" if fb.get("p") == self.ids["a"] else "h"
        self.down, self.togo, self.spot = 1, 10, 25
        if fb.get("pt"):
            team, yard = fb["pt"].split(" ")
            yard = int(yard)
            self.spot = yard if team == self.abbr[self.offense] else 100 - yard
        if fb.get("dn"):
            self.down, self.togo = fb["dn"], fb["ds"]
        if detail == "Halftime":
            self.quarter, self.clock, self.pending = 2, 0, "halftime"
        elif fb.get("lt") == "Field Goal Good":
            self.pending = "kickoff"
        elif fb.get("lt") == "Kickoff":
            self.down, self.togo = 1, 10
        self.cast(summary_of(item))

    def cast(self, summary):
        """The players of both sides, by part, and their box score: those of
        the game's summary, so that its box score and the plays tell the
        same players; a part the box score leaves open gets a name of its
        own."""
        self.box = {s: FootballSide() for s in "ah"}
        self.lines = None
        drives = []
        if summary:
            competitors = summary["header"]["competitions"][0]["competitors"]
            sides = {"h" if c["homeAway"] == "home" else "a": c for c in competitors}
            lines = {s: [int(l["displayValue"]) for l in sides[s].get("linescores", [])] for s in "ah"}
            if all(lines.values()):
                self.lines = lines
            box = summary.get("boxscore") or {}
            teams = {t.get("homeAway"): t for t in box.get("teams", [])}
            players = {p["team"]["id"]: p for p in box.get("players", [])}
            for s, side in (("a", "away"), ("h", "home")):
                self.box[s] = FootballSide.read(teams.get(side, {}), players.get(self.ids[s], {}))
            drives = (summary.get("drives") or {}).get("previous", [])
        taken = {family(a["displayName"]) for s in "ah" for a in self.box[s].athletes.values()}
        self.players, self.names = {}, {}
        for s in "ah":
            box = self.box[s]
            athletes = box.athletes
            ids = {group: list(lines) for group, lines in box.groups.items()}
            qb = ids["passing"][:1]
            back = [i for i in ids["rushing"] if i not in qb][:1]
            receivers = [i for i in ids["receiving"] if i not in back][:3]
            parts = [qb, back, receivers[0:1], receivers[1:2], receivers[2:3], ids["kicking"][:1], [], []]
            parts += [[i] for i in ids["defensive"][:4]]
            chosen = [athletes[p[0]] if p else None for p in parts]
            # The snapper and the holder of the side's kicks so far.
            for drive in drives:
                if drive.get("team", {}).get("abbreviation") != self.abbr[s]:
                    continue
                for play in drive.get("plays", []):
                    crew = re.search(r"Center-(\S+), Holder-(\S+?)\.", play.get("text", ""))
                    if crew:
                        chosen[7] = chosen[7] or {"displayName": crew.group(1).replace(".", ". ")}
                        chosen[6] = chosen[6] or {"displayName": crew.group(2).replace(".", ". ")}
            qbs = read("v1/starters/nfl/QB.json")["players"] if self.league == "nfl" else {}
            if not chosen[0] and self.abbr[s] in qbs:
                qb = qbs[self.abbr[s]]
                chosen[0] = {"id": qb["id"], "displayName": qb["name"], "jersey": qb["jersey"]}
            # A game that has just begun names the team page's players.
            listed = team_roster(self.league, self.ids[s])
            chosen += [None] * (self.PARTS - len(chosen))
            for part, pos in enumerate(self.POSITIONS):
                if chosen[part] is None:
                    chosen[part] = listed.take(pos, [c for c in chosen if c])
            spare = iter(roster(self.t.item["i"] + self.abbr[s], self.PARTS, taken))
            self.players[s] = []
            for part, athlete in enumerate(chosen + [None] * (self.PARTS - len(chosen))):
                if athlete is None:
                    name = next(spare)
                    athlete = {"displayName": name.replace(".", ". ")}
                taken.add(family(athlete["displayName"]))
                self.players[s].append({"id": str(athlete.get("id") or "%s-%s-%d" % (self.t.item["i"], s, part)),
                                        "name": athlete["displayName"], "jersey": athlete.get("jersey", "")})
            self.names[s] = [play_name(p["name"]) for p in self.players[s]]
        if summary:
            told = self.lines is not None
            if not told:
                # A summary that tells no quarters is given them, so its
                # sheet has a line score from the demo's first minute.
                rng = random.Random("lines" + self.t.item["i"])
                self.lines = {s: quarter_lines(self.score[s], self.quarter, rng) for s in "ah"}
            self.t.watch(self.upstream)
            if not told:
                self.t.steps.append({"at": self.t.now, "set": {}, "lines": self.t.lines_shown})

    def upstream(self):
        box = {}
        for s in "ah":
            box.update(self.box[s].lines(s))
        lines = {s: [str(v) for v in self.lines[s]] for s in "ah"} if self.lines else None
        return {"lines": lines, "box": box}

    def line(self, side, group, part):
        return self.box[side].line(group, self.players[side][part])

    def add_points(self, side, points):
        self.score[side] += points
        if self.lines:
            self.new_period()
            self.lines[side][self.quarter - 1] += points

    def new_period(self):
        if self.lines:
            for s in "ah":
                while len(self.lines[s]) < self.quarter:
                    self.lines[s].append(0)

    def side_of(self, side):
        return "h" if side == "a" else "a"

    def spot_text(self, spot=None):
        spot = self.spot if spot is None else spot
        if spot == 50:
            return "50"
        if spot < 50:
            return "%s %d" % (self.abbr[self.offense], spot)
        return "%s %d" % (self.abbr[self.side_of(self.offense)], 100 - spot)

    def detail(self):
        if self.quarter > 4:
            return "%s - OT" % clock_text(self.clock)
        return "%s - %s" % (clock_text(self.clock), ordinal(self.quarter))

    def seconds_left(self):
        return max(0, (4 - self.quarter) * self.QUARTER + self.clock) if self.quarter <= 4 else self.clock

    def values(self, fb):
        values = {"s": "in", "d": self.detail(), "as": str(self.score["a"]), "hs": str(self.score["h"]), "fb": fb}
        if self.has_wp:
            margin = self.score["h"] - self.score["a"] + (0.5 if self.offense == "h" else -0.5)
            values["wp"] = win_probability(margin, self.seconds_left(), 1.0)
        return values

    def situation(self, lp, lt, lteam, down=True):
        fb = {"p": self.ids[self.offense], "rz": 1 if down and self.spot >= 80 else 0,
              "to": list(self.timeouts), "lp": lp, "lt": lt, "lteam": self.ids[lteam]}
        if down:
            goal = self.togo >= 100 - self.spot
            distance = "Goal" if goal else str(self.togo)
            fb.update({"dd": "%s & %s at %s" % (ordinal(self.down), distance, self.spot_text()),
                       "yl": self.spot if self.spot <= 50 else 100 - self.spot, "pt": self.spot_text(),
                       "ds": min(self.togo, 100 - self.spot), "dn": self.down})
            fb = {k: fb[k] for k in ("dd", "p", "yl", "pt", "rz", "to", "lp", "lt", "ds", "dn", "lteam")}
        return fb

    def tick(self):
        self.t.now += self.STEP

    def run(self):
        if self.delayed:
            # The weather clears after eight minutes.
            self.t.now += 8
            self.t.emit({"s": "in", "d": self.detail()})
        while True:
            if self.pending == "halftime":
                self.halftime()
                continue
            if self.pending == "pat":
                self.extra_point()
                continue
            if self.pending == "kickoff":
                if self.clock <= 0 and self.quarter in (2, 4):
                    self.pending = None
                    continue
                self.kickoff()
                continue
            if self.clock <= 0:
                if self.end_of_quarter():
                    return self.t.steps
                continue
            self.play()

    def end_of_quarter(self):
        """True when the game is over."""
        if self.quarter == 4 and self.score["a"] != self.score["h"] or self.quarter > 4:
            self.tick()
            self.t.final("Final/OT" if self.quarter > 4 else "Final",
                         {"as": str(self.score["a"]), "hs": str(self.score["h"])})
            return True
        if self.quarter == 2:
            self.pending = "halftime"
            return False
        self.tick()
        lp = "END QUARTER %d" % self.quarter
        values = self.values({"rz": 0, "to": list(self.timeouts), "lp": lp, "lt": "End Period",
                              "lteam": self.ids[self.offense]})
        values["d"] = "End of %s" % ordinal(self.quarter)
        self.t.emit(values)
        self.t.now += 1.5
        self.quarter += 1
        self.clock = 600 if self.quarter > 4 else self.QUARTER
        self.new_period()
        return False

    def halftime(self):
        self.tick()
        values = self.values({"rz": 0, "to": [3, 3], "lp": "END QUARTER 2", "lt": "End Period",
                              "lteam": self.ids[self.offense]})
        values["d"] = "Halftime"
        self.t.emit(values)
        self.t.now += 5
        self.quarter, self.clock, self.timeouts = 3, self.QUARTER, [3, 3]
        self.new_period()
        # The home side kicks off the second half.
        self.offense = "h"
        self.pending = "kickoff"

    def scored(self):
        """Overtime ends at the first score."""
        if self.quarter > 4:
            self.clock, self.pending = 0, None

    def extra_point(self):
        self.tick()
        kicker = self.names[self.offense]
        self.add_points(self.offense, 1)
        kicking = self.line(self.offense, "kicking", 5)
        kicking["xpa"] += 1
        kicking["xpm"] += 1
        lp = "%s extra point is GOOD, Center-%s, Holder-%s." % (kicker[5], kicker[7], kicker[6])
        self.t.emit(self.values(self.situation(lp, "Extra Point Good", self.offense, down=False)))
        self.pending = "kickoff"

    def kickoff(self):
        self.tick()
        kicking = self.offense
        kicker = self.names[kicking][5]
        lp = "%s kicks 65 yards from %s 35 to end zone, Touchback." % (kicker, self.abbr[kicking])
        self.offense = self.side_of(kicking)
        self.spot, self.down, self.togo = 25, 1, 10
        self.t.emit(self.values(self.situation(lp, "Kickoff", kicking)))
        self.pending = None

    def run_clock(self, seconds):
        hurry = self.clock <= 120 and self.quarter in (2, 4)
        if hurry:
            seconds = min(seconds, self.rng.randint(5, 12))
        used = min(self.clock, seconds)
        self.clock -= used
        self.box[self.offense].seconds += used

    def turnover(self, spot_for_defense):
        self.offense = self.side_of(self.offense)
        self.spot = max(1, min(99, spot_for_defense))
        self.down, self.togo = 1, 10

    def tackle(self, side, part, loss=False):
        """A tackle by the defender of `part` of the side defending against `side`."""
        line = self.line(self.side_of(side), "defensive", part)
        line["tot"] += 1
        line["solo"] += self.rng.random() < 0.7
        line["tfl"] += loss

    def play(self):
        self.tick()
        rng, side = self.rng, self.offense
        names, defense = self.names[side], self.names[self.side_of(side)]
        stopper = rng.randint(8, 11)
        tackler = defense[stopper]
        before = self.spot
        third = self.down == 3
        stamp = "(%s) " % clock_text(self.clock)
        if self.down == 4:
            kick = 100 - self.spot + 17
            if kick <= 52:
                good = rng.random() < (0.95 if kick < 40 else 0.8)
                self.run_clock(5)
                kicking = self.line(side, "kicking", 5)
                kicking["fga"] += 1
                if good:
                    kicking["fgm"] += 1
                    kicking["long"] = max(kicking["long"], kick)
                    self.add_points(side, 3)
                    lp = "%s %d yard field goal is GOOD, Center-%s, Holder-%s." % (names[5], kick, names[7], names[6])
                    self.t.emit(self.values(self.situation(lp, "Field Goal Good", side, down=False)),
                                {"lastPlay": {"from": 100 - before, "to": 0, "scoring": True}})
                    self.pending = "kickoff"
                    self.scored()
                else:
                    lp = "%s %d yard field goal is No Good, Wide Right, Center-%s, Holder-%s." % (
                        names[5], kick, names[7], names[6])
                    self.turnover(100 - (before - 7))
                    self.t.emit(self.values(self.situation(lp, "Field Goal Missed", side)),
                                {"lastPlay": {"from": 100 - before, "to": 100 - before, "scoring": False}})
                return
            distance = rng.randint(38, 50)
            landing = before + distance
            self.run_clock(rng.randint(6, 10))
            if landing >= 100:
                lp = "%s punts %d yards, end zone, Touchback." % (names[6], 100 - before)
                self.turnover(20)
            else:
                self.turnover(100 - landing)
                lp = "%s punts %d yards to %s, fair catch by %s." % (names[6], distance, self.spot_text(), defense[2])
            self.t.emit(self.values(self.situation(lp, "Punt", side)),
                        {"lastPlay": {"from": 100 - before, "to": max(0, 100 - landing), "scoring": False}})
            return

        roll = rng.random()
        gain, lt, clock = 0, "Rush", rng.randint(26, 40)
        passing = self.line(side, "passing", 0)
        if roll < 0.42:
            gain = max(-3, min(30, int(rng.gauss(4, 3.5))))
            way = rng.choice(["left end", "up the middle", "right guard", "left tackle", "right end"])
            lp = "%s%s %s to {spot} for %s (%s)." % (stamp, names[1], way, "{gain}", tackler)
            touchdown = "%s%s %s for {gain}, TOUCHDOWN." % (stamp, names[1], way)
            lt_td = "Rushing Touchdown"
            carrier = (1, "rushing")
        elif roll < 0.48:
            gain, lt = -rng.randint(4, 9), "Sack"
            lp = "%s(Shotgun) %s sacked at {spot} for {gain} (%s)." % (stamp, names[0], tackler)
            touchdown, lt_td, carrier = None, None, None
            passing["sacks"] += 1
            passing["sack_yds"] -= gain
            rusher = self.line(self.side_of(side), "defensive", stopper)
            rusher.update(sacks=rusher["sacks"] + 1, qbh=rusher["qbh"] + 1)
            self.tackle(side, stopper, loss=True)
        elif roll < 0.50:
            part = rng.choice([2, 3, 4])
            caught = min(99, before + rng.randint(5, 25))
            lp = "%s(Shotgun) %s pass deep middle intended for %s INTERCEPTED by %s at %s." % (
                stamp, names[0], names[part], tackler, self.spot_text(caught))
            passing["att"] += 1
            passing["int"] += 1
            self.line(side, "receiving", part)["tgts"] += 1
            self.line(self.side_of(side), "interceptions", stopper)["int"] += 1
            self.line(self.side_of(side), "defensive", stopper)["pd"] += 1
            self.run_clock(clock)
            self.turnover(100 - caught)
            self.t.emit(self.values(self.situation(lp, "Pass Interception Return", side)),
                        {"lastPlay": {"from": 100 - before, "to": 100 - caught, "scoring": False}})
            return
        else:
            part = rng.choice([2, 2, 3, 4])
            way = rng.choice(["short right", "short middle", "short left", "deep right", "deep left"])
            passing["att"] += 1
            self.line(side, "receiving", part)["tgts"] += 1
            if rng.random() < 0.36:
                lp = "%s(Shotgun) %s pass incomplete %s to %s." % (stamp, names[0], way, names[part])
                gain, lt, clock = 0, "Pass Incompletion", rng.randint(4, 7)
                touchdown, lt_td, carrier = None, None, None
            else:
                gain = max(0, min(45, int(rng.gauss(9 if way.startswith("short") else 19, 6))))
                lt = "Pass Reception"
                lp = "%s(Shotgun) %s pass %s to %s to {spot} for %s (%s)." % (
                    stamp, names[0], way, names[part], "{gain}", tackler)
                touchdown = "%s(Shotgun) %s pass %s to %s for {gain}, TOUCHDOWN." % (stamp, names[0], way, names[part])
                lt_td = "Passing Touchdown"
                carrier = (part, "receiving")

        self.run_clock(clock)
        self.spot = max(1, before + gain)
        yards = lambda n: "no gain" if n == 0 else ("%d yard" % n if abs(n) == 1 else "%d yards" % n)
        if carrier:
            # The yards count as far as the goal line.
            gained = min(gain, 100 - before)
            line = self.line(side, carrier[1], carrier[0])
            if carrier[1] == "rushing":
                line["car"] += 1
            else:
                line["rec"] += 1
                passing["comp"] += 1
                passing["yds"] += gained
            line["yds"] += gained
            line["long"] = max(line["long"], gained)
        if touchdown and self.spot >= 100:
            self.spot = 100
            self.add_points(side, 6)
            line["td"] += 1
            if carrier[1] == "receiving":
                passing["td"] += 1
            self.box[side].first_downs += 1
            self.box[side].third[0] += third
            self.box[side].third[1] += third
            lp = touchdown.format(gain=yards(100 - before))
            self.t.emit(self.values(self.situation(lp, lt_td, side, down=False)),
                        {"lastPlay": {"from": 100 - before, "to": 0, "scoring": True}})
            self.pending = "pat"
            self.scored()
            return
        if carrier:
            self.tackle(side, stopper, loss=gain < 0)
        lp = lp.format(spot=self.spot_text(), gain=yards(gain))
        converted = lt != "Pass Incompletion" and lt != "Sack" and gain >= self.togo
        self.box[side].third[1] += third
        if converted:
            self.box[side].first_downs += 1
            self.box[side].third[0] += third
            self.down, self.togo = 1, min(10, 100 - self.spot)
        else:
            self.down += 1
            self.togo = min(100 - self.spot, self.togo - gain)
            if self.down > 4:
                self.turnover(100 - self.spot)
        self.t.emit(self.values(self.situation(lp, lt, side)),
                    {"lastPlay": {"from": 100 - before, "to": 100 - self.spot, "scoring": False}})


def football_opening(sim):
    """DAL at PHI opens with a goal-line drive: the touchdown flash is seen
    in the first minute."""
    if sim.t.item["i"] != "401772602":
        return
    home, away = sim.names["h"], sim.names["a"]
    passing = sim.line("h", "passing", 0)
    drive = [
        (31, "(0:31) %s left guard to DAL 4 for no gain (%s)." % (home[0], away[8]), "Rush", 2),
        (27, "(0:27) (Shotgun) %s pass incomplete short right to %s." % (home[0], home[4]), "Pass Incompletion", 3),
    ]
    for clock, lp, lt, down in drive:
        sim.tick()
        sim.clock, sim.down = clock, down
        if lt == "Rush":
            sim.line("h", "rushing", 0)["car"] += 1
            sim.tackle("h", 8)
        else:
            passing["att"] += 1
            sim.line("h", "receiving", 4)["tgts"] += 1
        sim.t.emit(sim.values(sim.situation(lp, lt, "h")),
                   {"lastPlay": {"from": 4, "to": 4, "scoring": False}})
    sim.tick()
    sim.clock = 22
    sim.add_points("h", 6)
    passing.update(comp=passing["comp"] + 1, att=passing["att"] + 1, yds=passing["yds"] + 4, td=passing["td"] + 1)
    catch = sim.line("h", "receiving", 3)
    catch.update(rec=catch["rec"] + 1, yds=catch["yds"] + 4, td=catch["td"] + 1, tgts=catch["tgts"] + 1)
    sim.box["h"].first_downs += 1
    lp = "(0:22) (Shotgun) %s pass short left to %s for 4 yards, TOUCHDOWN." % (home[0], home[3])
    sim.t.emit(sim.values(sim.situation(lp, "Passing Touchdown", "h", down=False)),
               {"lastPlay": {"from": 4, "to": 0, "scoring": True}})
    sim.pending = "pat"


# --- Clock sports: basketball and hockey --------------------------------------

class ClockGame:
    sudden_death = False

    def __init__(self, item, phase, periods, length, step, game_seconds, scoring, breaks, overtime):
        self.t = Timeline(item, phase)
        self.rng = random.Random(int(item["i"]))
        # The box score draws on its own, so the scores play as they did without one.
        self.box_rng = random.Random("box" + item["i"])
        self.box = None
        self.item = item
        self.periods, self.length, self.step, self.game_seconds = periods, length, step, game_seconds
        self.scoring, self.breaks, self.overtime = scoring, breaks, overtime
        self.score = {"a": int(item["as"]), "h": int(item["hs"])}
        ln = item.get("ln")
        self.lines = {"a": list(ln["a"]), "h": list(ln["h"])} if ln else None
        self.sog = list(item["sog"]) if "sog" in item else None
        self.pp = item.get("pp")
        self.pp_left = self.rng.randint(2, 8) if self.pp else 0
        self.has_wp = "wp" in item
        detail = item["d"]
        match = re.match(r"^(\d+:\d\d) - (\d)", detail)
        if match:
            self.period, self.clock = int(match.group(2)), parse_clock(match.group(1))
        else:
            match = re.search(r"(\d)", detail)
            self.period, self.clock = (int(match.group(1)) if match else periods // 2), 0

    def cast(self, summary, side_class):
        """The players of the summary's box score with their lines, or, when
        it lists none yet, those of the team pages."""
        if not summary or not (summary.get("boxscore") or {}).get("players"):
            return
        players = {p["team"]["id"]: p for p in summary["boxscore"]["players"]}
        self.box = {s: side_class.read(players.get(self.item[s], {})) for s in "ah"}
        told = any(group.get("athletes") for p in players.values() for group in p.get("statistics", []))
        if not told:
            for s in "ah":
                self.box[s] = self.listed(s, side_class)
        self.t.watch(self.upstream, told)

    def upstream(self):
        box = {}
        for s in "ah":
            box.update(self.box[s].lines(s))
        return {"lines": None, "box": box}

    def elapse(self, seconds):
        if self.box:
            for s in "ah":
                self.box[s].played(seconds, self.box_rng)

    def detail(self):
        if self.period > self.periods:
            return "%s - OT" % clock_text(self.clock)
        return "%s - %s" % (clock_text(self.clock), ordinal(self.period))

    def seconds_left(self):
        return max(0, (self.periods - self.period) * self.length + self.clock)

    def values(self):
        values = {"s": "in", "d": self.detail(), "as": str(self.score["a"]), "hs": str(self.score["h"])}
        if self.lines is not None:
            values["ln"] = {"a": list(self.lines["a"]), "h": list(self.lines["h"])}
        if self.sog is not None:
            values["sog"] = list(self.sog)
        if self.item["l"] == "nhl":
            values["pp"] = self.pp
        if self.has_wp:
            values["wp"] = win_probability(self.score["h"] - self.score["a"], self.seconds_left(),
                                           self.scoring["scale"])
        return values

    def add(self, side, points):
        self.score[side] += points
        if self.lines is not None:
            line = self.lines[side]
            while len(line) < self.period:
                line.append("0")
            line[self.period - 1] = str(int(line[self.period - 1]) + points)

    def start_period(self):
        self.clock = self.length if self.period <= self.periods else self.overtime
        if self.lines is not None:
            for side in "ah":
                while len(self.lines[side]) < self.period:
                    self.lines[side].append("0")

    def run(self):
        while True:
            if self.clock <= 0:
                over = self.period >= self.periods and (self.score["a"] != self.score["h"] or self.overtime is None)
                if over:
                    self.t.now += self.step
                    self.t.final("Final/OT" if self.period > self.periods else "Final", self.final_values())
                    return self.t.steps
                if self.period >= self.periods and self.shootout():
                    return self.t.steps
                self.t.now += self.step
                self.pp, self.pp_left = None, 0
                values = self.values()
                pause = self.breaks.get(self.period, self.breaks.get("other"))
                values["d"] = pause[0].replace("%s", ordinal(self.period) if self.period <= self.periods else "OT")
                self.t.emit(values)
                self.t.now += pause[1]
                self.period += 1
                self.start_period()
                continue
            self.t.now += self.step
            before = self.clock
            self.clock = max(0, self.clock - self.rng.randint(self.game_seconds - 2, self.game_seconds + 2))
            self.elapse(before - self.clock)
            self.score_step()
            if self.period > self.periods and self.sudden_death and self.score["a"] != self.score["h"]:
                self.t.final("Final/OT", self.final_values())
                return self.t.steps
            self.t.emit(self.values())

    def final_values(self):
        values = {"as": str(self.score["a"]), "hs": str(self.score["h"])}
        if self.lines is not None:
            values["ln"] = {"a": list(self.lines["a"]), "h": list(self.lines["h"])}
        if self.sog is not None:
            values["sog"] = list(self.sog)
        return values

    def shootout(self):
        return False

    def score_step(self):
        rules = self.scoring
        for side in "ah":
            if self.rng.random() < rules["chance"]:
                points = self.rng.choices(rules["points"], rules["weights"])[0]
                self.add(side, points)


class Basketball(ClockGame):
    def __init__(self, *args):
        super().__init__(*args)
        self.cast(summary_of(self.item), BasketballSide)

    def listed(self, s, side_class):
        side = side_class()
        for n, player in enumerate(team_roster(self.item["l"], self.item[s]).players()):
            side.add(player, n < 5)
        return side

    def score_step(self):
        """As a clock game scores, with each basket told in the box score and
        now and then a miss."""
        rules = self.scoring
        for side in "ah":
            other = "h" if side == "a" else "a"
            if self.rng.random() < rules["chance"]:
                points = self.rng.choices(rules["points"], rules["weights"])[0]
                self.add(side, points)
                if self.box:
                    self.box[side].scored(points, self.box_rng, self.box[other])
            elif self.box and self.box_rng.random() < rules["chance"]:
                self.box[side].missed(self.box_rng, self.box[other])


class Hockey(ClockGame):
    sudden_death = True

    def __init__(self, *args):
        super().__init__(*args)
        self.cast(summary_of(self.item), HockeySide)

    def listed(self, s, side_class):
        side = side_class()
        for player in team_roster(self.item["l"], self.item[s]).players():
            side.add(side.group_of(player["pos"]), player)
        return side

    def shootout(self):
        """Overtime over and still level: the shootout decides it."""
        if self.period <= self.periods:
            return False
        self.t.now += self.step
        winner = self.rng.choice("ah")
        self.score[winner] += 1
        self.t.final("Final/SO", self.final_values())
        return True

    def score_step(self):
        rng = self.rng
        if self.pp:
            self.pp_left -= 1
            if self.pp_left <= 0:
                self.pp = None
        elif rng.random() < 0.012:
            side = rng.choice("ah")
            self.pp, self.pp_left = self.item[side], 12
        for side in "ah":
            power = self.pp == self.item[side]
            if rng.random() < (0.11 if power else 0.08):
                self.sog["ah".index(side)] += 1
                goal = rng.random() < (0.16 if power else 0.09) * (2.0 if self.period > self.periods else 1.0)
                if self.box:
                    self.box[side].shot(self.box_rng, self.box["h" if side == "a" else "a"], goal)
                if goal:
                    self.add(side, 1)
                    if power:
                        self.pp = None


def basketball(item, phase, league):
    if league == "ncaam":
        periods, length, breaks = 2, 1200, {1: ("Halftime", 5)}
    elif league == "ncaaw":
        periods, length, breaks = 4, 600, {2: ("Halftime", 5), "other": ("End of %s", 1.5)}
    else:
        periods, length, breaks = 4, 720, {2: ("Halftime", 5), "other": ("End of %s", 1.5)}
    college = league != "nba"
    scoring = {"chance": 0.11 if college else 0.14, "points": [2, 3, 1], "weights": [62, 28, 10], "scale": 0.6}
    game = Basketball(item, phase, periods, length, 1 / 3, 8, scoring, breaks, 300)
    if item["d"] == "Halftime":
        game.period, game.clock = periods // 2, 0
    return game


def hockey(item, phase):
    game = Hockey(item, phase, 3, 1200, 1 / 3, 10, {"scale": 3.0}, {"other": ("End of %s", 5)}, 300)
    return game


# --- Baseball ----------------------------------------------------------------

class Baseball:
    STEP = 1 / 3    # a pitch every twenty seconds

    def __init__(self, item, phase):
        self.t = Timeline(item, phase)
        self.rng = random.Random(int(item["i"]))
        self.item = item
        self.score = {"a": int(item["as"]), "h": int(item["hs"])}
        ln = item["ln"]
        self.lines = {"a": list(ln["a"]), "h": list(ln["h"])}
        self.hits = list(ln.get("hits", [0, 0]))
        self.errors = list(ln.get("err", [0, 0]))
        self.has_wp = "wp" in item
        self.delayed = item["s"] == "delayed"
        sit = item.get("sit") or {}
        self.outs = sit.get("o", 0)
        self.balls, self.strikes = sit.get("b", 0), sit.get("k", 0)
        match = re.match(r"^(Top|Bot|Mid|End) (\d+)", item["d"])
        if match:
            self.inning = int(match.group(2))
            self.half = "a" if match.group(1) in ("Top", "Mid") else "h"
            self.between = match.group(1) in ("Mid", "End")
        else:
            # A delay: the half whose line is one short of the other's is batting.
            self.inning = len(self.lines["a"])
            self.half = "h" if len(self.lines["h"]) < len(self.lines["a"]) else "a"
            self.between = False
            if self.half == "h":
                self.lines["h"].append("0")
        if not self.between:
            while len(self.lines[self.half]) < self.inning:
                self.lines[self.half].append("0")
        self.cast(summary_of(item), sit)

    def cast(self, summary, sit):
        """The batting orders and pitchers of the game's box score, with their
        lines; short of them, those its summary posts before the game, then
        those of the team pages, so the box score, the situation and the
        rosters name the same players. Where the summary lists no box score
        lines yet, the whole box comes with the game's first step."""
        self.box = {}
        players = {}
        if summary:
            players = {p["team"]["id"]: p for p in (summary.get("boxscore") or {}).get("players", [])}
        told = bool(players)
        for s in "ah":
            entry = players.get(self.item[s], {})
            scored = {group.get("type"): group.get("keys") for group in entry.get("statistics", [])}
            read = BaseballSide.read(entry)
            if len(read.batters) < 9 or not read.pitchers:
                told = False
            if scored.get("batting") != BATTING_KEYS or scored.get("pitching") != PITCHING_KEYS:
                # A lineup posted before the game: its men, none of its numbers.
                told = False
                posted = BaseballSide()
                for line in read.batters:
                    posted.add_batter(line["player"], ".%s" % line["avg"].split(".")[-1][:3] if "." in line["avg"] else ".250")
                read = posted
            sources = [read, lineup_of(summary, self.item, s), roster_side(self.item["l"], self.item[s])]
            side = BaseballSide()
            side.batters = next((x.batters for x in sources if len(x.batters) >= 9), [])[:9]
            side.pitchers = next((x.pitchers for x in sources if x.pitchers), [])
            if len(side.batters) < 9 or not side.pitchers:
                side = BaseballSide()
                for n, name in enumerate(full_names(self.item["i"] + s, 9)):
                    side.add_batter({"id": "%s%s%d" % (self.item["i"], s, n), "name": name}, ".250")
                for n, name in enumerate(full_names(self.item["i"] + s + "p", 1)):
                    side.add_pitcher({"id": "%s%sp%d" % (self.item["i"], s, n), "name": name}, "3.50")
            self.box[s] = side
        self.next_batter = {"a": 0, "h": 0}
        order = self.box[self.half].batters
        if sit.get("bt"):
            named = [n for n, b in enumerate(order) if b["player"]["name"] == sit["bt"]]
            if named:
                self.next_batter[self.half] = named[0]
        if sit.get("pt"):
            # The pitcher the board names is the one pitching now.
            staff = self.box[self.side_of(self.half)].pitchers
            named = [line for line in staff if line["player"]["name"] == sit["pt"]]
            if named and staff[-1] is not named[0]:
                staff.remove(named[0])
                staff.append(named[0])
        # Those on base batted just before the batter now up.
        self.runners = {}
        for back, base in enumerate((1, 2, 3), 1):
            if sit.get("on", 0) & (1 << (base - 1)):
                self.runners[base] = order[(self.next_batter[self.half] - back) % 9]
        if summary:
            self.t.watch(self.upstream, told)

    def upstream(self):
        box = {}
        for s in "ah":
            box.update(self.box[s].lines(s))
            # The team's totals are those of the line score.
            box["%s/team/hits" % s] = str(self.hits["ah".index(s)])
            box["%s/team/runs" % s] = str(self.score[s])
        return {"lines": None, "box": box}

    @property
    def on(self):
        return sum(1 << (base - 1) for base in self.runners)

    @staticmethod
    def side_of(side):
        return "h" if side == "a" else "a"

    def batter_line(self):
        return self.box[self.half].batters[self.next_batter[self.half] % 9]

    def batter(self):
        return self.batter_line()["player"]["name"]

    def pitcher(self):
        return self.box[self.side_of(self.half)].pitchers[-1]

    def detail(self):
        if self.between:
            return "%s %s" % ("Mid" if self.half == "a" else "End", ordinal(self.inning))
        return "%s %s" % ("Top" if self.half == "a" else "Bot", ordinal(self.inning))

    def values(self):
        values = {"s": "in", "d": self.detail(), "as": str(self.score["a"]), "hs": str(self.score["h"]),
                  "ln": {"a": list(self.lines["a"]), "h": list(self.lines["h"]),
                         "hits": list(self.hits), "err": list(self.errors)}}
        if self.between:
            values["sit"] = {"on": 0, "o": 3, "b": 0, "k": 0}
        else:
            values["sit"] = {"on": self.on, "o": self.outs, "b": self.balls, "k": self.strikes,
                             "pt": self.pitcher()["player"]["name"], "bt": self.batter()}
        if self.has_wp:
            left = max(1, (9 - self.inning) * 2 + (1 if self.half == "a" else 0)) * 360
            values["wp"] = win_probability(self.score["h"] - self.score["a"], left, 2.5)
        return values

    def run_scores(self, scorers, earned=True):
        """Runs of the runners in `scorers`, batted in by the batter now up."""
        if not scorers:
            return
        runs = len(scorers)
        self.score[self.half] += runs
        line = self.lines[self.half]
        line[-1] = str(int(line[-1]) + runs)
        for runner in scorers:
            runner["r"] += 1
        self.batter_line()["rbi"] += runs if earned else 0
        pitcher = self.pitcher()
        pitcher["r"] += runs
        pitcher["er"] += runs if earned else 0

    def advance(self, bases, batter_to=None, earned=True):
        """Every runner moves `bases`; the batter lands on `batter_to` (1-4)."""
        scorers, moved = [], {}
        for base in (3, 2, 1):
            if base in self.runners:
                if base + bases >= 4:
                    scorers.append(self.runners[base])
                else:
                    moved[base + bases] = self.runners[base]
        batter = self.batter_line()
        if batter_to == 4:
            scorers.append(batter)
        elif batter_to:
            moved[batter_to] = batter
        self.runners = moved
        self.run_scores(scorers, earned)

    def walk(self):
        batter = self.batter_line()
        batter["bb"] += 1
        self.pitcher()["bb"] += 1
        forced, base = [], 1
        while base in self.runners and base <= 3:
            forced.append(base)
            base += 1
        scorers = [self.runners[3]] if len(forced) == 3 else []
        for b in reversed(forced):
            if b < 3:
                self.runners[b + 1] = self.runners[b]
        self.runners[1] = batter
        self.run_scores(scorers)

    def end_of_plate(self):
        self.balls = self.strikes = 0
        self.next_batter[self.half] += 1

    def over(self):
        """True when the game has ended at this moment."""
        if self.inning < 9:
            return False
        if self.half == "h" and self.score["h"] > self.score["a"]:
            return True
        if self.between and self.half == "a" and self.score["h"] > self.score["a"]:
            return True
        return self.between and self.half == "h" and self.score["a"] != self.score["h"]

    def finish(self):
        self.t.final("Final" if self.inning == 9 else "Final/%d" % self.inning,
                     {"as": str(self.score["a"]), "hs": str(self.score["h"]),
                      "ln": {"a": list(self.lines["a"]), "h": list(self.lines["h"]),
                             "hits": list(self.hits), "err": list(self.errors)}})
        return self.t.steps

    def run(self):
        if self.delayed:
            # The rain stops after ten minutes.
            self.t.now += 10
            self.t.emit(self.values())
        while True:
            if self.between:
                if self.over():
                    self.t.now += self.STEP
                    return self.finish()
                self.t.now += 1.5
                self.between = False
                if self.half == "a":
                    self.half = "h"
                else:
                    self.half, self.inning = "a", self.inning + 1
                self.lines[self.half].append("0")
                self.runners = {}
                self.outs = self.balls = self.strikes = 0
                if self.inning > 9:
                    # Extra innings start with the last out of the inning before on second.
                    self.runners = {2: self.box[self.half].batters[(self.next_batter[self.half] - 1) % 9]}
                self.t.emit(self.values())
                continue
            self.t.now += self.STEP
            self.pitch()
            if self.half == "h" and self.inning >= 9 and self.score["h"] > self.score["a"]:
                # A walk-off.
                self.t.emit(self.values())
                self.t.now += self.STEP
                return self.finish()
            if self.outs >= 3:
                self.between = True
                self.runners = {}
            self.t.emit(self.values())

    def out(self):
        self.outs += 1
        self.pitcher()["outs"] += 1

    def pitch(self):
        rng = self.rng
        roll = rng.random()
        pitcher, batter = self.pitcher(), self.batter_line()
        pitcher["pc"] += 1
        pitcher["st"] += roll >= 0.36
        if roll < 0.36:
            self.balls += 1
            if self.balls == 4:
                self.walk()
                self.end_of_plate()
        elif roll < 0.80:
            if self.strikes < 2 or rng.random() < 0.6:
                self.strikes += 1
            if self.strikes == 3:
                batter["ab"] += 1
                batter["k"] += 1
                pitcher["k"] += 1
                self.out()
                self.end_of_plate()
        else:
            hit = rng.random()
            side = 0 if self.half == "a" else 1
            if hit < 0.66:
                self.out()
                if self.outs < 3 and 3 in self.runners and rng.random() < 0.35:
                    # A sacrifice fly: no time at bat.
                    self.run_scores([self.runners.pop(3)])
                else:
                    batter["ab"] += 1
            elif hit < 0.67:
                batter["ab"] += 1
                self.errors[1 - side] += 1
                self.advance(1, 1, earned=False)
            else:
                bases = 1 if hit < 0.89 else 2 if hit < 0.95 else 3 if hit < 0.955 else 4
                batter["ab"] += 1
                batter["h"] += 1
                pitcher["h"] += 1
                if bases == 4:
                    batter["hr"] += 1
                    pitcher["hr"] += 1
                self.hits[side] += 1
                self.advance(bases, bases)
            self.end_of_plate()


def lineup_of(summary, item, s):
    """The batting order and probable starter a summary of a game to come
    names for side `s`; short of either, an empty side."""
    side = BaseballSide()
    if not summary:
        return side
    team = item[s]
    for entry in summary.get("rosters") or []:
        if entry["team"]["id"] != team:
            continue
        for line in sorted(entry.get("roster") or [], key=lambda l: int(l.get("batOrder") or 99)):
            athlete = line["athlete"]
            side.add_batter({"id": str(athlete["id"]), "name": athlete["displayName"],
                             "short": athlete.get("shortName", ""),
                             "pos": (line.get("position") or {}).get("abbreviation", "")}, ".250")
    for competitor in summary["header"]["competitions"][0]["competitors"]:
        if competitor["id"] == team:
            for probable in competitor.get("probables") or []:
                athlete = probable["athlete"]
                side.add_pitcher({"id": str(athlete["id"]), "name": athlete["displayName"],
                                  "short": athlete.get("shortName", ""), "pos": "SP"}, "3.50")
    return side


class TeamRoster:
    """A team page's players by position, handed out once each."""

    def __init__(self, groups):
        self.groups = groups

    def players(self):
        """Every player, with his position, in the page's order."""
        return [{"id": str(p["id"]), "name": p["name"], "jersey": p.get("jersey", ""), "pos": pos}
                for pos, players in self.groups.items() for p in players]

    def take(self, pos, chosen):
        taken = {str(c.get("id")) for c in chosen}
        for player in self.groups.get(pos, []):
            if str(player["id"]) not in taken:
                return {"id": player["id"], "displayName": player["name"], "jersey": player.get("jersey", "")}
        return None


def roster_side(league, team):
    """A team page's batting order and starting pitcher: its first nine who
    do not pitch, and its first starter."""
    side = BaseballSide()
    players = team_roster(league, team).players()
    for player in [p for p in players if p["pos"] not in ("SP", "RP")][:9]:
        side.add_batter(dict(player, short=short_name(player["name"])), ".250")
    for player in [p for p in players if p["pos"] == "SP"][:1]:
        side.add_pitcher(dict(player, short=short_name(player["name"])), "3.50")
    return side


def short_name(name):
    """"Grady Whitlock" is "G. Whitlock"."""
    first, _, rest = name.partition(" ")
    return "%s. %s" % (first[0], rest)


def team_roster(league, team):
    path = "v1/team/%s/%s.json" % (league, team)
    groups = {}
    if os.path.exists(os.path.join(ROOT, path)):
        for group in (read(path).get("roster") or {}).get("groups") or []:
            if group.get("kind") != "coach":
                groups.setdefault(group["label"], []).extend(group["players"])
    return TeamRoster(groups)


# --- Soccer ------------------------------------------------------------------

class Soccer:
    def __init__(self, item, phase, summary):
        self.t = Timeline(item, phase)
        self.rng = random.Random(int(item["i"]))
        self.score = {"a": int(item["as"]), "h": int(item["hs"])}
        self.sog = list(item.get("sog", [0, 0]))
        self.lines = None
        if summary:
            sides = {c["homeAway"]: [p["displayValue"] for p in c.get("linescores", [])]
                     for c in summary["header"]["competitions"][0]["competitors"]}
            self.lines = {"a": sides["away"], "h": sides["home"]}
        detail = item["d"]
        self.half_time = detail == "HT"
        self.minute = 45 if self.half_time else int(detail.rstrip("'"))
        self.first_half = not self.half_time and self.minute < 45
        if self.lines is not None and not self.lines["a"]:
            # Kick-off: the first half has begun.
            self.lines = {"a": ["0"], "h": ["0"]}

    def values(self, detail):
        values = {"s": "in", "d": detail, "as": str(self.score["a"]), "hs": str(self.score["h"]), "sog": list(self.sog)}
        if self.lines is not None:
            values["ln"] = {"a": list(self.lines["a"]), "h": list(self.lines["h"])}
        return values

    def run(self):
        if self.half_time:
            self.t.now += 8
            self.minute = 45
            if self.lines is not None:
                for side in "ah":
                    self.lines[side].append("0")
        added = 3 + self.rng.randint(0, 3)
        while self.minute < 90 + added:
            if self.minute == 45 and self.first_half:
                self.first_half = False
                self.t.now += 1
                self.t.emit(self.values("HT"))
                self.t.now += 7
                if self.lines is not None:
                    for side in "ah":
                        self.lines[side].append("0")
            self.t.now += 1
            self.minute += 1
            for side in "ah":
                if self.rng.random() < 0.1:
                    self.sog["ah".index(side)] += 1
                    if self.rng.random() < 0.2:
                        self.score[side] += 1
                        if self.lines is not None:
                            self.lines[side][-1] = str(int(self.lines[side][-1]) + 1)
            shown = "%d'" % self.minute if self.minute <= 90 else "90'+%d" % (self.minute - 90)
            self.t.emit(self.values(shown))
        self.t.now += 1
        values = self.values("FT")
        del values["s"]
        self.t.final("FT", values)
        return self.t.steps


# --- The file ------------------------------------------------------------------

UPSTREAM = {"nfl": "football/nfl", "cfb": "football/college-football", "mlb": "baseball/mlb",
            "cbase": "baseball/college-baseball", "wc": "soccer/fifa.world", "nba": "basketball/nba",
            "ncaam": "basketball/mens-college-basketball", "ncaaw": "basketball/womens-college-basketball",
            "nhl": "hockey/nhl"}


def simulate(item, index, start=0.0):
    # Games take their steps at their own seconds, so every poll sees one change.
    phase = start + (index * 7 % 30) / 60.0
    league = item["l"]
    if league in ("nfl", "cfb"):
        sim = Football(item, phase, league)
        football_opening(sim)
        return sim.run()
    if league in ("nba", "ncaam", "ncaaw"):
        return basketball(item, phase, league).run()
    if league == "nhl":
        return hockey(item, phase).run()
    if league in ("mlb", "cbase"):
        return Baseball(item, phase).run()
    if league == "wc":
        return Soccer(item, phase, summary_of(item)).run()
    return []


# The card's time at which the demo begins: the backend tells a time of
# today from the demo's start, so a game the card starts at 16:05 starts
# 95 minutes into the demo.
BEGINS = "14:30"
# What a game shows at its first moment, by league: its clock and the keys
# of a game begun.
KICK_OFF = {"nfl": "15:00 - 1st", "cfb": "15:00 - 1st", "nba": "12:00 - 1st", "ncaaw": "10:00 - 1st",
            "ncaam": "20:00 - 1st", "nhl": "20:00 - 1st", "mlb": "Top 1st", "cbase": "Top 1st", "wc": "0'"}
# Keys only a game to come shows.
PREGAME = ("sp", "ou", "qb", "prb", "nm")


def minutes_of(clock):
    hours, minutes = clock.split(":")
    return int(hours) * 60 + int(minutes)


def scheduled_today(board):
    """(start minute, the game as it stands at its start) of each game the
    board has starting later today."""
    begun = []
    for item in board:
        match = re.match(r"^\{\{iso:0@(\d{1,2}:\d\d)\}\}$", item.get("st") or "")
        if item.get("s") != "pre" or not match or item["l"] not in KICK_OFF:
            continue
        start = minutes_of(match.group(1)) - minutes_of(BEGINS)
        game = {k: v for k, v in item.items() if k not in PREGAME}
        game.update({"s": "in", "d": KICK_OFF[item["l"]], "as": "0", "hs": "0"})
        if item["l"] in ("nfl", "cfb"):
            # The away side kicks off.
            game["fb"] = {"p": item["h"], "to": [3, 3], "lt": "Kickoff", "lteam": item["a"]}
        elif item["l"] in ("mlb", "cbase"):
            game["ln"] = {"a": ["0"], "h": [], "hits": [0, 0], "err": [0, 0]}
            game["sit"] = {"on": 0, "o": 0, "b": 0, "k": 0}
        elif item["l"] != "wc":
            game["ln"] = {"a": ["0"], "h": ["0"]}
        if item["l"] == "nhl":
            game["sog"] = [0, 0]
        if item["l"] == "wc":
            game["sog"] = [0, 0]
        if item.get("ml") and item["l"] in ("nfl", "nba", "nhl", "mlb"):
            game["wp"] = 0.5
        begun.append((start, item, game))
    return begun


def main():
    board = read("v1/board.json")["g"]
    games = []
    live = [(0.0, item, item) for item in board if item.get("s") in ("in", "delayed", "halted")]
    for index, (start, card, item) in enumerate(live + scheduled_today(board)):
        steps = simulate(item, index, start)
        summary = summary_of(item)
        told = summary and all(c.get("linescores") for c in summary["header"]["competitions"][0]["competitors"])
        lines = next((step["lines"] for step in steps if "lines" in step), None)
        if steps and summary and not told and item.get("ln") and not lines:
            # The board's periods, for a summary that tells none.
            lines = {s: item["ln"][s] for s in "ah"}
            if card is item:
                steps.insert(0, {"at": 0, "set": {}, "lines": lines})
        if card is not item:
            # The game goes live at its start: its first step tells all of it,
            # its periods too, and takes away what only a game to come shows.
            opening = {k: item[k] for k in ("s", "d", "as", "hs", "fb", "sit", "ln", "sog", "wp") if k in item}
            opening.update({k: None for k in PREGAME if k in card})
            steps.insert(0, {"at": start, "set": opening})
            if lines:
                steps[0]["lines"] = lines
        if steps:
            game = {"i": item["i"], "l": item["l"], "aa": item["aa"], "ha": item["ha"], "a": item["a"], "h": item["h"],
                    "steps": steps}
            if item["l"] in ("nfl", "cfb"):
                # A box score group a game begins without, such as its first interception.
                game["groups"] = {name: {"keys": keys, "labels": labels}
                                  for name, (keys, labels) in FOOTBALL_GROUPS.items()}
            elif item["l"] in ("mlb", "cbase"):
                # The box score's groups, for a side that posted only its lineup.
                game["groups"] = {kind: {"type": kind, "names": labels, "keys": keys, "labels": labels}
                                  for kind, keys, labels in (("batting", BATTING_KEYS, BATTING_LABELS),
                                                             ("pitching", PITCHING_KEYS, PITCHING_LABELS))}

            games.append(game)

    lines = ["{", '"about": "The demo day\'s live games from where v1/board.json leaves them, and its games to come '
             'from their start; written by tools/fixture-backend/make-demo-timeline.py.",',
             '"begins": "%s",' % BEGINS, '"games": [']
    for n, game in enumerate(games):
        head = {k: game[k] for k in ("i", "l", "aa", "ha", "a", "h", "groups") if k in game}
        lines.append(json.dumps(head, ensure_ascii=False)[:-1] + ', "steps": [')
        for i, step in enumerate(game["steps"]):
            lines.append(" " + json.dumps(step, ensure_ascii=False, separators=(",", ":"))
                         + ("," if i + 1 < len(game["steps"]) else ""))
        lines.append("]}" + ("," if n + 1 < len(games) else ""))
    lines.append("]}")
    os.makedirs(os.path.join(ROOT, "demo"), exist_ok=True)
    with open(os.path.join(ROOT, "demo", "timeline.json"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    for game in games:
        last = game["steps"][-1]
        print("%-10s %-6s %-5s at %-5s final at %5.1f min, %d steps, %s" % (
            game["i"], game["l"], game["aa"], game["ha"], last["at"], len(game["steps"]), last["set"].get("d")))


if __name__ == "__main__":
    main()
