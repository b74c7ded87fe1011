// Recording what the program reads: the lines a session gives, and that a
// replay of them reads exactly what the recorded run read, scan for scan.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "Console.h"
#include "Diagnostics.h"
#include "Face.h"
#include "HeadlessConsole.h"
#include "ScanRecorder.h"
#include "TempFolder.h"

namespace {

namespace headless = platform::headless;

// What one frame's scans gave the program.
struct Read {
  s32 probe;
  // down has the buttons newly pressed at this scan, held those pressed at it, so letting go and
  // pressing again between two scans shows in down alone.
  u32 down;
  u32 held;
  bool valid;
  f32 x;
  f32 y;
  u16 padDown;
  u16 padHeld;
  // The floats are compared exactly: a replayed position must come back as the very value the
  // recorded run read, so rounding in the script text would show as a difference.
  bool operator==(const Read& o) const {
    return probe == o.probe && down == o.down && held == o.held &&
           valid == o.valid && x == o.x && y == o.y && padDown == o.padDown &&
           padHeld == o.padHeld;
  }
};

// GoogleTest finds this operator and prints both reads in words when ASSERT_EQ fails; without it
// the message would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Read& r) {
  return out << "probe " << r.probe << " down " << r.down << " held " << r.held
             << " ir " << r.valid << " " << r.x << "," << r.y << " pad "
             << r.padDown << "/" << r.padHeld;
}

void SetUpControllers() {
  WPAD_Init();
  WPAD_SetDataFormat(WPAD_CHAN_ALL, WPAD_FMT_BTNS_ACC_IR);
  WPAD_SetVRes(WPAD_CHAN_ALL, 640, 480);
  PAD_Init();
}

// One frame of the program's loop as far as input goes: the scans, in the
// program's order, then the retrace.
Read ScanAndRetrace() {
  PAD_ScanPads();
  WPAD_ReadPending(WPAD_CHAN_ALL, nullptr);
  u32 type = 0;
  WPADData* data = WPAD_Data(0);
  Read read{WPAD_Probe(0, &type), WPAD_ButtonsDown(0), WPAD_ButtonsHeld(0),
            data->ir.valid != 0,  data->ir.x,          data->ir.y,
            PAD_ButtonsDown(0),   PAD_ButtonsHeld(0)};
  VIDEO_WaitVSync();
  return read;
}

// Records a session: before[i] runs before the scans of frame i + 1.
// Returns the recorded script.
template <typename Input>
std::string Record(int frames, Input before,
                   std::vector<Read>* reads = nullptr) {
  // EXPECT, since the ASSERT macros return without a value and cannot be used in a function that
  // returns a string.
  EXPECT_TRUE(platform::UseHeadlessFace(platform::HeadlessOptions{}));
  SetUpControllers();
  auto stream = std::make_unique<std::ostringstream>();
  // The recorder takes over the stream, so this plain pointer is the way back to the text. It is
  // good only while the recorder keeps the stream, which is why the text is copied out before the
  // recorder is given up.
  std::ostringstream* text = stream.get();
  platform::CurrentFace().State().SetRecorder(
      std::make_unique<platform::ScanRecorder>(std::move(stream), "session.txt",
                                               ""));
  // Without this retrace the first pass of the loop would not fall on frame 1, and the expected
  // lines would be off by one.
  VIDEO_WaitVSync();  // the start-up picture, frame 0
  for (int frame = 1; frame <= frames; ++frame) {
    before(frame);
    Read read = ScanAndRetrace();
    if (reads) reads->push_back(read);
  }
  std::string script = text->str();
  platform::CurrentFace().State().SetRecorder(nullptr);
  return script;
}

// The event lines only, without the heading comments.
std::string Events(const std::string& script) {
  std::istringstream in(script);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') out += line + "\n";
  }
  return out;
}

TEST(ScanRecorder, WritesWhatChangedAtTheFrameOfTheScan) {
  struct Case {
    const char* what;
    void (*input)(int frame);
    const char* lines;
  };
  const Case cases[] = {
      {"a click held over two scans",
       [](int f) {
         if (f == 2) headless::PressRemote(WPAD_BUTTON_A);
         if (f == 4) headless::ReleaseRemote(WPAD_BUTTON_A);
       },
       "2 press A\n4 release A\n"},
      {"pressed and let go between two scans",
       [](int f) {
         // The scan of frame 2 still reports the short press; the button is gone by the next scan,
         // so the release is written one frame later.
         if (f == 2) {
           headless::PressRemote(WPAD_BUTTON_A);
           headless::ReleaseRemote(WPAD_BUTTON_A);
         }
       },
       "2 press A\n3 release A\n"},
      {"let go and pressed again between two scans",
       [](int f) {
         // B is held at the scans of frames 2 and 3 alike, so held does not change. Only the new
         // press in between shows, and a tap of a held button stands for it.
         if (f == 1) headless::PressRemote(WPAD_BUTTON_B);
         if (f == 3) {
           headless::ReleaseRemote(WPAD_BUTTON_B);
           headless::PressRemote(WPAD_BUTTON_B);
         }
       },
       "1 press B\n3 tap B\n"},
      {"a tap while nothing is held",
       [](int f) {
         if (f == 2) headless::TapRemote(WPAD_BUTTON_HOME);
       },
       "2 press HOME\n3 release HOME\n"},
      {"the pointer moves, stays, leaves and comes back",
       [](int f) {
         // Frame 2 gets no line because the pointer stayed. Frame 5 repeats the position of frame
         // 3 in full, since the off at frame 4 came between.
         if (f == 1) headless::SetPointer(362, 240);
         if (f == 3) headless::SetPointer(362.5f, 0.25f);
         if (f == 4) headless::SetPointerOff();
         if (f == 5) headless::SetPointer(362.5f, 0.25f);
       },
       "1 pointer 362 240\n3 pointer 362.5 0.25\n4 pointer off\n5 pointer 362.5 0.25\n"},
      {"the remote goes away and comes back",
       [](int f) {
         if (f == 2) headless::SetRemoteConnected(false);
         if (f == 3) headless::SetRemoteConnected(true);
       },
       "2 remote off\n3 remote on\n"},
      {"the GameCube pad",
       [](int f) {
         // Two buttons in one frame give a line each, Z before A although the mask names A first.
         // A stays held to the end, so it gets no release.
         if (f == 1) headless::PressPad(PAD_BUTTON_A | PAD_TRIGGER_Z);
         if (f == 2) headless::ReleasePad(PAD_TRIGGER_Z);
         if (f == 3) headless::TapPad(PAD_BUTTON_START);
       },
       "1 press GC_Z\n1 press GC_A\n2 release GC_Z\n3 press GC_START\n4 release GC_START\n"},
      {"nothing done, nothing written", [](int) {}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Events(Record(6, c.input)), c.lines) << c.what;
  }
}

TEST(ScanRecorder, TheSeedComesFirstAndTheEndLast) {
  auto stream = std::make_unique<std::ostringstream>();
  std::ostringstream* text = stream.get();
  platform::ScanRecorder recorder(std::move(stream), "session.txt",
                                  "Recorded by a test\nreplay session.txt");
  recorder.Seed(4242);
  recorder.Remote(1, {true, true, 10, 20, 0, 0});
  EXPECT_TRUE(recorder.Finish(7));
  EXPECT_EQ(Events(text->str()), "0 seed 4242\n1 pointer 10 20\n7 end\n");
  // rfind from position 0 tests only the beginning. Each line of the two-line heading gets its own
  // comment sign, or the second would stand in the script as an event.
  EXPECT_EQ(
      text->str().rfind("# Recorded by a test\n# replay session.txt\n", 0), 0u);
}

TEST(ScanRecorder, AFileThatCannotBeWrittenIsRefused) {
  std::string error;
  EXPECT_EQ(
      platform::ScanRecorder::Create("/nonexistent/dir/session.txt", "", error),
      nullptr);
  EXPECT_EQ(error, "No such file or directory");
}

TEST(ScanRecorder, AWriteThatFailsIsReported) {
  std::string error;
  // /dev/full opens normally and refuses the bytes, so Create succeeds and the loss shows at
  // Finish.
  auto recorder = platform::ScanRecorder::Create("/dev/full", "", error);
  ASSERT_NE(recorder, nullptr) << error;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(recorder->Finish(3));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            platform::Diagnostics::ProgramName() +
                ": the recording /dev/full is incomplete\n");
}

// A long session of random input, every kind the console takes, at random
// moments between scans; its replay must read the same in every frame.
TEST(ScanRecorder, AReplayReadsWhatTheRecordedRunRead) {
  constexpr int kFrames = 2000;
  std::mt19937 random(12345);
  const u32 remoteButtons[] = {WPAD_BUTTON_A, WPAD_BUTTON_B, WPAD_BUTTON_HOME,
                               WPAD_BUTTON_1, WPAD_BUTTON_UP};
  const u16 padButtons[] = {PAD_BUTTON_A, PAD_TRIGGER_Z, PAD_BUTTON_START};
  auto input = [&](int) {
    int actions = std::uniform_int_distribution<int>(0, 3)(random);
    for (int i = 0; i < actions; ++i) {
      u32 r = remoteButtons[random() % 5];
      u16 p = padButtons[random() % 3];
      // Values 0 to 7 pick one action each and 8 to 11 all move the pointer, so about a third of
      // the actions are moves.
      switch (random() % 12) {
        case 0: headless::PressRemote(r); break;
        case 1: headless::ReleaseRemote(r); break;
        case 2: headless::TapRemote(r); break;
        case 3: headless::PressPad(p); break;
        case 4: headless::ReleasePad(p); break;
        case 5: headless::TapPad(p); break;
        case 6: headless::SetPointerOff(); break;
        case 7: headless::SetRemoteConnected(random() % 4 != 0); break;
        default:
          // Positions come in tenths, from 0 to 639.9 across: a draw of 3625 gives 362.5. Many
          // tenths have no exact binary form, so this also tests that the script's decimals read
          // back to the same float.
          headless::SetPointer(static_cast<f32>(random() % 6400) / 10,
                               static_cast<f32>(random() % 4800) / 10);
      }
    }
  };
  std::vector<Read> recorded;
  const std::string script = Record(kFrames, input, &recorded);

  TempFolder folder;
  const std::string path = folder.File("session.txt");
  std::ofstream(path) << script;
  platform::HeadlessOptions options;
  options.scriptPath = path;
  ASSERT_TRUE(platform::UseHeadlessFace(options));
  SetUpControllers();
  // The same start-up retrace as in Record; without it the replay would run one frame behind the
  // recorded reads.
  VIDEO_WaitVSync();
  for (int frame = 1; frame <= kFrames; ++frame) {
    Read replayed = ScanAndRetrace();
    // The reads begin with frame 1, so frame 1 is compared with recorded[0]. ASSERT stops at the
    // first frame that differs, where the replay went astray.
    ASSERT_EQ(replayed, recorded[frame - 1]) << "frame " << frame;
  }
}

}  // namespace
