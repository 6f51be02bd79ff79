// Which thumbnail the explorer's workers make next and which ones scrolling drops.
#include "selection/ThumbnailQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace brixel {
namespace {

struct OrderCase {
  const char* name;
  std::vector<std::pair<std::string, int>> wanted;  // path and row, in the order asked
  int first, last, margin;                           // rows in view; last < first: none known
  std::vector<std::string> dropped;
  std::vector<std::string> made;                     // the order TakeNext gives the rest
};

class ThumbnailOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(ThumbnailOrder, NearestToTheViewFirstFarOnesDropped) {
  const OrderCase& c = GetParam();
  ThumbnailQueue queue;
  for (const auto& [path, row] : c.wanted) queue.Want(path, row);
  EXPECT_EQ(queue.SetVisible(c.first, c.last, c.margin), c.dropped);
  std::vector<std::string> made;
  while (auto next = queue.TakeNext()) made.push_back(*next);
  EXPECT_EQ(made, c.made);
  EXPECT_TRUE(queue.Empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThumbnailOrder,
    testing::Values(
        OrderCase{"NoViewKnownInTheOrderAsked", {{"c", 9}, {"a", 1}, {"b", 5}}, 0, -1, 0, {}, {"c", "a", "b"}},
        OrderCase{"InViewTopRowFirst", {{"r12", 12}, {"r10", 10}, {"r11", 11}}, 10, 19, 10, {}, {"r10", "r11", "r12"}},
        OrderCase{"InViewBeforeNear", {{"r21", 21}, {"r9", 9}, {"r15", 15}}, 10, 19, 10, {}, {"r15", "r9", "r21"}},
        // Asked while the view was further up: what is in view now goes first.
        OrderCase{"AfterAScrollTheNewViewFirst",
                  {{"r0", 0}, {"r1", 1}, {"r2", 2}, {"r30", 30}, {"r31", 31}},
                  30, 39, 30, {}, {"r30", "r31", "r2", "r1", "r0"}},
        OrderCase{"EqualDistanceBelowBeforeAbove", {{"r8", 8}, {"r21", 21}, {"r9", 9}, {"r20", 20}}, 10, 19, 10, {},
                  {"r20", "r9", "r21", "r8"}},
        OrderCase{"FartherThanTheMarginDropped",
                  {{"r0", 0}, {"r5", 5}, {"r12", 12}, {"r34", 34}, {"r35", 35}},
                  15, 24, 10, {"r0", "r35"}, {"r12", "r34", "r5"}},
        OrderCase{"EmptyViewForgetsAndDropsNothing", {{"r50", 50}, {"r0", 0}}, 5, 4, 1, {}, {"r50", "r0"}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST(ThumbnailQueue, AskedAgainAfterItWasDroppedAndCameBack) {
  ThumbnailQueue queue;
  queue.Want("far", 100);
  queue.Want("near", 2);
  EXPECT_EQ(queue.SetVisible(0, 9, 10), std::vector<std::string>{"far"});
  queue.Want("far", 100);  // scrolled back into view: the list asks again
  queue.Want("near", 3);   // asked twice: made once, at its new row
  EXPECT_EQ(queue.Size(), 2u);
  queue.SetVisible(95, 104, 10);
  EXPECT_EQ(queue.TakeNext(), "far");
  EXPECT_EQ(queue.TakeNext(), std::nullopt);  // "near" was 92 rows away: dropped
}

TEST(ThumbnailQueue, ForgettingTheViewGoesBackToTheOrderAsked) {
  ThumbnailQueue queue;
  queue.SetVisible(50, 59, 100);
  queue.Want("a", 0);
  queue.Want("b", 55);
  queue.ForgetVisible();
  EXPECT_EQ(queue.TakeNext(), "a");
  queue.Clear();
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(queue.TakeNext(), std::nullopt);
}

}  // namespace
}  // namespace brixel
