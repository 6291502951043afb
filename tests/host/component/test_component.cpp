// A small component built with the framework, so that the protocol can be
// driven end to end through the platform loader and the host stand-in: a few
// script functions with French and English names, a few constants and its own
// messages.
#include <cstring>

#include "framework/component.h"
#include "framework/error.h"
#include "framework/proxy.h"
#include "framework/script_call.h"
#include "framework/string.h"
#include "framework/string_heap.h"
#include "framework/value.h"
#include "platform/core.h"

namespace {

constexpr uint8_t kNumber = 5;

enum : uint16_t { kBool = 1, kInt = 8, kReal = 12, kText = 18, kHandle = 19, kValue = 31 };

// Start and stop counts, for the tests.
int32_t gStarts = 0;
int32_t gStops = 0;

class CXTestProxy : public CXProxy {
 public:
  void DeletingDestructor(unsigned flags) override { DestroyInstance(this, flags); }
  intptr_t ComponentStart() override {
    ++gStarts;
    return 1;
  }
  intptr_t ComponentStop() override {
    ++gStops;
    return 1;
  }
};

CXProxy* CreateTestProxy() { return CXProxy::Create<CXTestProxy>(); }

// Salue / Greet (text) -> string: "Bonjour <name> !"
int32_t Greet(CXCallContext* context, CXProxy* proxy, void** args) {
  ScriptCall call(context, proxy, args);
  const WCHAR* name = call.Text(0);
  size_t n = name ? std::char_traits<char16_t>::length(name) : 0;
  CXString text;
  int status = text.AllocCopy(static_cast<uint32_t>(8 + n + 2), u"Bonjour ", 8);
  if (status == 0) {
    text.CopyChars(name, static_cast<uint32_t>(n), 8);
    text.CopyChars(u" !", 2, static_cast<uint32_t>(8 + n));
  }
  return call.ReturnString(text);
}

int32_t AddIntegers(CXCallContext* context, CXProxy* proxy, void** args) {
  ScriptCall call(context, proxy, args);
  return call.ReturnInteger(call.Integer(0) + call.Integer(1));
}

int32_t AddReals(CXCallContext* context, CXProxy* proxy, void** args) {
  ScriptCall call(context, proxy, args);
  return call.ReturnReal(call.Real(0) + call.Real(1));
}

// Vérifie / Check (integer) -> boolean: a negative number raises 50001.
int32_t Check(CXCallContext* context, CXProxy* proxy, void** args) {
  ScriptCall call(context, proxy, args);
  int32_t n = call.Integer(0);
  if (n < 0) proxy->RaiseError(50001, n);
  return call.ReturnBoolean(n >= 0);
}

// Cherche / Find (text) -> boolean: always missing, raises 50002 with the name.
int32_t Find(CXCallContext* context, CXProxy* proxy, void** args) {
  ScriptCall call(context, proxy, args);
  proxy->RaiseError(50002, call.Text(0));
  return call.ReturnBoolean(false);
}

// Longueur / Length (string handle) -> integer.
int32_t Length(CXCallContext* context, CXProxy* proxy, void** args) {
  ScriptCall call(context, proxy, args);
  CXString text = call.StringHandle(0);
  return call.ReturnInteger(static_cast<int32_t>(text.Length()));
}

// Somme / Sum (integer, further integers) -> integer.
int32_t Sum(CXCallContext* context, CXProxy* proxy, void** args) {
  ScriptCall call(context, proxy, args);
  int32_t total = call.Integer(0);
  for (int32_t position = 2; position <= call.PassedCount(); ++position) {
    auto* value = static_cast<int32_t*>(call.Further(position, kInt));
    if (value != nullptr) total += *value;
  }
  return call.ReturnInteger(total);
}

// EstAbsent / IsMissing (position, further arguments) -> boolean: whether the
// argument at that position is absent.
int32_t IsMissing(CXCallContext* context, CXProxy* proxy, void** args) {
  ScriptCall call(context, proxy, args);
  return call.ReturnBoolean(call.IsAbsent(call.Integer(0)));
}

int32_t StartCount(CXCallContext* context, CXProxy* proxy, void** args) {
  return ScriptCall(context, proxy, args).ReturnInteger(gStarts);
}

int32_t StopCount(CXCallContext* context, CXProxy* proxy, void** args) {
  return ScriptCall(context, proxy, args).ReturnInteger(gStops);
}

// Moitié / Half (integer) -> value: an integer when the number is even, else a real.
int32_t Half(CXCallContext* context, CXProxy* proxy, void** args) {
  ScriptCall call(context, proxy, args);
  int32_t n = call.Integer(0);
  CXValue value;
  if (n % 2 == 0) value.SetInt32(n / 2);
  else value.SetDouble(n / 2.0);
  return call.ReturnValue(value);
}

// EnRéel / ToReal (value) -> real: the value converted to a real by the
// host's conversion entry points; 50003 when the host cannot convert it.
int32_t ToReal(CXCallContext* context, CXProxy* proxy, void** args) {
  ScriptCall call(context, proxy, args);
  CXValue value(call.Value(0));
  double result = 0;
  if (value.ConvertTo(kReal) < 100 && value.Code() == kReal)
    std::memcpy(&result, value.Storage()->Payload(), sizeof result);
  else
    proxy->RaiseError(50003);
  return call.ReturnReal(result);
}

// Convertit / Convert (value, code) -> value: the value converted to the code
// by the host; 50003 when the host answers anything but 0 (the value is then
// as the conversion left it).
int32_t ConvertValue(CXCallContext* context, CXProxy* proxy, void** args) {
  ScriptCall call(context, proxy, args);
  CXValue value(call.Value(0));
  if (value.ConvertTo(static_cast<uint32_t>(call.Integer(1))) != 0) proxy->RaiseError(50003);
  return call.ReturnValue(value);
}

const SyntaxEntry kGreet[] = {{&Greet, {kText}, 1, kHandle}};
const SyntaxEntry kAdd[] = {{&AddIntegers, {kInt, kInt}, 2, kInt},
                            {&AddReals, {kReal, kReal}, 2, kReal}};
const SyntaxEntry kCheck[] = {{&Check, {kInt}, 1, kBool}};
const SyntaxEntry kFind[] = {{&Find, {kText}, 1, kBool}};
const SyntaxEntry kLength[] = {{&Length, {kHandle}, 1, kInt}};
const SyntaxEntry kSum[] = {{&Sum, {kInt}, 1 | kSyntaxFurtherArguments, kInt}};
const SyntaxEntry kIsMissing[] = {{&IsMissing, {kInt}, 1 | kSyntaxFurtherArguments, kBool}};
const SyntaxEntry kUnavailable[] = {{nullptr, {}, 0, 0}};
const SyntaxEntry kStartCount[] = {{&StartCount, {}, 0, kInt}};
const SyntaxEntry kStopCount[] = {{&StopCount, {}, 0, kInt}};
const SyntaxEntry kHalf[] = {{&Half, {kInt}, 1, kValue}};
const SyntaxEntry kToReal[] = {{&ToReal, {kValue}, 1, kReal}};
const SyntaxEntry kConvert[] = {{&ConvertValue, {kValue, kInt}, 2, kValue}};

const FunctionEntry kFunctions[] = {
    {"Salue", "Greet", 0x28000, 0, kNumber, 1, kGreet},
    {"Ajoute", "Add", 0x28000, 1, kNumber, 2, kAdd},
    {"V\xe9rifie", "Check", 0x28000, 2, kNumber, 1, kCheck},
    {"Cherche", "Find", 0x28000, 3, kNumber, 1, kFind},
    {"Longueur", "Length", 0x28000, 4, kNumber, 1, kLength},
    {"Somme", "Sum", 0x28000, 5, kNumber, 1, kSum},
    {"EstAbsent", "IsMissing", 0x28000, 6, kNumber, 1, kIsMissing},
    {"Indisponible", "Unavailable", 0x28000, 7, kNumber, 1, kUnavailable},
    {"D\xe9marrages", "StartCount", 0x28000, 8, kNumber, 1, kStartCount},
    {"Arr\xeats", "StopCount", 0x28000, 9, kNumber, 1, kStopCount},
    {"Moiti\xe9", "Half", 0x28000, 10, kNumber, 1, kHalf},
    {"EnR\xe9" "el", "ToReal", 0x28000, 11, kNumber, 1, kToReal},
    {"Convertit", "Convert", 0x28000, 12, kNumber, 1, kConvert},
};

const double kOneHalf = 0.5;

const ConstantEntry kConstants[] = {
    {"tcUn", "tcOne", 0x10, 1, 0x800 | kNumber},
    {"tcMoinsUn", "tcMinusOne", 0x10, -1, 0x800 | kNumber},
    {"tcDemi", "tcHalf", 0x10, reinterpret_cast<intptr_t>(&kOneHalf), 0xC00 | kNumber},
};

const ErrorDefinition kErrorTable[] = {
    {50001, 5001, 1, 3},
    {50002, 5002, 0, 2},
    {50003, 5003, 0, 3},
};

const ComponentDescription kDescription = {
    kNumber,
    14,
    kFunctions,
    static_cast<int32_t>(sizeof kFunctions / sizeof kFunctions[0]),
    kConstants,
    static_cast<int32_t>(sizeof kConstants / sizeof kConstants[0]),
    nullptr,
    0,
    nullptr,
    0,
    {u"Composant d'essai", u"Test component"},
    {u"", u""},
    {u"Descripteur", u"Descriptor"},
    &CreateTestProxy,
    nullptr,
    true,   // binds the host's handle factory
    false,
};

}  // namespace

extern const ComponentErrorInfo gComponentErrorInfo = {
    kErrorTable, static_cast<int>(sizeof kErrorTable / sizeof kErrorTable[0]), u"QUILLTST.DLL",
    u"1.0 (test)"};

QUILL_COMPONENT_EXPORTS()

QUILL_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    AttachModule(instance, &kDescription);
    CreateStringHeap(u"KRTST");
  } else if (reason == DLL_PROCESS_DETACH) {
    DestroyStringHeap();
  }
  return TRUE;
}
