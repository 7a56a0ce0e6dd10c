#include "Sport.h"

#include <benchmark/benchmark.h>

using namespace orvanta;

// The tab strip rebuilds the season list on every layout pass.
static void BM_SportsInSeason(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(sportsInSeason());
}
BENCHMARK(BM_SportsInSeason);

static void BM_ScoreboardDatesQuery(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Sport(Sport::mls).scoreboardDatesQuery());
}
BENCHMARK(BM_ScoreboardDatesQuery);
