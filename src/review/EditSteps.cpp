// Rebuilding the editor's picture from a step state, and the bounded undo history.
#include "review/EditSteps.h"

#include <utility>

namespace brixel {

void RenderEditState(const Raster& work, const EditState& state, Raster& shown) {
  if (state.grey) {
    shown = work;
    MakeGrey(shown);
  } else {
    RebuildAdjustedInto(work, state.contrast, state.brightness, shown);
  }
  for (const CropBlock& block : state.crops) {
    Raster cropped = CropRaster(shown, block);
    shown = std::move(cropped);
  }
}

void EditHistory::Push(EditState before) {
  steps_.push_back(std::move(before));
  if (steps_.size() > kMaxSteps) steps_.pop_front();
}

std::optional<EditState> EditHistory::Undo() {
  if (steps_.empty()) return std::nullopt;
  EditState state = std::move(steps_.back());
  steps_.pop_back();
  return state;
}

}  // namespace brixel
