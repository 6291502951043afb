/*
 * Checks how a CXValue of object type works with the host that supplies its objects. The fixture
 * puts a recording factory into gModuleState, so that Retype, copying and clearing a value reach
 * FakeFactory, and the storage's calls reach the FakeObject it made. The factory's live set ties
 * the two ends together: creation adds to it, freeing removes from it, and TearDown expects it
 * empty. Values must therefore be gone before TearDown, which holds because they are locals of the
 * test bodies.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "framework/host_interfaces.h"
#include "framework/module_state.h"
#include "framework/object_value_storage.h"

namespace {

// A host object that records what the value asks of it.
class FakeObject final : public IXObjectHandle {
 public:
  int32_t GetData(void* out) override {
    std::memcpy(out, "DATA", 4);
    return 55;  // not passed on
  }
  int32_t SetData(const void* data) override {
    std::memcpy(set_data, data, 4);
    return 0;
  }
  int32_t CopyFrom(IXObjectHandle* source) override {
    copied_from = source;
    return 0;
  }
  int32_t IsNull() override { return null_answer; }

  char set_data[4] = {};
  IXObjectHandle* copied_from = nullptr;
  int32_t null_answer = 0;
};

class FakeFactory : public IXHandleFactory {
 public:
  void* CreateObject(int32_t kind) override {
    kinds.push_back(kind);
    if (fail) return nullptr;
    auto* object = new FakeObject;
    live.insert(object);
    return static_cast<IXObjectHandle*>(object);
  }
  void FreeObject(void* object) override {
    // CreateObject gave the pointer out as an IXObjectHandle*, so the void* has to return through
    // that type before the downcast.
    auto* fake = static_cast<FakeObject*>(static_cast<IXObjectHandle*>(object));
    // A failed ASSERT returns from this function, so an unknown pointer is reported but neither
    // erased nor deleted.
    ASSERT_EQ(live.count(fake), 1u) << "freed twice or never made";
    live.erase(fake);
    delete fake;
  }
  std::vector<int32_t> kinds;
  std::set<FakeObject*> live;
  bool fail = false;
};

// The payload holds the object pointer as raw bytes, hence the memcpy. The downcast is valid only
// for objects made by FakeFactory.
FakeObject* Held(CXValue& v) {
  IXObjectHandle* object;
  std::memcpy(&object, v.Storage()->Payload(), sizeof object);
  return static_cast<FakeObject*>(object);
}

class ObjectValueStorage : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = gModuleState.handleFactory;
    gModuleState.handleFactory = &m_factory;
  }
  void TearDown() override {
    gModuleState.handleFactory = m_saved;
    EXPECT_TRUE(m_factory.live.empty()) << "host objects left behind";
  }
  FakeFactory m_factory;
  IXHandleFactory* m_saved = nullptr;
};

}  // namespace

TEST_F(ObjectValueStorage, ForwardsItsSlotsToTheHostObject) {
  CXValue v;
  v.Retype(kHostTypeObject, 0);
  ASSERT_EQ(v.TypeWord(), kHostTypeObject);
  ASSERT_EQ(m_factory.kinds, std::vector<int32_t>{0});
  FakeObject* object = Held(v);
  ASSERT_NE(object, nullptr);
  CXValueStorage* s = v.Storage();

  uint32_t size = 0;
  EXPECT_EQ(s->GetDataSize(&size), 0);
  EXPECT_EQ(size, 18u);
  EXPECT_EQ(s->GetRawSize(&size), 0);
  EXPECT_EQ(size, 18u);
  EXPECT_EQ(s->GetStorageSize(&size), 0);
  EXPECT_EQ(size, sizeof(void*));
  void* pointer = nullptr;
  EXPECT_EQ(s->GetStorage(&pointer), 0);
  EXPECT_EQ(pointer, static_cast<IXObjectHandle*>(object));
  EXPECT_EQ(s->GetDataAddress(&pointer), 105);
  char out[18] = {};
  // GetData answered 55, yet the storage answers 0.
  EXPECT_EQ(s->CopyData(out), 0);
  EXPECT_EQ(std::memcmp(out, "DATA", 4), 0);
  EXPECT_EQ(s->CopyRawData(out), 0);
  // The length 2 does not limit the transfer: SetData gets a pointer only, and all four characters
  // arrive.
  EXPECT_EQ(s->AssignData("WXYZ", 2), 0);
  EXPECT_EQ(std::memcmp(object->set_data, "WXYZ", 4), 0);
  // The answer is the reverse of the object's IsNull: 0 there gives 1 here, and 1 gives 0.
  EXPECT_EQ(s->IsNotNegative(), 1);
  object->null_answer = 1;
  EXPECT_EQ(s->IsNotNegative(), 0);
  EXPECT_EQ(s->Increment(), 105);
  EXPECT_EQ(s->Decrement(), 105);
  const char16_t* text;
  EXPECT_EQ(s->GetText(&text), 105);
  EXPECT_EQ(s->AssignAnsiZ("text"), 105);
  EXPECT_EQ(s->AssignWideZ(u"text"), 105);
  EXPECT_EQ(object->copied_from, nullptr);

  // A copy has its own object, made a copy of this one.
  v.SetNullFlag(1);
  CXValue copy(v);
  EXPECT_EQ(copy.TypeWord(), 0x100 | kHostTypeObject);
  EXPECT_NE(Held(copy), object);
  EXPECT_EQ(Held(copy)->copied_from, static_cast<IXObjectHandle*>(object));
  EXPECT_EQ(m_factory.live.size(), 2u);

  // Set to its own object, the value keeps it.
  v.SetObject(object);
  EXPECT_EQ(v.TypeWord(), kHostTypeObject);
  EXPECT_EQ(Held(v), object);

  // Taking an integer frees the value's object, so of the two live objects only the copy's
  // remains.
  v.SetInt32(1);
  EXPECT_EQ(m_factory.live.size(), 1u);
}

TEST_F(ObjectValueStorage, WithoutAFactoryTheValueStaysEmpty) {
  gModuleState.handleFactory = nullptr;
  CXValue v;
  // Starting from an integer shows that a failed Retype also drops the former content.
  v.SetInt32(3);
  v.Retype(kHostTypeObject, 0);
  EXPECT_EQ(v.TypeWord(), 0);
  FakeObject other;
  v.SetObject(&other);
  EXPECT_EQ(v.TypeWord(), 0);
  EXPECT_EQ(other.copied_from, nullptr);

  gModuleState.handleFactory = &m_factory;
  // Now the factory is present but answers null, which must end in the same empty value.
  m_factory.fail = true;
  v.Retype(kHostTypeObject, 0);
  EXPECT_EQ(v.TypeWord(), 0);
}
