// SPDX-License-Identifier: MIT
#pragma once
// Opening a font file for FreeType through the program's regular-file reader:
// the file a font name leads to could be a FIFO or a device, which FreeType
// would open by name and wait on, or read without end. FreeType is given a
// stream over the descriptor the reader opened and checked instead.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace message {

// FT_Open_Face over the regular file at path; FreeType's error code (or
// FT_Err_Cannot_Open_Resource when the file is not a regular file). The
// descriptor is closed with the face.
FT_Error openFontFace(FT_Library library, const std::string& path, FT_Long index, FT_Face* face);

}  // namespace message
