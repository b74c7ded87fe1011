# Read by CTest in a 32-bit PowerPC build run under qemu-ppc, after every
# other test is known.
#
# glibc's sin and cos (and atan2) for 32-bit PowerPC contain mffscrni, which
# real 32-bit PowerPC processors execute as a plain mffs; qemu 7.2's 32-bit
# models reject it and stop the program with SIGILL. The tests below reach
# sin or cos, through the spiral's and the bug's paths or through turned
# draws (the kit's, and SDL_rotate for zoomed ones), so here they are
# labelled needs-sin and not run. The 64-bit build runs every one of them.
# (The comparisons with the desktop that show the spiral or the bug are
# marked so in CMakeLists.txt: this file is read before the tests of its
# own folder are known.)
set(numora_needs_sin
  SpiralTest.SpecksStartOnARingWithTheRoundedPi
  SpiralTest.EachSpeckDrawsOneRandomPhaseInCreationOrder
  SpiralTest.OneSpeckFollowsItsSpiral
  SpiralTest.TheScreenEdgeItselfCountsAsOnTheScreen
  SpiralTest.ABurstEndsWithinItsLastSpecksSteps
  SmallBugTest.ASecondPressWhileABugIsOutChangesNothing
  SmallBugTest.OneStepMovesByTruncatedCoordinates
  SmallBugTest.TheRotationIsHalfTheTurnedHeadingTruncatedTowardZero
  SmallBugTest.TheHeadingChangeFavoursZero
  SmallBugTest.TheScreenEdgeItselfCountsAsOnTheScreen
  SmallBugTest.ABugCrawlsUntilItLeavesAndANewOneCanFollow
  KitPixels.ATurnedBlockCoversItsWholeArea
  KitPixels.RotationTurnsClockwise
  KitPixels.TransparencyActsAsThePicturesAlpha
  KitPixels.NoDarkFringeFromTransparentTexels
  KitPixels.SameDrawingGivesTheSamePixels
  FrameCycle.ATurnedDrawIsPresentedOnce
  HeadlessRenderer.OnlyTurnedDrawsLeftToSdlAskForIt
  WorldTest.WhileTheValueStays42ANewSpiralFollowsTheLastAtOnce
  "Cases/E2eTest.Runs/bug  # GetParam() = \"bug\""
  "Cases/E2eTest.Runs/six_times_seven  # GetParam() = \"six_times_seven\""
  "Cases/E2eTest.Runs/recorded_session  # GetParam() = \"recorded_session\""
  steady_frame_allocations
)
foreach(test ${numora_needs_sin})
  set_tests_properties(${test} PROPERTIES DISABLED TRUE LABELS needs-sin)
endforeach()
