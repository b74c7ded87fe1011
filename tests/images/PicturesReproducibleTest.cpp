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
  return std::vector<char>(std::istreambuf_iterator<char>(in),
                           std::istreambuf_iterator<char>());
}

TEST(Pictures, SpritegenRedrawsTheCommittedPngsByteForByte) {
  std::string dir = ::testing::TempDir() + "spritegen_XXXXXX";
  ASSERT_NE(mkdtemp(&dir[0]), nullptr);
  const std::string command =
      std::string("'") + SPRITEGEN_PATH + "' '" + dir + "' '" + dir + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  struct Committed {
    std::string name;
    std::string folder;
  };
  // Every picture the program embeds, under its own name, and the desktop
  // icon in the sizes the install puts in the icon theme.
  std::vector<Committed> pictures;
  for (const EmbeddedPicture& picture : kEmbeddedPictures) {
    pictures.push_back({picture.szName, SPRITES_DIR});
  }
  for (int size : {16, 32, 48, 64, 128, 256}) {
    pictures.push_back({"numora-" + std::to_string(size), ICONS_DIR});
  }
  for (const Committed& picture : pictures) {
    SCOPED_TRACE(picture.name);
    const std::string drawn = dir + "/" + picture.name + ".png";
    const std::vector<char> fresh = ReadAll(drawn);
    const std::vector<char> committed =
        ReadAll(picture.folder + "/" + picture.name + ".png");
    ASSERT_FALSE(fresh.empty());
    EXPECT_TRUE(fresh == committed)
        << "regenerate with: spritegen source/Sprites shell/desktop/icons (drawn "
        << fresh.size() << " bytes, committed " << committed.size() << ")";
    unlink(drawn.c_str());
  }
  // Nothing else was drawn.
  EXPECT_EQ(rmdir(dir.c_str()), 0)
      << "spritegen wrote pictures nobody embeds or installs";
}

}  // namespace
