#pragma once
// Memory running out on the user-interface thread, made to happen at a chosen point of a handler.

/// While it lives, the next allocation the calling thread makes with operator new fails with std::bad_alloc;
/// the ones after it, and every other thread's, succeed. The test program replaces the global operator new
/// and delete for it (FailingAllocation.cpp).
class TFailingAllocation {
public:
  TFailingAllocation();
  ~TFailingAllocation();
  TFailingAllocation(const TFailingAllocation&) = delete;
  TFailingAllocation& operator=(const TFailingAllocation&) = delete;
};
