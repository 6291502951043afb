/*
 * Times two callables in alternating order with a steady clock and answers the median of each, so
 * that a few slow rounds hardly move the result.
 */
#include "interleaved.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

double SecondsOf(const std::function<void()>& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t middle = values.size() / 2;
  // An even count has no middle value, so the two nearest are averaged: 1, 2, 4, 9 gives 3. The
  // values must be sorted by now.
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

InterleavedTimes TimeInterleaved(int rounds, const std::function<void()>& component,
                                 const std::function<void()>& anchor) {
  component();
  anchor();
  std::vector<double> ours, theirs;
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      ours.push_back(SecondsOf(component));
      theirs.push_back(SecondsOf(anchor));
    } else {
      theirs.push_back(SecondsOf(anchor));
      ours.push_back(SecondsOf(component));
    }
  }
  return {Median(ours), Median(theirs)};
}
