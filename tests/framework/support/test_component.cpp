// The error table and identity of the framework tests' own component.
#include "framework/error.h"

namespace {

const ErrorDefinition kErrorTable[] = {
    {40001, 3133, 1, 3},   // document exists, with its name
    {40002, 3134, 0, 2},   // not XML
    {40016, 5246, 0, 2},   // a signed integer insert and a line feed
    {40090, 28102, 0, 3},  // a message with an empty text
    {40091, 4242, 0, 3},   // a message that the block does not have
    {40092, 0, 0, 2},      // the start marker's number
};

}  // namespace

extern const ComponentErrorInfo gComponentErrorInfo = {
    kErrorTable, static_cast<int>(sizeof kErrorTable / sizeof kErrorTable[0]), u"QUILLXML.DLL",
    u"7.5.2 (test)"};
