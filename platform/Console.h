// Console system services: the time base, the Wii Remote and GameCube
// controller services, the audio DMA, the data cache and mutexes, by the
// names the program calls them.
//
// The program above this layer calls only these operations and never learns
// which face (a real window or the headless virtual console) provides them.
// This header deliberately offers nothing more than the program needs: no
// motion sensing, no extension controllers, no threads, no storage.
#pragma once

#include <cstdint>

typedef uint8_t u8;
typedef uint16_t u16;
typedef uint32_t u32;
typedef uint64_t u64;
typedef int32_t s32;
typedef float f32;

// ---------------------------------------------------------------- time base
// Ticks of the console's free-running time base. Only differences mean
// anything. Headless: advances exactly one frame
// period (TB_TICKS_PER_FRAME) per retrace, starting at 0.
constexpr u64 TB_TICKS_PER_SECOND = 60750000ull;
constexpr u64 TB_TICKS_PER_FRAME = TB_TICKS_PER_SECOND / 60;  // 1 012 500
u64 gettime();

// ---------------------------------------------------------- video retrace
// Waits for the next vertical retrace without showing anything new. Called
// only by the failure screen's idle loop, so that idling neither spins the
// CPU nor stops the desktop window from answering its close button.
void VIDEO_WaitVSync();

// ------------------------------------------------------------ Wii Remote
enum : s32 {
  WPAD_CHAN_ALL = -1,
  WPAD_CHAN_0 = 0,
  WPAD_MAX_WIIMOTES = 4,
};

enum : s32 {
  WPAD_FMT_BTNS = 0,
  WPAD_FMT_BTNS_ACC = 1,
  WPAD_FMT_BTNS_ACC_IR = 2,
};

enum : s32 {
  WPAD_ERR_NONE = 0,
  WPAD_ERR_NO_CONTROLLER = -1,
  WPAD_ERR_BAD_CHANNEL = -2,
};

// Button masks. The three the program binds are fixed; the rest exist so
// that scripts and the desktop can press every button of a remote.
enum : u32 {
  WPAD_BUTTON_2 = 0x0001,
  WPAD_BUTTON_1 = 0x0002,
  WPAD_BUTTON_B = 0x0004,
  WPAD_BUTTON_A = 0x0008,
  WPAD_BUTTON_MINUS = 0x0010,
  WPAD_BUTTON_HOME = 0x0080,
  WPAD_BUTTON_LEFT = 0x0100,
  WPAD_BUTTON_RIGHT = 0x0200,
  WPAD_BUTTON_DOWN = 0x0400,
  WPAD_BUTTON_UP = 0x0800,
  WPAD_BUTTON_PLUS = 0x1000,
};

// Infrared pointer of one remote. x and y are in the resolution given to
// WPAD_SetVRes; valid is 0 while the remote points away from the screen.
struct ir_t {
  s32 valid;
  f32 x;
  f32 y;
  f32 z;
  f32 angle;
};

struct WPADData {
  u32 btns_h;  // held at the latest WPAD_ReadPending
  u32 btns_d;  // went down since the WPAD_ReadPending before it
  ir_t ir;
};

typedef void (*WPADDataCallback)(s32 chan, const WPADData* data);

// Called once by the controller device's Initialize, in this order.
s32 WPAD_Init();
s32 WPAD_SetDataFormat(s32 chan, s32 fmt);
s32 WPAD_SetVRes(s32 chan, u32 xres, u32 yres);

// Called once per frame by the controller device's scan. Takes in what the
// remotes reported since the previous call: a button pressed (and perhaps
// released again) since then reads as down, and as held, in this read.
s32 WPAD_ReadPending(s32 chan, WPADDataCallback cb);

// Called by the controller device each frame it reads the pointer, before
// WPAD_Data. WPAD_ERR_NONE when a remote is connected and ready on chan;
// type may be null and is set to 0 otherwise.
s32 WPAD_Probe(s32 chan, u32* type);

// Called by the controller device right after WPAD_Probe, for the pointer.
// The latest report of chan, or null for a channel outside 0 to 3. The
// pointer stays valid until the next WPAD_ReadPending.
WPADData* WPAD_Data(s32 chan);

// Called by the controller device's action queries, after the frame's
// scan. Button masks of the latest read; 0 for a channel with no remote.
u32 WPAD_ButtonsDown(s32 chan);
u32 WPAD_ButtonsHeld(s32 chan);

// ------------------------------------------------------ GameCube controller
enum : u16 {
  PAD_BUTTON_LEFT = 0x0001,
  PAD_BUTTON_RIGHT = 0x0002,
  PAD_BUTTON_DOWN = 0x0004,
  PAD_BUTTON_UP = 0x0008,
  PAD_TRIGGER_Z = 0x0010,
  PAD_TRIGGER_R = 0x0020,
  PAD_TRIGGER_L = 0x0040,
  PAD_BUTTON_A = 0x0100,
  PAD_BUTTON_B = 0x0200,
  PAD_BUTTON_X = 0x0400,
  PAD_BUTTON_Y = 0x0800,
  PAD_BUTTON_START = 0x1000,
};

// Called by the controller device: PAD_Init once, PAD_ScanPads once per
// frame (same down/held rule as WPAD_ReadPending). Masks are 0 for a port
// with no controller or outside 0 to 3.
u32 PAD_Init();
u32 PAD_ScanPads();
u16 PAD_ButtonsDown(s32 port);
u16 PAD_ButtonsHeld(s32 port);

// ------------------------------------------------------------- audio DMA
// Audio frames are 32-bit words, 48 000 per second: left channel in the high
// 16 bits, right in the low 16, each a signed 16-bit sample. The layer reads
// them as integers, so the layout does not depend on byte order.
enum : u32 {
  AI_SAMPLERATE_32KHZ = 0,
  AI_SAMPLERATE_48KHZ = 1,
};

typedef void (*AIDCallback)(void);

// Called by the mixer's Initialize, in this order: AUDIO_Init,
// AUDIO_SetDSPSampleRate, AUDIO_RegisterDMACallback, AUDIO_InitDMA,
// AUDIO_StartDMA. After that the registered function runs each time a block
// has played: on the desktop's audio thread in the window, inside the
// retrace in the headless console (one 96 000-frame block per 120 frames).
// It normally stops the DMA, queues the next block and starts it again.
void AUDIO_Init(void* stack);
void AUDIO_SetDSPSampleRate(u32 rate);
AIDCallback AUDIO_RegisterDMACallback(AIDCallback callback);

// The block to play: 32-byte aligned, len a multiple of 32 bytes. The block
// is read while it plays, so it must stay alive and untouched until its
// completion call. (A pointer, not the console's 32-bit address, so that it
// survives on 64-bit desktops.)
void AUDIO_InitDMA(const void* start, u32 len);
void AUDIO_StartDMA();
void AUDIO_StopDMA();

// Called by the mixer after filling a block: its bytes reach memory before
// the DMA reads them. A compiler fence on the desktop.
void DCFlushRange(void* start, u32 len);

// --------------------------------------------------------- random numbers
// The C library's rand and srand, giving glibc's numbers on every system
// (Windows' C library has a generator of its own), so that one seed draws
// the same specks and bugs everywhere. Called by the program where C would
// call srand and rand, and by the faces that seed a run. RAND_Next gives 0
// to 2^31 - 1; before any RAND_Seed it draws as after RAND_Seed(1).
void RAND_Seed(u32 seed);
s32 RAND_Next();

// ---------------------------------------------------------------- mutexes
typedef u32 mutex_t;
constexpr mutex_t LWP_MUTEX_NULL = 0xffffffffu;

// Called by the mixer's critical sections: Init once from the mixer's
// Initialize, Lock and Unlock around every use of the shared play list, on
// the main thread and in the completion. Init creates a mutex into *m
// (recursive when asked); Lock returns 0 once the caller holds it, an error
// for an unknown handle; Unlock releases one level. Destroy is called only
// when a mixer is torn down, which the program itself never does.
s32 LWP_MutexInit(mutex_t* m, bool use_recursive);
s32 LWP_MutexLock(mutex_t m);
s32 LWP_MutexUnlock(mutex_t m);
s32 LWP_MutexDestroy(mutex_t m);
