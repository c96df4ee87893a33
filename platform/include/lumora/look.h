#pragma once

// How a module draws: its classic picture at the engine's interval, or its
// enhanced drawing at the display's rate.
enum class Look { Classic = 0, Enhanced = 1 };
