#pragma once
// The memory a test measures, and bounds on it as this build measures it. The address sanitizer keeps freed
// blocks resident in its quarantine (256 MiB unless told otherwise) and adds an eighth of what is in use
// as its shadow, so a peak measured under it is larger by that much; the plain build keeps the bound.

#include <unistd.h>

#include <fstream>

/// The process's resident memory in MiB as the system counts it.
inline double ResidentMiB() {
  std::ifstream Status("/proc/self/statm");
  long Pages = 0;
  long Resident = 0;
  Status >> Pages >> Resident;
  return double(Resident) * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

/// The bound on a peak of ABoundMiB in this build, in MiB.
constexpr double MemoryBoundMiB(double ABoundMiB) {
#ifdef __SANITIZE_ADDRESS__
  return ABoundMiB * 9 / 8 + 256;
#else
  return ABoundMiB;
#endif
}
