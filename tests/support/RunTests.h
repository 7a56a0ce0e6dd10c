#pragma once

// Runs the program's tests in a Qt application on the offscreen platform
// (unless the caller asked for another), with a home of its own.
int runTests(int argc, char **argv);
