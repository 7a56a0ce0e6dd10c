#pragma once

#include "CoachTarget.h"
#include "CrewTarget.h"
