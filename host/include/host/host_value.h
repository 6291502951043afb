// A typed value as the host passes it to a script function and receives it
// back: nothing, an absent argument, a boolean, an integer, a real, a text or
// bytes (a byte buffer argument), or a control of the program named by its
// name (a destination control argument), or an object by its address.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace host {

struct HostValue {
  enum class Kind { kNone, kNull, kBoolean, kInteger, kReal, kText, kBytes, kControl, kObject };

  Kind kind = Kind::kNone;
  bool boolean = false;
  int32_t integer = 0;
  double real = 0;
  std::u16string text;
  std::string bytes;
  void* object = nullptr;
  // A text held in a string handle instead of `text` (HandleText): calls
  // get that handle itself, shared, rather than a copy made for them.
  std::shared_ptr<void> handle;

  static HostValue None() { return {}; }
  static HostValue Null() { HostValue v; v.kind = Kind::kNull; return v; }
  static HostValue Boolean(bool b) { HostValue v; v.kind = Kind::kBoolean; v.boolean = b; return v; }
  static HostValue Integer(int32_t i) { HostValue v; v.kind = Kind::kInteger; v.integer = i; return v; }
  static HostValue Real(double d) { HostValue v; v.kind = Kind::kReal; v.real = d; return v; }
  static HostValue Text(std::u16string t) {
    HostValue v; v.kind = Kind::kText; v.text = std::move(t); return v;
  }

  // A text that lives only in a string handle, the way the host keeps a
  // script's strings: a long text (a document to load) is then handed to
  // each call without a copy of it. Falls back to Text when no handle can be
  // made.
  static HostValue HandleText(std::u16string t);

  // The characters of a text value, wherever they are held.
  std::u16string_view TextView() const;
  // The same, terminated (a handle's text is).
  const char16_t* TextData() const;

  static HostValue Bytes(std::string b) {
    HostValue v; v.kind = Kind::kBytes; v.bytes = std::move(b); return v;
  }

  // The control of that name (Host::FindControl); text holds the name.
  static HostValue Control(std::u16string name) {
    HostValue v; v.kind = Kind::kControl; v.text = std::move(name); return v;
  }

  // An object of the caller's, passed by its address to a parameter of an
  // object type (a font description, 0x41); the caller keeps it alive.
  static HostValue Object(void* address) {
    HostValue v; v.kind = Kind::kObject; v.object = address; return v;
  }

  bool operator==(const HostValue& o) const;
};

// The value as a call script writes it: True/False, integers, reals in the C
// locale, texts in double quotes with doubled quotes inside; "Null" and "" for
// the absent argument and nothing.
std::string FormatHostValue(const HostValue& value);

}  // namespace host
