/*
 * Works out how long a tune lasts by adding up the ticks of each track, rounding them to beats and
 * multiplying by the tempo. A Reader is a cursor that moves on with each read, and a chunk or the
 * data of an event gets a Reader of its own, which cannot run past its end.
 */
#include "content/steps/sounds/midi.h"

#include <cmath>
#include <set>
#include <stdexcept>

namespace content {
namespace {

constexpr unsigned kMetaEvent = 0xFF, kSetTempo = 0x51;
constexpr unsigned kNoteOn = 0x90, kProgramChange = 0xC0, kChannelPressure = 0xD0;

struct Reader {
  std::string_view rest;

  // The other reads all go through here, so a wrong length throws instead of reading beyond the
  // data.
  std::string_view Take(size_t count) {
    if (count > rest.size()) throw std::runtime_error("the MIDI file is cut short");
    const std::string_view taken = rest.substr(0, count);
    rest.remove_prefix(count);
    return taken;
  }
  unsigned Number(size_t bytes) {
    unsigned value = 0;
    for (const unsigned char byte : Take(bytes)) value = value << 8 | byte;
    return value;
  }
  /// Seven bits to a byte, with the top bit set on all but the last.
  unsigned Quantity() {
    // The bytes 0x81 0x48 give 1 * 128 + 72 = 200.
    for (unsigned value = 0;;) {
      const unsigned byte = Number(1);
      value = value << 7 | (byte & 0x7F);
      if (byte < 0x80) return value;
    }
  }
  Reader Chunk() {
    Take(4);
    return {Take(Number(4))};
  }
};

}  // namespace

double LoopLength(std::string_view midi) {
  Reader file{midi};
  Reader header = file.Chunk();
  // Skips the format and the number of tracks, two bytes each.
  header.Take(4);
  const double ticksPerBeat = header.Number(2);

  // The MIDI default of 120 beats a minute, for a file that sets no tempo.
  double secondsPerBeat = 0.5;
  std::set<long> lastBeats;
  while (!file.rest.empty()) {
    unsigned ticks = 0;
    bool hasNotes = false;
    // abc2midi writes every event with its status byte, and no system-exclusive ones.
    for (Reader track = file.Chunk(); !track.rest.empty();) {
      ticks += track.Quantity();
      if (const unsigned status = track.Number(1); status == kMetaEvent) {
        const unsigned kind = track.Number(1);
        Reader data{track.Take(track.Quantity())};
        if (kind == kSetTempo) secondsPerBeat = data.Number(3) / 1e6;
      } else {
        const unsigned kind = status & 0xF0;
        hasNotes |= kind == kNoteOn;
        track.Take(kind == kProgramChange || kind == kChannelPressure ? 1 : 2);
      }
    }
    // A track without notes, such as one that holds only the tempo, has no say in the length. At
    // 480 ticks to the beat, 7675 ticks round to 16 beats.
    if (hasNotes) lastBeats.insert(std::lround(ticks / ticksPerBeat));
  }
  if (lastBeats.size() != 1) throw std::runtime_error("its voices do not end together");
  return static_cast<double>(*lastBeats.begin()) * secondsPerBeat;
}

}  // namespace content
