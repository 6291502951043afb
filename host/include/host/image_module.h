// The host's image module "MainIMG" and its writer.
//
// Meanings the host fixes where the components leave them open:
// - GetModule answers a new module object holding one reference (slot 6
//   drops it); slot 7 answers a new writer holding one reference (slot 1
//   adds one, slot 2 drops one).
// - SaveBitmap's mode word 1 means "write a file" (any other mode answers 0
//   and writes nothing); the options word 0 means none and is not read
//   otherwise.
// - A path ending in ".png" (letter case ignored) is written as PNG, any
//   other as a 24-bit bottom-up BMP at 96 dpi. Pixels are read back through
//   the platform and the file is written through the platform's file layer,
//   so handheld paths map as they do everywhere else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/image_interfaces.h"

namespace host {

enum class ImageModuleMode {
  kPresent,  // saves as asked
  kAbsent,   // GetModule answers null
  kFailing,  // the writer answers 0 and writes nothing
};

// A new module (null when absent).
IXImageModule* NewImageModule(ImageModuleMode mode);
// Module and writer objects alive (tests check the components release them).
int LiveImageObjects();

// The files' bytes, also used by the tests and the test card.
bool EncodeBitmap(HBITMAP bitmap, bool png, std::vector<uint8_t>& bytes);
bool SaveBitmapFile(HBITMAP bitmap, const std::u16string& path);

}  // namespace host
