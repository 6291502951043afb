// libxml2's input and output over the platform's file calls, so that a
// handheld path names the same file for the XML component as for the rest of
// the system (mapped under the platform's root, without regard to case).
// Addresses with a scheme other than "file" are not files and go to
// libxml2's own I/O.
#pragma once

#include <libxml/xmlIO.h>

#include "platform/types.h"

// True when the name (UTF-8) is an address rather than a file name: it has a
// scheme of two or more letters followed by "://", other than "file://".
bool IsAddress(const char* name);

// The path libxml2 uses as a file's URL: '\' written as '/', so that names
// a document gives relative to it resolve against its folder, and a
// "file://" prefix removed. Answers a new text (xmlFree), or null.
char* FileURL(const char* name);

// A new input buffer reading the file; null with the platform's last error
// set when it cannot be opened.
xmlParserInputBufferPtr OpenFileInput(const char* name);

// A new output buffer writing the file (created or truncated) through the
// encoder (null: UTF-8); null with the platform's last error set when it
// cannot be created. A failed write leaves the platform's error in place.
xmlOutputBufferPtr CreateFileOutput(const WCHAR* name, xmlCharEncodingHandlerPtr encoder);
