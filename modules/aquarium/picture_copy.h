// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <string>

// A copy of a user's picture in the objects folder. The copy is first a
// temporary file named after the process making it, so one left by a process
// that was killed while copying is recognised and removed by the next copy;
// only keep() gives it the name a record holds. A copy neither kept nor
// discarded is removed when the object goes, and on SIGTERM or SIGINT.
namespace aquarium {

class PictureCopy {
public:
    PictureCopy() = default;
    ~PictureCopy();
    PictureCopy(const PictureCopy&) = delete;
    PictureCopy& operator=(const PictureCopy&) = delete;

    // Reads `picture` once (a regular file of at most 64 MiB; a FIFO, device,
    // pipe or folder is refused without reading a byte) into a temporary file
    // in the objects folder, and checks the copy is a picture the tank shows.
    // False with a one-line reason; nothing is left behind.
    bool make(const std::string& picture, std::string* error);
    // The name the copy takes in the objects folder, and the picture's size.
    const std::string& storedName() const { return storedName_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Gives the copy its name; false with the reason (the copy stays temporary).
    bool keep(std::string* error);
    // Makes a kept copy temporary again: the record naming it could not be
    // written, and may be written later.
    void unkeep();
    // Removes the copy, kept or not.
    void discard();

private:
    std::string folder_, temporary_, storedName_;
    int temporaryId_ = -1;
    bool kept_ = false;
    int width_ = 0, height_ = 0;
};

// Removes the temporary copies of processes that no longer run.
void removeAbandonedCopies(const std::string& folder);

}  // namespace aquarium
