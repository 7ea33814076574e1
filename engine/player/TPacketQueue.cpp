#include "engine/player/TPacketQueue.h"

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/libsdl.h"

AVPacket* FlushPacket() {
  static AVPacket Marker {};
  return &Marker;
}

void TPacketQueue::Init(TRestBell* ATaken) {
  FTaken = ATaken;
  packets.clear();
  nb_packets = size = abort_request = 0;
  mutex = LibSDL.SDL_CreateMutex();
  cond = LibSDL.SDL_CreateCond();
}

void TPacketQueue::Flush() {
  LibSDL.SDL_LockMutex(mutex);
  for (AVPacket* Packet : packets) FreePacket(Packet);
  packets.clear();
  nb_packets = size = 0;
  LibSDL.SDL_UnlockMutex(mutex);
}

void TPacketQueue::Done() {
  if (!mutex) return;
  Flush();
  LibSDL.SDL_DestroyMutex(mutex);
  LibSDL.SDL_DestroyCond(cond);
  mutex = nullptr;
  cond = nullptr;
}

int TPacketQueue::Put(AVPacket* APacket) {
  AVPacket* Queued = FlushPacket();
  if (APacket != FlushPacket()) {
    Queued = LibAVCodec.av_packet_alloc();
    if (!Queued) return -1;
    // A packet without data tells a decoder the input ended; a reference would give it an empty buffer.
    if (!APacket->data) Queued->stream_index = APacket->stream_index;
    // The libraries count the references atomically, out of the thread sanitizer's sight: a reference kept
    // here and let go of after the decoder read the data would look like a race with that read.
    else LibAVCodec.av_packet_move_ref(Queued, APacket);
  }
  LibSDL.SDL_LockMutex(mutex);
  packets.push_back(Queued);
  ++nb_packets;
  size += Queued->size + NodeSize;
  LibSDL.SDL_CondSignal(cond);
  LibSDL.SDL_UnlockMutex(mutex);
  return 0;
}

void TPacketQueue::Abort() {
  LibSDL.SDL_LockMutex(mutex);
  abort_request = 1;
  LibSDL.SDL_CondSignal(cond);
  LibSDL.SDL_UnlockMutex(mutex);
}

int TPacketQueue::Get(AVPacket*& APacket, bool ABlock) {
  int Result = 0;
  LibSDL.SDL_LockMutex(mutex);
  for (;;) {
    if (abort_request) {
      Result = -1;
      break;
    }
    if (!packets.empty()) {
      APacket = TakeFront();
      Result = 1;
      break;
    }
    if (!ABlock) break;
    LibSDL.SDL_CondWait(cond, mutex);
  }
  LibSDL.SDL_UnlockMutex(mutex);
  if (Result > 0 && FTaken) FTaken->Ring();
  return Result;
}

bool TPacketQueue::TakeFlush() {
  LibSDL.SDL_LockMutex(mutex);
  const bool First = !abort_request && !packets.empty() && packets.front() == FlushPacket();
  if (First) TakeFront();
  LibSDL.SDL_UnlockMutex(mutex);
  if (First && FTaken) FTaken->Ring();
  return First;
}

AVPacket* TPacketQueue::TakeFront() {
  AVPacket* Packet = packets.front();
  packets.pop_front();
  --nb_packets;
  size -= Packet->size + NodeSize;
  return Packet;
}

void TPacketQueue::FreePacket(AVPacket*& APacket) {
  if (APacket && APacket != FlushPacket()) LibAVCodec.av_packet_free(&APacket);
  APacket = nullptr;
}
