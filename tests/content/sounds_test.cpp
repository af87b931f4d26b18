/*
 * Decodes the game's clips to 16-bit samples and checks them, then checks how the sound build
 * reports bad sources. Decode fills a Samples buffer, and Peak and Decibels reduce a stretch of it
 * to one figure relative to full scale, which the tests hold against fixed limits. Effects must
 * end near silence, while loops are measured at both ends, where one pass meets the next.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "content/steps.h"
#include "engine/audio/samples.h"
#include "engine/io/files.h"
#include "support/temp_dir.h"
#include "support/world_test.h"

namespace {

using engine::Samples;
using Stretch = std::span<const std::int16_t>;

constexpr const char* kLoops[] = {"LoadingSceneBGMusic", "HomeSceneBGMusic", "GameplayBGMusic", "FunnyGamePlayMusic",
                                  "SadGamePlayMusic"};
constexpr const char* kEffects[] = {"clickSound",       "clickSound2",       "clickSound3", "uiSoftToggle",
                                    "coinEffectMove",   "pigBankCoinAppear", "pieceDone",   "winMusic",
                                    "CorrectDragMusic", "WrongtDragMusic",   "rewardClip",  "tent",
                                    "stepFoot",         "babycry",           "mothercry"};
constexpr double kFullScale = 32768;

// A sample of 16384 or -16384 gives 0.5. The negation happens in int, so -32768 becomes 32768
// without overflow. The stretch must not be empty.
double Peak(Stretch sound) {
  const auto [low, high] = std::ranges::minmax(sound);
  return std::max<int>(-low, high) / kFullScale;
}

// Root mean square over all channels together: a constant 16384 gives about -6 dB. Pure silence
// gives minus infinity, which fails a lower limit.
double Decibels(Stretch sound) {
  double energy = 0;
  for (const double sample : sound) energy += sample * sample;
  return 20 * std::log10(std::sqrt(energy / sound.size()) / kFullScale);
}

/// Hears the shipped clips through the game's own decoder.
class SoundsTest : public WorldTest {
 protected:
  std::shared_ptr<const Samples> Decode(const char* name) {
    engine::OggFile file(name);
    if (file.Frames() == 0) return nullptr;
    const auto clip = std::make_shared<Samples>(file.Rate(), file.Channels(), file.Frames());
    clip->data.resize(clip->frames * clip->channels);
    file.Read(clip->data);
    return clip;
  }
};

TEST_F(SoundsTest, EffectsAreAudibleUnclippedAndEndInSilence) {
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    const auto clip = Decode(name);
    ASSERT_TRUE(clip);
    EXPECT_GT(Peak(clip->data), 0.1);
    EXPECT_LT(Peak(clip->data), 0.95);
    EXPECT_LT(Peak(Stretch(clip->data).last(64)), 0.005);
  }
}

TEST_F(SoundsTest, LoopsAreLongMatchedUnclippedAndJoinWithoutAClickOrAGap) {
  for (const char* name : kLoops) {
    SCOPED_TRACE(name);
    const auto clip = Decode(name);
    ASSERT_TRUE(clip);
    const Stretch sound = clip->data;
    EXPECT_GE(clip->frames, 30u * clip->rate);
    EXPECT_NEAR(Decibels(sound), -24, 1.5);
    EXPECT_LT(Peak(sound), 0.95);

    // A twentieth of a second in whole frames: 44100 Hz stereo gives 2205 * 2 = 4410 samples. A
    // tenth of that, 5 ms, is compared at each end.
    const size_t channels = clip->channels, moment = clip->rate / 20 * channels;
    EXPECT_NEAR(Decibels(sound.first(moment / 10)), Decibels(sound.last(moment / 10)), 6);
    EXPECT_GT(Decibels(sound.last(moment)), -50);
    // A click is a step between samples that stands out from the steps before it.
    int usualStep = 0;
    for (size_t i = sound.size() - moment; i < sound.size(); ++i) {
      usualStep = std::max(usualStep, std::abs(sound[i] - sound[i - channels]));
    }
    // The join runs from the last frame to the first, channel by channel. With a usual step of
    // 250, a last sample of 1000 may be followed by 1200 but not by 1300.
    for (size_t i = 0; i < channels; ++i) EXPECT_LE(std::abs(sound[i] - sound.last(channels)[i]), usualStep);
  }
}

TEST(SoundStepTest, RefusesFaultySourcesByName) {
  const std::string tune = "X:1\nT:Test\nM:4/4\nL:1/4\nQ:1/4=240\nK:C\n";
  // The second bar of the tune has three quarter notes where 4/4 asks for four. The shell case
  // expects sox to fail, whereas a shell would run true and succeed.
  const struct {
    std::string file, text, complaint;
  } cases[] = {
      {"music/short_bar.abc", tune + "CDEF | CDE | CDEF | CDEF |\n", "Bar"},
      {"effects/typo.sox", "synth 0.1 sine 440 fadee 0.1\n", "sox failed"},
      {"effects/shell.sox", "synth 0.1 sine 440 ; true\n", "sox failed"},
      {"effects/mute.sox", "synth 0.1 sine 440 vol 0\n", "silent"},
  };
  for (const auto& [file, text, complaint] : cases) {
    const TempDir folder;
    engine::WriteFile(folder / "assets/audio" / file, text);
    content::Build build({.assets = folder / "assets", .output = folder / "out", .cache = folder / "cache"});
    content::BuildSounds(build);
    EXPECT_THAT([&] { build.Finish(); }, testing::ThrowsMessage<std::runtime_error>(
                                             testing::AllOf(testing::HasSubstr(file), testing::HasSubstr(complaint))));
  }
}

}  // namespace
