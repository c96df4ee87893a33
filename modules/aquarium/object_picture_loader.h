// SPDX-License-Identifier: MIT
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fish_pref.h"
#include "object_pictures.h"

// Decoding the pictures the records of Fish.pref name. A file several records
// name is decoded once, for all of them. In a window the decoding runs on a
// thread of its own, so a large picture never holds up the window's main
// thread: the tank shows each picture from the frame after it is ready, and
// stopping (a new set-up, closing the window) cancels what is left. A
// headless run decodes them all before its first frame, so its pictures are
// the same every time.
namespace aquarium {

// One file to decode and the records that show it.
struct PictureJob {
    std::string path;
    std::vector<int> records;
};

// The pictures records 0 and 4-31 in use name, each file once, in record
// order. A record whose file field is unusable gives a line in *unusable
// ("object picture N not loaded: why").
std::vector<PictureJob> pictureJobs(const FishPref& pref, std::vector<std::string>* unusable);

struct DecodedPicture {
    PictureJob job;
    bool ok = false;
    ObjectPicture picture;
    std::string why;  // when not ok
};

class PictureDecoder {
public:
    PictureDecoder() = default;
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Stops what runs and decodes `jobs`: on a thread when inBackground, else
    // before it returns.
    void start(std::vector<PictureJob> jobs, bool inBackground);
    // Cancels what is left and waits for the thread; nothing decoded so far
    // is handed out afterwards.
    void stop();
    // The pictures decoded since the last call.
    std::vector<DecodedPicture> takeDecoded();

private:
    void decodeAll(std::vector<PictureJob> jobs);

    std::thread thread_;
    std::atomic<bool> cancel_{false};
    std::mutex mutex_;
    std::vector<DecodedPicture> decoded_;  // guarded by mutex_
};

}  // namespace aquarium
