#pragma once
// Bounds on the memory a test measures, as this build measures it. The address sanitizer keeps freed
// blocks resident in its quarantine (256 MiB unless told otherwise) and adds an eighth of what is in use
// as its shadow, so a peak measured under it is larger by that much; the plain build keeps the bound.

/// The bound on a peak of ABoundMiB in this build, in MiB.
constexpr double MemoryBoundMiB(double ABoundMiB) {
#ifdef __SANITIZE_ADDRESS__
  return ABoundMiB * 9 / 8 + 256;
#else
  return ABoundMiB;
#endif
}
