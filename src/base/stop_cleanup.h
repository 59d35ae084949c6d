#pragma once
// Work that must be done before StopProgram ends the process: a thread
// still running at exit would abort it, and the code that owns it lives in
// higher layers, so they hand their cleanup down here. Cleanups run once,
// newest first, after the stop's message and log line.
#include <functional>

void AddStopCleanup(std::function<void()> cleanup);
