// SPDX-License-Identifier: MIT
#include "object_picture_loader.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace aquarium {

// Turns the records' file fields into a list of distinct files and decodes them in list order, on
// a worker thread or on the caller's own. Results, failed ones included, gather in `decoded_`
// under `mutex_` until takeDecoded empties it. `cancel_` is the other state both threads share:
// stop raises it, and start lowers it again once the old thread has ended.
std::vector<PictureJob> pictureJobs(const FishPref& pref, std::vector<std::string>* unusable) {
    std::vector<PictureJob> jobs;
    for (int index = 0; index < kObjectRecordCount; ++index) {
        if (index > kBackdropRecord && index < kFirstPictureRecord) continue;
        if (pref.record(index).inUse == 0) continue;
        std::string why;
        const std::optional<std::string> path = objectFilePath(pref, index, &why);
        if (!path) {
            unusable->push_back("object picture " + std::to_string(index) + " not loaded: " + why);
            continue;
        }
        auto same = std::find_if(jobs.begin(), jobs.end(), [&](const PictureJob& j) { return j.path == *path; });
        if (same == jobs.end()) {
            jobs.push_back({*path, {index}});
        } else {
            same->records.push_back(index);
        }
    }
    return jobs;
}

PictureDecoder::~PictureDecoder() { stop(); }

void PictureDecoder::start(std::vector<PictureJob> jobs, bool inBackground) {
    // Ends the earlier thread before `cancel_` is lowered, or that thread could carry on with its
    // old jobs. Assigning to a std::thread that is still joinable would also end the program.
    stop();
    cancel_ = false;
    if (!inBackground) {
        decodeAll(std::move(jobs));
        return;
    }
    thread_ = std::thread([this, jobs = std::move(jobs)]() mutable { decodeAll(std::move(jobs)); });
}

void PictureDecoder::stop() {
    cancel_ = true;
    // Joined before the lock is taken: the worker needs `mutex_` to hand over a result, so waiting
    // for it with the lock held could deadlock.
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> hold(mutex_);
    decoded_.clear();
}

std::vector<DecodedPicture> PictureDecoder::takeDecoded() {
    std::lock_guard<std::mutex> hold(mutex_);
    return std::exchange(decoded_, {});
}

void PictureDecoder::decodeAll(std::vector<PictureJob> jobs) {
    for (PictureJob& job : jobs) {
        if (cancel_.load()) return;
        DecodedPicture result;
        result.ok = decodeObjectPicture(job.path, &result.picture, &result.why, &cancel_);
        result.job = std::move(job);
        // A stop during the decoding makes this result unwanted, even if it succeeded.
        if (cancel_.load()) return;
        std::lock_guard<std::mutex> hold(mutex_);
        decoded_.push_back(std::move(result));
    }
}

}  // namespace aquarium
