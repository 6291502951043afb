// Another component's view of the chart component: it asks pQueryProxy for
// the chart-object factory (42), gets the manager of a program context and
// drives managers, chart handles and series by raw slot number only, as a
// peer compiled elsewhere would. Objects are opaque addresses.
#pragma once

#include <cstdint>
#include <string>

#include "host/host.h"

class CXError;
class IXPropertyValue;

namespace host {

class ChartPeer {
 public:
  // Takes the factory from the component; Valid() is false without one.
  explicit ChartPeer(Component& component);
  // Deletes the factory (its slot 6).
  ~ChartPeer();
  ChartPeer(const ChartPeer&) = delete;
  ChartPeer& operator=(const ChartPeer&) = delete;

  bool Valid() const { return m_factory != nullptr; }
  // Factory slot 8: the manager of the context's proxy, one reference.
  void* Manager(IXVM* vm, void* context, bool hold);

  // Manager slots.
  static int32_t ManagerRelease(void* manager);                         // 7
  static int32_t IsAlive(void* manager);                                // 8
  static void* CreateChart(void* manager, const std::u16string& name, int32_t type);  // 9
  static int32_t ReleaseChart(void* manager, void* handle);             // 10
  static void* FindChart(void* manager, const std::u16string& name);    // 11
  static void* NewNumericSeries(void* manager);                         // 12
  static void* NumericSeriesFromBlock(void* manager, const void* block, void* handle);  // 13
  static void* NewTextSeries(void* manager);                            // 15

  // Chart handle slots.
  static int32_t HandleAddRef(void* handle);                            // 6
  static int32_t HandleRelease(void* handle);                           // 7
  static int32_t IsAttached(void* handle);                              // 9
  static int32_t IsOwner(void* handle);                                 // 10
  static std::u16string Name(void* handle);                             // 12
  static void Draw(void* handle, IXVM* vm);                             // 17
  static int32_t HitZone(void* handle, int32_t x, int32_t y, int32_t zone, int32_t out[4]);  // 21
  static std::u16string Title(void* handle, int32_t index);             // 22
  static int32_t SetTitle(void* handle, int32_t index, const std::u16string& text);  // 23
  // The parameter blocks: slot 24 font record index, 26 axis, 28 style, 30
  // 3D hand out the chart's own block; the next slot of each copies one in.
  static int32_t GetFont(void* handle, int32_t index, void** block);    // 24
  static int32_t SetFont(void* handle, int32_t index, const void* block);  // 25
  static int32_t GetBlock(void* handle, int32_t slot, void** block);    // 26, 28, 30
  static int32_t SetBlock(void* handle, int32_t slot, const void* block);  // 27, 29, 31
  static void* GetSeries(void* handle, int32_t index);                  // 32
  static int32_t SeriesCount(void* handle);                             // 33
  // Slot 34 with a block of {size, kind, text1, text2, text3}.
  static void* AddSourceSeries(void* handle, int32_t index, int32_t kind, const char16_t* text1,
                               const char16_t* text2 = nullptr, const char16_t* text3 = nullptr);
  static int32_t ReplaceSeries(void* handle, int32_t index, void* series);  // 35
  static int32_t RemoveSeries(void* handle, void* series);              // 36
  static int32_t DeleteSeries(void* handle, int32_t index);             // 37
  static int32_t DeleteAllSeries(void* handle);                         // 38
  static int32_t GetShowFlags(void* handle, int32_t flags[4], int32_t count);  // 41
  static int32_t SetShowFlags(void* handle, const int32_t flags[4], int32_t count);  // 42
  static void* CategoryLabels(void* handle);                            // 43
  static int32_t SetCategoryLabels(void* handle, void* series);         // 44

  // Series handle slots.
  static int32_t SeriesRelease(void* series);                           // 7
  static int32_t Serialize(void* series, void** block);                 // 11
  static void FreeBlock(void* series, void* block);                     // 12
  static std::u16string Label(void* series);                            // 13
  static int32_t SourceKind(void* series);                              // 15
  static std::u16string SourceText1(void* series);                      // 17
  static int32_t AutoRefresh(void* series);                             // 21
  static int32_t Thickness(void* series);                               // 23
  static void SetThickness(void* series, int32_t thickness);            // 24
  static uint32_t Color(void* series);                                  // 25
  static void SetColor(void* series, uint32_t colour);                  // 26

  // The series object behind a series handle (its slot 10). The object's
  // words are, in order, its own table, its count, the series handle's
  // table and the ISeriesObject table: the value and property slots below
  // are that fourth word's.
  static void* SeriesObject(void* series);
  // The ISeriesObject face of a series object, and its slot 3 (the object).
  static void* ObjectFace(void* object);
  static void* ObjectOfFace(void* face);                                // 3
  // ISeriesObject slots, given the series object. The property value is
  // the host's carrier (HostPropertyValue); errors go to the CXError given.
  static int32_t GetProperty(void* object, int32_t index, IXPropertyValue* value,
                             CXError* error);                           // 35
  static int32_t SetProperty(void* object, int32_t index, IXPropertyValue* value,
                             CXError* error);                           // 36
  static int32_t ValueAt(void* object, int32_t index, double* value);   // 37
  static int32_t SetValueAt(void* object, int32_t index, double value, CXError* error);  // 38

 private:
  void* m_factory = nullptr;
};

}  // namespace host
