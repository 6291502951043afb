// Host objects a chart holds, counting the references they are given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_table.h"
#include "framework/host_interfaces.h"

namespace chart_test {

// Counts start at zero and Release never deletes, so a test can own the object itself and read
// refs afterwards: zero means balanced, below zero one release too many.
class FakeVM : public IXVM {
 public:
  int32_t IsArgumentNull(int32_t, uint32_t) override { return 0; }
  void* GetArgument(int32_t, uint32_t, int32_t, CXError*) override { return nullptr; }
  int32_t SetResult(uint32_t, const void*, int32_t) override { return 0; }
  int32_t AddRef() override { return ++refs; }
  int32_t IsAlive() override { return alive; }
  int32_t Release() override { return --refs; }
  // Hands out the pointer without adding a reference, so the database's own count shows only what
  // the caller adds.
  IXDatabase* GetDatabase() override { return database; }

  int32_t refs = 0;
  int32_t alive = 1;
  IXDatabase* database = nullptr;
};

class FakeDatabase : public IXDatabase {
 public:
  int32_t AddRef() override { return ++refs; }
  int32_t Release() override { return --refs; }
  int32_t refs = 0;
};

class FakePersistence : public IXPersistence {
 public:
  int32_t AddRef() override { return ++refs; }
  int32_t Release() override { return --refs; }
  int32_t refs = 0;
};

// Besides counting, it logs calls by name, so a test can check their order, such as a Release
// coming after ReleaseWindow.
class FakeControl : public IXControl {
 public:
  int32_t AddRef() override {
    log.push_back("AddRef");
    return ++refs;
  }
  int32_t Release() override {
    log.push_back("Release");
    return --refs;
  }
  int32_t GetKind() override { return 8; }
  void* GetWindow() override { return window; }
  int32_t GetWidth() override { return 0; }
  int32_t GetHeight() override { return 0; }
  HDC GetDrawingDC() override { return nullptr; }
  void ReleaseWindow() override { log.push_back("ReleaseWindow"); }
  void Refresh(int32_t, int32_t) override { log.push_back("Refresh"); }

  int32_t refs = 0;
  void* window = nullptr;
  std::vector<std::string> log;
};

// A chart table of one entry.
class FakeTable : public chart::ChartTable {
 public:
  bool ReplaceChart(CXChart* old_chart, CXChart* new_chart) override {
    // A mismatch leaves the entry as it was. An empty table matches a null old chart, so
    // ReplaceChart(nullptr, c) fills it.
    if (held != old_chart) return false;
    held = new_chart;
    return true;
  }
  CXChart* held = nullptr;
};

// Deletes a chart object at the end of a test.
struct ChartOwner {
  explicit ChartOwner(CXChart* c) : chart(c) {}
  ~ChartOwner() {
    // Flag 1 asks for the memory to be freed too, so the chart must come from the heap. Setting
    // chart to null beforehand gives up ownership.
    if (chart != nullptr) chart->DeletingDestructor(1);
  }
  CXChart* operator->() const { return chart; }
  CXChart* chart;
};

// The address of slot n of an object's table, for calls by number.
template <class F>
F SlotOf(const void* object, int n) {
  // The object's first word points to its function table. F must take the object as an explicit
  // first argument, and n counts from zero.
  void* const* table = *static_cast<void* const* const*>(object);
  return reinterpret_cast<F>(table[n]);
}

}  // namespace chart_test
