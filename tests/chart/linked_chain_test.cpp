// Chains of charts walked without a list: their length, their order, and
// links that loop back (which a drawing's chain never makes) counted once.
#include "core/linked_chain.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Link {
  Link* next = nullptr;
};

Link* NextOf(Link& link) { return link.next; }

TEST(LinkedChain, EveryLinkOnceInOrder) {
  struct Case {
    const char* what;
    int count;
    int last_points_to;  // -1: the chain ends
    size_t expected;
  };
  const Case cases[] = {
      {"one chart", 1, -1, 1},
      {"three in a row", 3, -1, 3},
      {"a chart naming itself", 1, 0, 1},
      {"the last naming the first", 4, 0, 4},
      {"the last naming one inside", 5, 2, 5},
      {"the last naming itself", 6, 5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Link> links(static_cast<size_t>(c.count));
    for (int k = 0; k + 1 < c.count; ++k) links[k].next = &links[k + 1];
    if (c.last_points_to >= 0) links.back().next = &links[c.last_points_to];
    const chart::LinkedChain<Link> chain(links[0], &NextOf);
    ASSERT_EQ(chain.size(), c.expected);
    size_t position = 0;
    for (Link* link : chain) {
      EXPECT_EQ(link, &links[position]) << position;
      EXPECT_EQ(chain[position], &links[position]) << position;
      ++position;
    }
    EXPECT_EQ(position, c.expected);
  }
}

}  // namespace
