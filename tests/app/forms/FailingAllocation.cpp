#include "tests/app/forms/FailingAllocation.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool FailNext = false;

/// A block from malloc, as the library's own allocation functions take it; nullptr when none is had.
void* Allocate(std::size_t ASize) noexcept {
  if (FailNext) {
    FailNext = false;
    return nullptr;
  }
  return std::malloc(ASize == 0 ? 1 : ASize);
}

void* AllocateOrThrow(std::size_t ASize) {
  if (void* Block = Allocate(ASize)) return Block;
  throw std::bad_alloc();
}

}  // namespace

TFailingAllocation::TFailingAllocation() { FailNext = true; }

TFailingAllocation::~TFailingAllocation() { FailNext = false; }

// Every form but the over-aligned ones, so that each block goes back through the same pair.
void* operator new(std::size_t ASize) { return AllocateOrThrow(ASize); }
void* operator new[](std::size_t ASize) { return AllocateOrThrow(ASize); }
void* operator new(std::size_t ASize, const std::nothrow_t&) noexcept { return Allocate(ASize); }
void* operator new[](std::size_t ASize, const std::nothrow_t&) noexcept { return Allocate(ASize); }
void operator delete(void* ABlock) noexcept { std::free(ABlock); }
void operator delete[](void* ABlock) noexcept { std::free(ABlock); }
void operator delete(void* ABlock, std::size_t) noexcept { std::free(ABlock); }
void operator delete[](void* ABlock, std::size_t) noexcept { std::free(ABlock); }
void operator delete(void* ABlock, const std::nothrow_t&) noexcept { std::free(ABlock); }
void operator delete[](void* ABlock, const std::nothrow_t&) noexcept { std::free(ABlock); }
