// SPDX-License-Identifier: MIT
#include "file_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace soundgen {

bool writeWholeFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    const std::string temporary = path + ".part";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (f == nullptr) {
        error = temporary + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the expression so that it runs even after a short write. It also
    // flushes, so a full disk may show only here.
    ok = (std::fclose(f) == 0) && ok;
    // Renaming waits for a successful close, so path receives only complete data.
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace soundgen
