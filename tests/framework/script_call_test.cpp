// The script-call kit: each argument kind read from a host argument array,
// each result kind handed back through the call context, and the questions
// asked of the host about arguments it may not have passed.
#include <gtest/gtest.h>

#include <vector>

#include "framework/buffer.h"
#include "framework/proxy.h"
#include "framework/script_call.h"
#include "framework/string.h"
#include "framework/value.h"

namespace {

// The host's side of slots 141, 144 and 149, recording what it was asked.
class RecordingVM : public IXVM {
 public:
  int32_t AddRef() override { return 1; }
  int32_t IsAlive() override { return 1; }
  int32_t Release() override { return 1; }
  IXDatabase* GetDatabase() override { return nullptr; }
  int32_t IsArgumentNull(int32_t position, uint32_t call_handle) override {
    asked.push_back(position);
    handles.push_back(call_handle);
    return position == absent ? 1 : 0;
  }
  void* GetArgument(int32_t position, uint32_t call_handle, int32_t type_code,
                    CXError* error) override {
    asked.push_back(position);
    handles.push_back(call_handle);
    further_code = type_code;
    return &further;
  }
  int32_t SetResult(uint32_t call_handle, const void* value, int32_t type_code) override {
    handles.push_back(call_handle);
    code = type_code;
    switch (type_code) {
      case kHostTypeBoolean:
      case kHostTypeInt32: word = *static_cast<const int32_t*>(value); break;
      case kHostTypeDouble: real = *static_cast<const double*>(value); break;
      case kHostTypeString: {
        // The host takes its own reference, as it does.
        const WCHAR* data = *static_cast<const WCHAR* const*>(value);
        text = CXString();
        text.Share(data, -1);
        break;
      }
      case kHostTypeWholeValue: static_cast<const CXValue*>(value)->GetInt32(&int_value); break;
    }
    return 0;
  }

  int32_t absent = 0;
  int32_t further = 77;
  int32_t further_code = 0;
  std::vector<int32_t> asked;
  std::vector<uint32_t> handles;
  int32_t code = -1;
  int32_t word = 0;
  double real = 0;
  CXString text;
  int32_t int_value = 0;
};

class TestProxy : public CXProxy {};

class ScriptCallTest : public ::testing::Test {
 protected:
  // A call of three passed arguments.
  ScriptCallTest() { context.vm = &vm; context.callHandle = (7u << 16) | 3u; }

  RecordingVM vm;
  CXCallContext context{};
  CXProxy* proxy = CXProxy::Create<TestProxy>();
  ~ScriptCallTest() override { proxy->DeletingDestructor(1); }
};

TEST_F(ScriptCallTest, ReadsEachArgumentKindFromTheArray) {
  const WCHAR* wide = u"texte";
  CXString host_text(u"handle");
  WCHAR* handle = host_text.Data();
  CXBuffer host_bytes;
  host_bytes.Assign(reinterpret_cast<const BYTE*>("abc"), 3);
  BYTE* buffer = host_bytes.Data();
  int32_t integer = -5, boolean = 2;
  double real = 2.5;
  CXValue value;
  value.SetInt32(9);
  int object_target = 0;
  void* object = &object_target;
  void* arguments[] = {&wide, &handle, &buffer, &integer, &boolean, &real, &value, &object};

  ScriptCall call(&context, proxy, arguments);
  EXPECT_EQ(std::u16string(call.Text(0)), u"texte");
  {
    CXString shared = call.StringHandle(1);
    EXPECT_EQ(shared.Data(), handle);  // shared, not copied
    EXPECT_EQ(host_text.RefCount(), 2);
    CXBuffer bytes = call.Buffer(2);
    EXPECT_EQ(bytes.Data(), buffer);
    EXPECT_EQ(bytes.Length(), 3u);
    EXPECT_EQ(host_bytes.RefCount(), 2);
  }
  // The copies' references went with them; the host's own stays.
  EXPECT_EQ(host_text.RefCount(), 1);
  EXPECT_EQ(host_bytes.RefCount(), 1);
  EXPECT_EQ(call.Integer(3), -5);
  EXPECT_TRUE(call.Boolean(4));
  EXPECT_DOUBLE_EQ(call.Real(5), 2.5);
  EXPECT_EQ(&call.Value(6), &value);
  EXPECT_EQ(call.Object<int>(7), &object_target);
  EXPECT_TRUE(vm.asked.empty());  // declared arguments never ask the host
}

TEST_F(ScriptCallTest, HandsEachResultKindBackWithTheCallHandle) {
  ScriptCall call(&context, proxy, nullptr);
  EXPECT_EQ(call.ReturnBoolean(true), 0);
  EXPECT_EQ(vm.code, kHostTypeBoolean);
  EXPECT_EQ(vm.word, 1);
  EXPECT_EQ(call.ReturnInteger(-3), 0);
  EXPECT_EQ(vm.code, kHostTypeInt32);
  EXPECT_EQ(vm.word, -3);
  EXPECT_EQ(call.ReturnReal(1.25), 0);
  EXPECT_EQ(vm.code, kHostTypeDouble);
  EXPECT_DOUBLE_EQ(vm.real, 1.25);
  EXPECT_EQ(call.ReturnString(CXString(u"abc")), 0);
  EXPECT_EQ(vm.code, kHostTypeString);
  EXPECT_EQ(std::u16string(vm.text.Data()), u"abc");
  EXPECT_EQ(vm.text.RefCount(), 1);  // ours went once the call returned
  EXPECT_EQ(call.ReturnString(CXString()), 0);
  EXPECT_TRUE(vm.text.IsNull());
  CXValue value;
  value.SetInt32(4);
  EXPECT_EQ(call.ReturnValue(value), 0);
  EXPECT_EQ(vm.code, kHostTypeWholeValue);
  EXPECT_EQ(vm.int_value, 4);
  for (uint32_t handle : vm.handles) EXPECT_EQ(handle, context.callHandle);
  EXPECT_EQ(call.Return(), 0);

  // Without an IXVM there is nobody to hand a result to.
  CXCallContext lone{};
  EXPECT_EQ(ScriptCall(&lone, proxy, nullptr).ReturnInteger(1), 0);
}

TEST_F(ScriptCallTest, AsksTheHostOnlyAboutArgumentsPassed) {
  vm.absent = 2;
  ScriptCall call(&context, proxy, nullptr);
  EXPECT_EQ(call.PassedCount(), 3);
  EXPECT_TRUE(call.IsAbsent(2));
  EXPECT_FALSE(call.IsAbsent(3));
  EXPECT_TRUE(call.IsAbsent(4));  // beyond the arguments passed: unasked
  EXPECT_EQ(call.Further(3, kHostTypeWideText), &vm.further);
  EXPECT_EQ(vm.further_code, kHostTypeWideText);
  EXPECT_EQ(call.Further(4, kHostTypeWideText), nullptr);
  EXPECT_EQ(call.Further(0, kHostTypeWideText), nullptr);
  EXPECT_EQ(vm.asked, (std::vector<int32_t>{2, 3, 3}));

  // The proxy's current call context is asked before the one given.
  RecordingVM current_vm;
  CXCallContext current{};
  current.vm = &current_vm;
  current.callHandle = 1;
  proxy->SwapCallContext(&current);
  EXPECT_EQ(call.PassedCount(), 1);
  EXPECT_FALSE(call.IsAbsent(1));
  EXPECT_EQ(current_vm.asked, (std::vector<int32_t>{1}));
  proxy->SwapCallContext(nullptr);
}

}  // namespace
