// Small routines over terminated UTF-16 texts. Allocations use malloc and are
// freed with FreeMemory (or free).
#pragma once

#include "platform/types.h"

// Upper-cases the terminated text in place (platform CharUpperW); null:
// nothing.
void MakeUpperText(WCHAR* text);
// First position in text where needle occurs, comparing units upper-cased;
// null when absent (an empty needle is found at the start).
const WCHAR* FindTextNoCase(const WCHAR* text, const WCHAR* needle);
// Units before the terminator, at most max (0 for null or a negative max).
int CountChars(const WCHAR* text, int max);
// Copies min(source length, size - 1) units (source length bounded by
// source_max unless it is -1) and terminates; answers the units copied. A
// size below 1 writes nothing and answers 0.
int CopyTextBounded(WCHAR* destination, int size, const WCHAR* source, int source_max);
// CopyTextBounded at the destination's terminator with the room left;
// answers the units appended, and 0 (nothing written) when the destination
// holds no terminator within size.
int AppendTextBounded(WCHAR* destination, int size, const WCHAR* source, int source_max);
// n + 1 units, not initialised; null for a negative n or out of memory.
WCHAR* AllocText(int n);
// Allocated copy of a terminated text; null for null or out of memory.
WCHAR* DuplicateText(const WCHAR* text);
// n + 1 units: at most n units of text, zero-filled after a shorter text,
// terminated at n; null for a negative n or out of memory.
WCHAR* DuplicateTextN(int n, const WCHAR* text);
// Frees a pointer when it is not null.
void FreeMemory(void* pointer);
