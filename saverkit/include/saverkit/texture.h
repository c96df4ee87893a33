// SPDX-License-Identifier: MIT
#pragma once
// Uploading a "cmp" picture into one of a module's texture names.

namespace saverkit {

// What a picture that cannot be read does to the module.
enum class TextureFailurePolicy {
    LeaveEntry,  // the texture entry stays as it was and the animation goes on
    StopModule,  // the module reports the failure and stops drawing
};

// One module's texture settings.
struct TextureSet {
    unsigned* names;  // the module's texture name array
    int filter;       // GL_NEAREST or GL_LINEAR, for both the min and the mag filter
    TextureFailurePolicy onFailure;
    const char* moduleName;
};

// Reads the "cmp" file fn into the texture names[t_num] (the module's GL context is current).
// Returns false when the picture could not be read (fn null, missing or unreadable): with
// LeaveEntry GL is not touched; with StopModule it also logs which picture failed and calls
// reportModuleFailure (lumora/failure.h), after which the module stops drawing.
bool LoadTextureCMP(const TextureSet& set, const char* fn, int t_num);

// Uploads a width x height RGBA picture (row 0 first) into names[t_num] with the set's
// filter, exactly as LoadTextureCMP uploads a picture it has read.
void UploadTextureRGBA(const TextureSet& set, int t_num, const unsigned char* rgba, int width, int height);

}  // namespace saverkit
