#pragma once

#include "RetryWhileShown.h"

#include <chrono>

// For its scope, faces that show a failed load try again every 200 ms
// instead of every 15 seconds. For view tests only.
struct QuickRetries
{
    QuickRetries() { orvanta::RetryWhileShown::setIntervalForTesting(std::chrono::milliseconds(200)); }
    ~QuickRetries() { orvanta::RetryWhileShown::setIntervalForTesting(std::nullopt); }
    QuickRetries(const QuickRetries &) = delete;
    QuickRetries &operator=(const QuickRetries &) = delete;
};
