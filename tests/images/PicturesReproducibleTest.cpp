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

#include "Sprites/EmbeddedPictures.h"

namespace {

std::vector<char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Pictures, SpritegenRedrawsTheCommittedPngsByteForByte) {
  std::string dir = ::testing::TempDir() + "spritegen_XXXXXX";
  ASSERT_NE(mkdtemp(&dir[0]), nullptr);
  const std::string command = std::string("'") + SPRITEGEN_PATH + "' '" + dir + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  // Every picture the program embeds, under its own name.
  for (const EmbeddedPicture& picture : kEmbeddedPictures) {
    const std::string name = picture.szName;
    SCOPED_TRACE(name);
    const std::string drawn = dir + "/" + name + ".png";
    const std::vector<char> fresh = ReadAll(drawn);
    const std::vector<char> committed = ReadAll(std::string(SPRITES_DIR) + "/" + name + ".png");
    ASSERT_FALSE(fresh.empty());
    EXPECT_TRUE(fresh == committed)
        << "regenerate with: spritegen source/Sprites (drawn " << fresh.size() << " bytes, committed "
        << committed.size() << ")";
    unlink(drawn.c_str());
  }
  // Nothing else was drawn.
  EXPECT_EQ(rmdir(dir.c_str()), 0) << "spritegen wrote pictures the program does not embed";
}

}  // namespace
