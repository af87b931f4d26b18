#pragma once

#include <string_view>

namespace content {

/// The seconds that a MIDI file of one tempo lasts, to the nearest beat. Throws `std::runtime_error` when its voices
/// end on different beats, which in a loop means that one of them has lost a bar.
double LoopLength(std::string_view midi);

}  // namespace content
