#pragma once
// A count of the UI thread's waits, for checking that a handler answers at once.
#include "platform/base/Types.h"

/// How many WaitServing calls on the UI thread have waited so far: each call that did not find its condition
/// met at once counts once. A handler that must answer at once (never waiting on the UI thread) is checked by
/// this figure not moving while it runs.
Cardinal UIThreadWaits();
