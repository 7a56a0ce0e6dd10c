"""Box scores of the demo's football and baseball games as numbers, and
their upstream form. make-demo-day.py writes a game's summary from these;
make-demo-timeline.py reads the summary back, plays the game on and tells
the demo backend which lines changed at each step (see lines())."""

FOOTBALL_GROUPS = {
    "passing": (["c/att", "yds", "avg", "td", "int", "sacks", "qbr", "rtg"],
                ["C/ATT", "YDS", "AVG", "TD", "INT", "SACKS", "QBR", "RTG"]),
    "rushing": (["car", "yds", "avg", "td", "long"], ["CAR", "YDS", "AVG", "TD", "LONG"]),
    "receiving": (["rec", "yds", "avg", "td", "long", "tgts"], ["REC", "YDS", "AVG", "TD", "LONG", "TGTS"]),
    "defensive": (["tot", "solo", "sacks", "tfl", "pd", "qb hts", "td"],
                  ["TOT", "SOLO", "SACKS", "TFL", "PD", "QB HTS", "TD"]),
    "interceptions": (["int", "yds", "td"], ["INT", "YDS", "TD"]),
    "kicking": (["fg", "pct", "long", "xp", "pts"], ["FG", "PCT", "LONG", "XP", "PTS"]),
}
FOOTBALL_TEAM = [("firstDowns", "1st Downs"), ("thirdDownEff", "3rd down efficiency"), ("totalYards", "Total Yards"),
                 ("netPassingYards", "Passing"), ("rushingYards", "Rushing"), ("totalPenaltiesYards", "Penalties"),
                 ("turnovers", "Turnovers"), ("possessionTime", "Possession")]
BATTING_KEYS = ["hits-atBats", "atBats", "runs", "hits", "RBIs", "homeRuns", "walks", "strikeouts", "avg", "stolenBases"]
BATTING_LABELS = ["H-AB", "AB", "R", "H", "RBI", "HR", "BB", "K", "AVG", "SB"]
PITCHING_KEYS = ["fullInnings.partInnings", "hits", "runs", "earnedRuns", "walks", "strikeouts", "homeRuns",
                 "pitches-strikes", "ERA"]
PITCHING_LABELS = ["IP", "H", "R", "ER", "BB", "K", "HR", "PC-ST", "ERA"]


def football_scores(points, rng):
    """A side's points as scores: touchdowns with their kicks, field goals."""
    for touchdowns in range(points // 7, -1, -1):
        rest = points - 7 * touchdowns
        for extra, kind in ((0, None), (6, "TD6"), (8, "TD8"), (2, "SAFETY")):
            if rest >= extra and (rest - extra) % 3 == 0:
                scores = ["TD"] * touchdowns + ["FG"] * ((rest - extra) // 3) + ([kind] if kind else [])
                rng.shuffle(scores)
                return scores
    return ["FG"] * (points // 3)


def quarter_lines(points, quarters, rng):
    """A side's points by quarter, up to the quarter now played, for a game
    whose documents tell only its score."""
    lines = [0] * max(1, quarters)
    for score in football_scores(points, rng):
        lines[rng.randrange(len(lines))] += {"TD": 7, "FG": 3, "TD6": 6, "TD8": 8, "SAFETY": 2}[score]
    lines[-1] += points - sum(lines)
    return lines


def _int(text):
    try:
        return int(str(text).split(".")[0])
    except ValueError:
        return 0


def _pair(text, separator):
    first, _, second = str(text).partition(separator)
    return _int(first), _int(second)


def box_lines(players_entry):
    """(group, line, athlete, values by key) of every line of one side's
    "players" entry of a box score."""
    for group in players_entry.get("statistics", []):
        keys = group.get("keys", [])
        for entry in group.get("athletes", []):
            yield group, entry, entry.get("athlete", {}), dict(zip(keys, entry.get("stats", [])))


def average(yards, count):
    return "%.1f" % (yards / count) if count else "0.0"


def passer_rating(comp, att, yds, td, ints):
    if not att:
        return 0.0
    clamp = lambda v: max(0.0, min(2.375, v))
    parts = (clamp((comp / att - 0.3) * 5), clamp((yds / att - 3) * 0.25), clamp(td / att * 20),
             clamp(2.375 - ints / att * 25))
    return sum(parts) / 6 * 100


class FootballSide:
    """One team's box: team totals and a line per player and group, in
    the order the upstream lists them."""

    def __init__(self):
        self.athletes = {}   # id -> {"id", "displayName", "jersey"}
        self.groups = {name: {} for name in FOOTBALL_GROUPS}   # group -> id -> numbers
        self.first_downs = 0
        self.third = [0, 0]          # converted, attempted
        self.penalties = [0, 0]      # count, yards
        self.seconds = 0             # time of possession
        self.fumbles_lost = 0

    def line(self, group, player):
        """The numbers of `player` ({"id", "name", "jersey"}) in `group`, made on first use."""
        self.athletes.setdefault(player["id"], {"id": player["id"], "displayName": player["name"],
                                                "jersey": player["jersey"]})
        fresh = {"passing": dict(comp=0, att=0, yds=0, td=0, int=0, sacks=0, sack_yds=0),
                 "rushing": dict(car=0, yds=0, td=0, long=0),
                 "receiving": dict(rec=0, yds=0, td=0, long=0, tgts=0),
                 "defensive": dict(tot=0, solo=0, sacks=0, tfl=0, pd=0, qbh=0, td=0),
                 "interceptions": dict(int=0, yds=0, td=0),
                 "kicking": dict(fgm=0, fga=0, long=0, xpm=0, xpa=0)}[group]
        return self.groups[group].setdefault(player["id"], fresh)

    def totals(self):
        passing = sum(p["yds"] - p["sack_yds"] for p in self.groups["passing"].values())
        rushing = sum(p["yds"] for p in self.groups["rushing"].values())
        return passing, rushing

    def stats(self, group, n):
        if group == "passing":
            rating = passer_rating(n["comp"], n["att"], n["yds"], n["td"], n["int"])
            return ["%d/%d" % (n["comp"], n["att"]), str(n["yds"]), average(n["yds"], n["att"]), str(n["td"]),
                    str(n["int"]), "%d-%d" % (n["sacks"], n["sack_yds"]), "%.1f" % min(99.0, rating * 0.62),
                    "%.1f" % rating]
        if group == "rushing":
            return [str(n["car"]), str(n["yds"]), average(n["yds"], n["car"]), str(n["td"]), str(n["long"])]
        if group == "receiving":
            return [str(n["rec"]), str(n["yds"]), average(n["yds"], n["rec"]), str(n["td"]), str(n["long"]),
                    str(n["tgts"])]
        if group == "defensive":
            sacks = ("%.1f" % n["sacks"]).replace(".0", "")
            return [str(n["tot"]), str(n["solo"]), sacks, str(n["tfl"]), str(n["pd"]), str(n["qbh"]), str(n["td"])]
        if group == "interceptions":
            return [str(n["int"]), str(n["yds"]), str(n["td"])]
        pct = "%.1f" % (100.0 * n["fgm"] / n["fga"]) if n["fga"] else "0.0"
        return ["%d/%d" % (n["fgm"], n["fga"]), pct, str(n["long"]), "%d/%d" % (n["xpm"], n["xpa"]),
                str(3 * n["fgm"] + n["xpm"])]

    def team_values(self):
        passing, rushing = self.totals()
        return {"firstDowns": str(self.first_downs), "thirdDownEff": "%d-%d" % tuple(self.third),
                "totalYards": str(passing + rushing), "netPassingYards": str(passing), "rushingYards": str(rushing),
                "totalPenaltiesYards": "%d-%d" % tuple(self.penalties),
                "turnovers": str(self.fumbles_lost + sum(p["int"] for p in self.groups["passing"].values())),
                "possessionTime": "%d:%02d" % (self.seconds // 60, self.seconds % 60)}

    def upstream(self, team):
        """The side's "teams" and "players" entries of a summary's box score."""
        values = self.team_values()
        statistics = [{"name": name, "displayValue": values[name], "label": label} for name, label in FOOTBALL_TEAM]
        groups = []
        for group, (keys, labels) in FOOTBALL_GROUPS.items():
            lines = self.groups[group]
            if lines:
                groups.append({"name": group, "keys": keys, "labels": labels,
                               "athletes": [{"athlete": self.athletes[i], "stats": self.stats(group, n)}
                                            for i, n in lines.items()]})
        return statistics, {"team": team, "statistics": groups}

    def lines(self, side):
        """Every value the demo backend writes into the summary, by a key of
        its own: "a/team/firstDowns", "a/passing/<athlete id>"."""
        values = {"%s/team/%s" % (side, k): v for k, v in self.team_values().items()}
        for group, lines in self.groups.items():
            for i, n in lines.items():
                values["%s/%s/%s" % (side, group, i)] = {"n": self.athletes[i]["displayName"],
                                                          "j": self.athletes[i]["jersey"],
                                                          "s": self.stats(group, n)}
        return values

    @classmethod
    def read(cls, team_entry, players_entry):
        side = cls()
        values = {s.get("name"): s.get("displayValue", "") for s in team_entry.get("statistics", [])}
        side.first_downs = _int(values.get("firstDowns", 0))
        converted, attempted = _pair(values.get("thirdDownEff", "0-0"), "-")
        side.third = [converted, attempted]
        side.penalties = list(_pair(values.get("totalPenaltiesYards", "0-0"), "-"))
        minutes, seconds = _pair(values.get("possessionTime", "0:00"), ":")
        side.seconds = minutes * 60 + seconds
        for group, entry, athlete, stat in box_lines(players_entry):
            name = group.get("name")
            if name not in FOOTBALL_GROUPS:
                continue
            player = {"id": str(athlete.get("id", athlete.get("displayName"))), "name": athlete.get("displayName", ""),
                      "jersey": athlete.get("jersey", "")}
            n = side.line(name, player)
            if name == "passing":
                n["comp"], n["att"] = _pair(stat.get("c/att", "0/0"), "/")
                n["sacks"], n["sack_yds"] = _pair(stat.get("sacks", "0-0"), "-")
                n.update(yds=_int(stat.get("yds")), td=_int(stat.get("td")), int=_int(stat.get("int")))
            elif name == "rushing":
                n.update(car=_int(stat.get("car")), yds=_int(stat.get("yds")), td=_int(stat.get("td")),
                         long=_int(stat.get("long")))
            elif name == "receiving":
                n.update(rec=_int(stat.get("rec")), yds=_int(stat.get("yds")), td=_int(stat.get("td")),
                         long=_int(stat.get("long")), tgts=_int(stat.get("tgts")))
            elif name == "defensive":
                n.update(tot=_int(stat.get("tot")), solo=_int(stat.get("solo")), tfl=_int(stat.get("tfl")),
                         pd=_int(stat.get("pd")), qbh=_int(stat.get("qb hts")), td=_int(stat.get("td")),
                         sacks=float(stat.get("sacks") or 0))
            elif name == "interceptions":
                n.update(int=_int(stat.get("int")), yds=_int(stat.get("yds")), td=_int(stat.get("td")))
            else:
                n["fgm"], n["fga"] = _pair(stat.get("fg", "0/0"), "/")
                n["xpm"], n["xpa"] = _pair(stat.get("xp", "0/0"), "/")
                n["long"] = _int(stat.get("long"))
        thrown = sum(p["int"] for p in side.groups["passing"].values())
        side.fumbles_lost = max(0, _int(values.get("turnovers", 0)) - thrown)
        return side


class BaseballSide:
    """One team's batting order and pitchers with their lines."""

    def __init__(self):
        self.batters = []     # in batting order: {"player", "ab", "r", "h", "rbi", "hr", "bb", "k", "sb", "avg"}
        self.pitchers = []    # in order of appearance: {"player", "outs", "h", "r", "er", "bb", "k", "hr", "pc", "st", "era"}

    def add_batter(self, player, avg):
        self.batters.append(dict(player=player, ab=0, r=0, h=0, rbi=0, hr=0, bb=0, k=0, sb=0, avg=avg))

    def add_pitcher(self, player, era):
        self.pitchers.append(dict(player=player, outs=0, h=0, r=0, er=0, bb=0, k=0, hr=0, pc=0, st=0, era=era))

    @staticmethod
    def batting_stats(b):
        return ["%d-%d" % (b["h"], b["ab"]), str(b["ab"]), str(b["r"]), str(b["h"]), str(b["rbi"]), str(b["hr"]),
                str(b["bb"]), str(b["k"]), b["avg"], str(b["sb"])]

    @staticmethod
    def pitching_stats(p):
        return ["%d.%d" % (p["outs"] // 3, p["outs"] % 3), str(p["h"]), str(p["r"]), str(p["er"]), str(p["bb"]),
                str(p["k"]), str(p["hr"]), "%d-%d" % (p["pc"], p["st"]), p["era"]]

    def upstream(self, team):
        batting = []
        for order, b in enumerate(self.batters, 1):
            player = b["player"]
            athlete = {"id": player["id"], "displayName": player["name"], "shortName": player["short"],
                       "position": {"abbreviation": player["pos"]}}
            batting.append({"active": True, "starter": True, "batOrder": order, "athlete": athlete,
                            "position": {"abbreviation": player["pos"]}, "stats": self.batting_stats(b)})
        pitching = [{"athlete": {"id": p["player"]["id"], "displayName": p["player"]["name"],
                                 "shortName": p["player"]["short"]}, "stats": self.pitching_stats(p)}
                    for p in self.pitchers]
        totals = {"team": team, "statistics": [{"name": "batting", "stats": [
            {"name": "hits", "displayValue": str(sum(b["h"] for b in self.batters))},
            {"name": "runs", "displayValue": str(sum(b["r"] for b in self.batters))}]}]}
        players = {"team": team, "statistics": [
            {"type": "batting", "names": BATTING_LABELS, "keys": BATTING_KEYS, "labels": BATTING_LABELS,
             "athletes": batting},
            {"type": "pitching", "names": PITCHING_LABELS, "keys": PITCHING_KEYS, "labels": PITCHING_LABELS,
             "athletes": pitching}]}
        return totals, players

    def lines(self, side):
        values = {"%s/team/hits" % side: str(sum(b["h"] for b in self.batters)),
                  "%s/team/runs" % side: str(sum(b["r"] for b in self.batters))}
        for b in self.batters:
            values["%s/batting/%s" % (side, b["player"]["id"])] = {"n": b["player"]["name"], "s": self.batting_stats(b)}
        for p in self.pitchers:
            values["%s/pitching/%s" % (side, p["player"]["id"])] = {"n": p["player"]["name"], "s": self.pitching_stats(p)}
        return values

    @classmethod
    def read(cls, players_entry):
        side = cls()
        for group, entry, athlete, stat in box_lines(players_entry):
            player = {"id": str(athlete.get("id")), "name": athlete.get("displayName", ""),
                      "short": athlete.get("shortName", ""),
                      "pos": (entry.get("position") or athlete.get("position") or {}).get("abbreviation", "")}
            if group.get("type") == "batting":
                side.add_batter(player, stat.get("avg", ".000"))
                side.batters[-1].update(ab=_int(stat.get("atBats")), r=_int(stat.get("runs")),
                                        h=_int(stat.get("hits")), rbi=_int(stat.get("RBIs")),
                                        hr=_int(stat.get("homeRuns")), bb=_int(stat.get("walks")),
                                        k=_int(stat.get("strikeouts")), sb=_int(stat.get("stolenBases")))
            elif group.get("type") == "pitching":
                side.add_pitcher(player, stat.get("ERA", "0.00"))
                full, part = _pair(stat.get("fullInnings.partInnings", "0.0"), ".")
                pitches, strikes = _pair(stat.get("pitches-strikes", "0-0"), "-")
                side.pitchers[-1].update(outs=full * 3 + part, h=_int(stat.get("hits")), r=_int(stat.get("runs")),
                                         er=_int(stat.get("earnedRuns")), bb=_int(stat.get("walks")),
                                         k=_int(stat.get("strikeouts")), hr=_int(stat.get("homeRuns")),
                                         pc=pitches, st=strikes)
        return side


BASKETBALL_KEYS = ["points", "rebounds", "assists", "minutes", "fieldGoalsMade-fieldGoalsAttempted",
                   "threePointFieldGoalsMade-threePointFieldGoalsAttempted", "freeThrowsMade-freeThrowsAttempted",
                   "steals", "blocks", "turnovers", "fouls", "plusMinus"]
BASKETBALL_LABELS = ["PTS", "REB", "AST", "MIN", "FG", "3PT", "FT", "STL", "BLK", "TO", "PF", "+/-"]
BASKETBALL_TEAM = [("fieldGoalsMade-fieldGoalsAttempted", "FG"),
                   ("threePointFieldGoalsMade-threePointFieldGoalsAttempted", "3PT"),
                   ("freeThrowsMade-freeThrowsAttempted", "FT"), ("totalRebounds", "Rebounds"),
                   ("assists", "Assists"), ("turnovers", "Turnovers")]
# A starter plays about three quarters of the game; the bench shares the rest.
STARTER_SHARE = 0.72


def stamina(player):
    """How much more or less than his like a player plays, the same in every game."""
    return 0.88 + sum(map(ord, str(player["id"]))) % 9 * 0.03


class BasketballSide:
    """One team's players with their lines, starters first."""

    def __init__(self):
        # In the order listed: {"player", "starter", "sec", "fgm", "fga", "tpm", "tpa", "ftm", "fta", "reb", "ast",
        # "stl", "blk", "to", "pf", "pm"}.
        self.players = []

    def add(self, player, starter):
        self.players.append(dict(player=player, starter=starter, sec=0.0, fgm=0, fga=0, tpm=0, tpa=0, ftm=0, fta=0,
                                 reb=0, ast=0, stl=0, blk=0, to=0, pf=0, pm=0))

    def share(self, line):
        """The part of the game `line`'s player is on the floor."""
        starters = sum(1 for p in self.players if p["starter"]) or 1
        bench = len(self.players) - starters
        if not bench:
            return 5 / len(self.players)
        if line["starter"]:
            return STARTER_SHARE * 5 / max(5, starters) * stamina(line["player"])
        return (5 - STARTER_SHARE * min(5, starters)) / bench

    def on_floor(self, rng):
        """Five players, the more often on the floor the likelier."""
        left, chosen = list(self.players), []
        while left and len(chosen) < 5:
            line = rng.choices(left, [self.share(l) for l in left])[0]
            left.remove(line)
            chosen.append(line)
        return chosen

    def pick(self, rng, weight=lambda line: 1.0):
        lines = self.players
        return rng.choices(lines, [self.share(l) * weight(l) for l in lines])[0]

    def played(self, seconds, rng):
        """`seconds` of the game clock: minutes for those on the floor, and
        now and then a turnover, a foul, a steal or a block."""
        for line in self.players:
            line["sec"] += seconds * self.share(line)
        for key, per_game in (("to", 13), ("pf", 19), ("stl", 7), ("blk", 5)):
            if self.players and rng.random() < per_game * seconds / 2880.0:
                self.pick(rng)[key] += 1

    def scored(self, points, rng, other):
        """A basket (2 or 3) or a free throw (1); a basket is often assisted."""
        shooter = self.pick(rng, lambda l: 3.0 if l["starter"] else 1.0)
        if points == 1:
            shooter["ftm"] += 1
            shooter["fta"] += 1
        else:
            shooter["fgm"] += 1
            shooter["fga"] += 1
            if points == 3:
                shooter["tpm"] += 1
                shooter["tpa"] += 1
            if rng.random() < 0.6 and len(self.players) > 1:
                passer = self.pick(rng)
                while passer is shooter:
                    passer = self.pick(rng)
                passer["ast"] += 1
        for line in self.on_floor(rng):
            line["pm"] += points
        for line in other.on_floor(rng):
            line["pm"] -= points

    def missed(self, rng, other):
        """A shot missed, and the rebound: most often the other side's."""
        shooter = self.pick(rng, lambda l: 3.0 if l["starter"] else 1.0)
        shooter["fga"] += 1
        if rng.random() < 0.35:
            shooter["tpa"] += 1
        side = other if rng.random() < 0.72 or not other.players else self
        if side.players:
            side.pick(rng, lambda l: 2.0 if l["player"].get("pos") in ("C", "F") else 1.0)["reb"] += 1

    @staticmethod
    def points(n):
        return 2 * n["fgm"] + n["tpm"] + n["ftm"]

    def stats(self, n):
        pm = n["pm"]
        return [str(self.points(n)), str(n["reb"]), str(n["ast"]), str(int(n["sec"] // 60)),
                "%d-%d" % (n["fgm"], n["fga"]), "%d-%d" % (n["tpm"], n["tpa"]), "%d-%d" % (n["ftm"], n["fta"]),
                str(n["stl"]), str(n["blk"]), str(n["to"]), str(n["pf"]), "%+d" % pm if pm else "0"]

    def team_values(self):
        total = lambda key: sum(n[key] for n in self.players)
        return {"fieldGoalsMade-fieldGoalsAttempted": "%d-%d" % (total("fgm"), total("fga")),
                "threePointFieldGoalsMade-threePointFieldGoalsAttempted": "%d-%d" % (total("tpm"), total("tpa")),
                "freeThrowsMade-freeThrowsAttempted": "%d-%d" % (total("ftm"), total("fta")),
                "totalRebounds": str(total("reb")), "assists": str(total("ast")), "turnovers": str(total("to"))}

    def upstream(self, team):
        values = self.team_values()
        statistics = [{"name": name, "displayValue": values[name], "label": label} for name, label in BASKETBALL_TEAM]
        athletes = [{"athlete": {"id": n["player"]["id"], "displayName": n["player"]["name"],
                                 "jersey": n["player"].get("jersey", ""),
                                 "position": {"abbreviation": n["player"].get("pos", "")}},
                     "starter": n["starter"], "stats": self.stats(n)} for n in self.players]
        players = {"team": team, "statistics": [{"name": "stats", "keys": BASKETBALL_KEYS, "labels": BASKETBALL_LABELS,
                                                 "athletes": athletes}]}
        return statistics, players

    def lines(self, side):
        values = {"%s/team/%s" % (side, k): v for k, v in self.team_values().items()}
        for n in self.players:
            values["%s/stats/%s" % (side, n["player"]["id"])] = {"n": n["player"]["name"], "j": n["player"].get("jersey", ""),
                                                                 "s": self.stats(n)}
        return values

    @classmethod
    def read(cls, players_entry):
        side = cls()
        for _, entry, athlete, stat in box_lines(players_entry):
            player = {"id": str(athlete.get("id")), "name": athlete.get("displayName", ""),
                      "jersey": athlete.get("jersey", ""), "pos": (athlete.get("position") or {}).get("abbreviation", "")}
            side.add(player, bool(entry.get("starter")))
            n = side.players[-1]
            n["fgm"], n["fga"] = _pair(stat.get("fieldGoalsMade-fieldGoalsAttempted", "0-0"), "-")
            n["tpm"], n["tpa"] = _pair(stat.get("threePointFieldGoalsMade-threePointFieldGoalsAttempted", "0-0"), "-")
            n["ftm"], n["fta"] = _pair(stat.get("freeThrowsMade-freeThrowsAttempted", "0-0"), "-")
            n.update(reb=_int(stat.get("rebounds")), ast=_int(stat.get("assists")), stl=_int(stat.get("steals")),
                     blk=_int(stat.get("blocks")), to=_int(stat.get("turnovers")), pf=_int(stat.get("fouls")),
                     sec=60.0 * _int(stat.get("minutes")), pm=_signed(stat.get("plusMinus")))
        return side


HOCKEY_SKATER_KEYS = ["goals", "assists", "plusMinus", "shotsTotal", "hits", "timeOnIce"]
HOCKEY_SKATER_LABELS = ["G", "A", "+/-", "S", "HT", "TOI"]
HOCKEY_GOALIE_KEYS = ["goalsAgainst", "shotsAgainst", "saves", "savePct", "timeOnIce"]
HOCKEY_GOALIE_LABELS = ["GA", "SA", "SV", "SV%", "TOI"]
# The groups of a hockey box score, by the positions in them.
HOCKEY_GROUPS = [("forwards", ("C", "LW", "RW", "F")), ("defenses", ("D",)), ("goalies", ("G",))]
# The part of the game a skater is on the ice, and the seconds of a shift.
SKATER_SHARE = {"forwards": 0.58, "defenses": 0.68}
SHIFT = 45


def _clock(seconds):
    seconds = int(seconds)
    return "%d:%02d" % (seconds // 60, seconds % 60)


class HockeySide:
    """One team's skaters and goalies with their lines, by group."""

    def __init__(self):
        # name -> [{"player", "g", "a", "pm", "s", "ht", "sec", "shift", "ga", "sa"}]
        self.groups = {name: [] for name, _ in HOCKEY_GROUPS}

    def add(self, group, player):
        self.groups[group].append(dict(player=player, g=0, a=0, pm=0, s=0, ht=0, sec=0.0, shift=0.0, ga=0, sa=0))

    @staticmethod
    def group_of(position):
        return next((name for name, positions in HOCKEY_GROUPS if position in positions), "forwards")

    def skaters(self):
        return self.groups["forwards"] + self.groups["defenses"]

    def goalie(self):
        return self.groups["goalies"][0] if self.groups["goalies"] else None

    def played(self, seconds, rng):
        """Time on the ice is counted a shift at a time."""
        for name, share in SKATER_SHARE.items():
            for line in self.groups[name]:
                line["shift"] += seconds * share * stamina(line["player"])
        for line in self.groups["goalies"][:1]:
            line["shift"] += seconds
        for line in self.skaters() + self.groups["goalies"]:
            if line["shift"] >= SHIFT:
                line["sec"] += line["shift"]
                line["shift"] = 0.0
        skaters = self.skaters()
        if skaters and rng.random() < 22 * seconds / 3600.0:
            rng.choice(skaters)["ht"] += 1

    def shot(self, rng, other, goal):
        """A shot on goal, on the other side's goalie; a goal is assisted
        once or twice and counts for and against those on the ice."""
        skaters = self.skaters()
        if not skaters:
            return
        shooter = rng.choices(skaters, [2.0 if l in self.groups["forwards"] else 1.0 for l in skaters])[0]
        shooter["s"] += 1
        keeper = other.goalie()
        if keeper:
            keeper["sa"] += 1
            keeper["ga"] += goal
        if not goal:
            return
        shooter["g"] += 1
        helpers = [l for l in skaters if l is not shooter]
        on_ice = [shooter] + rng.sample(helpers, min(len(helpers), rng.randint(1, 2)))
        for line in on_ice[1:]:
            line["a"] += 1
        for line in on_ice:
            line["pm"] += 1
        against = other.skaters()
        for line in rng.sample(against, min(len(against), 2)):
            line["pm"] -= 1

    def stats(self, group, n):
        if group == "goalies":
            saves = n["sa"] - n["ga"]
            pct = ("%.3f" % (saves / n["sa"])).lstrip("0") if n["sa"] else ".000"
            return [str(n["ga"]), str(n["sa"]), str(saves), pct, _clock(n["sec"])]
        return [str(n["g"]), str(n["a"]), str(n["pm"]), str(n["s"]), str(n["ht"]), _clock(n["sec"])]

    def upstream(self, team):
        groups = []
        for name, _ in HOCKEY_GROUPS:
            goalies = name == "goalies"
            groups.append({"name": name, "text": name.capitalize(),
                           "keys": HOCKEY_GOALIE_KEYS if goalies else HOCKEY_SKATER_KEYS,
                           "labels": HOCKEY_GOALIE_LABELS if goalies else HOCKEY_SKATER_LABELS,
                           "athletes": [{"athlete": {"id": n["player"]["id"], "displayName": n["player"]["name"],
                                                     "jersey": n["player"].get("jersey", "")},
                                         "stats": self.stats(name, n)} for n in self.groups[name]]})
        return {"team": team, "statistics": groups}

    def lines(self, side):
        values = {}
        for name, lines in self.groups.items():
            for n in lines:
                values["%s/%s/%s" % (side, name, n["player"]["id"])] = {"n": n["player"]["name"],
                                                                        "j": n["player"].get("jersey", ""),
                                                                        "s": self.stats(name, n)}
        return values

    @classmethod
    def read(cls, players_entry):
        side = cls()
        for group, _, athlete, stat in box_lines(players_entry):
            name = group.get("name")
            if name not in side.groups:
                continue
            side.add(name, {"id": str(athlete.get("id")), "name": athlete.get("displayName", ""),
                            "jersey": athlete.get("jersey", "")})
            n = side.groups[name][-1]
            minutes, seconds = _pair(stat.get("timeOnIce", "0:00"), ":")
            n.update(g=_int(stat.get("goals")), a=_int(stat.get("assists")), pm=_signed(stat.get("plusMinus")),
                     s=_int(stat.get("shotsTotal")), ht=_int(stat.get("hits")), sec=60.0 * minutes + seconds,
                     ga=_int(stat.get("goalsAgainst")), sa=_int(stat.get("shotsAgainst")))
        return side


def _signed(text):
    try:
        return int(str(text or "0").replace("+", ""))
    except ValueError:
        return 0
