/*
 * Holds what the series classes share: the reference count, the index bounds and the ownership of
 * one source. SetSource lets a new source take its description while clearing is held back; only
 * then is the series cleared and the old source deleted, and a shortage of memory puts the old one
 * back. The source calls go straight to m_source, so InstallSource must have succeeded before
 * them. Serialize packs label, look and source into one malloc block.
 */
#include "series/series.h"

#include <cstddef>
#include <cstdlib>

#include "chart/chart_errors.h"
#include "framework/allocation_failures.h"

namespace {

// Text lengths of the serialized block count bytes, terminator included; a
// text the source does not have takes no bytes at all.
uint32_t SerializedLength(const WCHAR* text) {
  // An empty text still counts its terminator and takes 2 bytes, which keeps it apart from a null
  // text with 0; "AB" takes 6.
  if (text == nullptr) return 0;
  uint32_t units = 0;
  while (text[units] != 0) ++units;
  return (units + 1) * sizeof(WCHAR);
}

void PutWord(unsigned char*& out, uint32_t word) {
  for (int i = 0; i < 4; ++i) *out++ = static_cast<unsigned char>(word >> (8 * i));
}

// Writes the byte length, then the units low byte first, terminator included: "A" becomes 04 00 00
// 00 41 00 00 00. A null text leaves only a zero length.
void PutText(unsigned char*& out, const WCHAR* text) {
  const uint32_t length = SerializedLength(text);
  PutWord(out, length);
  for (uint32_t i = 0; i < length / sizeof(WCHAR); ++i) {
    *out++ = static_cast<unsigned char>(text[i] & 0xFF);
    *out++ = static_cast<unsigned char>(text[i] >> 8);
  }
}

}  // namespace

CXSeries::CXSeries() {
  // Another component reaches the series object through ISeriesHandle slot
  // 10 and finds its ISeriesObject table at the fourth word: the object's
  // own table, the count, the two interface tables, then the source.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  static_assert(offsetof(CXSeries, m_source) == 4 * sizeof(void*));
#if UINTPTR_MAX == 0xFFFFFFFF
  static_assert(offsetof(CXSeries, m_source) == 16);
#endif
#pragma GCC diagnostic pop
}

CXSeries::~CXSeries() = default;

void CXSeries::DeleteSource() {
  if (m_source != nullptr) {
    // The pointer is emptied before the call, so nothing the source runs on the series meanwhile
    // can delete it a second time.
    CXSeriesSource* source = m_source;
    m_source = nullptr;
    source->DeletingDestructor(1);
  }
}

int32_t CXSeries::Release() { return CXRefCounted::Release(); }

void CXSeries::Clear() { ResetIndexBounds(); }

void CXSeries::ResetIndexBounds() {
  m_lowIndex = INT_MAX;
  m_highIndex = INT_MIN;
}

void CXSeries::WidenIndexBounds(int32_t index) {
  if (index < m_lowIndex) m_lowIndex = index;
  if (index > m_highIndex) m_highIndex = index;
}

bool CXSeries::InstallSource(const SourceDescription* description, uint32_t* error) {
  if (description == nullptr) {
    m_source = chart::CreateSeriesSource(kSourceProgramming, this);
    m_sourceKind = kSourceProgramming;
    return m_source != nullptr;
  }
  // The answer is not used: a source that refuses the description still stays installed, and the
  // series counts as made. Only the lack of a source is a failure.
  SetSource(description, error);
  return m_source != nullptr;
}

int32_t CXSeries::SetSource(const SourceDescription* description, uint32_t* error) {
  uint32_t ignored = chart::kErrorNone;
  if (error == nullptr) error = &ignored;
  if (description == nullptr) return 0;
  if (IsBusy()) {
    *error = chart::kErrorInternal;
    return 0;
  }
  if (description->kind < kSourceProgramming || description->kind > kSourceTableColumn) {
    *error = chart::kErrorParameter;
    return 0;
  }
  const int32_t kind = static_cast<int32_t>(description->kind);
  CXSeriesSource* old_source = m_source;
  const int32_t old_kind = m_sourceKind;
  // The new source is tried with the series' contents held: a try that ran
  // out of memory (a text it could not copy, a name it could not look up)
  // gives the old source back over the values it had.
  m_keepsContents = true;
  CXSeriesSource* new_source = chart::CreateSeriesSource(kind, this);
  if (new_source == nullptr) {
    m_keepsContents = false;
    *error = chart::kErrorInternal;
    return 0;
  }
  m_source = new_source;
  m_sourceKind = kind;
  if (old_source != nullptr) new_source->SetAutoRefresh(old_source->GetAutoRefresh());
  int32_t accepted = 0;
  bool out_of_memory = false;
  {
    // Memory shortage is read from this scope rather than from accepted, since a refusal keeps the
    // new source while a shortage restores the old one.
    AllocationFailureScope allocations;
    accepted = new_source->TakeDescription(description, error);
    out_of_memory = allocations.HasFailed();
  }
  if (out_of_memory) {
    m_source = old_source;
    m_sourceKind = old_kind;
    // Deleted while m_keepsContents is still true: its clear on the way out would otherwise empty
    // the values being preserved.
    new_source->DeletingDestructor(1);
    m_keepsContents = false;
    *error = chart::kErrorInternal;
    return 0;
  }
  m_keepsContents = false;
  // The clear that making the new source held back.
  Clear();
  // A source that refused its description is installed too, but not marked pending.
  if (accepted != 0) new_source->SetPending(true);
  // The old source clears the series as it goes, which loses nothing here because the series has
  // just been emptied.
  if (old_source != nullptr) old_source->DeletingDestructor(1);
  return accepted;
}

// ---- ISeriesHandle / ISeriesObject ----

int32_t CXSeries::AddRef() { return ++m_refCount; }

int32_t CXSeries::GetRefCount() { return m_refCount; }

CXSeries* CXSeries::GetSeriesObject() { return this; }

CXSeries* CXSeries::AddRefSeries() {
  AddRef();
  return this;
}

int32_t CXSeries::Serialize(void** block) {
  if (block == nullptr) return 0;
  *block = nullptr;
  const WCHAR* label = GetLabel();
  const WCHAR* text1 = m_source->GetText1();
  const WCHAR* text2 = m_source->GetText2();
  const WCHAR* text3 = m_source->GetText3();
  // The 36 bytes are nine words: the leading 1, the kind, four text lengths, colour, thickness and
  // auto-refresh. The writes below must match this sum, or they run past the block.
  const uint32_t size = 36 + SerializedLength(label) + SerializedLength(text1) +
                        SerializedLength(text2) + SerializedLength(text3);
  auto* bytes = static_cast<unsigned char*>(std::malloc(size));
  if (bytes == nullptr) return 0;
  unsigned char* out = bytes;
  PutWord(out, 1);
  PutWord(out, static_cast<uint32_t>(m_source->GetKind()));
  PutText(out, label);
  PutWord(out, GetColor());
  PutWord(out, static_cast<uint32_t>(GetThickness()));
  PutText(out, text1);
  PutText(out, text2);
  PutText(out, text3);
  PutWord(out, static_cast<uint32_t>(m_source->GetAutoRefresh()));
  *block = bytes;
  return static_cast<int32_t>(size);
}

void CXSeries::FreeBlock(void* block) { std::free(block); }

const WCHAR* CXSeries::GetLabel() { return u""; }

void CXSeries::SetLabel(const WCHAR*) {}

int32_t CXSeries::GetSourceKind() { return m_sourceKind; }

// Records the kind alone; the source itself is replaced at the next SetSourceTexts. Until then the
// two kinds can differ, and the text getters answer empty texts.
void CXSeries::SetSourceKind(int32_t kind) { m_sourceKind = kind; }

const WCHAR* CXSeries::GetSourceText1() {
  if (m_source->GetKind() != m_sourceKind) return u"";
  const WCHAR* text = m_source->GetText1();
  return text != nullptr ? text : u"";
}

const WCHAR* CXSeries::GetSourceText2() {
  if (m_source->GetKind() != m_sourceKind) return u"";
  const WCHAR* text = m_source->GetText2();
  return text != nullptr ? text : u"";
}

const WCHAR* CXSeries::GetSourceText3() {
  if (m_source->GetKind() != m_sourceKind) return u"";
  const WCHAR* text = m_source->GetText3();
  return text != nullptr ? text : u"";
}

// Builds a description from the recorded kind and goes through SetSource, so an unknown kind is
// refused here and the series is cleared when the new source stays. The error code is dropped.
int32_t CXSeries::SetSourceTexts(const WCHAR* text1, const WCHAR* text2, const WCHAR* text3) {
  const SourceDescription description{m_sourceKind, nullptr, text1, text2, text3, 1};
  uint32_t error = chart::kErrorNone;
  return SetSource(&description, &error);
}

int32_t CXSeries::GetAutoRefresh() { return m_source->GetAutoRefresh(); }

void CXSeries::SetAutoRefresh(int32_t flag) { m_source->SetAutoRefresh(flag); }

int32_t CXSeries::GetThickness() { return 1; }

void CXSeries::SetThickness(int32_t) {}

COLORREF CXSeries::GetColor() { return 0; }

void CXSeries::SetColor(COLORREF) {}

int32_t CXSeries::GetProperty(int32_t, IXPropertyValue*, CXError*) { return 0; }

int32_t CXSeries::SetProperty(int32_t, IXPropertyValue*, CXError*) { return 0; }

int32_t CXSeries::GetValueAt(int32_t, double*) { return 0; }

int32_t CXSeries::SetValueAt(int32_t, double, CXError*) { return 0; }
