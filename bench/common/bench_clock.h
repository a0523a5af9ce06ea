#pragma once
// The clock every benchmark times its work with, and the waits between its
// steps, which give way to a stop request.

#include <chrono>

namespace tandrel::bench {

using Clock = std::chrono::steady_clock;

// Seconds since `start`.
double since(Clock::time_point start);
// Sleeps `seconds` unless a stop is requested meanwhile; false then.
bool pause(double seconds);
// "met" or "MISSED", for a goal's line.
const char* verdict(bool met);

}  // namespace tandrel::bench
