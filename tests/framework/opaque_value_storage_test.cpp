#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/opaque_value_storage.h"
#include "framework/ref_counted.h"
#include "framework/value_array_storage.h"

namespace {

class Counted : public CXRefCounted {
 public:
  explicit Counted(int* destroyed) : m_destroyed(destroyed) {}
  void DeletingDestructor(unsigned flags) override {
    ++*m_destroyed;
    DestroyInstance(this, flags);
  }

 private:
  int* m_destroyed;
};

// A new object with one reference for the test.
Counted* NewCounted(int* destroyed) {
  Counted* object = new Counted(destroyed);
  object->AddRef();
  return object;
}

void* StoredPointer(CXValue& v) {
  void* p;
  std::memcpy(&p, v.Storage()->Payload(), sizeof p);
  return p;
}

}  // namespace

TEST(OpaqueValueStorage, HoldsOneReferenceToItsObject) {
  struct Case {
    uint16_t code;
    void (CXValue::*set)(void*);
  } cases[] = {{30, &CXValue::SetOpaque30}, {50, &CXValue::SetOpaque50}, {65, &CXValue::SetOpaque65}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    int destroyed_a = 0, destroyed_b = 0;
    Counted* a = NewCounted(&destroyed_a);
    Counted* b = NewCounted(&destroyed_b);
    {
      CXValue v;
      (v.*c.set)(a);
      EXPECT_EQ(v.TypeWord(), c.code);
      EXPECT_EQ(a->RefCount(), 2);
      v.SetNative(a);  // the object it already holds
      EXPECT_EQ(a->RefCount(), 2);
      v.SetNative(b);
      EXPECT_EQ(a->RefCount(), 1);
      EXPECT_EQ(b->RefCount(), 2);

      uint32_t size = 0;
      EXPECT_EQ(v.Storage()->GetDataSize(&size), 0);
      EXPECT_EQ(size, sizeof(void*));
      void* out[2] = {nullptr, reinterpret_cast<void*>(0x5A5A)};
      EXPECT_EQ(v.Storage()->CopyRawData(out), 0);
      EXPECT_EQ(out[0], b);
      EXPECT_EQ(out[1], reinterpret_cast<void*>(0x5A5A));
      EXPECT_EQ(b->RefCount(), 2);  // no reference for the caller

      // A text is not an object.
      EXPECT_EQ(v.Storage()->AssignAnsiZ("text"), 105);
      EXPECT_EQ(v.Storage()->AssignWideZEx(0, u"text"), 105);
      EXPECT_EQ(StoredPointer(v), b);

      v.SetNullFlag(1);
      CXValue copy(v);
      EXPECT_EQ(copy.TypeWord(), 0x100 | c.code);
      EXPECT_EQ(b->RefCount(), 3);
      // Given its own object while the flags make it reset first.
      v.SetNullFlag(1);
      b->Release();
      EXPECT_EQ(b->RefCount(), 2);
      (v.*c.set)(b);
      EXPECT_EQ(b->RefCount(), 2);
      EXPECT_EQ(destroyed_b, 0);
    }
    EXPECT_EQ(destroyed_b, 1);
    EXPECT_EQ(a->Release(), 0);
    EXPECT_EQ(destroyed_a, 1);
  }
}

TEST(ValueArrayStorage, OwnsItsValuesAndReleasesThemOnce) {
  int destroyed = 0;
  Counted* object = NewCounted(&destroyed);
  auto* values = static_cast<CXValue*>(std::malloc(3 * sizeof(CXValue)));
  for (int i = 0; i < 3; ++i) {
    new (&values[i]) CXValue();
    values[i].SetOpaque30(object);
  }
  EXPECT_EQ(object->RefCount(), 4);
  {
    CXValue v;
    v.Retype(kHostTypeValueArray, 0);
    EXPECT_EQ(v.Storage()->AssignData(values, 3), 0);
    CXValueStorage* s = v.Storage();
    uint32_t size = 0;
    EXPECT_EQ(s->GetDataSize(&size), 0);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(s->GetRawSize(&size), 0);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(s->GetStorageSize(&size), 0);
    EXPECT_EQ(size, sizeof(void*) + 4);
    void* address = nullptr;
    EXPECT_EQ(s->GetDataAddress(&address), 0);
    EXPECT_EQ(address, values);
    unsigned char out[16];
    EXPECT_EQ(s->CopyData(out), 105);
    EXPECT_EQ(s->CopyRawData(out), 105);
    EXPECT_EQ(s->AssignAnsi("abc", 3), 105);
    EXPECT_EQ(s->AssignWideZ(u"abc"), 105);
    EXPECT_EQ(StoredPointer(v), values);

    // Copies get their own array of copied values.
    v.SetFlag400(1);
    CXValue copy(v);
    EXPECT_EQ(copy.TypeWord(), 0x400 | kHostTypeValueArray);
    EXPECT_NE(StoredPointer(copy), values);
    EXPECT_EQ(object->RefCount(), 7);
    auto* copied = static_cast<CXValue*>(StoredPointer(copy));
    EXPECT_EQ(copied[2].TypeWord(), kHostTypeOpaque30);

    // Replacing the array releases the one held before.
    auto* single = static_cast<CXValue*>(std::malloc(sizeof(CXValue)));
    new (single) CXValue();
    single->SetInt32(5);
    copy.SetNative(single);
    EXPECT_EQ(object->RefCount(), 4);
    EXPECT_EQ(copy.Storage()->GetDataSize(&size), 0);
    EXPECT_EQ(size, 1u);

    // Copying onto a target that already holds an array replaces it.
    v.Storage()->CopyTo(&copy);
    EXPECT_EQ(object->RefCount(), 7);
  }
  EXPECT_EQ(object->RefCount(), 1);
  EXPECT_EQ(object->Release(), 0);
  EXPECT_EQ(destroyed, 1);
}

TEST(ValueArrayStorage, EmptyArrayCopiesAsAnEmptyArray) {
  CXValue v;
  v.Retype(kHostTypeValueArray, 0);
  CXValue target;
  target.SetDouble(1.0);
  v.Storage()->CopyTo(&target);
  EXPECT_EQ(target.TypeWord(), kHostTypeValueArray);
  EXPECT_EQ(StoredPointer(target), nullptr);
}

namespace {

// A value holding an array of count fresh values, which fill sets.
template <class Fill>
void MakeArray(CXValue& v, uint32_t count, Fill fill) {
  auto* values = static_cast<CXValue*>(std::malloc(sizeof(CXValue) * count));
  for (uint32_t i = 0; i < count; ++i) new (&values[i]) CXValue();
  fill(values);
  v.Retype(kHostTypeValueArray, 0);
  v.Storage()->AssignData(values, count);
}

CXValue* Elements(CXValue& v) { return static_cast<CXValue*>(StoredPointer(v)); }

}  // namespace

TEST(ValueArrayStorage, AnElementCopiedIntoTheValueThatHoldsItsArray) {
  // The target's array, and with it the element being copied, goes when the
  // target takes its new content; the target still gets the element's value.
  {
    CXValue v;
    MakeArray(v, 2, [](CXValue* e) {
      e[0].SetInt32(7);
      e[1].SetInt32(-41);
      e[1].SetNullFlag(1);
    });
    Elements(v)[1].Storage()->CopyTo(&v);
    EXPECT_EQ(v.TypeWord(), kValueNullFlag | kHostTypeInt32);
    int32_t out = 0;
    std::memcpy(&out, v.Storage()->Payload(), 4);
    EXPECT_EQ(out, -41);
  }
  {
    CXValue v;
    MakeArray(v, 1, [](CXValue* e) { e[0].SetWideText(u"inside"); });
    Elements(v)[0].Storage()->CopyTo(&v);
    const char16_t* text = nullptr;
    ASSERT_EQ(v.Code(), kHostTypeWideText);
    EXPECT_EQ(v.Storage()->GetText(&text), 0);
    EXPECT_EQ(std::u16string(text), u"inside");
  }
  {
    // An empty element: the target ends empty, with the element's flag.
    CXValue v;
    MakeArray(v, 1, [](CXValue* e) { e[0].SetFlag400(1); });
    Elements(v)[0].Storage()->CopyTo(&v);
    EXPECT_EQ(v.TypeWord(), kValueCarriedFlag);
  }
  {
    // Two levels down, an object element: the target holds the one
    // reference left once the arrays are gone.
    int destroyed = 0;
    Counted* object = NewCounted(&destroyed);
    CXValue v;
    MakeArray(v, 2, [object](CXValue* outer) {
      outer[0].SetInt32(1);
      MakeArray(outer[1], 1, [object](CXValue* inner) { inner[0].SetOpaque50(object); });
    });
    EXPECT_EQ(object->RefCount(), 2);
    Elements(Elements(v)[1])[0].Storage()->CopyTo(&v);
    EXPECT_EQ(v.TypeWord(), kHostTypeOpaque50);
    EXPECT_EQ(StoredPointer(v), object);
    EXPECT_EQ(object->RefCount(), 2);
    v.Clear();
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(destroyed, 1);
  }
}
