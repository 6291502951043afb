// What the XML component's handlers share: the named document looked up with
// the position test of its function, and the answer of an operation checked
// against the error it left.
//
// Texts come from the host as NUL-terminated UTF-16; a null text reads as
// empty. String results are new CXString handles (an empty text gives the
// null handle).
#pragma once

#include <cstdint>

#include "framework/string.h"
#include "framework/wide_string.h"

class CXMLDocument;
class CXProxy;

namespace xml {

// The options XMLExact, the default of XMLData, XMLFind and XMLExtractString.
constexpr int32_t kExact = 1;
// The empty text a syntax passes for a text it leaves out.
inline constexpr WCHAR kNoText[] = u"";

// What a function needs of the document before its operation runs.
enum class Needs {
  kDocument,         // the document only
  kPosition,         // a current position (40004 without one)
  kPositionOrEmpty,  // a current position, or no root element at all
};

// The text, or "" for null.
const WCHAR* NameOf(const WCHAR* name);

// Whether the proxy's error holds an error.
bool HasError(CXProxy& proxy);

// The named document, or null after raising 40003 with the name (or 40004
// with the name when the document does not meet what the function needs).
CXMLDocument* Lookup(CXProxy& proxy, const WCHAR* name, Needs needs = Needs::kDocument);

// The answer of an operation that records its errors itself: on failure the
// proxy's hook runs when an error was left.
bool Checked(CXProxy& proxy, int answer);
// The same for an operation whose answer is not a success flag: the hook
// runs when it left an error, and the answer is whether it did.
bool CheckError(CXProxy& proxy);

// A new string handle with the text (null when empty).
CXString StringOf(const CXWString& text);

}  // namespace xml
