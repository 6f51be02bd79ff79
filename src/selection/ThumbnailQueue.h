// The thumbnails a list still wants and the order they are made in: the wanted item nearest
// the rows in view first, and items scrolled far out of view dropped from the queue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace brixel {

class ThumbnailQueue {
 public:
  // Wants the thumbnail of `path`, shown at row `position` (-1 when the list has no rows to
  // tell). A path already wanted takes the new position.
  void Want(const std::string& path, int position);

  // The rows in view, `first` to `last` inclusive. Items more than `margin` rows away from
  // them are dropped; their paths are returned, so the list asks again when they come back
  // into view. An empty range (last < first) forgets the rows in view, as ForgetVisible.
  std::vector<std::string> SetVisible(int first, int last, int margin);
  // No rows in view known (a list just filled): items are made in the order wanted.
  void ForgetVisible();

  // Takes the next thumbnail to make out of the queue: with rows in view, the item nearest
  // them (in view: from the top row on; at equal distance, the one below the view before
  // the one above); otherwise the item wanted first.
  std::optional<std::string> TakeNext();

  void Clear();
  bool Empty() const { return items_.empty(); }
  std::size_t Size() const { return items_.size(); }

 private:
  struct Item {
    std::string path;
    int position;
    std::uint64_t order;  // when it was wanted
  };
  // How many rows the item lies outside the rows in view; 0 inside them.
  int Distance(const Item& item) const;

  std::vector<Item> items_;
  std::unordered_set<std::string> wanted_;  // the paths of items_
  std::uint64_t next_order_ = 0;
  bool has_visible_ = false;
  int first_ = 0;
  int last_ = -1;
};

}  // namespace brixel
