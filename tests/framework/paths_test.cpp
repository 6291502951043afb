/*
 * Checks the path functions that work on text alone: splitting a path into parts, stripping
 * separators, finding the program's folder and normalising. Most tests run a table of inputs with
 * expected results, and both slashes count as separators when splitting. NormalizePath puts
 * relative names below the folder that GetModuleDirectory finds, so those tests first set a
 * program path through the ProgramPath guard. Limits are tested on both sides, with the longest
 * accepted length and one beyond it.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/paths.h"
#include "platform/settings.h"
#include "support/text_support.h"

namespace {

// Sets the program path for one scope. The destructor clears it rather than restoring an earlier
// one, so it also covers tests that set further paths while the guard lives.
struct ProgramPath {
  explicit ProgramPath(const char16_t* path) { PlatformSetProgramPath(path); }
  ~ProgramPath() { PlatformSetProgramPath(nullptr); }
};

// Runs NormalizePath on a buffer with eight spare characters, all filled with #, so that a write
// past size shows up. The answer goes out through a pointer because callers that test sizes need
// it besides the text.
std::u16string Normalized(const char16_t* path, int size = kPathBufferChars, int* answer = nullptr) {
  std::u16string out(static_cast<size_t>(size) + 8, u'#');
  int n = NormalizePath(path, size, out.data());
  if (answer) *answer = n;
  // Nothing is written beyond size characters.
  for (size_t i = static_cast<size_t>(size); i < out.size(); ++i) EXPECT_EQ(out[i], u'#') << i;
  return Text(out.c_str());
}

}  // namespace

TEST(Paths, SplitPathParts) {
  struct Case {
    const char16_t* path;
    const char16_t* prefix;
    const char16_t* directory;
    const char16_t* name;
    const char16_t* extension;
  };
  // The extension starts at the last dot after the last separator: b.c.d gives b.c and .d,
  // .profile is all extension, and the dot in dir.x/file belongs to the directory. The directory
  // keeps its closing separator, so the four parts joined give the input again.
  const Case cases[] = {
      {u"C:/dir/file.txt", u"C:", u"/dir/", u"file", u".txt"},
      {u"//srv/share/d/f", u"//srv/share", u"/d/", u"f", u""},
      {u"\\\\srv\\share\\d\\f.x", u"\\\\srv\\share", u"\\d\\", u"f", u".x"},
      {u"\\/srv/share", u"\\/srv/share", u"", u"", u""},  // no separator after the share: all prefix
      {u"//srv", u"", u"//", u"srv", u""},                 // a server name alone has no prefix
      {u"file", u"", u"", u"file", u""},
      {u".profile", u"", u"", u"", u".profile"},
      {u"dir.x/file", u"", u"dir.x/", u"file", u""},
      {u"\\a\\b.c.d", u"", u"\\a\\", u"b.c", u".d"},
      {u"", u"", u"", u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.path));
    WCHAR prefix[kPathBufferChars], directory[kPathBufferChars], name[kPathBufferChars],
        extension[kPathBufferChars];
    EXPECT_EQ(SplitPath(c.path, prefix, directory, name, extension), 1);
    EXPECT_EQ(Text(prefix), c.prefix);
    EXPECT_EQ(Text(directory), c.directory);
    EXPECT_EQ(Text(name), c.name);
    EXPECT_EQ(Text(extension), c.extension);

    // The two-way split must agree with the four-way one: folder is prefix plus directory, file is
    // name plus extension.
    WCHAR folder[kPathBufferChars], file[kPathBufferChars];
    EXPECT_EQ(SplitFolderAndFileName(c.path, folder, file), 1);
    EXPECT_EQ(Text(folder), std::u16string(c.prefix) + c.directory);
    EXPECT_EQ(Text(file), std::u16string(c.name) + c.extension);
  }
}

TEST(Paths, SplitCountsAndOptionalOuts) {
  int count = -1;
  WCHAR out[kPathBufferChars];
  EXPECT_EQ(SplitPathPrefix(out, u"C:x", 3, &count), 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(SplitDirectory(nullptr, u"a/b\\c", 5, &count), 1);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(SplitDirectory(out, u"abc", 3, &count), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Text(out), u"");
  EXPECT_EQ(SplitNameAndExtension(out, u"abc", 3, &count), 1);
  EXPECT_EQ(count, 3);
  // The length given limits what is looked at.
  EXPECT_EQ(SplitNameAndExtension(out, u"ab.c", 2, &count), 1);
  EXPECT_EQ(count, 2);
  const char16_t* text = u"a/b\\c/";
  // Length 5 leaves out the final slash at index 5, so the backslash at index 3 is found. Length 1
  // covers only the letter a.
  EXPECT_EQ(FindLastSeparator(text, 5), text + 3);
  EXPECT_EQ(FindLastSeparator(text, 1), nullptr);
  // Only the wanted parts are written.
  WCHAR extension[kPathBufferChars];
  EXPECT_EQ(SplitPath(u"C:\\d\\n.e", nullptr, nullptr, nullptr, extension), 1);
  EXPECT_EQ(Text(extension), u".e");
  EXPECT_EQ(SplitPath(u"C:\\d\\n.e", nullptr, nullptr, nullptr, nullptr), 1);
}

TEST(Paths, OverlongPathsAreRefusedWithoutWriting) {
  // Exactly kMaxPathChars characters including the leading separator, the greatest length
  // accepted.
  std::u16string longest(kMaxPathChars, u'a');
  longest[0] = u'\\';
  WCHAR folder[kPathBufferChars], file[kPathBufferChars];
  EXPECT_EQ(SplitFolderAndFileName(longest.c_str(), folder, file), 1);
  EXPECT_EQ(Text(folder), u"\\");
  EXPECT_EQ(Text(file).size(), static_cast<size_t>(kMaxPathChars - 1));

  std::u16string overlong = longest + u"\\b.c";
  WCHAR prefix[kPathBufferChars], directory[kPathBufferChars], name[kPathBufferChars],
      extension[kPathBufferChars];
  EXPECT_EQ(SplitPath(overlong.c_str(), prefix, directory, name, extension), 0);
  // A refused path leaves empty texts in the buffers, not leftovers. Likewise the count below goes
  // from 7 to 0.
  EXPECT_EQ(Text(prefix) + Text(directory) + Text(name) + Text(extension), u"");
  EXPECT_EQ(SplitFolderAndFileName(overlong.c_str(), folder, file), 0);
  EXPECT_EQ(Text(folder) + Text(file), u"");
  int count = 7;
  EXPECT_EQ(SplitDirectory(directory, overlong.c_str(), static_cast<int>(overlong.size()), &count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(SplitPath(nullptr, prefix, directory, name, extension), 0);
}

TEST(Paths, StripTrailingSeparators) {
  struct Case { const char16_t* in; const char16_t* out; };
  const Case cases[] = {{u"a/b//", u"a/b"}, {u"\\/\\", u""}, {u"a\\b", u"a\\b"}, {u"", u""}};
  for (const Case& c : cases) {
    // Stripping edits the text in place, so each case needs a writable copy.
    std::u16string s = c.in;
    StripTrailingSeparators(s.data());
    EXPECT_EQ(Text(s.c_str()), c.out) << U8(c.in);
  }
  StripTrailingSeparators(nullptr);
}

TEST(Paths, ModuleDirectory) {
  ProgramPath program(u"\\Program Files\\App\\prog.exe");
  WCHAR out[kPathBufferChars];
  ASSERT_EQ(GetModuleDirectory(out, nullptr), 1);
  EXPECT_EQ(Text(out), u"\\Program Files\\App");
  PlatformSetProgramPath(u"\\prog.exe");
  ASSERT_EQ(GetModuleDirectory(out, nullptr), 1);
  // The folder comes without a closing separator, so a program in the root gives an empty text.
  EXPECT_EQ(Text(out), u"");
  // A program name that does not fit in a path buffer is not cut short.
  std::u16string overlong = u"\\" + std::u16string(kMaxPathChars, u'd') + u"\\p.exe";
  PlatformSetProgramPath(overlong.c_str());
  EXPECT_EQ(GetModuleDirectory(out, nullptr), 0);
  // A relative name needs the program's folder, so it fails along with GetModuleDirectory.
  EXPECT_EQ(NormalizePath(u"x", kPathBufferChars, out), 0);
}

TEST(Paths, NormalizePath) {
  ProgramPath program(u"\\Program Files\\App\\prog.exe");
  struct Case { const char16_t* in; const char16_t* out; };
  // From \Program Files\App, one .. leads to \Program Files, a second to the root, and a third
  // stays there. The last case shows that a dot with no separator after it is kept.
  const Case cases[] = {
      {u"data\\x.xml", u"\\Program Files\\App\\data\\x.xml"},
      {u"\\a\\.\\b\\..\\c", u"\\a\\c"},
      {u"C:\\a\\.\\b\\..\\c", u"C:\\a\\.\\b\\..\\c"},  // a drive: copied as it is
      {u"..\\x", u"\\Program Files\\x"},
      {u"..\\..\\..\\x", u"\\x"},
      {u"\\..\\x", u"\\x"},        // the root is its own parent
      {u"\\a\\..\\..\\b", u"\\b"},
      {u"\\.\\.\\a\\.", u"\\a\\."},
  };
  for (const Case& c : cases) {
    int answer = -1;
    EXPECT_EQ(Normalized(c.in, kPathBufferChars, &answer), c.out) << U8(c.in);
    // On success the answer is the length without the terminator.
    EXPECT_EQ(answer, static_cast<int>(std::u16string(c.out).size())) << U8(c.in);
  }
  // With no input the answer is 0 and the null buffer is not touched.
  EXPECT_EQ(NormalizePath(u"", kPathBufferChars, nullptr), 0);
  EXPECT_EQ(NormalizePath(nullptr, kPathBufferChars, nullptr), 0);
}

// An answer below the given size is the length written; a larger one is the size needed,
// terminator included. So \abc answers 5 for size 4, but 4 for size 5.
TEST(Paths, NormalizePathThatDoesNotFitAnswersTheNeededSize) {
  ProgramPath program(u"\\Program Files\\App\\prog.exe");  // folder of 18 characters
  int answer = 0;
  Normalized(u"\\abc", 4, &answer);  // needs 5 with the terminator
  EXPECT_EQ(answer, 5);
  EXPECT_EQ(Normalized(u"\\abc", 5, &answer), u"\\abc");
  EXPECT_EQ(answer, 4);
  Normalized(u"C:\\abc", 6, &answer);
  EXPECT_EQ(answer, 7);
  // The 2 stands for the separator between folder and name, and the terminator.
  Normalized(u"data", 22, &answer);  // 18 + 4 + 2
  EXPECT_EQ(answer, 24);
  EXPECT_EQ(Normalized(u"data", 24, &answer), u"\\Program Files\\App\\data");
  EXPECT_EQ(answer, 23);
  // The answer still covers the whole result, not just the folder that failed to fit.
  Normalized(u"data", 5, &answer);  // even the folder does not fit
  EXPECT_EQ(answer, 24);
}
