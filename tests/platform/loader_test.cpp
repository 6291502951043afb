/*
 * Exercises loading, function lookup, module names and release against a real shared library,
 * registered modules, the platform's own module and the program itself. The fixture registers
 * LoaderProbe.dll, answered by ProbeResolver, before a test loads the library. At attach the
 * library looks up Record and AttachAnswer there, so its events collect in gEvents and
 * gAttachAnswer decides whether the load succeeds. The last error is set to 0 ahead of each call
 * whose error code is checked, so the code read comes from that call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/settings.h"

namespace {

// Shared by the whole process, so SetUp empties it; the tests compare the order of events as well
// as their names.
std::vector<std::string> gEvents;
BOOL gAttachAnswer = TRUE;

void Record(const char* event) { gEvents.push_back(event); }
BOOL AttachAnswer() { return gAttachAnswer; }

// The functions leave here as untyped pointers and the library casts them to its own RecordProc
// and AttachAnswerProc, so the signatures on both sides must be changed together.
void* ProbeResolver(const char* symbol, void* context) {
  if (std::strcmp(symbol, "Record") == 0) return reinterpret_cast<void*>(&Record);
  if (std::strcmp(symbol, "AttachAnswer") == 0) return reinterpret_cast<void*>(&AttachAnswer);
  return nullptr;
}

std::u16string ProbePath() {
  std::u16string path;
  // Widens byte by byte, which is right only for a plain ASCII path.
  for (const char* c = QUILL_PROBE_MODULE; *c; ++c) path += static_cast<char16_t>(*c);
  return path;
}

class PlatformLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    gEvents.clear();
    gAttachAnswer = TRUE;
    ASSERT_NE(PlatformRegisterModule(u"LoaderProbe.dll", &ProbeResolver, nullptr), nullptr);
  }
  // A null resolver removes the registration, so it does not outlive the test.
  void TearDown() override { PlatformRegisterModule(u"LoaderProbe.dll", nullptr, nullptr); }
};

}  // namespace

TEST_F(PlatformLoader, AttachesOnceCountsLoadsAndDetachesBeforeClosing) {
  std::u16string path = ProbePath();
  HMODULE first = LoadLibraryW(path.c_str());
  ASSERT_NE(first, nullptr);
  HMODULE second = LoadLibraryW(path.c_str());
  EXPECT_EQ(second, first);
  // The second load only adds a reference; DllMain is not called again.
  EXPECT_EQ(gEvents, std::vector<std::string>{"attach"});

  auto add = reinterpret_cast<int (*)(int, int)>(reinterpret_cast<void*>(GetProcAddressA(first, "ProbeAdd")));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddressW(first, u"ProbeAdd")), reinterpret_cast<void*>(add));

  // Found by its file name, letter case ignored, without adding a reference.
  std::u16string file = path.substr(path.find_last_of(u'/') + 1);
  // Lower case letters lie 32 above their capitals: 'l' (108) becomes 'L' (76).
  for (char16_t& c : file) c = (c >= u'a' && c <= u'z') ? c - 32 : c;
  EXPECT_EQ(GetModuleHandleW(file.c_str()), first);

  WCHAR buffer[MAX_PATH];
  // The answer counts characters without the terminator.
  EXPECT_EQ(GetModuleFileNameW(first, buffer, MAX_PATH), path.size());
  EXPECT_EQ(std::u16string(buffer), path);

  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(gEvents, std::vector<std::string>{"attach"});
  EXPECT_TRUE(FreeLibrary(second));
  // "detach" comes from DllMain and "static destructor" from closing the library, so this order
  // shows that DllMain ran while the library was still open.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"attach", "detach", "static destructor"}));

  // The record is gone with the last release.
  SetLastError(0);
  // Two loads took two releases. Had GetModuleHandleW added a reference, this third release would
  // succeed.
  EXPECT_FALSE(FreeLibrary(first));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GetModuleHandleW(file.c_str()), nullptr);
}

TEST_F(PlatformLoader, AttachAnsweringFalseFailsTheLoadAndClosesTheLibrary) {
  gAttachAnswer = FALSE;
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(ProbePath().c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
  // "attach" is recorded before DllMain answers. A refused attach gets no "detach", yet the
  // destructor shows that the library was closed.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"attach", "static destructor"}));

  // A later load starts afresh.
  gAttachAnswer = TRUE;
  gEvents.clear();
  HMODULE module = LoadLibraryW(ProbePath().c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(gEvents, std::vector<std::string>{"attach"});
  FreeLibrary(module);
}

TEST_F(PlatformLoader, MissingModulesAndFunctionsSetTheirErrors) {
  HMODULE module = LoadLibraryW(ProbePath().c_str());
  ASSERT_NE(module, nullptr);
  // LoadLibraryW exists in the process and the library calls it, so a lookup that also searched
  // the library's dependencies would find it.
  struct {
    const char* name;
  } missing[] = {{"NoSuchFunction"}, {""}, {"LoadLibraryW"} /* the platform's, not the library's */};
  for (const auto& m : missing) {
    SetLastError(0);
    EXPECT_EQ(GetProcAddressA(module, m.name), nullptr) << m.name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND)) << m.name;
  }
  FreeLibrary(module);

  for (const char16_t* name : {u"/nonexistent/library.so", u"", u"NotRegistered.dll"}) {
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(name), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  }
  SetLastError(0);
  EXPECT_EQ(GetModuleHandleW(u"NotRegistered.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  int not_a_module = 0;
  SetLastError(0);
  // A non-null address that is no module must be told apart from a real handle, with an error
  // other than the one for a missing function.
  EXPECT_EQ(GetProcAddressA(reinterpret_cast<HMODULE>(&not_a_module), "ProbeAdd"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(PlatformLoader, RegisteredModuleAnswersThroughItsResolver) {
  int context_value = 0;
  auto resolver = [](const char* symbol, void* context) -> void* {
    // Answering with the context itself shows that the pointer given at registration reaches the
    // resolver.
    return std::strcmp(symbol, "Answer") == 0 ? context : nullptr;
  };
  HMODULE registered = PlatformRegisterModule(u"\\Windows\\HostModule.dll", resolver, &context_value);
  ASSERT_NE(registered, nullptr);
  // Registered with a directory, found by file name alone and in other letter case.
  HMODULE loaded = LoadLibraryW(u"hostmodule.DLL");
  EXPECT_EQ(loaded, registered);
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddressA(loaded, "Answer")), &context_value);
  SetLastError(0);
  EXPECT_EQ(GetProcAddressA(loaded, "Other"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  WCHAR buffer[MAX_PATH];
  GetModuleFileNameW(loaded, buffer, MAX_PATH);
  // The name is the path as registered, not the spelling used to load it.
  EXPECT_EQ(std::u16string(buffer), u"\\Windows\\HostModule.dll");
  EXPECT_TRUE(FreeLibrary(loaded));

  // Removed: no longer loadable, and a handle still held finds nothing.
  EXPECT_EQ(PlatformRegisterModule(u"HostModule.dll", nullptr, nullptr), nullptr);
  EXPECT_EQ(LoadLibraryW(u"HostModule.dll"), nullptr);
  EXPECT_EQ(GetProcAddressA(registered, "Answer"), nullptr);
}

TEST_F(PlatformLoader, CoreDllIsThePlatformItself) {
  HMODULE core = LoadLibraryW(u"coredll.dll");
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddressA(core, "MulDiv")), reinterpret_cast<void*>(&MulDiv));
  // Only the platform's own exports, not those of the libraries it uses.
  EXPECT_EQ(GetProcAddressA(core, "malloc"), nullptr);

  PlatformHidePlatformExport("MulDiv", TRUE);
  SetLastError(0);
  EXPECT_EQ(GetProcAddressA(core, "MulDiv"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  // Hiding lasts until it is undone, so the export is put back for later lookups.
  PlatformHidePlatformExport("MulDiv", FALSE);
  EXPECT_NE(GetProcAddressA(core, "MulDiv"), nullptr);
  EXPECT_TRUE(FreeLibrary(core));
  // Releasing the platform's module does not unload it: the same handle is still found.
  EXPECT_EQ(GetModuleHandleW(u"CoreDll.dll"), core);
}

TEST(PlatformModulePath, ProgramPathSettingAndTruncation) {
  WCHAR buffer[MAX_PATH];
  // Null selects the default program path, whatever was set earlier.
  PlatformSetProgramPath(nullptr);
  const std::u16string program = u"\\Program Files\\Quill\\quillrun.exe";
  EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, MAX_PATH), program.size());
  EXPECT_EQ(std::u16string(buffer), program);
  EXPECT_EQ(GetModuleFileNameW(GetModuleHandleW(nullptr), buffer, MAX_PATH), program.size());

  PlatformSetProgramPath(u"\\Apps\\run.exe");
  WCHAR small[5];
  SetLastError(0);
  // Five units hold "\App" and the terminator. The answer equals the buffer size, which marks a
  // cut name.
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::u16string(small), u"\\App");
  // Exactly the length: no room for the terminator either.
  WCHAR exact[13];
  // The path has 13 characters, so 13 units keep 12 of them. The full copy below also answers 13,
  // but from a size of 14: only an answer below the size means the name is whole.
  EXPECT_EQ(GetModuleFileNameW(nullptr, exact, 13), 13u);
  EXPECT_EQ(std::u16string(exact), u"\\Apps\\run.ex");
  EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 14), 13u);
  EXPECT_EQ(std::u16string(buffer), u"\\Apps\\run.exe");
  PlatformSetProgramPath(nullptr);
}
