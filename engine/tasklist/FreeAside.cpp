#include "engine/tasklist/FreeAside.h"

#include <atomic>
#include <memory>
#include <thread>

#include "platform/base/MainThread.h"

namespace {

std::atomic<int> UnderWay { 0 };

}  // namespace

void FreeAside(std::function<void()> AFree) {
  // Shared, so that the free is still here when no thread can be made for it.
  auto Free = std::make_shared<std::function<void()>>(std::move(AFree));
  ++UnderWay;
  try {
    std::thread([Free] {
      (*Free)();
      // What the free held goes before it counts as returned.
      *Free = nullptr;
      --UnderWay;
      WakeWaiters();
    }).detach();
  } catch (...) {
    --UnderWay;
    (*Free)();
  }
}

int FreesAside() { return UnderWay; }

void WaitForFreesAside() {
  WaitServing([] { return UnderWay == 0; });
}
