// Action maps and the pointer, driven through the headless console's remote
// and GameCube pad on channel 0.
#include <gtest/gtest.h>

#include "HeadlessConsole.h"
#include "KelWiiInputDevice.h"

namespace hl = platform::headless;
typedef KelWiiInputDevice Kwid;

namespace {

// Every bit set, so one call can release or press all the buttons whatever an earlier step left
// down.
const u32 kAllRemote = 0xffffffffu;
const u16 kAllPad = 0xffffu;

// Gives each test a fresh device with an empty action map, while the headless console behind it is
// shared and has to be reset by hand.
class InputTest : public ::testing::Test {
 protected:
  // The console is put into a known state before the device scans it: no buttons, remote
  // connected, no pointer. A test that wants anything else sets it and scans again.
  void SetUp() override {
    hl::ReleaseRemote(kAllRemote);
    hl::ReleasePad(kAllPad);
    hl::SetRemoteConnected(true);
    hl::SetPointerOff();
    device.Initialize(640, 480);
    device.ScanInputDevice();  // forget what earlier tests pressed
  }

  void TearDown() override {
    hl::ReleaseRemote(kAllRemote);
    hl::ReleasePad(kAllPad);
  }

  // Defines one action with the same binding in every set.
  int DefineEverywhere(Kwid::eControllerTypes eController, u32 nMask) {
    // DefineAction takes four sets of bindings. Filling all four alike keeps these tests
    // independent of which set the device reads.
    Kwid::SingleAction da[4];
    for (auto& a : da) a = {eController, nMask};
    return device.DefineAction(da);
  }

  Kwid device;
};

TEST_F(InputTest, ActionsAreNumberedInOrderUntilTheMapIsFull) {
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(DefineEverywhere(Kwid::CTRL_WII_REMOTE, WPAD_BUTTON_B), i);
  }
  // The 21st, bound to A, must neither be stored nor spill into a neighbour.
  EXPECT_EQ(DefineEverywhere(Kwid::CTRL_WII_REMOTE, WPAD_BUTTON_A), -1);
  // A refused definition must leave the map full, so a second try gets the same answer.
  EXPECT_EQ(DefineEverywhere(Kwid::CTRL_WII_REMOTE, WPAD_BUTTON_A), -1);

  hl::TapRemote(WPAD_BUTTON_A);
  device.ScanInputDevice();
  // The stored actions are all bound to B, so a 1 here would mean that the refused A binding had
  // overwritten one of them.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(device.ActionDown(0, i), 0) << "action " << i;
  }
  hl::TapRemote(WPAD_BUTTON_B);
  device.ScanInputDevice();
  // The last slot still answers to its own button after the refused definitions.
  EXPECT_EQ(device.ActionDown(0, 19), 1);
}

// With every button down, a slot that matched anything at all would show. The numbers run from one
// below the map to one past its end.
TEST_F(InputTest, NothingDefinedReadsAsNotPressed) {
  hl::PressRemote(kAllRemote);
  hl::PressPad(kAllPad);
  device.ScanInputDevice();
  for (int i = -1; i <= 20; ++i) {
    EXPECT_EQ(device.ActionDown(0, i), 0) << "action " << i;
    EXPECT_EQ(device.ActionHeld(0, i), 0) << "action " << i;
  }
}

TEST_F(InputTest, NumbersOutsideTheMapReadNothing) {
  // Mask 0 reads as pressed everywhere, so a query that wandered into a
  // neighbouring entry would answer 1.
  for (int i = 0; i < 20; ++i) DefineEverywhere(Kwid::CTRL_WII_REMOTE, 0);
  device.ScanInputDevice();
  for (int n : {-1, 20, 21, -80}) {
    EXPECT_EQ(device.ActionDown(0, n), 0) << "action " << n;
    EXPECT_EQ(device.ActionHeld(0, n), 0) << "action " << n;
  }
  // The first and last valid numbers do answer 1, which shows that the zeros above come from the
  // number asked for and not from the bindings.
  EXPECT_EQ(device.ActionDown(0, 0), 1);
  EXPECT_EQ(device.ActionHeld(0, 19), 1);
}

// Down needs every button of the mask to be newly pressed in the same scan, while held only needs
// them all to be down. With A held from one scan earlier and B pressed now, down is 0 and held is
// 1. Extra buttons outside the mask change neither answer.
TEST_F(InputTest, ATwoButtonBindingNeedsBothButtons) {
  int nAB =
      DefineEverywhere(Kwid::CTRL_WII_REMOTE, WPAD_BUTTON_A | WPAD_BUTTON_B);
  struct Case {
    const char* name;
    u32 heldBefore;  // pressed one scan earlier and kept down
    u32 pressedNow;
    int down;
    int held;
  } cases[] = {
      {"both in the same read", 0, WPAD_BUTTON_A | WPAD_BUTTON_B, 1, 1},
      {"A already held, then B", WPAD_BUTTON_A, WPAD_BUTTON_B, 0, 1},
      {"A alone", 0, WPAD_BUTTON_A, 0, 0},
      {"B and other buttons", 0, WPAD_BUTTON_B | WPAD_BUTTON_1, 0, 0},
      {"both plus others", 0, WPAD_BUTTON_A | WPAD_BUTTON_B | WPAD_BUTTON_HOME,
       1, 1},
  };
  for (const Case& c : cases) {
    hl::ReleaseRemote(kAllRemote);
    // This scan with nothing pressed ends the previous row. Without it a button used in both rows
    // would count as still held and not as newly pressed.
    device.ScanInputDevice();
    if (c.heldBefore) {
      hl::PressRemote(c.heldBefore);
      // The scan in between is what turns these buttons from newly pressed into already held.
      device.ScanInputDevice();
    }
    hl::PressRemote(c.pressedNow);
    device.ScanInputDevice();
    EXPECT_EQ(device.ActionDown(0, nAB), c.down) << c.name;
    EXPECT_EQ(device.ActionHeld(0, nAB), c.held) << c.name;
  }
}

// A mask of 0 asks for no button, so it is met even with nothing pressed, but only where the
// controller type is one the device reads. The other types answer 0 whatever the mask.
TEST_F(InputTest, AnEmptyMaskReadsPressedOnlyForTheReadControllerTypes) {
  struct Case {
    Kwid::eControllerTypes type;
    int expected;
  } cases[] = {
      {Kwid::CTRL_NONE, 0},        {Kwid::CTRL_WII_REMOTE, 1},
      {Kwid::CTRL_EXT_NUNCHUK, 1}, {Kwid::CTRL_EXT_CLASSIC, 1},
      {Kwid::CTRL_GAMECUBE, 1},    {Kwid::CTRL_GUITAR_HERO_3, 0},
  };
  for (const Case& c : cases) {
    int n = DefineEverywhere(c.type, 0);
    device.ScanInputDevice();
    EXPECT_EQ(device.ActionDown(0, n), c.expected) << "type " << c.type;
    EXPECT_EQ(device.ActionHeld(0, n), c.expected) << "type " << c.type;
  }
}

TEST_F(InputTest, TheGameCubePadIsReadWhenSetZeroBindsIt) {
  int n = DefineEverywhere(Kwid::CTRL_GAMECUBE, PAD_BUTTON_A);
  hl::PressPad(PAD_BUTTON_A);
  device.ScanInputDevice();
  EXPECT_EQ(device.ActionDown(0, n), 1);
  // A second scan with the button still down ends the down state but not the held one.
  device.ScanInputDevice();
  EXPECT_EQ(device.ActionDown(0, n), 0);
  EXPECT_EQ(device.ActionHeld(0, n), 1);
  // The remote's A has the same bit value on another controller.
  hl::ReleasePad(kAllPad);
  hl::PressRemote(PAD_BUTTON_A);
  device.ScanInputDevice();
  EXPECT_EQ(device.ActionHeld(0, n), 0);
}

// The expected numbers depend on the order of definition, starting from an empty map. One button
// may serve two actions: the remote's A sets off both splash and press. Buttons bound only in a
// later set must set off nothing.
TEST_F(InputTest, OnlySetZeroOfTheProgramsTablesIsRead) {
  int nSplash = device.DefineAction(saSplashScreenAction);
  int nPress = device.DefineAction(saPressAction);
  int nHome = device.DefineAction(saHomeAction);
  ASSERT_EQ(nSplash, 0);
  ASSERT_EQ(nPress, 1);
  ASSERT_EQ(nHome, 2);

  struct Case {
    const char* name;
    u32 remote;
    u16 pad;
    int splash, press, home;
  } cases[] = {
      {"remote A", WPAD_BUTTON_A, 0, 1, 1, 0},
      {"remote HOME", WPAD_BUTTON_HOME, 0, 0, 0, 1},
      {"remote 2 (set 2 only)", WPAD_BUTTON_2, 0, 0, 0, 0},
      {"pad A and Z (set 3 only)", 0, PAD_BUTTON_A | PAD_TRIGGER_Z, 0, 0, 0},
  };
  for (const Case& c : cases) {
    hl::ReleaseRemote(kAllRemote);
    hl::ReleasePad(kAllPad);
    // Scanning after the release makes each row's buttons count as new, which the down checks
    // below need.
    device.ScanInputDevice();
    if (c.remote) hl::PressRemote(c.remote);
    if (c.pad) hl::PressPad(c.pad);
    device.ScanInputDevice();
    EXPECT_EQ(device.ActionDown(0, nSplash), c.splash) << c.name;
    EXPECT_EQ(device.ActionDown(0, nPress), c.press) << c.name;
    EXPECT_EQ(device.ActionDown(0, nHome), c.home) << c.name;
    EXPECT_EQ(device.ActionHeld(0, nHome), c.home) << c.name;
  }
}

TEST_F(InputTest, ChannelsWithoutAControllerReadAsNotPressed) {
  int n = DefineEverywhere(Kwid::CTRL_WII_REMOTE, WPAD_BUTTON_A);
  int nPad = DefineEverywhere(Kwid::CTRL_GAMECUBE, PAD_BUTTON_A);
  hl::PressRemote(WPAD_BUTTON_A);
  hl::PressPad(PAD_BUTTON_A);
  device.ScanInputDevice();
  // Channels 1 and 3 exist but have no controller, while 4, -1 and 1000 lie outside the console's
  // four channels. Both kinds must read as not pressed.
  for (int chan : {1, 3, 4, -1, 1000}) {
    EXPECT_EQ(device.ActionDown(chan, n), 0) << "channel " << chan;
    EXPECT_EQ(device.ActionHeld(chan, nPad), 0) << "channel " << chan;
  }
  // The same press is seen on channel 0, so the zeros above are due to the channel.
  EXPECT_EQ(device.ActionDown(0, n), 1);
}

// The cases tell truncation from its neighbours: -3.7 gives -3 where rounding down would give -4,
// and 639.99 gives 639 where rounding to nearest would give 640.
TEST_F(InputTest, ThePointerIsTruncatedTowardZero) {
  struct Case {
    f32 x, y;
    int ex, ey;
  } cases[] = {
      {240.9f, 230.2f, 240, 230},
      {-3.7f, -0.5f, -3, 0},
      {639.99f, 479.5f, 639, 479},
      {700.5f, 500.0f, 700, 500},  // not clamped to the screen
  };
  for (const Case& c : cases) {
    hl::SetPointer(c.x, c.y);
    device.ScanInputDevice();
    // No case expects -99, so a coordinate that was never written fails the comparison.
    int x = -99, y = -99, z = -99, angle = -99;
    ASSERT_TRUE(device.Wii_Cursor(0, x, y, z, angle)) << c.x << "," << c.y;
    EXPECT_EQ(x, c.ex) << c.x;
    EXPECT_EQ(y, c.ey) << c.y;
  }
}

TEST_F(InputTest, NoPointerReadingLeavesTheCallersValuesAlone) {
  // A good reading is scanned first, so that a stale position is there to leak if the device kept
  // using it.
  hl::SetPointer(100, 100);
  device.ScanInputDevice();
  struct Case {
    const char* name;
    bool connected;
    bool pointing;
    int chan;
  } cases[] = {
      {"pointing away", true, false, 0},
      {"remote gone", false, true, 0},
      {"no remote on channel 2", true, true, 2},
      {"channel out of range", true, true, 7},
  };
  for (const Case& c : cases) {
    // Connection and pointer are both set in every row because the console keeps them from one row
    // to the next. The second row still points at the screen, so only the missing remote can
    // explain its failure.
    hl::SetRemoteConnected(c.connected);
    if (c.pointing) {
      hl::SetPointer(100, 100);
    } else {
      hl::SetPointerOff();
    }
    device.ScanInputDevice();
    // Four different values, so that a partial write or a swap between the outputs shows up as
    // well.
    int x = 11, y = 22, z = 33, angle = 44;
    EXPECT_FALSE(device.Wii_Cursor(c.chan, x, y, z, angle)) << c.name;
    EXPECT_EQ(x, 11) << c.name;
    EXPECT_EQ(y, 22) << c.name;
    EXPECT_EQ(z, 33) << c.name;
    EXPECT_EQ(angle, 44) << c.name;
  }
}

}  // namespace
