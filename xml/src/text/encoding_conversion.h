// Conversions between UTF-8, the text of a libxml2 tree, and the other
// encodings that libxml2's encoding handlers serve. The document object uses
// them for host text (always UTF-16LE) and for a document's declared
// encoding.
//
// Failures leave the out pointer null and the count 0, and are reported only
// through libxml2's generic error output (which the component switches off),
// never through a CXError. Results are malloc'd; the caller frees them with
// free.
#pragma once

#include <cstddef>

#include <libxml/encoding.h>
#include <libxml/tree.h>

// Decodes count bytes in the named encoding into a new UTF-8 text followed by
// one zero byte; *outCount (when outCount is not null) is its length without
// the zero byte. A null encoding means the document's declared encoding; when
// the document declares none, or the encoding is UTF-8, the bytes are copied
// unchanged. Every byte must be decoded: input that ends inside a character
// or holds a sequence the encoding does not define fails. Answers 1, or 0 on
// failure (null document, document not held in UTF-8, unknown encoding,
// negative count, result beyond 2^31 - 2 bytes, out of memory).
int DecodeToUTF8(xmlDocPtr doc, unsigned char** out, int* outCount, const char* encoding,
                 const void* bytes, int count);

// Encodes a zero-terminated UTF-8 text into the named encoding (null: the
// document's declared encoding; none, or UTF-8: the text is copied), followed
// by two zero bytes, so that a UTF-16 result ends with a zero character;
// *outCount is its length in bytes without them. Characters the encoding
// cannot hold become decimal character references "&#N;". Text that is not
// valid UTF-8 fails. Answers 1, or 0 on failure (as DecodeToUTF8).
int EncodeFromUTF8(xmlDocPtr doc, unsigned char** out, int* outCount, const char* encoding,
                   const char* text);

// A malloc'd copy of count bytes followed by two zero bytes; null when bytes
// is null, count is negative or memory runs out.
unsigned char* DuplicateBytesWideZ(const void* bytes, int count);

// The two ways DecodeToUTF8 turns bytes into UTF-8 once it has the handler:
// through the handler's input side, or, for libxml2's own UTF-16LE input,
// directly, with the same results (a surrogate pair gives one 4-byte
// character, a low surrogate alone a 3-byte sequence, a high surrogate that
// no low one follows or an odd last byte fails). Both answer 1 with the text
// and one zero byte after it, or 0 with *out null and *outCount 0.
int DecodeWithHandler(xmlCharEncodingHandlerPtr handler, const unsigned char* bytes, size_t count,
                      unsigned char** out, int* outCount);
int DecodeUTF16LEDirect(const unsigned char* bytes, size_t count, unsigned char** out,
                        int* outCount);
// True when the handler decodes with libxml2's own UTF-16LE input routine,
// which DecodeUTF16LEDirect stands in for.
bool DecodesAsUTF16LE(xmlCharEncodingHandlerPtr handler);
