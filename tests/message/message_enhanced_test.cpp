// SPDX-License-Identifier: MIT
// The message in the enhanced look keeps the moving message on the screen:
// a stream still far off and a coil beyond the designed view are framed.

#include <lumora/display_frame.h>
#include <lumora/look.h>

#include "message_fixture.h"

namespace {

// Moments, one every 5 engine frames over 300, at which under 0.2 % of the
// picture shows the message.
int momentsWithoutTheMessage(ScreenSaverView& view, int width, int height) {
    int without = 0;
    for (int frame = 1; frame <= 300; ++frame) {
        view.animateOneFrame();
        if (frame % 5 != 0) continue;
        if (view.drawsAtDisplayRate()) view.drawDisplayFrame({0.5, 0.2, 0.1});
        const std::vector<uint8_t> rgba = view.glView()->readPixels();
        int lit = 0;
        for (size_t k = 0; k < rgba.size(); k += 4) lit += rgba[k] + rgba[k + 1] + rgba[k + 2] > 90;
        without += lit < width * height / 500;
    }
    return without;
}

}  // namespace

TEST_F(MessageTest, TheEnhancedLookKeepsTheStreamAndTheCoilOnTheScreen) {
    struct Case {
        float type;
        int width, height;
    };
    for (const Case& c : {Case{1, 320, 180}, Case{1, 240, 180}, Case{4, 320, 180}, Case{4, 240, 180}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.width << "x" << c.height);
        message::atFirst = 1;
        message::firstRun = 1;
        std::srand(3);
        ::srandom(3);
        view.setLook(Look::Enhanced);
        view.setFrameSize({double(c.width), double(c.height)});
        message::gMessage = "Lumora draws this";
        message::gType = c.type;
        ASSERT_TRUE(view.drawsAtDisplayRate());
        EXPECT_LE(momentsWithoutTheMessage(view, c.width, c.height), 6);
    }
}
