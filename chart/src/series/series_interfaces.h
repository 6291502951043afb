// The two interfaces through which other components and the host reach a
// series: ISeriesHandle (27 slots) and ISeriesObject (39 slots). Slots are
// declared in slot order; the constant answers sit here, the series classes
// give the rest.
#pragma once

#include <cstdint>

#include "chart/chart_records.h"
#include "platform/types.h"

class CXSeries;
class CXError;
class IXPropertyValue;

// The trailing numbers are positions in the virtual table, which follow from the order of
// declaration. Inserting, removing or reordering a virtual function shifts every later slot for
// callers built against the old order. The two interfaces number shared operations differently
// (AddRef is 6 here and 1 in ISeriesObject), so a pointer to one must never be reinterpreted as
// the other.
class ISeriesHandle {
 public:
  virtual intptr_t GetInterfaceId() { return 1; }          // 0
  virtual intptr_t GetInterfaceVersion() { return 1; }     // 1
  virtual intptr_t GetComponentNumber() { return 6; }      // 2
  // The reserved functions do nothing; they hold slots 3 to 5 so that AddRef stays at 6.
  virtual void Reserved3() {}                              // 3
  virtual void Reserved4() {}                              // 4
  virtual void Reserved5() {}                              // 5
  virtual int32_t AddRef() = 0;                            // 6
  virtual int32_t Release() = 0;                           // 7
  virtual int32_t GetRefCount() = 0;                       // 8
  virtual intptr_t GetConstant9() { return 1; }            // 9
  // Leads from the interface back to the series behind it. CXSeriesList::SetCategoryLabelSeries
  // casts the result to find out whether the handle stands for a text series.
  virtual CXSeries* GetSeriesObject() = 0;                 // 10
  // Writes the serialized block into a new allocation; answers its size in
  // bytes, 0 (and a null block) when out of memory.
  virtual int32_t Serialize(void** block) = 0;             // 11
  // Counterpart of Serialize: takes back the block that slot 11 allocated.
  virtual void FreeBlock(void* block) = 0;                 // 12
  virtual const WCHAR* GetLabel() = 0;                     // 13
  virtual void SetLabel(const WCHAR* text) = 0;            // 14
  virtual int32_t GetSourceKind() = 0;                     // 15
  virtual void SetSourceKind(int32_t kind) = 0;            // 16
  virtual const WCHAR* GetSourceText1() = 0;               // 17
  virtual const WCHAR* GetSourceText2() = 0;               // 18
  virtual const WCHAR* GetSourceText3() = 0;               // 19
  virtual int32_t SetSourceTexts(const WCHAR* text1, const WCHAR* text2,
                                 const WCHAR* text3) = 0;  // 20
  virtual int32_t GetAutoRefresh() = 0;                    // 21
  // With a non-zero flag, CXSeriesList::Refresh marks the source pending on each refresh, so it is
  // filled again; with 0 the source is filled only when something else has left it pending.
  virtual void SetAutoRefresh(int32_t flag) = 0;           // 22
  virtual int32_t GetThickness() = 0;                      // 23
  virtual void SetThickness(int32_t thickness) = 0;        // 24
  // CXSeriesList::GetColor takes a series colour of -1 as automatic and answers the palette entry
  // instead.
  virtual COLORREF GetColor() = 0;                         // 25
  virtual void SetColor(COLORREF colour) = 0;              // 26

 protected:
  // Protected and not virtual: deleting through the interface does not compile, so holders have to
  // use Release, and no destructor entry enters the slot order.
  ~ISeriesHandle() = default;
};

// A second slot table onto a series, with its own reference, label, property and value calls. The
// many constant answers keep those calls at their numbers, so a constant slot can't be dropped
// even if nothing seems to call it.
class ISeriesObject {
 public:
  virtual void Reserved0() {}                              // 0
  virtual int32_t AddRef() = 0;                            // 1
  virtual int32_t Release() = 0;                           // 2
  virtual CXSeries* GetSeriesObject() = 0;                 // 3
  virtual const WCHAR* GetLabel() = 0;                     // 4
  virtual void SetLabel(const WCHAR* text) = 0;            // 5
  virtual intptr_t GetConstant6() { return 0; }            // 6
  virtual void Reserved7() {}                              // 7
  virtual intptr_t GetConstant8() { return 0; }            // 8
  virtual intptr_t GetConstant9() { return 0; }            // 9
  virtual intptr_t GetConstant10() { return 0; }           // 10
  virtual intptr_t GetConstant11() { return 0; }           // 11
  virtual intptr_t GetConstant12() { return 0; }           // 12
  virtual intptr_t GetConstant13() { return 0; }           // 13
  virtual intptr_t GetConstant14() { return 0; }           // 14
  virtual intptr_t GetConstant15() { return 0; }           // 15
  virtual intptr_t GetConstant16() { return 0; }           // 16
  virtual intptr_t GetConstant17() { return 0; }           // 17
  virtual intptr_t GetConstant18() { return 0; }           // 18
  virtual intptr_t GetConstant19() { return 0; }           // 19
  // Slots 20 and 21 answer 3 and 1 while the constant slots around them answer 0; folding them
  // into one shared default would change what callers receive.
  virtual intptr_t GetConstant20() { return 3; }           // 20
  virtual intptr_t GetConstant21() { return 1; }           // 21
  virtual intptr_t GetConstant22() { return 0; }           // 22
  // Adds a reference (slot 1) and answers the series.
  virtual CXSeries* AddRefSeries() = 0;                    // 23
  virtual intptr_t GetConstant24() { return 0; }           // 24
  // Ten empty functions fill slots 25 to 34 and keep GetProperty at 35.
  virtual void Reserved25() {}                             // 25
  virtual void Reserved26() {}                             // 26
  virtual void Reserved27() {}                             // 27
  virtual void Reserved28() {}                             // 28
  virtual void Reserved29() {}                             // 29
  virtual void Reserved30() {}                             // 30
  virtual void Reserved31() {}                             // 31
  virtual void Reserved32() {}                             // 32
  virtual void Reserved33() {}                             // 33
  virtual void Reserved34() {}                             // 34
  virtual int32_t GetProperty(int32_t index, IXPropertyValue* value, CXError* error) = 0;  // 35
  virtual int32_t SetProperty(int32_t index, IXPropertyValue* value, CXError* error) = 0;  // 36
  // Has no error object, unlike SetValueAt, so the return value is the only report of failure.
  virtual int32_t GetValueAt(int32_t index, double* value) = 0;                            // 37
  virtual int32_t SetValueAt(int32_t index, double value, CXError* error) = 0;             // 38

 protected:
  ~ISeriesObject() = default;
};
