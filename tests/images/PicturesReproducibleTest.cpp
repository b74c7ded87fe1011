// spritegen, run into a fresh directory, must write exactly the bytes of the
// committed pictures: otherwise someone edited a PNG by hand or changed the
// tool without committing its output.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Pictures, SpritegenRedrawsTheCommittedPngsByteForByte) {
  std::string dir = ::testing::TempDir() + "spritegen_XXXXXX";
  ASSERT_NE(mkdtemp(&dir[0]), nullptr);
  const std::string command = std::string("'") + SPRITEGEN_PATH + "' '" + dir + "' '" + dir + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  struct Committed {
    const char* name;
    const char* folder;
  };
  const Committed pictures[] = {
      {"CalcBackground", SPRITES_DIR},   {"ButtonStdHighlight", SPRITES_DIR},
      {"ButtonWideHighlight", SPRITES_DIR}, {"CalcFont32", SPRITES_DIR},
      {"VantorSplashScreen", SPRITES_DIR}, {"HandPointer", SPRITES_DIR},
      {"CourierNewFont16", SPRITES_DIR}, {"BlackDot", SPRITES_DIR},
      {"SmallBug", SPRITES_DIR},         {"numora-16", ICONS_DIR},
      {"numora-32", ICONS_DIR},          {"numora-48", ICONS_DIR},
      {"numora-64", ICONS_DIR},          {"numora-128", ICONS_DIR},
      {"numora-256", ICONS_DIR},
  };
  for (const Committed& picture : pictures) {
    SCOPED_TRACE(picture.name);
    const std::string drawn = dir + "/" + picture.name + ".png";
    const std::vector<char> fresh = ReadAll(drawn);
    const std::vector<char> committed =
        ReadAll(std::string(picture.folder) + "/" + picture.name + ".png");
    ASSERT_FALSE(fresh.empty());
    EXPECT_TRUE(fresh == committed)
        << "regenerate with: spritegen source/Sprites desktop/icons (drawn " << fresh.size()
        << " bytes, committed " << committed.size() << ")";
    unlink(drawn.c_str());
  }
  rmdir(dir.c_str());
}

}  // namespace
