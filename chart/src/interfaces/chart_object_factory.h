// CXChartObjectFactory: what pQueryProxy(42) answers to another component.
// It finds the chart proxy of a program context and hands out its manager.
// One object per request, deleted by its user through slot 6.
#pragma once

#include <cstdint>

class CXChartProxy;
class IChartManager;
class IXVM;

class CXChartObjectFactory final {
 public:
  CXChartObjectFactory() = default;

  virtual intptr_t GetConstant0() { return 1; }          // 0
  virtual intptr_t GetConstant1() { return 1; }          // 1
  virtual intptr_t GetComponentNumber() { return 6; }    // 2
  virtual void Reserved3() {}                            // 3
  virtual void Reserved4() {}                            // 4
  virtual void Reserved5() {}                            // 5
  virtual void DeletingDestructor(unsigned flags);       // 6
  virtual intptr_t GetConstant7() { return 0; }          // 7
  // The manager of the proxy that the program keeps for the argument's
  // context (IXVM slot 80 with 6, borrowed); with hold, that proxy's
  // environment keeps vm.
  virtual IChartManager* GetChartManager(IXVM* vm, void* argument, int32_t hold);  // 8
  virtual IChartManager* ManagerOf(CXChartProxy* proxy);                           // 9

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  ~CXChartObjectFactory() = default;
};

namespace chart {

// pQueryProxy 42: a new factory, or null when out of memory.
void* CreateChartObjectFactory();

}  // namespace chart
