#pragma once
// Bounds on the processor time a test measures, as this build spends it. Under the address sanitizer
// every load, store and allocation is checked, which makes the program's own code several times slower
// (measured: about three times for the idle program's polls); the thread sanitizer watches every load and
// store of the player's threads as well (measured: under twice for a snapshot); the plain build keeps the
// bound.

/// The bound on ASeconds of processor time in this build.
constexpr double ProcessorBoundSeconds(double ASeconds) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return ASeconds * 4;
#else
  return ASeconds;
#endif
}
