// The editor's step states rebuild the pictures the steps showed, and the undo history
// returns them newest first within its bound.
#include "review/EditSteps.h"

#include <gtest/gtest.h>

namespace brixel {
namespace {

// No two pixels alike, so a crop shows where its block came from.
Raster Pattern(int width, int height) {
  Raster raster(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      raster.At(x, y) = MakeArgb(255, static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                                 static_cast<std::uint8_t>(x + y));
    }
  }
  return raster;
}

TEST(RenderEditStateTest, MatchesTheStepsDoneOneAfterTheOther) {
  const Raster work = Pattern(20, 16);
  EditState state;
  state.contrast = 100;
  state.brightness = -40;
  state.crops = {{2, 3, 12, 10}, {1, 1, 5, 4}};
  Raster shown;
  RenderEditState(work, state, shown);
  const Raster expected = CropRaster(CropRaster(RebuildAdjusted(work, 100, -40), state.crops[0]), state.crops[1]);
  EXPECT_EQ(shown.width, 5);
  EXPECT_EQ(shown.height, 4);
  EXPECT_EQ(shown.pixels, expected.pixels);
}

TEST(RenderEditStateTest, BlackAndWhiteIgnoresTheSliders) {
  const Raster work = Pattern(6, 5);
  EditState state;
  state.contrast = 200;
  state.grey = true;
  Raster shown;
  RenderEditState(work, state, shown);
  Raster expected = work;
  MakeGrey(expected);
  EXPECT_EQ(shown.pixels, expected.pixels);
}

TEST(EditHistoryTest, UndoesNewestFirstAndKeepsTheNewestWithinItsBound) {
  EditHistory history;
  for (int i = 0; i < static_cast<int>(EditHistory::kMaxSteps) + 5; ++i) history.Push(EditState{i, 0, false, {}});
  EXPECT_EQ(history.Size(), EditHistory::kMaxSteps);
  EXPECT_EQ(history.Undo()->contrast, static_cast<int>(EditHistory::kMaxSteps) + 4);
  EXPECT_EQ(history.Undo()->contrast, static_cast<int>(EditHistory::kMaxSteps) + 3);
  while (history.Size() > 1) history.Undo();
  EXPECT_EQ(history.Undo()->contrast, 5);  // the five oldest went first
  EXPECT_FALSE(history.Undo().has_value());
}

}  // namespace
}  // namespace brixel
