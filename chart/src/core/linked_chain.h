// LinkedChain: the charts of an overlay chain, seen as a sequence without
// holding a list of them (so that reading a chain never needs memory): the
// first chart, then each one that next answers for the one before, up to
// null. Its length is counted once; the chart at a position is found by
// walking from the first.
//
// The links come from a drawing's overlay chain, which never closes a loop.
// A loop set any other way still ends the sequence: Brent's check finds its
// length and where it starts, so every chart of it counts once.
#pragma once

#include <cstddef>
#include <iterator>

namespace chart {

template <class Chart>
class LinkedChain {
 public:
  using Next = Chart* (*)(Chart& chart);

  LinkedChain(Chart& first, Next next) : m_first(&first), m_next(next), m_size(CountDistinct()) {}

  size_t size() const { return m_size; }
  Chart* operator[](size_t position) const {
    Chart* chart = m_first;
    for (size_t k = 0; k < position; ++k) chart = m_next(*chart);
    return chart;
  }

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Chart*;
    using difference_type = std::ptrdiff_t;
    using pointer = Chart* const*;
    using reference = Chart*;

    Iterator(const LinkedChain* chain, Chart* chart, size_t position)
        : m_chain(chain), m_chart(chart), m_position(position) {}
    Chart* operator*() const { return m_chart; }
    Iterator& operator++() {
      if (++m_position < m_chain->m_size) m_chart = m_chain->m_next(*m_chart);
      return *this;
    }
    bool operator==(const Iterator& other) const { return m_position == other.m_position; }

   private:
    const LinkedChain* m_chain;
    Chart* m_chart;
    size_t m_position;
  };

  Iterator begin() const { return Iterator(this, m_first, 0); }
  Iterator end() const { return Iterator(this, nullptr, m_size); }

 private:
  Chart* Step(Chart* chart) const { return chart != nullptr ? m_next(*chart) : nullptr; }

  size_t CountDistinct() const {
    // Brent: the tortoise waits at each power of two while the hare runs.
    size_t power = 1;
    size_t loop = 1;
    size_t walked = 1;
    Chart* tortoise = m_first;
    Chart* hare = Step(m_first);
    while (hare != nullptr && hare != tortoise) {
      if (power == loop) {
        tortoise = hare;
        power *= 2;
        loop = 0;
      }
      hare = Step(hare);
      ++loop;
      ++walked;
    }
    if (hare == nullptr) return walked;
    // A loop of that length: the charts before it, then the loop once.
    size_t before = 0;
    tortoise = m_first;
    hare = m_first;
    for (size_t k = 0; k < loop; ++k) hare = Step(hare);
    while (tortoise != hare) {
      tortoise = Step(tortoise);
      hare = Step(hare);
      ++before;
    }
    return before + loop;
  }

  Chart* m_first;
  Next m_next;
  size_t m_size;
};

}  // namespace chart
