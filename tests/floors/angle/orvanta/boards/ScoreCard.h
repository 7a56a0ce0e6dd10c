/*
 * Declares an empty ScoreCard struct after including the clock header.
 */
#pragma once

#include <Clock.h>

struct ScoreCard {};
