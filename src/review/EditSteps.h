// The photo editor's steps as small values: what the shown picture is made of, and the
// earlier states an undo returns to. A state rebuilds its picture from the loaded photo, so
// the history costs a few bytes per step instead of a full-size copy of the photo.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "imaging/Raster.h"
#include "review/PhotoAdjust.h"

namespace brixel {

struct EditState {
  int contrast = 0;                // slider positions; also kept while `grey` is set
  int brightness = 0;
  bool grey = false;               // black and white of the photo as loaded, sliders not applied
  std::vector<CropBlock> crops;    // applied in order, each to the picture the one before left
  friend bool operator==(const EditState&, const EditState&) = default;
};

// The picture `state` describes, made from `work` into `shown` (reusing its memory where
// the size allows). `shown` must not be `work`.
void RenderEditState(const Raster& work, const EditState& state, Raster& shown);

// The states before each step, newest last. Bounded: the oldest steps go first.
class EditHistory {
 public:
  static constexpr std::size_t kMaxSteps = 200;

  // Records `before` as the state one undo returns to.
  void Push(EditState before);
  // The state before the newest step, taken off the history; nullopt when there is none.
  std::optional<EditState> Undo();
  void Clear() { steps_.clear(); }
  std::size_t Size() const { return steps_.size(); }

 private:
  std::deque<EditState> steps_;
};

}  // namespace brixel
