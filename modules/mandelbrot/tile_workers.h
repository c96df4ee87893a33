// SPDX-License-Identifier: MIT
#pragma once
// Threads that compute the parts of one tile side by side, while the thread
// that asked for the tile watches the pointer: a tile finishes sooner on a
// machine with several cores, and a moved pointer still stops it at once.
//
// A stop costs the asking thread a flag and a counter, whatever the workers
// are doing: they claim parts from a counter without a lock, look at the flag
// between parts and inside them, and hold no lock while they compute. The
// asking thread may leave the parts under way to end on their own; they then
// keep what they use alive themselves (the batch is shared).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace mandelbrot {

class TileWorkers {
public:
    // One part of a batch; `stopped` turns true when the batch is given up,
    // and a long part may look at it and return early.
    using Part = std::function<void(int index, const std::atomic<bool>& stopped)>;

    // What run() does with the parts under way when it is told to stop.
    enum class OnStop {
        // Waits until they have ended: the parts may use the caller's memory.
        WaitForParts,
        // Returns at once and lets them end on their own: the parts must own
        // (through the Part's captures) everything they touch.
        LeaveParts,
    };

    // When the parts left under way by the last stop ended, for benchmarks.
    struct StopTimes {
        using Clock = std::chrono::steady_clock;
        Clock::time_point stopped;             // when run() was told to stop
        Clock::time_point firstEnded, lastEnded;  // the stop itself when none was under way
        int partsUnderWay = 0;
        bool leftParts = false;  // false: the last run() did not stop leaving parts
    };

    // The module's pool: one worker per core unless told otherwise.
    static TileWorkers& shared();
    // Remakes the module's pool with this many workers (0: one per core).
    // For tests and benchmarks; never while a tile is being computed.
    static void useThreads(unsigned threads);

    explicit TileWorkers(unsigned threads);
    ~TileWorkers();
    TileWorkers(const TileWorkers&) = delete;
    TileWorkers& operator=(const TileWorkers&) = delete;

    // Runs part(0) ... part(parts - 1) on the workers, each part once, in no
    // fixed order. Meanwhile, every interval() seconds, calls keepGoing() on
    // the calling thread; when it answers false, parts not yet begun are
    // skipped and run() returns false, after the parts under way have ended
    // or at once, as `onStop` says. Returns true when every part ran. Not
    // reentrant.
    bool run(int parts, Part part, const std::function<bool()>& keepGoing, const std::function<double()>& interval,
             OnStop onStop);

    // After a run() that returned false leaving parts under way: waits until
    // they have ended and tells when they did.
    StopTimes waitForLastStop();

    unsigned threadCount() const { return static_cast<unsigned>(threads_.size()); }

private:
    struct Batch;
    void work();
    void workOn(Batch& batch);

    std::mutex mutex_;  // guards current_, generation_ and quit_; never held during a part
    std::condition_variable wake_, ended_;
    std::vector<std::thread> threads_;
    std::shared_ptr<Batch> current_;
    unsigned long generation_ = 0;
    bool quit_ = false;
    std::shared_ptr<Batch> lastStopped_;  // the calling thread's only
};

}  // namespace mandelbrot
