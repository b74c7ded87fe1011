// The console's system services by their console names, on the face in use.

#include <atomic>

#include "Console.h"
#include "Face.h"
#include "GlibcRandom.h"
#include "MutexTable.h"

using platform::CurrentFace;
using platform::Face;

u64 gettime() { return CurrentFace().Ticks(); }

void VIDEO_WaitVSync() { CurrentFace().PassRetrace(false); }

// ------------------------------------------------------------ Wii Remote
namespace {

bool IsChannel(s32 chan) { return chan >= 0 && chan < WPAD_MAX_WIIMOTES; }

bool Connected(Face& face, s32 chan) {
  return chan == WPAD_CHAN_0 && face.State().RemoteConnected();
}

void TakeInRemote(Face& face, s32 chan) {
  platform::ControllerState& state = face.State().Remote(chan);
  state.Scan();
  WPADData& data = face.State().RemoteData(chan);
  data = WPADData{};
  if (!Connected(face, chan)) return;
  data.btns_d = state.Down();
  data.btns_h = state.Held();
  if (face.State().PointerOn()) {
    data.ir.valid = 1;
    data.ir.x = face.State().PointerX() * face.State().PointerResolutionX() /
                Face::kWidth;
    data.ir.y = face.State().PointerY() * face.State().PointerResolutionY() /
                Face::kHeight;
    data.ir.z = 1.0f;
  }
}

}  // namespace

s32 WPAD_Init() {
  CurrentFace();
  return WPAD_ERR_NONE;
}

s32 WPAD_SetDataFormat(s32 chan, s32 fmt) {
  if (chan != WPAD_CHAN_ALL && !IsChannel(chan)) return WPAD_ERR_BAD_CHANNEL;
  if (fmt < WPAD_FMT_BTNS || fmt > WPAD_FMT_BTNS_ACC_IR)
    return WPAD_ERR_BAD_CHANNEL;
  return WPAD_ERR_NONE;
}

s32 WPAD_SetVRes(s32 chan, u32 xres, u32 yres) {
  if (chan != WPAD_CHAN_ALL && !IsChannel(chan)) return WPAD_ERR_BAD_CHANNEL;
  CurrentFace().State().SetPointerResolution(xres, yres);
  return WPAD_ERR_NONE;
}

s32 WPAD_ReadPending(s32 chan, WPADDataCallback cb) {
  if (chan != WPAD_CHAN_ALL && !IsChannel(chan)) return WPAD_ERR_BAD_CHANNEL;
  Face& face = CurrentFace();
  face.State().CountScan();
  s32 first = chan == WPAD_CHAN_ALL ? 0 : chan;
  s32 last = chan == WPAD_CHAN_ALL ? WPAD_MAX_WIIMOTES - 1 : chan;
  s32 reports = 0;
  for (s32 c = first; c <= last; ++c) {
    TakeInRemote(face, c);
    if (!Connected(face, c)) continue;
    ++reports;
    if (cb) cb(c, &face.State().RemoteData(c));
  }
  if (first == 0) face.State().RecordRemoteScan();
  return reports;
}

s32 WPAD_Probe(s32 chan, u32* type) {
  if (type) *type = 0;
  if (!IsChannel(chan)) return WPAD_ERR_BAD_CHANNEL;
  return Connected(CurrentFace(), chan) ? WPAD_ERR_NONE
                                        : WPAD_ERR_NO_CONTROLLER;
}

WPADData* WPAD_Data(s32 chan) {
  if (!IsChannel(chan)) return nullptr;
  return &CurrentFace().State().RemoteData(chan);
}

u32 WPAD_ButtonsDown(s32 chan) {
  return IsChannel(chan) ? CurrentFace().State().RemoteData(chan).btns_d : 0;
}

u32 WPAD_ButtonsHeld(s32 chan) {
  return IsChannel(chan) ? CurrentFace().State().RemoteData(chan).btns_h : 0;
}

// ------------------------------------------------------ GameCube controller
// Port 0 always has a controller; the other three are empty.
u32 PAD_Init() {
  CurrentFace();
  return 1;
}

u32 PAD_ScanPads() {
  Face& face = CurrentFace();
  face.State().CountScan();
  face.State().Pad().Scan();
  face.State().RecordPadScan();
  return 1;
}

u16 PAD_ButtonsDown(s32 port) {
  return port == 0 ? static_cast<u16>(CurrentFace().State().Pad().Down()) : 0;
}

u16 PAD_ButtonsHeld(s32 port) {
  return port == 0 ? static_cast<u16>(CurrentFace().State().Pad().Held()) : 0;
}

// ------------------------------------------------------------- audio DMA
void AUDIO_Init(void*) { CurrentFace().OnAudioInit(); }

// Only 48 kHz is ever asked for, and the output always plays 48 kHz.
void AUDIO_SetDSPSampleRate(u32) {}

AIDCallback AUDIO_RegisterDMACallback(AIDCallback callback) {
  return CurrentFace().State().Audio().RegisterCallback(callback);
}

void AUDIO_InitDMA(const void* start, u32 len) {
  CurrentFace().State().Audio().Init(start, len);
}

void AUDIO_StartDMA() { CurrentFace().State().Audio().Start(); }

void AUDIO_StopDMA() { CurrentFace().State().Audio().Stop(); }

// The desktop's caches are coherent, and the DMA takes its block under the
// audio lock, which publishes the mixer's stores to the audio thread; all
// that is left is to keep the compiler from sinking them past this call.
void DCFlushRange(void*, u32) {
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

// ---------------------------------------------------------------- mutexes
s32 LWP_MutexInit(mutex_t* m, bool use_recursive) {
  return platform::MutexTable::Instance().Create(m, use_recursive);
}

s32 LWP_MutexLock(mutex_t m) {
  return platform::MutexTable::Instance().Lock(m);
}

s32 LWP_MutexUnlock(mutex_t m) {
  return platform::MutexTable::Instance().Unlock(m);
}

s32 LWP_MutexDestroy(mutex_t m) {
  return platform::MutexTable::Instance().Destroy(m);
}

// --------------------------------------------------------- random numbers
namespace {

// One generator for the whole program, as C's rand has.
platform::GlibcRandom& Generator() {
  static platform::GlibcRandom generator;
  return generator;
}

}  // namespace

void RAND_Seed(u32 seed) { Generator().Seed(seed); }

s32 RAND_Next() { return Generator().Next(); }
