// Runs cut short from outside, through the real main: a stop signal, a
// reader of standard output that went away, SIGKILL. Each must leave files
// a reader opens: the WAV with its frames counted, the trace made of whole
// lines, the recording with its end line, so that it replays.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sndfile.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kDeadline = std::chrono::seconds(30);

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

sf_count_t WavFrames(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return -1;
  sf_close(file);
  return info.frames;
}

// The demo program, started with the stop signals at their defaults (a
// test runner may ignore some), standard output on out, standard error to
// a file.
pid_t Spawn(const std::vector<std::string>& args, int out,
            const std::string& errPath) {
  std::vector<char*> argv{const_cast<char*>(KITDEMO)};
  for (const std::string& arg : args)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
    sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  if (posix_spawn(&pid, KITDEMO, &actions, &attributes, argv.data(), environ) !=
      0) {
    pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return pid;
}

// The raw wait status; the program is killed when it outlives the
// deadline, which fails the test.
int WaitForEnd(pid_t pid) {
  const auto deadline = Clock::now() + kDeadline;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "the run did not end within 30 s";
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status;
}

// Polls until the trace holds more than lines lines, so that the run is
// well into its frame loop and has written over a second of audio.
void WaitForTraceLines(const std::string& trace, size_t lines) {
  const auto deadline = Clock::now() + kDeadline;
  size_t seen = 0;
  while ((seen = Lines(Slurp(trace)).size()) <= lines) {
    ASSERT_LT(Clock::now(), deadline)
        << "the trace had " << seen << " lines after 30 s";
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

class CutShort : public ::testing::Test {
 protected:
  std::string Temp(const std::string& name) const { return folder.File(name); }

  void SetUp() override {
    std::ofstream(Temp("taps.txt")) << "1 pointer 300 240\n"
                                       "5 tap A\n"
                                       "9 press A\n"
                                       "12 release A\n";
  }

  // A run that would go on for hours, writing every output; the files of
  // a run before it are gone, so that waiting for its trace waits for it.
  std::vector<std::string> LongRun() const {
    for (const char* output : {"t.jsonl", "a.wav", "r.txt"})
      std::remove(Temp(output).c_str());
    return {"--headless",     "--frames", "100000000",     "--script",
            Temp("taps.txt"), "--trace",  Temp("t.jsonl"), "--audio-out",
            Temp("a.wav"),    "--record", Temp("r.txt")};
  }

  // The trace holds whole JSON lines, one per frame from 0; returns them.
  std::vector<std::string> ExpectWholeTrace() const {
    const std::string text = Slurp(Temp("t.jsonl"));
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "the last line is cut";
    std::vector<std::string> lines = Lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
      nlohmann::json frame = nlohmann::json::parse(lines[i], nullptr, false);
      EXPECT_FALSE(frame.is_discarded()) << "line " << i << ": " << lines[i];
      if (frame.is_discarded()) break;
      EXPECT_EQ(frame["frame"], i);
    }
    return lines;
  }

  // The recording ends with its end line, and replayed headless it draws
  // the frames the cut run drew, down to the one it stopped after.
  void ExpectRecordingReplays(const std::vector<std::string>& cutTrace) const {
    const std::vector<std::string> recording = Lines(Slurp(Temp("r.txt")));
    ASSERT_FALSE(recording.empty());
    EXPECT_TRUE(std::regex_match(recording.back(), std::regex("[0-9]+ end")))
        << recording.back();
    int out = open("/dev/null", O_WRONLY);
    pid_t replay = Spawn({"--headless", "--script", Temp("r.txt"), "--trace",
                          Temp("replay.jsonl")},
                         out, Temp("replay.err"));
    close(out);
    ASSERT_GT(replay, 0);
    const int status = WaitForEnd(replay);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << Slurp(Temp("replay.err"));
    std::vector<std::string> replayed = Lines(Slurp(Temp("replay.jsonl")));
    ASSERT_EQ(replayed.size(), cutTrace.size());
    for (size_t i = 0; i < replayed.size(); ++i)
      ASSERT_EQ(replayed[i], cutTrace[i]) << "frame " << i;
  }

  // Starts the long run, sends it signal once its trace has lines lines,
  // and gives its wait status; -1 when it could not start.
  int SignalledRun(int signal, size_t lines) {
    int out = open("/dev/null", O_WRONLY);
    pid_t run = Spawn(LongRun(), out, Temp("err.txt"));
    close(out);
    if (run <= 0) return -1;
    WaitForTraceLines(Temp("t.jsonl"), lines);
    kill(run, signal);
    return WaitForEnd(run);
  }

  TempFolder folder;
};

TEST_F(CutShort, StopSignalEndsTheRunWithItsOutputsFinished) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    const int status = SignalledRun(signal, 120);
    ASSERT_NE(status, -1) << "the run did not start";
    EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << Slurp(Temp("err.txt"));
    const std::vector<std::string> trace = ExpectWholeTrace();
    EXPECT_EQ(WavFrames(Temp("a.wav")),
              static_cast<sf_count_t>(trace.size()) * 800)
        << "the header counts every frame played";
    ExpectRecordingReplays(trace);
  }
}

// Standard output is a pipe whose reader is gone before the first line:
// the display lines are lost (status 3), everything else is finished.
TEST_F(CutShort, ReaderGoneIsALostOutputNotADeath) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  close(pipeEnds[0]);
  std::vector<std::string> args = LongRun();
  args[2] = "300";
  args.push_back("--print-display");
  pid_t run = Spawn(args, pipeEnds[1], Temp("err.txt"));
  close(pipeEnds[1]);
  ASSERT_GT(run, 0);
  const int status = WaitForEnd(run);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_NE(Slurp(Temp("err.txt")).find("(--print-display) to standard output"),
            std::string::npos)
      << Slurp(Temp("err.txt"));
  const std::vector<std::string> trace = ExpectWholeTrace();
  EXPECT_EQ(trace.size(), 301u) << "frames 0 to 300";
  EXPECT_EQ(WavFrames(Temp("a.wav")), 301 * 800);
  ExpectRecordingReplays(trace);
}

// Nothing is finished after SIGKILL, but what was written stays readable:
// the WAV's header is at most a second behind, the trace's lines whole.
TEST_F(CutShort, KilledRunLeavesReadableFiles) {
  const int status = SignalledRun(SIGKILL, 150);
  ASSERT_NE(status, -1) << "the run did not start";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  const std::vector<std::string> trace = ExpectWholeTrace();
  const sf_count_t frames = WavFrames(Temp("a.wav"));
  EXPECT_GE(frames, 48000) << "the header was never brought up to date";
  EXPECT_LE(frames, static_cast<sf_count_t>(trace.size()) * 800);
}

}  // namespace
