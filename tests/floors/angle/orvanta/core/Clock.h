/*
 * Declares clockNow, a free function that takes nothing and returns an int.
 */
#pragma once

int clockNow();
