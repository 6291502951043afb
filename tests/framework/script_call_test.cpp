// The script-call kit: each argument kind read from a host argument array,
// each result kind handed back through the call context, the questions
// asked of the host about arguments it may not have passed, and stubs made
// from handlers.
#include <gtest/gtest.h>

#include <vector>

#include "framework/buffer.h"
#include "framework/proxy.h"
#include "framework/script_call.h"
#include "framework/script_stub.h"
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
  // Logs the position before answering, so a test can tell a question that reached the host from
  // one settled without it. Only the position held in absent is reported as null. Its default of 0
  // matches none of the positions the tests ask about, which count from 1.
  int32_t IsArgumentNull(int32_t position, uint32_t call_handle) override {
    asked.push_back(position);
    handles.push_back(call_handle);
    return position == absent ? 1 : 0;
  }
  // Gives out the address of further whatever the position, so a test can check that the pointer
  // comes back unchanged.
  void* GetArgument(int32_t position, uint32_t call_handle, int32_t type_code,
                    CXError* error) override {
    asked.push_back(position);
    handles.push_back(call_handle);
    further_code = type_code;
    return &further;
  }
  // The value arrives by address and the type code decides how it is read, so a code that
  // disagrees with the pointed-to type would misread memory. A boolean is read as a full int32_t.
  // A code without a case leaves only the handle and the code recorded.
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
        // Drops the previous result first, so the reference count seen afterwards belongs to the
        // new text alone.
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
  // Stands for no result yet. A test can set it back to -1 to prove that a later call handed
  // nothing back.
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
  // Runs before the members are destroyed, so vm and context still exist while the proxy goes
  // away.
  ~ScriptCallTest() override { proxy->DeletingDestructor(1); }
};

// One argument of each kind, as the host passes them.
struct EveryKind {
  // The array below already holds the address of buffer when this body runs, so setting buffer
  // here is still seen through it. Data() is taken after Assign because the bytes must be in place
  // first.
  EveryKind() {
    host_bytes.Assign(reinterpret_cast<const BYTE*>("abc"), 3);
    buffer = host_bytes.Data();
    value.SetInt32(9);
  }
  const WCHAR* wide = u"texte";
  // Must stay declared before handle, whose initializer reads it.
  CXString host_text{u"handle"};
  WCHAR* handle = host_text.Data();
  CXBuffer host_bytes;
  BYTE* buffer = nullptr;
  // The boolean is 2 rather than 1 to show that a nonzero word other than 1 also reads as true.
  int32_t integer = -5, boolean = 2;
  double real = 2.5;
  CXValue value;
  int object_target = 0;
  void* object = &object_target;
  // Each entry is the address of the variable holding the argument, so texts, buffers and objects
  // are reached through two pointers, while numbers and the CXValue need one. The entries point
  // into this very object, so a copied EveryKind would still refer to the original.
  void* arguments[8] = {&wide, &handle, &buffer, &integer, &boolean, &real, &value, &object};
};

TEST_F(ScriptCallTest, ReadsEachArgumentKindFromTheArray) {
  EveryKind given;
  CXString& host_text = given.host_text;
  CXBuffer& host_bytes = given.host_bytes;
  WCHAR* handle = given.handle;
  BYTE* buffer = given.buffer;
  CXValue& value = given.value;
  int& object_target = given.object_target;

  ScriptCall call(&context, proxy, given.arguments);
  EXPECT_EQ(std::u16string(call.Text(0)), u"texte");
  {
    CXString shared = call.StringHandle(1);
    EXPECT_EQ(shared.Data(), handle);  // shared, not copied
    // One reference is the host's and one is held by shared; the inner scope ends so that the drop
    // back to 1 can be checked.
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
  // Covers the six results above in one pass, since the recorder kept the handle of each.
  for (uint32_t handle : vm.handles) EXPECT_EQ(handle, context.callHandle);
  EXPECT_EQ(call.Return(), 0);

  // Without an IXVM there is nobody to hand a result to.
  CXCallContext lone{};
  EXPECT_EQ(ScriptCall(&lone, proxy, nullptr).ReturnInteger(1), 0);
}

TEST_F(ScriptCallTest, AsksTheHostOnlyAboutArgumentsPassed) {
  vm.absent = 2;
  ScriptCall call(&context, proxy, nullptr);
  // The count comes from the low bits of the handle: (7 << 16) | 3 gives 3, and the 7 above them
  // does not disturb it.
  EXPECT_EQ(call.PassedCount(), 3);
  EXPECT_TRUE(call.IsAbsent(2));
  EXPECT_FALSE(call.IsAbsent(3));
  EXPECT_TRUE(call.IsAbsent(4));  // beyond the arguments passed: unasked
  EXPECT_EQ(call.Further(3, kHostTypeWideText), &vm.further);
  EXPECT_EQ(vm.further_code, kHostTypeWideText);
  EXPECT_EQ(call.Further(4, kHostTypeWideText), nullptr);
  EXPECT_EQ(call.Further(0, kHostTypeWideText), nullptr);
  // The 2 and the first 3 come from IsAbsent, the last 3 from Further. Positions 4 and 0 are
  // missing because they were answered without the host.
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
  // The proxy outlives current and current_vm, which are locals of this test, so it must not keep
  // pointing at them.
  proxy->SwapCallContext(nullptr);
}

// What the handlers below were given.
struct Seen {
  CXProxy* proxy = nullptr;
  std::u16string text;
  std::u16string handle;
  size_t bytes = 0;
  int32_t integer = 0;
  bool boolean = false;
  double real = 0;
  CXValue* value = nullptr;
  int32_t passed = -1;
  int* object = nullptr;
};
// Handlers are plain functions named as template arguments and cannot capture a test's locals, so
// they report through this global. Values stay from one test to the next until it is reset.
Seen gSeen;

// The proxy parameter takes no entry of the argument array, so text is entry 0 and value is entry
// 6.
bool TakesEveryKind(CXProxy& proxy, const WCHAR* text, const CXString& handle, CXBuffer bytes,
                    int32_t integer, bool boolean, double real, CXValue& value) {
  gSeen.proxy = &proxy;
  gSeen.text = text;
  gSeen.handle = handle.Data();
  gSeen.bytes = bytes.Length();
  gSeen.integer = integer;
  gSeen.boolean = boolean;
  gSeen.real = real;
  gSeen.value = &value;
  return true;
}

// Two declared arguments, then what the syntax leaves out.
CXString Joined(const WCHAR* first, const WCHAR* second, const WCHAR* third, int32_t times) {
  std::u16string out;
  // A null third text becomes a dash, so a and b with times 2 give ab-ab-.
  for (int32_t i = 0; i < times; ++i) out += std::u16string(first) + second + (third ? third : u"-");
  return CXString(out.c_str());
}

int32_t Passed(const ScriptCall& call, int32_t offset) { return call.PassedCount() + offset; }
double Half(int32_t n) { return n / 2.0; }
void Records(CXProxy& proxy, int32_t n) { gSeen.passed = n; }
// The stub hands over the proxy as the handler's own class, which holds here because the fixture
// creates a TestProxy.
void TakesOwnProxy(TestProxy& proxy, int* object) {
  gSeen.proxy = &proxy;
  gSeen.object = object;
}

TEST_F(ScriptCallTest, StubReadsEachParameterKindAndAnswersByTheHandlersType) {
  gSeen = Seen{};
  EveryKind given;
  EXPECT_EQ((ScriptStub<&TakesEveryKind>(&context, proxy, given.arguments)), 0);
  EXPECT_EQ(gSeen.proxy, proxy);
  EXPECT_EQ(gSeen.text, u"texte");
  EXPECT_EQ(gSeen.handle, u"handle");
  EXPECT_EQ(gSeen.bytes, 3u);
  EXPECT_EQ(gSeen.integer, -5);
  EXPECT_TRUE(gSeen.boolean);
  EXPECT_DOUBLE_EQ(gSeen.real, 2.5);
  EXPECT_EQ(gSeen.value, &given.value);
  EXPECT_EQ(vm.code, kHostTypeBoolean);
  EXPECT_EQ(vm.word, 1);
  // The handle's and buffer's references went with the call.
  EXPECT_EQ(given.host_text.RefCount(), 1);
  EXPECT_EQ(given.host_bytes.RefCount(), 1);
}

TEST_F(ScriptCallTest, StubHandsAComponentsProxyClassAndHostObjects) {
  gSeen = Seen{};
  EveryKind given;
  void* own[] = {&given.object};
  EXPECT_EQ((ScriptStub<&TakesOwnProxy>(&context, proxy, own)), 0);
  EXPECT_EQ(gSeen.proxy, proxy);
  EXPECT_EQ(gSeen.object, &given.object_target);
}

TEST_F(ScriptCallTest, StubPassesFixedValuesAfterTheDeclaredArguments) {
  const WCHAR* a = u"a";
  const WCHAR* b = u"b";
  const WCHAR* c = u"c";
  int32_t two = 2;
  void* both[] = {&a, &b};
  // The fixed values fill the last parameters, null for third and 2 for times, so the array needs
  // just two entries. The extra parentheses keep the commas inside the angle brackets from
  // splitting the macro's arguments.
  EXPECT_EQ((ScriptStub<&Joined, nullptr, 2>(&context, proxy, both)), 0);
  EXPECT_EQ(vm.code, kHostTypeString);
  EXPECT_EQ(std::u16string(vm.text.Data()), u"ab-ab-");
  // Without fixed values the same handler reads all four parameters from the array.
  void* all[] = {&a, &b, &c, &two};
  EXPECT_EQ((ScriptStub<&Joined>(&context, proxy, all)), 0);
  EXPECT_EQ(std::u16string(vm.text.Data()), u"abcabc");

  // The whole call ahead of the arguments; integer, real and no answer.
  EXPECT_EQ((ScriptStub<&Passed, 10>(&context, proxy, nullptr)), 0);
  EXPECT_EQ(vm.code, kHostTypeInt32);
  // Three passed arguments plus the fixed offset of 10. No parameter is left to read, so a null
  // array will do.
  EXPECT_EQ(vm.word, 13);
  void* number[] = {&two};
  EXPECT_EQ((ScriptStub<&Half>(&context, proxy, number)), 0);
  EXPECT_EQ(vm.code, kHostTypeDouble);
  EXPECT_DOUBLE_EQ(vm.real, 1.0);
  // Clears the code left by the stub for Half, which would otherwise hide whether the next one
  // answered.
  vm.code = -1;
  EXPECT_EQ((ScriptStub<&Records>(&context, proxy, number)), 0);
  EXPECT_EQ(gSeen.passed, 2);
  EXPECT_EQ(vm.code, -1);  // nothing handed back
}

}  // namespace
