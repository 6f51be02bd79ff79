// The thumbnails a list still wants and the order they are made in: the wanted item nearest
// the rows in view first, and items scrolled far out of view dropped from the queue.
#include "selection/ThumbnailQueue.h"

#include <algorithm>
#include <tuple>

namespace brixel {

void ThumbnailQueue::Want(const std::string& path, int position) {
  if (!wanted_.insert(path).second) {
    // Rare (the list was filled again while the item waited): keep its place in line.
    const auto found = std::find_if(items_.begin(), items_.end(), [&](const Item& item) { return item.path == path; });
    if (found != items_.end()) found->position = position;
    return;
  }
  items_.push_back({path, position, next_order_++});
}

int ThumbnailQueue::Distance(const Item& item) const {
  if (item.position < 0) return 0;
  if (item.position < first_) return first_ - item.position;
  if (item.position > last_) return item.position - last_;
  return 0;
}

std::vector<std::string> ThumbnailQueue::SetVisible(int first, int last, int margin) {
  if (last < first) {
    ForgetVisible();
    return {};
  }
  has_visible_ = true;
  first_ = first;
  last_ = last;
  std::vector<std::string> dropped;
  const auto far = std::stable_partition(items_.begin(), items_.end(),
                                         [&](const Item& item) { return Distance(item) <= margin; });
  for (auto it = far; it != items_.end(); ++it) {
    wanted_.erase(it->path);
    dropped.push_back(std::move(it->path));
  }
  items_.erase(far, items_.end());
  return dropped;
}

void ThumbnailQueue::ForgetVisible() {
  has_visible_ = false;
  first_ = 0;
  last_ = -1;
}

std::optional<std::string> ThumbnailQueue::TakeNext() {
  if (items_.empty()) return std::nullopt;
  auto best = items_.begin();
  if (has_visible_) {
    // Nearest first; at equal distance below the view before above it (people scroll on
    // in the direction they read); then top to bottom.
    const auto rank = [this](const Item& item) {
      return std::make_tuple(Distance(item), item.position < first_ ? 1 : 0, item.position, item.order);
    };
    best = std::min_element(items_.begin(), items_.end(),
                            [&](const Item& a, const Item& b) { return rank(a) < rank(b); });
  } else {
    best = std::min_element(items_.begin(), items_.end(),
                            [](const Item& a, const Item& b) { return a.order < b.order; });
  }
  std::string path = std::move(best->path);
  items_.erase(best);
  wanted_.erase(path);
  return path;
}

void ThumbnailQueue::Clear() {
  items_.clear();
  wanted_.clear();
}

}  // namespace brixel
