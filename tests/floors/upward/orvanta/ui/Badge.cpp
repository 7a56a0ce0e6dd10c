#include "Clock.h"
#include "ScoreCard.h"
