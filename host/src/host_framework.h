// What the host does with framework objects it shares with the components:
// its own string heaps and the proxy's error object, whose layout and slots
// the host knows.
#pragma once

#include <cstdint>
#include <string>

#include "host/host.h"

class CXError;
class CXStringHeap;

class CXValue;

namespace host {

// A CXValue as a host value: booleans, integers, reals and texts (see
// host.h); an absent value reads as Null, an empty one as nothing. False for
// host objects and codes without a class.
bool ReadValueSlot(const void* value, HostValue& out);
// A new CXValue holding a boolean, integer, real, text (a string handle),
// nothing or an absent value (for a parameter of type 31); null when out of
// memory.
CXValue* MakeValueSlot(const HostValue& value);
void DestroyValueSlot(CXValue* value);

CXStringHeap* NewHostStringHeap();
void DeleteHostStringHeap(CXStringHeap* heap);
// Makes the heap the one the host's own handles come from.
void UseHostStringHeap(CXStringHeap* heap);
// The host's own heaps follow its block cache settings too.
void UseHostBlockCaches(DWORD tls_index, const LONG* switch_word);

// Empties the error (level 1).
void ClearError(CXError* error);
// The error's level, identifier, code, message and first message number.
CallError ReadError(CXError* error);

}  // namespace host
