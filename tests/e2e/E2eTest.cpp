// Runs every case under cases/ through the real program, headless, and
// checks its expectations: one test per case.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "E2eCase.h"
#include "GoldenImage.h"
#include "PngCodec.h"
#include "ProgramRun.h"
#include "TraceReader.h"

namespace {

constexpr int kTimeLimitSeconds = 120;
constexpr double kTolerance = 1e-3;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

std::string ProgramPath(const std::string& name) {
  return std::string(NUMORA_E2E_BIN_DIR) + "/" + name;
}

// The emulator and its options that a cross build's program runs under,
// then the program itself and its arguments.
std::vector<std::string> Command(const std::string& name,
                                 const std::vector<std::string>& arguments) {
  std::vector<std::string> words;
  // The launcher text is split at white space and quotes have no meaning, so a single launcher
  // word cannot hold a space. When it yields no words, the program itself comes first and is
  // started directly.
  std::istringstream launcher(NUMORA_E2E_LAUNCHER);
  for (std::string word; launcher >> word;) words.push_back(word);
  words.push_back(ProgramPath(name));
  words.insert(words.end(), arguments.begin(), arguments.end());
  return words;
}

long ToLong(const std::string& s) {
  // Reads as far as the digits go: "12x" gives 12, and text without a leading number gives 0
  // rather than an error.
  return std::strtol(s.c_str(), nullptr, 10);
}

std::string Where(const E2eCase& c, const E2eExpectation& e) {
  return c.ExpectPath() + ":" + std::to_string(e.line) + ": ";
}

// Frame numbers in statements; "*" stands for every traced frame.
std::vector<const TraceFrame*> FramesOf(const TraceReader& trace,
                                        const std::string& word) {
  // The pointers lead into the trace's own frames, so they hold only as long as the trace is not
  // read again. An unknown frame number gives an empty list, which CheckFrames reports as a
  // failure.
  std::vector<const TraceFrame*> out;
  if (word == "*") {
    for (const TraceFrame& f : trace.Frames()) out.push_back(&f);
  } else if (const TraceFrame* f = trace.Frame(ToLong(word))) {
    out.push_back(f);
  }
  return out;
}

// One K=V word against one draw. A word without '=' or with a key not handled below counts as a
// mismatch.
bool FieldMatches(const TraceDraw& d, const std::string& field) {
  const size_t eq = field.find('=');
  if (eq == std::string::npos) return false;
  const std::string key = field.substr(0, eq);
  const std::string value = field.substr(eq + 1);
  // ref is the one field compared as text, so it must be settled before the value is turned into a
  // number.
  if (key == "ref") return d.ref == value;
  const double want = std::strtod(value.c_str(), nullptr);
  double have = 0;
  if (key == "x")
    have = d.x;
  else if (key == "y")
    have = d.y;
  else if (key == "zoom")
    have = d.zoom;
  else if (key == "rotation")
    have = d.rotation;
  else if (key == "frame")
    have = static_cast<double>(d.frame);
  else if (key == "alpha")
    have = static_cast<double>(d.alpha);
  else
    return false;
  return std::fabs(have - want) < kTolerance;
}

bool DrawMatches(const TraceDraw& d, const std::vector<std::string>& words) {
  if (d.image != words[1]) return false;
  // words[0] is the frame and words[1] the image, so the fields begin at 2. Without fields the
  // image name alone decides.
  for (size_t i = 2; i < words.size(); ++i) {
    if (!FieldMatches(d, words[i])) return false;
  }
  return true;
}

std::string Describe(const TraceFrame& f) {
  std::ostringstream s;
  s << "frame " << f.frame << " draws:";
  for (const TraceDraw& d : f.draws) {
    s << " " << d.image << "@(" << d.x << "," << d.y << ")z" << d.zoom;
  }
  return s.str();
}

std::vector<std::string> ExpandImages(const std::vector<std::string>& words) {
  std::vector<std::string> out;
  // Skips the frame word, then spells out the repeats: "A B*3" becomes A, B, B, B. Without a star,
  // substr(0, npos) keeps the whole word and the count is 1.
  for (size_t i = 1; i < words.size(); ++i) {
    const size_t star = words[i].find('*');
    const std::string image = words[i].substr(0, star);
    const long n =
        star == std::string::npos ? 1 : ToLong(words[i].substr(star + 1));
    for (long k = 0; k < n; ++k) out.push_back(image);
  }
  return out;
}

// The spiral's 180 specks against the places recorded in a file of the
// cases folder, one "x y" line per speck in drawing order ('#' starts a
// comment line), from a run with the case's seed.
void CheckSpiralStart(const std::string& where, const TraceFrame& f,
                      const std::string& file) {
  std::vector<const TraceDraw*> specks;
  for (const TraceDraw& d : f.draws) {
    if (d.image == "BlackSpeck") specks.push_back(&d);
  }
  // A failed ASSERT leaves only this function; the remaining statements of the case are still
  // checked.
  ASSERT_EQ(specks.size(), 180u) << where << "specks in frame " << f.frame;
  std::ifstream in(std::string(NUMORA_E2E_CASES_DIR) + "/" + file);
  ASSERT_TRUE(in) << where << "cannot read " << file;
  std::vector<std::pair<double, double>> recorded;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    double x = 0;
    double y = 0;
    ASSERT_TRUE(words >> x >> y) << where << file << ": " << line;
    recorded.emplace_back(x, y);
  }
  // Equal sizes must be certain before the loop, which uses one index for both lists.
  ASSERT_EQ(recorded.size(), specks.size()) << where << "places in " << file;
  for (size_t i = 0; i < specks.size(); ++i) {
    const TraceDraw& d = *specks[i];
    EXPECT_EQ(d.ref, "pixel") << where << "speck " << i;
    EXPECT_EQ(d.alpha, 200) << where << "speck " << i;
    // Exact comparison of doubles: the recorded text must have enough digits to parse to the very
    // value the trace gives.
    EXPECT_EQ(d.x, recorded[i].first) << where << "speck " << i;
    EXPECT_EQ(d.y, recorded[i].second) << where << "speck " << i;
  }
}

// One run of one case, with the case name as parameter. SetUp loads the case and empties its
// folder, the test body runs the program and reads the trace, and only then can the Check methods
// use run and trace. GoogleTest builds a new object for each test, so no results carry over
// between cases.
class E2eTest : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(theCase.Load(NUMORA_E2E_CASES_DIR, GetParam()))
        << theCase.Error();
    workDir = std::string(NUMORA_E2E_WORK_DIR) + "/" + GetParam();
    // Leftovers must go first, or a trace or screenshot from an earlier run could satisfy a check
    // when the program wrote none.
    std::filesystem::remove_all(workDir);
    std::filesystem::create_directories(workDir);
  }

  std::string ShotPath(const std::string& frame) const {
    // Takes the frame as the word written in the statement, so that Arguments and CheckScreenshot
    // arrive at the same file name.
    return workDir + "/frame" + frame + ".png";
  }

  std::vector<std::string> Arguments() const {
    std::vector<std::string> args = {
        "--headless", "--trace", workDir + "/trace.jsonl", "--print-display"};
    if (!theCase.ScriptPath().empty()) {
      args.push_back("--script");
      args.push_back(theCase.ScriptPath());
    }
    // Screenshots have to be requested before the run, so the expectations are searched ahead for
    // the kinds that need one. Two pixel statements on one frame repeat the request with the same
    // path.
    for (const E2eExpectation& e : theCase.Expectations()) {
      if (e.kind == "pixel" || e.kind == "golden") {
        args.push_back("--screenshot");
        args.push_back(e.words[0] + ":" + ShotPath(e.words[0]));
      }
    }
    args.insert(args.end(), theCase.Options().begin(), theCase.Options().end());
    return args;
  }

  void Check(const E2eExpectation& e);
  void CheckFrames(const E2eExpectation& e);
  void CheckScreenshot(const E2eExpectation& e);

  E2eCase theCase;
  std::string workDir;
  ProgramRun run;
  TraceReader trace;
};

void E2eTest::CheckScreenshot(const E2eExpectation& e) {
  const std::string where = Where(theCase, e);
  PngCodec::Pixels shot;
  ASSERT_TRUE(PngCodec::Read(ShotPath(e.words[0]), shot) &&
              shot.nWidth == kScreenWidth && shot.nHeight == kScreenHeight)
      << where << "no 640x480 screenshot of frame " << e.words[0];
  const std::vector<uint8_t>& rgba = shot.rgba;
  if (e.kind == "pixel") {
    const long x = ToLong(e.words[1]);
    const long y = ToLong(e.words[2]);
    // Must come before the pointer below is formed, since the offset is not checked again.
    ASSERT_TRUE(x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight)
        << where << "pixel off the screen";
    // Rows lie one after another with four bytes a pixel: x=10, y=2 gives (2 * 640 + 10) * 4 =
    // 5160. The fourth byte, alpha, is not compared.
    const uint8_t* p = &rgba[static_cast<size_t>((y * kScreenWidth + x) * 4)];
    EXPECT_EQ(p[0], ToLong(e.words[3])) << where << "red";
    EXPECT_EQ(p[1], ToLong(e.words[4])) << where << "green";
    EXPECT_EQ(p[2], ToLong(e.words[5])) << where << "blue";
    return;
  }
  // Adds the .expect line to failures reported inside ExpectMatchesGolden, which is not told where
  // the request came from.
  SCOPED_TRACE(where + "golden " + e.words[1]);
  ExpectMatchesGolden("e2e_" + e.words[1], rgba);
}

void E2eTest::CheckFrames(const E2eExpectation& e) {
  const std::string where = Where(theCase, e);
  const std::vector<const TraceFrame*> frames = FramesOf(trace, e.words[0]);
  // Without this, a frame missing from the trace would skip the loop and the statement would pass
  // with nothing checked.
  ASSERT_FALSE(frames.empty())
      << where << "no frame " << e.words[0] << " in the trace";
  for (const TraceFrame* f : frames) {
    if (e.kind == "scans") {
      EXPECT_EQ(f->scans, ToLong(e.words[1]))
          << where << "scans in frame " << f->frame;
    } else if (e.kind == "count") {
      long n = 0;
      for (const TraceDraw& d : f->draws) n += d.image == e.words[1];
      EXPECT_EQ(n, ToLong(e.words[2])) << where << Describe(*f);
    } else if (e.kind == "draw" || e.kind == "nodraw") {
      // draw and nodraw share one search and differ only in the answer they want. All fields must
      // fit the same draw; matches spread over several draws do not count.
      bool found = false;
      for (const TraceDraw& d : f->draws)
        found = found || DrawMatches(d, e.words);
      EXPECT_EQ(found, e.kind == "draw") << where << Describe(*f);
    } else if (e.kind == "images") {
      std::vector<std::string> have;
      for (const TraceDraw& d : f->draws) have.push_back(d.image);
      EXPECT_EQ(have, ExpandImages(e.words)) << where << Describe(*f);
    } else if (e.kind == "spiral-start") {
      CheckSpiralStart(where, *f, e.words[1]);
    } else if (e.kind == "crawl") {
      // Looks up the preceding frame by number, not by position in the trace, so a gap in the
      // numbering fails here.
      const TraceFrame* before = trace.Frame(f->frame - 1);
      ASSERT_NE(before, nullptr) << where << "no frame before " << f->frame;
      std::vector<const TraceDraw*> pair;
      for (const TraceFrame* g : {before, f}) {
        for (const TraceDraw& d : g->draws) {
          if (d.image == e.words[1]) pair.push_back(&d);
        }
      }
      ASSERT_EQ(pair.size(), 2u)
          << where << "want one " << e.words[1] << " in each of two frames";
      // The limit is inclusive and holds for each axis by itself: with 2, a move from 100 to 102
      // passes and one to 102.5 fails.
      const double limit = static_cast<double>(ToLong(e.words[2]));
      EXPECT_LE(std::fabs(pair[1]->x - pair[0]->x), limit)
          << where << "x jumped";
      EXPECT_LE(std::fabs(pair[1]->y - pair[0]->y), limit)
          << where << "y jumped";
    }
  }
}

// Sends a statement to the check for its kind. display is left out because the test body compares
// those lines as a whole. Any kind not named here goes to CheckFrames, so its first word must be a
// frame number or "*", and a new kind needs its own branch there.
void E2eTest::Check(const E2eExpectation& e) {
  const std::string where = Where(theCase, e);
  if (e.kind == "status") {
    EXPECT_EQ(run.Status(), ToLong(e.words[0]))
        << where << "stderr: " << run.Stderr();
  } else if (e.kind == "stderr-has") {
    EXPECT_NE(run.Stderr().find(e.words[0]), std::string::npos)
        << where << "stderr: " << run.Stderr();
  } else if (e.kind == "last-frame") {
    // back() on an empty list is undefined, hence the ASSERT. The last frame is the last one in
    // file order, not the highest number.
    ASSERT_FALSE(trace.Frames().empty()) << where << "empty trace";
    EXPECT_EQ(trace.Frames().back().frame, ToLong(e.words[0])) << where;
  } else if (e.kind == "pixel" || e.kind == "golden") {
    CheckScreenshot(e);
  } else if (e.kind != "display") {
    CheckFrames(e);
  }
}

TEST_P(E2eTest, Runs) {
  const std::vector<std::string> command =
      Command(theCase.Program(), Arguments());
  // Stops only if the program could not start or was killed. A nonzero exit status passes through,
  // to be judged by a status statement.
  ASSERT_TRUE(run.Run(command.front(), {command.begin() + 1, command.end()},
                      workDir, kTimeLimitSeconds))
      << run.Error();
  ASSERT_TRUE(trace.Read(workDir + "/trace.jsonl"))
      << trace.Error() << "\nstderr: " << run.Stderr();

  // Standard output holds nothing but the display lines, all of them.
  std::string displays;
  // Builds the expected text in statement order: the words "3" and "HELLO" become 3, a tab, HELLO
  // and a newline. A statement without text keeps its tab.
  for (const E2eExpectation& e : theCase.Expectations()) {
    if (e.kind == "display")
      displays +=
          e.words[0] + "\t" + (e.words.size() > 1 ? e.words[1] : "") + "\n";
  }
  EXPECT_EQ(run.Stdout(), displays)
      << theCase.ExpectPath() << ": standard output";

  for (const E2eExpectation& e : theCase.Expectations()) Check(e);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "small-bug" becomes
// "small_bug". It also refuses duplicates, so two case names must not differ only in replaced
// characters.
std::string CaseName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// The folder is listed when the test program starts, so a new .expect file becomes a test without
// a change here.
INSTANTIATE_TEST_SUITE_P(
    Cases, E2eTest, testing::ValuesIn(E2eCase::ListCases(NUMORA_E2E_CASES_DIR)),
    CaseName);

}  // namespace
