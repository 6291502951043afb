#include "dom/platform_file_io.h"

#include <libxml/xmlmemory.h>

#include <strings.h>

#include <cstring>
#include <string>

#include "platform/core.h"
#include "platform/files.h"
#include "text/utf16_text.h"

namespace {

int ReadHandle(void* context, char* buffer, int length) {
  // At the end of the file the count stays 0, which libxml2 takes as the end of the input; -1
  // reports an error.
  DWORD read = 0;
  if (!ReadFile(static_cast<HANDLE>(context), buffer, static_cast<DWORD>(length), &read, nullptr)) return -1;
  return static_cast<int>(read);
}

int WriteHandle(void* context, const char* buffer, int length) {
  DWORD written = 0;
  // A short write counts as a failure, so the answer is either the full length or -1.
  if (!WriteFile(static_cast<HANDLE>(context), buffer, static_cast<DWORD>(length), &written, nullptr) ||
      written != static_cast<DWORD>(length)) {
    return -1;
  }
  return length;
}

int CloseHandleContext(void* context) {
  return CloseHandle(static_cast<HANDLE>(context)) ? 0 : -1;
}

// The wide form of a UTF-8 name; empty when it does not convert.
std::u16string WideName(const char* name) {
  // Starts null so that the free below is harmless when the conversion leaves it unset.
  WCHAR* wide = nullptr;
  size_t length = 0;
  std::u16string out;
  if (xml::UTF8ToUTF16(reinterpret_cast<const unsigned char*>(name), std::strlen(name), false, &wide, &length)) {
    out.assign(wide, length);
  }
  free(wide);
  return out;
}

const char* WithoutFileScheme(const char* name) {
  if (strncasecmp(name, "file://", 7) != 0) return name;
  // "file:///a/b" names "/a/b"; "file://localhost/a/b" likewise.
  const char* path = name + 7;
  // Ten characters are matched but nine skipped, so the slash stays as the start of the path.
  if (strncasecmp(path, "localhost/", 10) == 0) path += 9;
  return path;
}

}  // namespace

bool IsAddress(const char* name) {
  if (name == nullptr) return false;
  const char* p = name;
  while ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')) ++p;
  return p - name >= 2 && std::strncmp(p, "://", 3) == 0 && strncasecmp(name, "file://", 7) != 0;
}

char* FileURL(const char* name) {
  if (name == nullptr) return nullptr;
  char* url = reinterpret_cast<char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(WithoutFileScheme(name))));
  if (url == nullptr) return nullptr;
  for (char* c = url; *c; ++c) {
    if (*c == '\\') *c = '/';
  }
  return url;
}

xmlParserInputBufferPtr OpenFileInput(const char* name) {
  std::u16string wide = WideName(WithoutFileScheme(name));
  if (wide.empty()) {
    SetLastError(ERROR_INVALID_NAME);
    return nullptr;
  }
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  xmlParserInputBufferPtr input =
      xmlParserInputBufferCreateIO(ReadHandle, CloseHandleContext, file, XML_CHAR_ENCODING_NONE);
  if (input == nullptr) {
    CloseHandle(file);
    // Set after CloseHandle, which could itself change the last error.
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  }
  return input;
}

xmlOutputBufferPtr CreateFileOutput(const WCHAR* name, xmlCharEncodingHandlerPtr encoder) {
  HANDLE file = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  xmlOutputBufferPtr output = xmlOutputBufferCreateIO(WriteHandle, CloseHandleContext, file, encoder);
  if (output == nullptr) {
    CloseHandle(file);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  }
  return output;
}
