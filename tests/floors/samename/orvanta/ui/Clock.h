/*
 * Declares uiClockNow, a free function that takes nothing and returns an int.
 */
#pragma once

int uiClockNow();
