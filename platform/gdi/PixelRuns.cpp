/*
 * Portable pixel-run kernels, and the choice between them and the SIMD tables built on x86-64.
 * Each kernel handles Count pixels in each of Rows rows, reaching them through the PixelRows and
 * SourceRows row accessors. PixelRunKernelsOf gives the table for one instruction set, or null
 * when that set is not built in or, for AVX2, when the CPU lacks it. FastestPixelRunKernels makes
 * that choice once and keeps it. CentreSteps works out the centre formula's quotient and remainder
 * at a start index, plus the increments for power-of-two steps, so the callers can move along a
 * row without dividing.
 */
#include "platform/gdi/PixelRuns.h"

#include <cstring>

#include "platform/gdi/PixelOps.h"

#ifdef __x86_64__
extern const PixelRunKernels Sse2PixelRuns;
extern const PixelRunKernels Avx2PixelRuns;
#endif

namespace {

// Four pixels at a time from three 32-bit words: that reads exactly the bytes of the run, and the source
// row may end right after it.
void Expand24Row(uint32_t* Dest, const uint8_t* Src, int Count) {
  int I = 0;
  // Twelve bytes hold four 3-byte pixels. Pixel 1 is byte 3 of W0 plus bytes 0–1 of W1, and pixel
  // 2 is bytes 2–3 of W1 plus byte 0 of W2. Every pixel is made opaque.
  for (; I + 4 <= Count; I += 4, Src += 12) {
    uint32_t W0, W1, W2;
    std::memcpy(&W0, Src, 4);
    std::memcpy(&W1, Src + 4, 4);
    std::memcpy(&W2, Src + 8, 4);
    Dest[I] = 0xFF000000u | W0;
    Dest[I + 1] = 0xFF000000u | W0 >> 24 | W1 << 8;
    Dest[I + 2] = 0xFF000000u | W1 >> 16 | W2 << 16;
    Dest[I + 3] = 0xFF000000u | W2 >> 8;
  }
  // Fewer than four pixels are left, so they are loaded one at a time.
  for (; I < Count; ++I, Src += 3)
    Dest[I] = Load24(Src);
}

void Expand24(PixelRows Dest, SourceRows Src, int Count, int Rows) {
  for (int R = 0; R < Rows; ++R) Expand24Row(Dest.Row(R), Src.Row(R), Count);
}

void Gather(PixelRows Dest, SourceRows Src, int Count, int Rows, const StretchMap& Map) {
  for (int R = 0; R < Rows; ++R) {
    uint32_t* D = Dest.Row(R);
    const uint32_t* S = Src.Row32(Map.SourceRow(R));
    // Map.Cols holds absolute source columns. Subtracting ColBase turns them into indices into the
    // row that Row32 returns.
    for (int I = 0; I < Count; ++I) D[I] = S[Map.Cols[I] - Map.ColBase];
  }
}

void Keyed(PixelRows Dest, SourceRows Src, int Count, int Rows, uint32_t Key) {
  for (int R = 0; R < Rows; ++R) {
    uint32_t* D = Dest.Row(R);
    const uint32_t* S = Src.Row32(R);
    for (int I = 0; I < Count; ++I)
      if ((S[I] & 0xFFFFFFu) != Key)
        D[I] = S[I];
  }
}

void Keyed24(PixelRows Dest, SourceRows Src, int Count, int Rows, uint32_t Key) {
  for (int R = 0; R < Rows; ++R) {
    uint32_t* D = Dest.Row(R);
    const uint8_t* S = Src.Row(R);
    for (int I = 0; I < Count; ++I, S += 3) {
      // The stored byte order is blue, green, red. Pixels that are kept are written opaque.
      const uint32_t Colour = uint32_t(S[2]) << 16 | uint32_t(S[1]) << 8 | S[0];
      if (Colour != Key)
        D[I] = 0xFF000000u | Colour;
    }
  }
}

void Blend(PixelRows Dest, SourceRows Src, int Count, int Rows, uint32_t Constant, bool SourceAlpha) {
  for (int R = 0; R < Rows; ++R) {
    uint32_t* D = Dest.Row(R);
    const uint32_t* S = Src.Row32(R);
    for (int I = 0; I < Count; ++I) D[I] = AlphaBlendPixel(D[I], S[I], Constant, SourceAlpha);
  }
}

void CentreMap(int* Map, int Count, int K0, int Start, int SrcLength, int DestLength) {
  for (int I = 0; I < Count; ++I)
    Map[I] = Start + int((2 * int64_t(K0 + I) + 1) * SrcLength / (2 * int64_t(DestLength)));
}

void RepeatAcross(PixelRows Dest, int Count, int Rows, int Period) {
  for (int R = 0; R < Rows; ++R) {
    uint32_t* D = Dest.Row(R);
    // This copies forward, reading pixels it has already written, so the first Period pixels
    // repeat to the end of the row. When Count ≤ Period nothing changes.
    for (int I = Period; I < Count; ++I) D[I] = D[I - Period];
  }
}

const PixelRunKernels PlainPixelRuns { Expand24, Gather, Keyed, Keyed24, Blend, CentreMap, RepeatAcross };

}  // namespace

CentreSteps::CentreSteps(int K0, int SrcLength, int DestLength) : Divisor(2 * DestLength) {
  // The sizes of a repaint fit 32 bits, where a division costs a fraction of a 64-bit one.
  const uint64_t D = uint64_t(Divisor);
  const auto Divide = [D](uint64_t N, uint64_t& Q, uint64_t& R) {
    if (N <= UINT32_MAX)
      Q = uint32_t(N) / uint32_t(D), R = uint32_t(N) % uint32_t(D);
    else
      Q = N / D, R = N % D;
  };
  uint64_t Q, R;
  Divide((2 * uint64_t(K0) + 1) * uint64_t(SrcLength), Q, R);
  Quotient = int(uint32_t(Q));
  Remainder = int(R);
  // One index on adds 2 * SrcLength to the numerator; each further step doubles the one before.
  Divide(2 * uint64_t(SrcLength), Q, R);
  for (int K = 0; K < Steps; ++K) {
    StepQuotient[K] = int(uint32_t(Q));
    StepRemainder[K] = int(R);
    // Doubling can push the remainder past the divisor, which then carries one into the quotient.
    // For example, with D 8 and a step of 6: Q0 R6, then Q1 R4, then Q3 R0, which is 24 / 8.
    const bool Carry = 2 * R >= D;
    Q = 2 * Q + Carry;
    R = 2 * R - (Carry ? D : 0);
  }
}

const PixelRunKernels* PixelRunKernelsOf(InstructionSet Set) {
  switch (Set) {
    case InstructionSet::Plain: return &PlainPixelRuns;
#ifdef __x86_64__
    case InstructionSet::Sse2: return &Sse2PixelRuns;
    // SSE2 belongs to every x86-64 CPU. AVX2 is checked at run time.
    case InstructionSet::Avx2: return __builtin_cpu_supports("avx2") ? &Avx2PixelRuns : nullptr;
#endif
    default: return nullptr;
  }
}

const PixelRunKernels& FastestPixelRunKernels() {
  // The initializer runs once. It tries AVX2, then SSE2, and falls back to the plain kernels.
  static const PixelRunKernels& Fastest = [] () -> const PixelRunKernels& {
    for (const InstructionSet Set : { InstructionSet::Avx2, InstructionSet::Sse2 })
      if (const PixelRunKernels* K = PixelRunKernelsOf(Set))
        return *K;
    return PlainPixelRuns;
  }();
  return Fastest;
}
