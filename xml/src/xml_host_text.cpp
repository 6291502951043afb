#include "xml_host_text.h"

#include <libxml/globals.h>

#include <cstring>

#include "framework/host_locale.h"
#include "platform/text.h"

bool HostTextIsUTF8() { return GetHostCharset() == 65001; }

bool UTF8ToWide(const xmlChar* text, CXWString& out) {
  out.Empty();
  if (text == nullptr || text[0] == 0) return true;
  const char* bytes = reinterpret_cast<const char*>(text);
  int length = static_cast<int>(std::strlen(bytes));
  int units = MultiByteToWideChar(CP_UTF8, 0, bytes, length, nullptr, 0);
  if (units <= 0) return false;
  WCHAR* buffer = out.AllocBuffer(units);
  if (buffer == nullptr) return false;
  if (MultiByteToWideChar(CP_UTF8, 0, bytes, length, buffer, units) != units) {
    out.Empty();
    return false;
  }
  buffer[units] = 0;
  return true;
}

bool HostTextToWide(const WCHAR* host, CXWString& out) {
  if (!HostTextIsUTF8()) {
    out = host != nullptr ? host : u"";
    return true;
  }
  return UTF8ToWide(reinterpret_cast<const xmlChar*>(host), out);
}

xmlChar* WideToUTF8(const WCHAR* text) {
  if (text == nullptr) return nullptr;
  int length = 0;
  while (text[length] != 0) ++length;
  if (length == 0) return xmlStrdup(reinterpret_cast<const xmlChar*>(""));
  int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return nullptr;
  auto* out = static_cast<xmlChar*>(xmlMalloc(static_cast<size_t>(bytes) + 1));
  if (out == nullptr) return nullptr;
  if (WideCharToMultiByte(CP_UTF8, 0, text, length, reinterpret_cast<char*>(out), bytes, nullptr,
                          nullptr) != bytes) {
    xmlFree(out);
    return nullptr;
  }
  out[bytes] = 0;
  return out;
}

xmlChar* HostTextToUTF8(const WCHAR* host) {
  if (host == nullptr) return nullptr;
  if (HostTextIsUTF8()) return xmlStrdup(reinterpret_cast<const xmlChar*>(host));
  return WideToUTF8(host);
}
