#pragma once
// The converter's system services for benchmarks: the after-done actions stay silent and are never called.
#include "platform/shell/IPowerService.h"
#include "platform/shell/IShellOpenService.h"
#include "platform/shell/ISoundService.h"

class TNoPower : public IPowerService {
public:
  TPowerOffResult PowerOff() override { return { false, "benchmark" }; }
};
class TNoSound : public ISoundService {
public:
  bool PlaySound(const String&) override { return false; }
};
class TNoShellOpen : public IShellOpenService {
public:
  bool Open(const String&, const String&) override { return false; }
};
