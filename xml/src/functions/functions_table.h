// functions/: the script functions (tables; handlers, each header making its
// stubs from them) over the named documents; only component/ sits above.
//
// The XML component's script functions and constants as the host reads them,
// and its error table.
//
// The function table lists every function the component defines, with all
// of its syntaxes. Each row is marked offered or withheld: a withheld
// function is one whose operations are not built yet, and its syntaxes have
// no handler. The published table, which the host is given, is made from the
// full one when the program is compiled: the offered rows in the same order,
// their index words renumbered 0 to n-1. Offering a function takes its
// handlers, its mark and kXMLPublishedFunctionCount.
#pragma once

#include <cstdint>

#include "core/component_number.h"
#include "framework/component.h"
#include "framework/error.h"

namespace xml {

// The full tables.
constexpr int32_t kXMLFunctionCount = 39;
constexpr int32_t kXMLSyntaxCount = 61;
constexpr int32_t kXMLConstantCount = 35;
extern const FunctionEntry gXMLFunctions[kXMLFunctionCount];
extern const ConstantEntry gXMLConstants[kXMLConstantCount];

// What the host is given: the published functions.
constexpr int32_t kXMLPublishedFunctionCount = 39;
extern const FunctionEntry gXMLPublishedFunctions[kXMLPublishedFunctionCount];

// Rows of the error table gstErrorDef (identifiers 40001 to 40022).
constexpr int kXMLErrorCount = 22;

}  // namespace xml

extern const ErrorDefinition gstErrorDef[xml::kXMLErrorCount];
