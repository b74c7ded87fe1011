// The launcher end to end: the demo program and an idling program run
// headless through the real main, judged by exit status and outputs.

#include <gtest/gtest.h>

#include <sndfile.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "ImageData.h"
#include "SpriteKit.h"
#include "TempFolder.h"

namespace {

// Drives the demo and idle programs as child processes through a shell and checks what they leave
// behind: exit status, captured output, trace, audio and picture files. A test builds paths in the
// fixture's folder, writes an input script there if it needs one, then hands an argument string to
// Start, which waits for the child to end before reading its output back. Files are therefore
// complete when the checks open them. The statuses expected here are 0 for success, 1 after the
// failure screen, 2 for refused options or input and 3 for an output that was lost.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Binary mode keeps picture bytes exact for comparison. A file that cannot be opened gives an
// empty string, just as an empty file does, so a caller that must tell them apart has to check
// separately.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test keeps its files in a folder of its own, so that tests running
// in parallel, and other builds' runs, never share one.
class Launcher : public ::testing::Test {
 protected:
  std::string Temp(const std::string& name) const { return folder.File(name); }

  // streams: shell redirections after the captured ones, which they
  // override ("1>&-" closes standard output, ">/dev/full" fills it).
  Outcome Start(const std::string& program, const std::string& args,
                const std::string& streams = "") const {
    // The capture names are the same for each call, so a second Start in one test overwrites the
    // first one's files. That does no harm because both are read into the Outcome before
    // returning.
    std::string out = Temp("stdout.txt");
    std::string err = Temp("stderr.txt");
    // The shell splits this string at spaces, which lets args carry several options. It applies
    // redirections from left to right, so streams has to come last to win: with "1>&-" the capture
    // file is still created, but stays empty.
    std::string command = "env -u DISPLAY " + program + " " + args + " >" +
                          out + " 2>" + err + " " + streams;
    int raw = std::system(command.c_str());
    // The exit code means something only when the child exited normally; otherwise -1 stands in,
    // which no test expects. A program killed by a signal may also show up as the shell's own exit
    // code, 128 plus the signal number.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
  }

  Outcome Demo(const std::string& args) const { return Start(KITDEMO, args); }

  std::string WriteScript(const std::string& name,
                          const std::string& text) const {
    std::string path = Temp(name);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a child process can read it.
    std::ofstream(path) << text;
    return path;
  }

  TempFolder folder;
};

// Counts newline characters, so a last line that lacks one is not counted. A trace passes its line
// check only if each record is ended properly.
long Lines(const std::string& text) {
  return std::count(text.begin(), text.end(), '\n');
}

// The audio file as a WAV reader sees it: its format and its frames.
struct Audio {
  int format = 0;
  int rate = 0;
  int channels = 0;
  // Stays -1 when the file could not be opened, which keeps that case apart from a readable file
  // of zero frames.
  sf_count_t frames = -1;
};

Audio ReadAudio(const std::string& path) {
  // libsndfile wants the format field zero before opening for reading, so the whole structure is
  // cleared.
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  // An unreadable file gives the defaults, so the caller's comparisons fail with -1 frames instead
  // of this helper stopping the test.
  if (!file) return {};
  sf_close(file);
  return {info.format, info.samplerate, info.channels, info.frames};
}

TEST_F(Launcher, HelpVersionAndRefusals) {
  Outcome help = Demo("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--screenshot FRAME:PATH"), std::string::npos);
  Outcome version = Demo("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "numora 0.1\n");
  Outcome bogus = Demo("--headless --bogus");
  EXPECT_EQ(bogus.status, 2);
  EXPECT_EQ(bogus.err, "numora: unknown option --bogus (try --help)\n");
  // A refusal goes to standard error alone, so a script that captures standard output gets nothing
  // it could mistake for a result.
  EXPECT_EQ(bogus.out, "");
}

TEST_F(Launcher, BadScriptIsRefusedBeforeAnythingRuns) {
  std::string script = WriteScript("bad.txt", "1 pointer 10 10\n2 press Q\n");
  std::string trace = Temp("bad_trace.json");
  // Clears the path first, so that a trace found after the run could only have come from the run.
  std::remove(trace.c_str());
  Outcome run = Demo("--headless --script " + script + " --trace " + trace);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, script + ":2: unknown button \"Q\"\n");
  EXPECT_FALSE(std::ifstream(trace).good()) << "nothing was started";
}

TEST_F(Launcher, FrameLimitTraceAudioAndDisplay) {
  // Button A goes down twice, by the tap at frame 5 and the press at frame 9. The limit of 20
  // leaves room after the release at 12 to see that it prints nothing.
  std::string script = WriteScript("taps.txt",
                                   "1 pointer 300 240\n"
                                   "5 tap A\n"
                                   "9 press A\n"
                                   "12 release A\n");
  std::string trace = Temp("trace.json");
  std::string wav = Temp("out.wav");
  Outcome run = Demo("--headless --frames 20 --script " + script + " --trace " +
                     trace + " --audio-out " + wav + " --print-display");
  ASSERT_EQ(run.status, 0) << run.err;
  // Each line is a frame, a tab and the displayed value: 0 at frame 1, 1 at frame 5, 2 at frame 9.
  // Frames where the value stays the same print no line.
  EXPECT_EQ(run.out, "1\t0\n5\t1\n9\t2\n");
  std::string lines = Slurp(trace);
  EXPECT_EQ(Lines(lines), 21) << "frames 0 to 20";
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test: frame 0 must be the first record.
  EXPECT_EQ(lines.rfind("{\"frame\": 0, \"scans\": 0, \"draws\": []}\n", 0),
            0u);
  EXPECT_NE(
      lines.find(
          "{\"frame\": 10, \"scans\": 2, \"draws\": [{\"image\": \"Backdrop\""),
      std::string::npos);
  // This search covers the whole trace, so the Ring may match in whichever frame has it. The text
  // stops after 0.8, so further digits of the zoom are accepted.
  EXPECT_NE(
      lines.find("{\"image\": \"Ring\", \"frame\": 0, \"x\": 280, \"y\": 212, "
                 "\"ref\": \"topleft\", \"zoom\": 0.8"),
      std::string::npos);
  Audio audio = ReadAudio(wav);
  EXPECT_EQ(audio.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16)
      << "a plain WAV while it fits one";
  EXPECT_EQ(audio.rate, 48000);
  EXPECT_EQ(audio.channels, 2);
  // One video frame carries 800 audio frames, which is 48000 / 60, so 21 video frames give 16800.
  EXPECT_EQ(audio.frames, 21 * 800) << "frames 0 to 20";
}

TEST_F(Launcher, HomeEndsTheRunAndStillFinishesTheFiles) {
  std::string script =
      WriteScript("home.txt", "1 pointer 300 240\n30 press HOME\n");
  std::string trace = Temp("home.json");
  std::string wav = Temp("home.wav");
  // There is no --frames here: the HOME press at frame 30 is the only thing that ends the run, and
  // Start waits without a time limit.
  Outcome run = Demo("--headless --script " + script + " --trace " + trace +
                     " --audio-out " + wav);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Lines(Slurp(trace)), 30)
      << "frames 0 to 29; the program left in 30";
  // Frames 0 to 29 give 24000 audio frames. The count comes from what libsndfile makes of the
  // header, so a length that was never filled in would show.
  EXPECT_EQ(ReadAudio(wav).frames, 30 * 800)
      << "the header was finished at exit";
}

TEST_F(Launcher, ScreenshotsAreDeterministicPngs) {
  std::string script = WriteScript("shot.txt", "1 pointer 100 100\n");
  std::string first = Temp("shot1.png");
  std::string second = Temp("shot2.png");
  // The two pictures come from separate processes with the same script and frame, so state that
  // differs from run to run would show as differing bytes.
  ASSERT_EQ(Demo("--headless --frames 8 --script " + script +
                 " --screenshot 8:" + first)
                .status,
            0);
  ASSERT_EQ(Demo("--headless --frames 8 --script " + script +
                 " --screenshot 8:" + second)
                .status,
            0);
  std::string a = Slurp(first);
  // Two missing files would both read as empty and compare equal, so the comparison below needs
  // this check.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, Slurp(second));
  wsp::Image image;
  EXPECT_EQ(image.LoadImage(a.data(), wsp::IMG_LOAD_TYPE_BUFFER, a.size()),
            wsp::IMG_LOAD_ERROR_NONE);
  EXPECT_EQ(image.GetWidth(), 640u);
  EXPECT_EQ(image.GetHeight(), 480u);
}

TEST_F(Launcher, FailureScreenIdlesAndEndsWithStatusOne) {
  std::string shot = Temp("red.png");
  std::string trace = Temp("red.json");
  Outcome run =
      Start(IDLEPROGRAM, "--headless --frames 5 --screenshot 4:" + shot +
                             " --trace " + trace);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Lines(Slurp(trace)), 6);
  std::string bytes = Slurp(shot);
  wsp::Image image;
  ASSERT_EQ(
      image.LoadImage(bytes.data(), wsp::IMG_LOAD_TYPE_BUFFER, bytes.size()),
      wsp::IMG_LOAD_ERROR_NONE);
  // These are assertions because the loop below reads 640 x 480 x 4 bytes and would run past the
  // end of a smaller picture.
  ASSERT_EQ(image.GetWidth(), 640u);
  ASSERT_EQ(image.GetHeight(), 480u);
  const u8* pixels = image.Data()->Pixels();
  // Counting gives one failure message for the whole picture instead of up to 307200.
  long notRed = 0;
  for (size_t i = 0; i < 640u * 480u * 4u; i += 4) {
    // Four bytes to a pixel, in the order red, green, blue, alpha: opaque red is 255, 0, 0, 255.
    if (pixels[i] != 255 || pixels[i + 1] != 0 || pixels[i + 2] != 0 ||
        pixels[i + 3] != 255) {
      ++notRed;
    }
  }
  EXPECT_EQ(notRed, 0)
      << "the idle frame shows the red failure screen; first pixel "
      << +pixels[0] << "," << +pixels[1] << "," << +pixels[2];
  // The frame loop would have flushed; the idle loop only waits: frame 1 is
  // the red flush, and it stays on screen.
  Outcome limitAtRed = Start(IDLEPROGRAM, "--headless --frames 1");
  EXPECT_EQ(limitAtRed.status, 0) << "frame 1 was shown by a flush";
}

// Every output that is asked for and lost fails the run with status 3,
// however it ends (frame limit, HOME, the red screen); what cannot even be
// created, and input that cannot be read honestly, is refused with 2.
TEST_F(Launcher, LostOutputsAndUnreadableInputFailTheRun) {
  // Ends the run by HOME at frame 30, so the rows using it take no --frames. It shows that a loss
  // is reported on this way out as well as at the frame limit.
  const std::string home =
      " --script " +
      WriteScript("lost_home.txt", "1 pointer 300 240\n30 press HOME\n");
  // The tap makes the displayed value change, so there are display lines to lose. It does not end
  // the run, so its rows need --frames.
  const std::string typed =
      " --script " +
      WriteScript("lost_typed.txt", "1 pointer 300 240\n5 tap A\n");
  // Nobody reads it: opening it to write would wait for ever.
  const std::string fifo = Temp("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* program;
    std::string args;
    const char* streams;
    int status;
    std::string message;  // on standard error
  };
  // /dev/full opens normally and then fails each write with "No space left on device", so those
  // rows expect 3, while a path that cannot be opened at all expects 2. The first row is the
  // control where everything succeeds. A row holds one message, so the run that loses both its
  // trace and its recording appears twice, once for each message.
  const Case cases[] = {
      {KITDEMO,
       "--frames 5 --trace " + Temp("fine.json") + " --print-display" + typed,
       "", 0, ""},
      {KITDEMO, "--frames 5 --trace /dev/full", "", 3,
       "numora: cannot write the trace /dev/full: No space left on device"},
      {KITDEMO, "--frames 5 --audio-out /dev/full", "", 3,
       "numora: cannot write the audio /dev/full"},
      {KITDEMO, "--frames 5 --screenshot 5:/dev/full", "", 3,
       "numora: cannot write the screenshot /dev/full"},
      {KITDEMO, "--frames 5 --screenshot 9:" + Temp("never.png"), "", 3,
       "frame 9 was never shown"},
      {KITDEMO, "--frames 5 --screenshot 3:/nonexistent/dir/x.png", "", 2,
       "numora: cannot write the screenshot /nonexistent/dir/x.png: No such file or directory"},
      {KITDEMO, "--frames 5 --screenshot 3:" + ::testing::TempDir(), "", 2,
       "it is a folder"},
      {KITDEMO, home + " --trace /dev/full", "", 3,
       "numora: cannot write the trace /dev/full"},
      {KITDEMO, home + " --audio-out /dev/full", "", 3,
       "numora: cannot write the audio /dev/full"},
      {KITDEMO, home + " --screenshot 10:/dev/full", "", 3,
       "numora: cannot write the screenshot /dev/full"},
      {KITDEMO, home + " --screenshot 50:" + Temp("after_home.png"), "", 3,
       "frame 50 was never shown"},
      {KITDEMO, "--frames 8 --print-display" + typed, ">/dev/full", 3,
       "(--print-display) to standard output"},
      {KITDEMO, "--frames 8 --print-display" + typed, "1>&-", 3,
       "(--print-display) to standard output"},
      {KITDEMO, home + " --print-display", "1>&-", 3,
       "(--print-display) to standard output"},
      {IDLEPROGRAM, "--frames 5 --trace /dev/full", "", 3,
       "numora: cannot write the trace /dev/full"},
      {KITDEMO, "--frames 5 --record /dev/full", "", 3,
       "numora: the recording /dev/full is incomplete"},
      {KITDEMO, home + " --record /dev/full", "", 3,
       "numora: the recording /dev/full is incomplete"},
      {KITDEMO, "--frames 5 --record /dev/full --trace /dev/full", "", 3,
       "numora: cannot write the trace /dev/full"},
      {KITDEMO, "--frames 5 --record /dev/full --trace /dev/full", "", 3,
       "numora: the recording /dev/full is incomplete"},
      {KITDEMO, "--frames 5 --record /nonexistent/dir/s.txt", "", 2,
       "numora: cannot write the recording /nonexistent/dir/s.txt"},
      {KITDEMO, "--frames 5 --script -", "0<&-", 2,
       "-:0: cannot read the script: standard input is not open for reading"},
      {KITDEMO, "--frames 5 --script /dev/zero", "", 2,
       "/dev/zero:1: line too long"},
      {KITDEMO, "--frames 5 --trace " + fifo, "", 2,
       "cannot write the trace " + fifo + ": no program reads the FIFO"},
      {KITDEMO, "--frames 5 --record " + fifo, "", 2,
       "cannot write the recording " + fifo + ": no program reads the FIFO"},
      {KITDEMO, "--frames 5 --screenshot 3:" + fifo, "", 2,
       "cannot write the screenshot " + fifo + ": no program reads the FIFO"},
      {KITDEMO, "--frames 5 --audio-out " + fifo, "", 2,
       "cannot write the audio " + fifo + ": it is a pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args + " " + c.streams);
    // The leading --headless is added here for all rows, so a new row must not rely on having a
    // display.
    Outcome run = Start(c.program, "--headless " + c.args, c.streams);
    EXPECT_EQ(run.status, c.status) << run.err;
    // An empty message is found at position 0 in whatever text there is, so this check says
    // nothing for the successful row; the one below does.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    if (c.status == 0) {
      EXPECT_EQ(run.err, "");
    }
  }
}

// An output that is the script, or another output, however spelled, is
// refused before anything is written: the script is left as it was.
TEST_F(Launcher, OutputsThatAreTheScriptOrEachOtherAreRefused) {
  const std::string scriptText = "1 pointer 300 240\n";
  struct Pair {
    const char* first;   // its option, naming the file as made
    const char* second;  // its option, naming it another way
    const char* prefix;  // before the second's path
    const char* message;
  };
  // A screenshot option takes FRAME:PATH, hence the "50:" prefix. The message names the later
  // option first, so its order differs from that on the command line.
  const Pair pairs[] = {
      {"--script", "--record", "", "--record and --script name the same file"},
      {"--script", "--screenshot",
       "50:", "--screenshot and --script name the same file"},
      {"--trace", "--audio-out", "",
       "--audio-out and --trace name the same file"},
  };
  enum Spelling { kPlain, kDotSlash, kSymbolicLink, kHardLink };
  for (const Pair& pair : pairs) {
    for (Spelling spelling : {kPlain, kDotSlash, kSymbolicLink, kHardLink}) {
      const std::string file = Temp("file");
      // Each round starts without the file. Otherwise the one written for the trace's hard link
      // would still be there, and writing to an old script would also change whatever is linked to
      // it.
      std::remove(file.c_str());
      const bool script = std::string(pair.first) == "--script";
      // A hard link needs a file to link; the trace is otherwise made by
      // the run, so its other spellings name a file not there yet.
      if (script || spelling == kHardLink) std::ofstream(file) << scriptText;
      std::string other = file;
      // Names the same file by different text, so comparing the path strings alone would miss it.
      if (spelling == kDotSlash) other = folder.Path() + "/./file";
      if (spelling == kSymbolicLink || spelling == kHardLink) {
        other = Temp("other");
        std::remove(other.c_str());
        // The symbolic link's target is relative to the link's own folder, where "file" lives. For
        // the trace that target does not exist yet, so the link dangles when the program starts.
        ASSERT_EQ(spelling == kSymbolicLink ? symlink("file", other.c_str())
                                            : link(file.c_str(), other.c_str()),
                  0);
      }
      SCOPED_TRACE(std::string(pair.second) + " " + other);
      // The limit of 60 lies beyond screenshot frame 50, so if the program did not refuse, the run
      // would really write over the script, and would still end.
      Outcome run =
          Demo("--headless --frames 60 " + std::string(pair.first) + " " +
               file + " " + pair.second + " " + pair.prefix + other);
      EXPECT_EQ(run.status, 2);
      EXPECT_NE(run.err.find(pair.message), std::string::npos) << run.err;
      if (script) {
        EXPECT_EQ(Slurp(file), scriptText) << "the script was touched";
      }
    }
  }
  // One frame's screenshots are one picture; two frames' would overwrite.
  const std::string shot = Temp("shot.png");
  EXPECT_EQ(Demo("--headless --frames 5 --screenshot 5:" + shot +
                 " --screenshot 5:" + shot)
                .status,
            0);
  Outcome twoFrames = Demo("--headless --frames 5 --screenshot 4:" + shot +
                           " --screenshot 5:" + shot);
  EXPECT_EQ(twoFrames.status, 2);
  EXPECT_NE(twoFrames.err.find("--screenshot and --screenshot name the same"),
            std::string::npos)
      << twoFrames.err;
  // A device takes any number of writers.
  Outcome devices =
      Demo("--headless --frames 5 --trace /dev/null --audio-out /dev/null");
  EXPECT_EQ(devices.status, 0) << devices.err;
}

// A closed standard output must not lend its number to a file opened later:
// the display lines would land in the trace.
TEST_F(Launcher, ClosedStandardOutputLeavesTheTraceAlone) {
  std::string script =
      WriteScript("closed.txt", "1 pointer 300 240\n5 tap A\n");
  std::string trace = Temp("closed.json");
  // The trace is opened while descriptor 1 is free, and the system hands out the lowest free
  // number. The run still ends with 3, because the display lines that were asked for could not be
  // delivered.
  Outcome run = Start(KITDEMO,
                      "--headless --frames 8 --print-display --script " +
                          script + " --trace " + trace,
                      "1>&-");
  EXPECT_EQ(run.status, 3);
  std::string lines = Slurp(trace);
  EXPECT_EQ(Lines(lines), 9) << "frames 0 to 8";
  // Display lines such as "5\t1" contain a tab, which makes it the sign of one that strayed into
  // the trace.
  EXPECT_EQ(lines.find("\t"), std::string::npos)
      << "a display line in the trace";
}

}  // namespace
