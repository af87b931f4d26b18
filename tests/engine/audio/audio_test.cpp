/*
 * Plays a generated one-second tone through AudioSource and checks the Mixer sample by sample. The
 * AudioTest cases cover timing, activation, decoding and streaming. The MixerTest cases need no
 * files: they render a four-sample clip held in memory and compare exact output. A Voice carries
 * the state that test and mixer share, such as pitch, pause and stop.
 */
#include "engine/audio/audio.h"

#include <gmock/gmock.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/io/files.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "support/world_test.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class AudioTest : public WorldTest {
 protected:
  AudioTest() {
    Paths::SetPackaged(folder.Path());
    std::filesystem::create_directory(folder / "audio");
    Process sox({"sox", "-n", "-r", "22050", folder / "audio/tone.ogg", "synth", "1", "sine", "440", "vol", "0.5"});
    EXPECT_EQ(sox.Finish(), 0);
    source->clip = AudioClip("tone");
  }

  TempDir folder;
  Ref<AudioSource> source = stage->Add<AudioSource>();
};

TEST_F(AudioTest, ASourceFollowsTheClockWithoutADevice) {
  // SDL reads this variable when its audio starts, so it must be set before Audio is made.
  setenv("SDL_AUDIODRIVER", "none-such", 1);
  const Audio audio;
  EXPECT_TRUE(log.Has("No sound device"));

  source->SetPitch(2);
  // At pitch 2 the clip lasts 0.5 s, so with the delay it ends at 1. The pause at 0.9 leaves 0.1,
  // which has run out 0.15 after resuming.
  source->PlayDelayed(0.5f);
  Wait(0.9);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  Wait(5);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  Wait(0.15);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ALoopPlaysWhileItsObjectIsActive) {
  const Audio audio;
  source->loop = source->playOnEnable = true;
  stage->SetActive(false);
  source->Play();
  EXPECT_TRUE(Audio::History().empty());
  stage->SetActive(true);
  Wait(3);
  EXPECT_TRUE(source->IsPlaying());
  stage->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, DecodesAClipAndWarnsOnceOfAMissingOne) {
  const auto samples = Samples::Load("tone");
  ASSERT_TRUE(WaitUntil([&] { return samples->framesReady == 22050; }));
  EXPECT_NEAR(std::ranges::max(samples->data), 16384, 1500);

  source->PlayOneShot(AudioClip("absent"));
  EXPECT_TRUE(log.Has("absent"));
  const std::string once = log.Text();
  source->PlayOneShot(AudioClip("absent"));
  EXPECT_EQ(log.Text(), once);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, AStreamedLoopSoundsLikeTheDecodedOneAcrossItsJoins) {
  constexpr int kRate = 8000, kSeconds = 9;
  Process sox({"sox", "-n", "-r", std::to_string(kRate), "-c", "2", folder / "audio/music.ogg", "synth",
               std::to_string(kSeconds), "sine", "200-900", "sine", "700-300", "vol", "0.5"});
  ASSERT_EQ(sox.Finish(), 0);
  const auto whole = std::make_shared<Samples>();
  whole->rate = kRate;
  whole->channels = 2;
  whole->framesReady = whole->frames = kRate * kSeconds;
  whole->data.resize(whole->frames * whole->channels);
  OggFile("music").Read(whole->data);

  const auto playThrice = [&](std::shared_ptr<const Samples> samples, float pitch) {
    const auto voice = std::make_shared<Voice>();
    voice->samples = std::move(samples);
    voice->loops = true;
    voice->pitch = pitch;
    Mixer mixer(kRate);
    mixer.Add(voice);
    // Three passes take 3 / pitch times the clip's frames, so the output crosses the join twice.
    // At pitch 0.7, 216000 / 0.7 gives 308571 frames.
    std::vector<float> sound(static_cast<std::size_t>(3 * whole->frames / pitch) * Mixer::kChannels);
    mixer.Render(sound);
    return sound;
  };
  for (const float pitch : {1.f, 0.7f, 2.9f}) {
    const auto streamed = Samples::Load("music");
    const std::vector<float> sound = playThrice(streamed, pitch);
    // The buffer stays empty for a streamed clip, so the exact comparison below is between two
    // different paths.
    EXPECT_TRUE(streamed->data.empty());
    EXPECT_GT(std::ranges::max(sound), 0.4f);
    EXPECT_TRUE(sound == playThrice(whole, pitch)) << "at pitch " << pitch;
  }
}

/// At 100 frames a second a ramp takes one frame, which keeps the numbers plain.
class MixerTest : public testing::Test {
 protected:
  MixerTest() {
    samples->rate = 100;
    samples->channels = 1;
    samples->data = {4096, 8192, 12288, 16384};
    samples->framesReady = samples->frames = 4;
    voice->samples = samples;
    mixer.Add(voice);
  }

  /// The right channel, in the clip's steps of 4096.
  std::vector<float> Render(int frames) {
    std::vector<float> stereo(frames * Mixer::kChannels), right;
    mixer.Render(stereo);
    // 4096 / 32768 is 0.125, and times 8 it reads as 1.
    for (int i = 0; i < frames; ++i) right.push_back(stereo[i * Mixer::kChannels + 1] * 8);
    return right;
  }

  Mixer mixer{100};
  std::shared_ptr<Samples> samples = std::make_shared<Samples>();
  std::shared_ptr<Voice> voice = std::make_shared<Voice>();
};

TEST_F(MixerTest, DelaysResamplesAndLoopsWithoutAGap) {
  voice->delay = 0.01;
  voice->pitch = 1.5f;
  voice->loops = true;
  // One frame of delay, then positions 0, 1.5, 3, 4.5 and 6. Past the end they wrap to 0.5 and 2,
  // and a fraction mixes both neighbours: 0.5 gives 1.5.
  EXPECT_THAT(Render(6), ElementsAre(0, 1, 2.5, 4, 1.5, 3));
  voice->isStopped = true;
  EXPECT_THAT(Render(2), ElementsAre(0, 0));
  // Just the test still holds the voice, so the mixer has let go of the stopped one.
  EXPECT_EQ(voice.use_count(), 1);
}

TEST_F(MixerTest, WaitsForTheDecoderAndAPauseButNotForAMute) {
  samples->framesReady = 2;
  EXPECT_THAT(Render(2), ElementsAre(1, 0));
  samples->framesReady = 4;
  voice->isPaused = true;
  EXPECT_THAT(Render(2), ElementsAre(0, 0));
  voice->isPaused = false;
  mixer.SetMuted(true);
  EXPECT_THAT(Render(1), ElementsAre(0));
  mixer.SetMuted(false);
  voice->volume = 0.5f;
  // Waiting and pausing hold the place at the second sample, but the muted frame uses it up. At
  // half volume the third and fourth then give 1.5 and 2, and the clip ends.
  EXPECT_THAT(Render(3), ElementsAre(1.5, 2, 0));
}

}  // namespace
