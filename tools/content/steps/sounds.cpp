#include <iterator>
#include <sstream>

#include "content/steps.h"
#include "content/steps/sounds/midi.h"
#include "content/steps/sounds/wave.h"
#include "content/steps/sounds/workbench.h"
#include "engine/io/files.h"

namespace content {
namespace {

using engine::ReadFile;

/// Mean power in decibels of full scale, over the loudest stretch of so many seconds.
constexpr double kMusicLevel = -23, kMusicWindow = 10;
constexpr double kEffectLevel = -16, kEffectWindow = 0.1;

/// High, because the encoder's errors at the two ends of a loop do not match and leave a step at the join.
constexpr char kQuality[] = "7";

const std::string kRate = std::to_string(Wave::kRate);
const std::vector<std::string> kRawFormat = {"-t", "f32", "-r", kRate, "-c", std::to_string(Wave::kChannels)};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> lists) {
  std::vector<std::string> words;
  for (const auto& list : lists) words.insert(words.end(), list.begin(), list.end());
  return words;
}

/// Leaves the MIDI file on the bench as "tune.mid".
Wave PlayTune(const Workbench& bench, const Path& source) {
  // A bar of the wrong length is only a warning to abc2midi, and an error does not change its exit status.
  const std::string said = bench.Run({"abc2midi", std::filesystem::absolute(source), "-o", bench / "tune.mid"});
  for (const char* complaint : {"Error", "Warning"}) {
    if (const size_t at = said.find(complaint); at != said.npos) {
      throw std::runtime_error(said.substr(at, said.find('\n', at) - at));
    }
  }
  // The empty command file keeps the user's own synthesiser settings out of the result.
  bench.Run(
      Join({{"fluidsynth", "-niq", "-f", "/dev/null", "-o", "synth.dynamic-sample-loading=1"},
            {"-o", "synth.chorus.active=0", "-o", "synth.reverb.room-size=0.6", "-o", "synth.reverb.damp=0.4"},
            {"-r", kRate, "-T", "raw", "-O", "float", "-F", bench / "tune.raw", SOUND_FONT, bench / "tune.mid"}}));
  return Wave::FromRaw(ReadFile(bench / "tune.raw"));
}

/// Each line of a recipe is a chain of sox effects that makes one layer out of nothing.
Wave MixRecipe(const Workbench& bench, const Path& source) {
  Wave mix;
  std::istringstream lines(ReadFile(source));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    const std::vector<std::string> effects{std::istream_iterator<std::string>(words), {}};
    if (effects.empty() || effects[0].starts_with('%')) continue;
    // -R makes the noise the same in every build.
    bench.Run(Join({{"sox", "-R", "-r", kRate, "-n"}, kRawFormat, {bench / "layer.raw"}, effects}));
    mix.Add(Wave::FromRaw(ReadFile(bench / "layer.raw")));
  }
  return mix;
}

/// The decibels of a "% level: -3" line.
double LevelOffset(const std::string& text) {
  constexpr std::string_view kMark = "% level:";
  const size_t at = text.find(kMark);
  double offset = 0;
  if (at != text.npos && !(std::istringstream(text.substr(at + kMark.size())) >> offset)) {
    throw std::runtime_error("its level is not a number");
  }
  return offset;
}

Files MakeSound(const Path& source, bool isMusic) {
  const Workbench bench;
  Wave wave = source.extension() == ".abc" ? PlayTune(bench, source) : MixRecipe(bench, source);
  const double offset = LevelOffset(ReadFile(source));
  if (isMusic) {
    wave.FoldIntoLoop(LoopLength(ReadFile(bench / "tune.mid")));
    wave.Level(kMusicLevel + offset, kMusicWindow);
  } else {
    wave.TrimTail();
    wave.Level(kEffectLevel + offset, kEffectWindow);
  }
  engine::WriteFile(bench / "mix.raw", wave.Raw(), engine::Durability::Cached);
  bench.Run(Join({{"sox", "-R"}, kRawFormat, {bench / "mix.raw", "-C", kQuality, "--comment", "", bench / "mix.ogg"}}));
  return {{"packaged/audio/" + source.stem().string() + ".ogg", ReadFile(bench / "mix.ogg")}};
}

}  // namespace

void BuildSounds(Build& build) {
  for (const std::string folder : {"music", "effects"}) {
    const bool isMusic = folder == "music";
    for (const Path& source : FilesUnder(build.Assets() / "audio" / folder)) {
      if (source.extension() != ".abc" && (isMusic || source.extension() != ".sox")) continue;
      build.Make(source.lexically_relative(build.Assets()), Fingerprint(STEP_RECIPE).Add(folder).AddFile(source),
                 std::bind(MakeSound, source, isMusic));
    }
  }
}

}  // namespace content
