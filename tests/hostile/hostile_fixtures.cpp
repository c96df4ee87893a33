// SPDX-License-Identifier: MIT
#include "hostile_fixtures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <fstream>

#include <zlib.h>

#include "saverkit/image_writer.h"

namespace hostile {

namespace {

void put16be(std::string& out, unsigned v) {
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}
// Sent as two halves, high half first, so 0x7FFFFFF0 goes out as 7F FF FF F0.
void put32be(std::string& out, uint32_t v) {
    put16be(out, v >> 16);
    put16be(out, v & 0xFFFF);
}
void put16le(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32le(std::string& out, uint32_t v) {
    put16le(out, v & 0xFFFF);
    put16le(out, v >> 16);
}

// The 80-bit extended float of AIFF's sample rate.
void putExtended(std::string& out, double value) {
    // frexp gives exponent 0 for zero, which would be written as a biased 16382 instead of the ten
    // zero bytes that mean 0.
    if (value == 0) {
        out.append(10, '\0');
        return;
    }
    int exponent = 0;
    const double mantissa = std::frexp(value, &exponent);  // value = mantissa * 2^exponent, 0.5 <= mantissa < 1
    // The format's mantissa runs from 1 to 2, not 0.5 to 1, hence the minus 1: 44100 has exponent
    // 16 and is stored as 16398 (0x400E). No sign bit is set, so value must not be negative.
    put16be(out, static_cast<unsigned>(exponent - 1 + 16383));
    // Scaling by 2^64 puts the leading 1 in the top bit, which this format stores explicitly:
    // 44100 becomes 0xAC44 followed by 48 zero bits.
    const auto bits = static_cast<uint64_t>(std::ldexp(mantissa, 64));
    put32be(out, static_cast<uint32_t>(bits >> 32));
    put32be(out, static_cast<uint32_t>(bits));
}

// A plain SGI header saying run-length rows, with tables that end far past
// 4 GiB; the file is made that long as a sparse file, a few KiB on disk.
void writeSparseSgi(const std::string& path) {
    std::string header(512, '\0');
    const unsigned words[6] = {474, 0x0101, 3, 1, 16384, 65535};
    for (int i = 0; i < 6; ++i) {
        header[2 * i] = static_cast<char>(words[i] >> 8);
        header[2 * i + 1] = static_cast<char>(words[i] & 0xFF);
    }
    writeFile(path, header);
    // Two tables of 4 bytes for each row of each channel: 512 + 2 * 16384 * 65535 * 4 = 8589804032
    // bytes. The off_t operand keeps the product out of int, which it would overflow.
    const off_t tablesEnd = 512 + 2 * off_t{16384} * 65535 * 4;
    // truncate lengthens only a file that exists, so the header is written first. The extra 4096
    // bytes put the end of the tables inside the file.
    if (truncate(path.c_str(), tablesEnd + 4096) != 0) ADD_FAILURE() << "cannot make the sparse file " << path;
}

// A PNG whose header says 10000 x 10000 RGB pixels over a few bytes of data.
std::string hugePngHeader() {
    auto chunk = [](const std::string& type, const std::string& data) {
        std::string out;
        put32be(out, static_cast<uint32_t>(data.size()));
        const std::string body = type + data;
        // The checksum covers type and data but not the length, so it is appended to the length
        // first and the body is then put between the two.
        put32be(out, static_cast<uint32_t>(
                         crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
        return out.substr(0, 4) + body + out.substr(4);
    };
    std::string header;
    put32be(header, 10000);
    put32be(header, 10000);
    // The length is given because the literal holds NUL bytes, at which a plain conversion would
    // stop.
    header += std::string("\x08\x02\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) +
           chunk("IEND", "");
}

}  // namespace

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before a caller lengthens it or starts a program on it.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string aiffBytes(int channels, double sampleRate, int frames) {
    std::string comm = "COMM";
    // 2 bytes of channels, 4 of frames, 2 of sample size and 10 of rate make 18.
    put32be(comm, 18);
    put16be(comm, static_cast<unsigned>(channels));
    put32be(comm, static_cast<uint32_t>(frames));
    put16be(comm, 16);
    putExtended(comm, sampleRate);
    std::string ssnd = "SSND";
    // A header of 0 channels still gets samples for one, so 100 frames bring 200 bytes and the
    // channel count is what is wrong, not an empty sound.
    const uint32_t dataBytes = static_cast<uint32_t>(frames * std::max(channels, 1) * 2);
    put32be(ssnd, 8 + dataBytes);
    put32be(ssnd, 0);
    put32be(ssnd, 0);
    ssnd.append(dataBytes, '\0');
    std::string out = "FORM";
    // Counts "AIFF" and both chunks but not FORM's own 8 bytes: 4 + 26 + 216 = 246 for 100 mono
    // frames.
    put32be(out, static_cast<uint32_t>(4 + comm.size() + ssnd.size()));
    return out + "AIFF" + comm + ssnd;
}

std::string wavBytes(int channels, unsigned sampleRate, int frames) {
    const uint32_t dataBytes = static_cast<uint32_t>(frames * std::max(channels, 1) * 2);
    std::string out = "RIFF";
    // 4 bytes for "WAVE", 24 for the format chunk and 8 for the data chunk's header make the 36.
    put32le(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32le(out, 16);
    put16le(out, 1);
    put16le(out, static_cast<unsigned>(channels));
    put32le(out, sampleRate);
    put32le(out, sampleRate * static_cast<unsigned>(channels) * 2);
    put16le(out, static_cast<unsigned>(channels) * 2);
    put16le(out, 16);
    out += "data";
    put32le(out, dataBytes);
    return out + std::string(dataBytes, '\0');
}

std::string goodContainerBytes() {
    saverkit::SgiPicture picture{4, 4, 4, std::vector<uint8_t>(64, 200)};
    const auto container = saverkit::packContainer(saverkit::encodeSgi(picture, saverkit::SgiStorage::RunLength));
    return std::string(container.begin(), container.end());
}

HostileFolder::HostileFolder() {
    mkfifo(file("fifo").c_str(), 0644);
    writeSparseSgi(file("sparse-tables.sgi"));

    // A container claiming 2 GiB from 2 MB: within what deflate can expand.
    std::string claim = "LCMP";
    // This is the 2147483632 bytes that the image cases expect in the message, just under 1024
    // times the 2 MiB that follow.
    put32be(claim, 0x7FFFFFF0u);
    put32be(claim, 2u << 20);
    claim.append(2u << 20, '\x55');
    writeFile(file("claims-2GiB.cmp"), claim);
    writeFile(file("good.cmp"), goodContainerBytes());
    writeFile(file("huge.png"), hugePngHeader());
    symlink("nowhere.png", file("dangling.png").c_str());

    writeFile(file("zero-channels.aiff"), aiffBytes(0, 44100, 100));
    writeFile(file("rate-zero.aiff"), aiffBytes(1, 0, 100));
    writeFile(file("zero-channels.wav"), wavBytes(0, 22050, 100));
    writeFile(file("rate-zero.wav"), wavBytes(1, 0, 100));

    // A folder for image sheet: one picture, a symbolic-link loop and a FIFO.
    mkdir(file("sheet").c_str(), 0755);
    writeFile(file("sheet/good.cmp"), goodContainerBytes());
    // Each link names the other, so following either one never reaches a file.
    symlink("loop-b", file("sheet/loop-a").c_str());
    symlink("loop-a", file("sheet/loop-b").c_str());
    mkfifo(file("sheet/fifo.cmp").c_str(), 0644);

    // Settings folders whose circles store is a FIFO, a folder, a damaged file.
    for (const char* kind : {"store-fifo", "store-folder", "store-damaged"}) {
        // mkdir makes one level at a time, so the outer folder comes first.
        mkdir(file(kind).c_str(), 0755);
        mkdir(file(std::string(kind) + "/lumora").c_str(), 0755);
    }
    mkfifo(file("store-fifo/lumora/Lumora_Zuve.conf").c_str(), 0644);
    mkdir(file("store-folder/lumora/Lumora_Zuve.conf").c_str(), 0755);
    // The good first line shows that a damaged second line does not cost the settings before it.
    writeFile(file("store-damaged/lumora/Lumora_Zuve.conf"), "speed = 0.15\nnot a setting\n");
}

std::string HostileFolder::expand(const std::string& text) const {
    std::string out = text;
    // The search goes on after the inserted path, so text that came from the path is not expanded
    // again.
    for (size_t at = out.find("{F}"); at != std::string::npos; at = out.find("{F}", at + path().size()))
        out.replace(at, 3, path());
    return out;
}

}  // namespace hostile
