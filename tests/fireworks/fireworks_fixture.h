// SPDX-License-Identifier: MIT
#pragma once
// Fixtures for the fireworks tests: the engine's module-level state put back
// to its load-time values, a GL context for the drawing calls, and a
// recorder in place of the burst sounds.

#include <cstring>
#include <string>
#include <vector>

#include "hanabi_engine.h"
#include "hanabi_settings.h"
#include "harbour_scene.h"
#include "lumora_test.h"

namespace fireworks_test {

// The state a freshly loaded module has.
inline void resetModuleState() {
    std::memset(fireworks::Hanabi, 0, sizeof fireworks::Hanabi);
    fireworks::starFirst = 1;
    fireworks::starRedraw = 0;
    fireworks::suimenDeg = 0;
    fireworks::rot = 0;
    fireworks::nowPlay = 0;
    fireworks::gSpeed = 0.2f;
    fireworks::gHanabi = 5;
    fireworks::gView = 0;
    fireworks::gPreview = 0;
}

// Every burst-sound call, in order: "end", "load <path>", "play".
struct SoundLog {
    static std::vector<std::string>& calls() {
        static std::vector<std::string> log;
        return log;
    }
    static void install() {
        calls().clear();
        fireworks::burstSoundCalls = {
            [](const std::string& path, int volume) {
                calls().push_back("load " + path + " " + std::to_string(volume));
                return 1;
            },
            [] {
                calls().push_back("play");
                return 0;  // still playing: the next burst has to cut it off
            },
            [] { calls().push_back("end"); },
        };
    }
};

// A context current for the engine's GL calls, and the module state reset.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        ASSERT_TRUE(currentGLDriver()->makeCurrent());
        resetModuleState();
        saved = fireworks::burstSoundCalls;
        SoundLog::install();
    }
    void TearDown() override { fireworks::burstSoundCalls = saved; }

    HeadlessGL gl;
    fireworks::BurstSoundCalls saved{};
};

}  // namespace fireworks_test
