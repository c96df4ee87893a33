// SPDX-License-Identifier: MIT
// A seed repeats a render byte for byte, however busy the machine is: the
// tank's sounds (whose number playing decides how often the schedule draws
// random numbers) keep time on the render's simulated clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "lumora_test.h"

namespace {

// Threads that keep every core busy until stopped, or until their time is up.
class CpuHog {
public:
    explicit CpuHog(std::chrono::seconds limit) {
        const unsigned count = 2 * std::max(1u, std::thread::hardware_concurrency());
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (unsigned i = 0; i < count; ++i) {
            threads_.emplace_back([this, deadline] {
                volatile unsigned long spin = 0;
                while (!stop_.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < deadline) {
                    for (int k = 0; k < 100000; ++k) spin = spin + 1;
                }
            });
        }
    }
    ~CpuHog() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

TEST(AquariumRender, ASeedGivesTheSameBytesAloneAndBesideACpuHog) {
    ScratchSettings settings;
    ScratchDir dir;
    // Wider than 360 points, so the sound schedule runs.
    const std::vector<std::string> args = {"aquarium", "--frames", "600", "--size", "400x300", "--seed", "1"};
    const std::string alone = renderedPicture(args, dir.file("alone.png"));
    ASSERT_FALSE(alone.empty());
    std::string busy;
    {
        CpuHog hog(std::chrono::seconds(180));
        busy = renderedPicture(args, dir.file("busy.png"));
    }
    ASSERT_FALSE(busy.empty());
    EXPECT_TRUE(alone == busy) << "the render beside the CPU hog differs from the one alone";
}

}  // namespace
