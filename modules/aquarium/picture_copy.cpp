// SPDX-License-Identifier: MIT
#include "picture_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fish_pref.h"
#include "lumora/process_temporary_files.h"
#include "lumora/regular_file.h"
#include "lumora/temporary_files.h"
#include "lumora/update_lock.h"
#include "object_pictures.h"
#include "picture_header.h"

namespace aquarium {

namespace {

// ".copy-PID-XXXXXX": a copy in the making; the six characters become the
// kept copy's name, obj-XXXXXX.EXT.
constexpr const char* kCopyPrefix = ".copy-";
// The length make() cuts off the end of the temporary path: ".copy-812-a1B2c3" gives "a1B2c3". It
// must match the tail the temporary file is created with.
constexpr std::size_t kUniqueLength = 6;

// Reads errno when called, so call it before close() or anything else that may change errno.
std::string errnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// The extension follows the format found in the bytes, not the user's file name: a JPEG called
// fish.png is stored as .jpg.
const char* extensionOf(PictureFormat format) {
    switch (format) {
        case PictureFormat::Png: return ".png";
        case PictureFormat::Jpeg: return ".jpg";
        case PictureFormat::Gif: return ".gif";
        case PictureFormat::Bmp: return ".bmp";
        case PictureFormat::Tiff: return ".tif";
    }
    return "";
}

// write() may take only part of the data, so the loop goes on from where it stopped. On false,
// errno still tells the caller why.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Copies the open source into `out`, at most kLargestPictureFile bytes.
bool copyBytes(int in, int out, const std::string& from, std::string* error) {
    std::vector<char> buffer(1 << 16);
    uint64_t total = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = errnoText("cannot read " + from);
            return false;
        }
        if (n == 0) return true;
        total += static_cast<uint64_t>(n);
        // Counted from the bytes read, because the source may grow after make() has looked at its
        // size. The test comes before the write, so the copy never exceeds the limit.
        if (total > kLargestPictureFile) {
            *error = from + " grew past " + std::to_string(kLargestPictureFile >> 20) + " MiB while copied";
            return false;
        }
        if (!writeAll(out, buffer.data(), static_cast<std::size_t>(n))) {
            *error = errnoText("cannot write the copy of " + from);
            return false;
        }
    }
}

}  // namespace

// A kept copy stays on disk. keep() leaves its temporary path registered so that unkeep() can go
// back to it, and the registration ends here.
PictureCopy::~PictureCopy() {
    if (!kept_) discard();
    lumora::forgetTemporaryFile(temporaryId_);
}

bool PictureCopy::make(const std::string& picture, std::string* error) {
    // Also refuses after keep(), since temporary_ still holds the path then; discard() clears it
    // and allows another make().
    if (!temporary_.empty()) {
        *error = "a copy is made once";
        return false;
    }
    folder_ = objectsFolder();
    if (folder_.empty()) {
        *error = "there is no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)";
        return false;
    }
    std::string reason;
    uint64_t size = 0;
    // The source is opened and measured before the folder is made, so a picture that is refused
    // here creates nothing on disk.
    const int in = lumora::openRegularFile(picture, &reason, &size);
    if (in < 0) {
        *error = picture + ": " + reason;
        return false;
    }
    if (size > kLargestPictureFile) {
        ::close(in);
        *error = picture + " is larger than " + std::to_string(kLargestPictureFile >> 20) +
                 " MiB, more than a picture in the tank may take";
        return false;
    }
    if (!lumora::makeFolders(folder_)) {
        *error = errnoText("cannot make the folder " + folder_);
        ::close(in);
        return false;
    }
    removeAbandonedCopies(folder_);
    const int out = lumora::createProcessTemporaryFile(folder_, kCopyPrefix, '-', &temporary_, &temporaryId_);
    if (out < 0) {
        *error = errnoText("cannot write in " + folder_);
        ::close(in);
        return false;
    }
    ::fchmod(out, 0644);
    bool ok = copyBytes(in, out, picture, error);
    ::close(in);
    // The bytes are forced to disk before keep() can give them a lasting name, so that name does
    // not stand for data still waiting to be written.
    if (ok && ::fsync(out) != 0) {
        *error = errnoText("cannot write the copy of " + picture);
        ok = false;
    }
    // close() comes first in the test so that it runs even after a failure; the ok test then keeps
    // the earlier error message.
    if (::close(out) != 0 && ok) {
        *error = errnoText("cannot write the copy of " + picture);
        ok = false;
    }
    // The copy is what the tank will read: it is the one checked.
    PictureHeader header;
    if (ok) {
        std::FILE* copy = lumora::openRegularFileStream(temporary_, &reason);
        // The order matters: each step needs the one before, and the first to fail leaves its
        // reason for the message below.
        ok = copy && readPictureHeader(copy, &header, &reason) && pictureSizeAccepted(header, &reason);
        if (copy) std::fclose(copy);
        if (!ok) *error = picture + " " + reason;
    }
    if (!ok) {
        discard();
        return false;
    }
    width_ = header.width;
    height_ = header.height;
    // With the tail "a1B2c3" and a PNG header this gives "obj-a1B2c3.png". The name is only chosen
    // here; no file has it until keep().
    storedName_ = "obj-" + temporary_.substr(temporary_.size() - kUniqueLength) + extensionOf(header.format);
    return true;
}

bool PictureCopy::keep(std::string* error) {
    if (temporary_.empty() || kept_) {
        *error = "no picture copy to keep";
        return false;
    }
    // link() never replaces a file another copy already holds.
    const std::string target = folder_ + "/" + storedName_;
    if (::link(temporary_.c_str(), target.c_str()) != 0) {
        *error = errnoText("cannot name the copy " + target);
        return false;
    }
    ::unlink(temporary_.c_str());
    // temporary_ is not cleared: unkeep() renames back to it, and discard() takes an empty path to
    // mean there is no copy.
    kept_ = true;
    return true;
}

void PictureCopy::unkeep() {
    if (!kept_) return;
    // If the rename fails, kept_ stays true, so discard() still removes the file under the name it
    // really has.
    if (::rename((folder_ + "/" + storedName_).c_str(), temporary_.c_str()) == 0) kept_ = false;
}

// kept_ decides which of the two names the file has now. Without a copy this does nothing, so it
// may be called twice.
void PictureCopy::discard() {
    if (temporary_.empty()) return;
    ::unlink(kept_ ? (folder_ + "/" + storedName_).c_str() : temporary_.c_str());
    kept_ = false;
    temporary_.clear();
    lumora::forgetTemporaryFile(temporaryId_);
    temporaryId_ = -1;
}

void removeAbandonedCopies(const std::string& folder) { lumora::removeAbandonedProcessFiles(folder, kCopyPrefix, '-'); }

}  // namespace aquarium
