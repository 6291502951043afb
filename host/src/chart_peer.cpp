/*
 * Drives a chart component the way another component would, by calling numbered virtual slots on
 * untyped object pointers. The constructor obtains a factory, the factory gives managers, managers
 * make charts and series, and chart handles take the calls that attach series. A slot number has
 * meaning only for the kind of object it is called on. With void pointers the compiler cannot
 * check this, so slot numbers, argument types and their order must match the component's tables
 * exactly.
 */
#include "host/chart_peer.h"

#include "host/slot_call.h"

namespace host {

namespace {

// The word of a series object that holds its ISeriesObject table.
constexpr int kSeriesObjectWord = 3;

// Copies the text, so the result does not depend on how long the component keeps its own. A null
// answer and an empty one look the same to the caller.
std::u16string TextOrEmpty(const char16_t* text) { return text != nullptr ? text : u""; }

// The chart component's AddSourceSeries block, as a peer lays it out.
struct SourceBlock {
  // The block starts with its own size in bytes: five pointer-sized words, 40 bytes in a 64-bit
  // build, with no padding between them.
  intptr_t size;
  intptr_t kind;
  const char16_t* texts[3];
};

}  // namespace

// The factory may be null; Manager then answers null and the destructor does nothing.
ChartPeer::ChartPeer(Component& component) : m_factory(component.QueryProxy(42)) {}

ChartPeer::~ChartPeer() {
  if (m_factory != nullptr) CallSlot<void>(m_factory, 6, 1u);
}

void* ChartPeer::Manager(IXVM* vm, void* context, bool hold) {
  if (m_factory == nullptr) return nullptr;
  // hold goes over as a 32-bit 1 or 0, since CallSlot would otherwise deduce a bool argument.
  return CallSlot<void*>(m_factory, 8, vm, context, static_cast<int32_t>(hold ? 1 : 0));
}

// From here on the manager, handle or series goes straight to CallSlot without a null test, so
// callers must check what the creating calls returned.
int32_t ChartPeer::ManagerRelease(void* manager) { return CallSlot<int32_t>(manager, 7); }
int32_t ChartPeer::IsAlive(void* manager) { return CallSlot<int32_t>(manager, 8); }

void* ChartPeer::CreateChart(void* manager, const std::u16string& name, int32_t type) {
  // The component gets a pointer into name, which the host guarantees only for the length of the
  // call.
  return CallSlot<void*>(manager, 9, name.c_str(), type);
}

int32_t ChartPeer::ReleaseChart(void* manager, void* handle) {
  return CallSlot<int32_t>(manager, 10, handle);
}

void* ChartPeer::FindChart(void* manager, const std::u16string& name) {
  return CallSlot<void*>(manager, 11, name.c_str());
}

void* ChartPeer::NewNumericSeries(void* manager) { return CallSlot<void*>(manager, 12); }
void* ChartPeer::NewTextSeries(void* manager) { return CallSlot<void*>(manager, 15); }

void* ChartPeer::NumericSeriesFromBlock(void* manager, const void* block, void* handle) {
  // The unused arguments carry explicit types because a bare 0 would be deduced as a 32-bit int
  // instead of a pointer-sized word.
  return CallSlot<void*>(manager, 13, block, intptr_t{0}, static_cast<void*>(nullptr), handle);
}

// Slot numbers repeat across kinds of object: slot 10 is IsOwner on a handle, ReleaseChart on a
// manager and SeriesObject on a series.
int32_t ChartPeer::HandleAddRef(void* handle) { return CallSlot<int32_t>(handle, 6); }
int32_t ChartPeer::HandleRelease(void* handle) { return CallSlot<int32_t>(handle, 7); }
int32_t ChartPeer::IsAttached(void* handle) { return CallSlot<int32_t>(handle, 9); }
int32_t ChartPeer::IsOwner(void* handle) { return CallSlot<int32_t>(handle, 10); }

std::u16string ChartPeer::Name(void* handle) {
  return TextOrEmpty(CallSlot<const char16_t*>(handle, 12));
}

void ChartPeer::Draw(void* handle, IXVM* vm) {
  CallSlot<void>(handle, 17, vm, static_cast<void*>(nullptr));
}

// The slot takes the packed point, then out, then zone, which is not the order of this method's
// parameters.
int32_t ChartPeer::HitZone(void* handle, int32_t x, int32_t y, int32_t zone, int32_t out[4]) {
  const int32_t point[2] = {x, y};
  return CallSlot<int32_t>(handle, 21, static_cast<const void*>(point), static_cast<void*>(out),
                           zone);
}

std::u16string ChartPeer::Title(void* handle, int32_t index) {
  return TextOrEmpty(CallSlot<const char16_t*>(handle, 22, index));
}

int32_t ChartPeer::GetFont(void* handle, int32_t index, void** block) {
  return CallSlot<int32_t>(handle, 24, index, block);
}

int32_t ChartPeer::SetFont(void* handle, int32_t index, const void* block) {
  return CallSlot<int32_t>(handle, 25, index, block);
}

// The caller picks the slot, which must be one that takes a single block pointer to fill; SetBlock
// likewise needs one that reads a block.
int32_t ChartPeer::GetBlock(void* handle, int32_t slot, void** block) {
  return CallSlot<int32_t>(handle, slot, block);
}

int32_t ChartPeer::SetBlock(void* handle, int32_t slot, const void* block) {
  return CallSlot<int32_t>(handle, slot, block);
}

int32_t ChartPeer::SetTitle(void* handle, int32_t index, const std::u16string& text) {
  return CallSlot<int32_t>(handle, 23, index, text.c_str());
}

void* ChartPeer::GetSeries(void* handle, int32_t index) {
  return CallSlot<void*>(handle, 32, index);
}

int32_t ChartPeer::SeriesCount(void* handle) { return CallSlot<int32_t>(handle, 33); }

void* ChartPeer::AddSourceSeries(void* handle, int32_t index, int32_t kind, const char16_t* text1,
                                 const char16_t* text2, const char16_t* text3) {
  // The block lives on the stack and is gone after the call. The texts are passed on as they are,
  // null included.
  const SourceBlock block{sizeof(SourceBlock), kind, {text1, text2, text3}};
  return CallSlot<void*>(handle, 34, index, static_cast<const void*>(&block));
}

int32_t ChartPeer::ReplaceSeries(void* handle, int32_t index, void* series) {
  return CallSlot<int32_t>(handle, 35, index, series);
}

// Takes the series pointer itself, whereas DeleteSeries takes its index in the chart.
int32_t ChartPeer::RemoveSeries(void* handle, void* series) {
  return CallSlot<int32_t>(handle, 36, series);
}

int32_t ChartPeer::DeleteSeries(void* handle, int32_t index) {
  return CallSlot<int32_t>(handle, 37, index);
}

int32_t ChartPeer::DeleteAllSeries(void* handle) { return CallSlot<int32_t>(handle, 38); }

// The 4 in the parameter is not enforced, as the array decays to a pointer; count must not exceed
// the entries the caller has. The same holds for GetShowFlags.
int32_t ChartPeer::SetShowFlags(void* handle, const int32_t flags[4], int32_t count) {
  return CallSlot<int32_t>(handle, 42, flags, count);
}

void* ChartPeer::CategoryLabels(void* handle) { return CallSlot<void*>(handle, 43); }

int32_t ChartPeer::SetCategoryLabels(void* handle, void* series) {
  return CallSlot<int32_t>(handle, 44, series);
}

int32_t ChartPeer::GetShowFlags(void* handle, int32_t flags[4], int32_t count) {
  return CallSlot<int32_t>(handle, 41, flags, count);
}

int32_t ChartPeer::SeriesRelease(void* series) { return CallSlot<int32_t>(series, 7); }

int32_t ChartPeer::Serialize(void* series, void** block) {
  return CallSlot<int32_t>(series, 11, block);
}

// A block obtained from Serialize goes back to the component through this slot, not to the host's
// own free or delete.
void ChartPeer::FreeBlock(void* series, void* block) { CallSlot<void>(series, 12, block); }

std::u16string ChartPeer::Label(void* series) {
  return TextOrEmpty(CallSlot<const char16_t*>(series, 13));
}

int32_t ChartPeer::SourceKind(void* series) { return CallSlot<int32_t>(series, 15); }

std::u16string ChartPeer::SourceText1(void* series) {
  return TextOrEmpty(CallSlot<const char16_t*>(series, 17));
}

int32_t ChartPeer::AutoRefresh(void* series) { return CallSlot<int32_t>(series, 21); }
int32_t ChartPeer::Thickness(void* series) { return CallSlot<int32_t>(series, 23); }

void ChartPeer::SetThickness(void* series, int32_t thickness) {
  CallSlot<void>(series, 24, thickness);
}

uint32_t ChartPeer::Color(void* series) { return CallSlot<uint32_t>(series, 25); }
void ChartPeer::SetColor(void* series, uint32_t colour) { CallSlot<void>(series, 26, colour); }

void* ChartPeer::SeriesObject(void* series) { return CallSlot<void*>(series, 10); }

// Moves three pointers into the object, 24 bytes in a 64-bit build, to the word holding the
// ISeriesObject table. Null stays null instead of becoming a small invalid address.
void* ChartPeer::ObjectFace(void* object) {
  return object != nullptr ? static_cast<void**>(object) + kSeriesObjectWord : nullptr;
}

// The way back from ObjectFace: it asks the face through its own slot 3 rather than subtracting
// the words.
void* ChartPeer::ObjectOfFace(void* face) { return CallSlot<void*>(face, 3); }

// object is what SeriesObject returns and must not be null. Slot 35 is counted in the table at the
// face; on a chart handle the same number is ReplaceSeries.
int32_t ChartPeer::GetProperty(void* object, int32_t index, IXPropertyValue* value,
                               CXError* error) {
  return CallSlot<int32_t>(ObjectFace(object), 35, index, value, error);
}

int32_t ChartPeer::SetProperty(void* object, int32_t index, IXPropertyValue* value,
                               CXError* error) {
  return CallSlot<int32_t>(ObjectFace(object), 36, index, value, error);
}

// The number comes back through value, and the return value is the slot's own separate answer.
int32_t ChartPeer::ValueAt(void* object, int32_t index, double* value) {
  return CallSlot<int32_t>(ObjectFace(object), 37, index, value);
}

int32_t ChartPeer::SetValueAt(void* object, int32_t index, double value, CXError* error) {
  return CallSlot<int32_t>(ObjectFace(object), 38, index, value, error);
}

}  // namespace host
