// The recording of what the mixer plays (Audio::StartRecording, --audio-out): clips land at the
// sample of the frame that started them, on the runtime's real clock; source volume, master
// volume and the global pause act as on the mixer; loops wrap; a failed write is reported, and the
// file stays a valid WAV file at every moment.
#include <filesystem>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/engine/Time.h"
#include "platform/storage/Files.h"
#include "render/RenderFixture.h"
#include "support/TestFolder.h"
#include "support/WavFile.h"

namespace {

// Each test records to path_ while the runtime runs, stops, then reads the WAV back and compares
// it sample by sample with what ClipSynth::Render gives for the same clips. The real-clock time
// t0, read just before StartRecording, ties the two together: FrameNow turns the time since t0
// into a frame index in the file. Samples are interleaved stereo, so frame f begins at index f *
// 2. Pause, master volume and the write fault are global, so the fixture resets them after every
// test.
constexpr int kRate = ClipSynth::kRate;

class Recording : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    folder_ = FreshTestFolder("dd-recording");
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "out.wav").string();
  }
  // Runs even when an ASSERT has left a test early, so it ends a recording still in progress
  // before its folder is removed.
  void TearDown() override {
    Audio::StopRecording();
    Files::SetWriteFault(nullptr);
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1);
    RenderTest::TearDown();
    std::filesystem::remove_all(folder_);
  }
  // Each call makes its own object, so several sources can sound together; the caller still has to
  // call Play.
  AudioSource* Source(const std::string& clip, bool loop = false, float volume = 1) {
    AudioSource* s = GameObject::Create("Sound")->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = loop;
    s->volume = volume;
    return s;
  }
  // The frame index of the current real-clock time in the recording that started at `t0`.
  static size_t FrameNow(double t0) { return static_cast<size_t>(std::llround((Time::realtimeSinceStartup - t0) * kRate)); }

  std::filesystem::path folder_;
  std::string path_;
};

TEST_F(Recording, AClipStartsAtTheSampleOfItsFrameAndIsRecordedAsSynthesised) {
  Runtime::RunFrames(5);
  const double t0 = Time::realtimeSinceStartup;
  ASSERT_TRUE(Audio::StartRecording(path_));
  Runtime::RunFor(0.5);
  // Read with no frame run before Play, so it is the frame the clip must start on: 0.5 s after t0
  // gives 22050, sample index 44100.
  const size_t at = FrameNow(t0);
  Source("win")->Play();
  Runtime::RunFor(2.0);
  const size_t end = FrameNow(t0);
  ASSERT_TRUE(Audio::StopRecording());

  WavFile w = ReadWav(path_);
  EXPECT_EQ(w.rate, kRate);
  EXPECT_EQ(w.channels, 2);
  // Being an ASSERT, this also keeps the loops below from indexing past a short file.
  ASSERT_EQ(w.samples.size(), end * 2) << "one sample pair per 1/44100 s of the real clock";
  std::vector<int16_t> clip = ClipSynth::Render("win");
  for (size_t i = 0; i < at * 2; ++i) ASSERT_EQ(w.samples[i], 0) << "sound before the clip, at sample " << i;
  for (size_t i = 0; i < clip.size(); ++i) ASSERT_EQ(w.samples[at * 2 + i], clip[i]) << "clip sample " << i;
  for (size_t i = at * 2 + clip.size(); i < w.samples.size(); ++i) ASSERT_EQ(w.samples[i], 0) << "after the clip";
}

TEST_F(Recording, SourceVolumeMasterVolumeAndPauseActAsOnTheMixer) {
  const std::vector<int16_t> music = ClipSynth::Render("music_menu");
  struct Case {
    const char* name;
    float volume, master;
    bool pausedMidway;
  };
  const Case cases[] = {{"full", 1, 1, false}, {"half volume", 0.5f, 1, false}, {"master off", 1, 0, false},
                        {"paused for a second", 1, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double t0 = Time::realtimeSinceStartup;
    ASSERT_TRUE(Audio::StartRecording(path_));
    AudioListener::SetVolume(c.master);
    AudioSource* source = Source("music_menu", true, c.volume);
    source->Play();
    Runtime::RunFor(1.0);
    // Without a pause both indices stay equal, so the silent span is empty and nothing is
    // subtracted from later frames.
    size_t pausedAt = FrameNow(t0), resumedAt = pausedAt;
    if (c.pausedMidway) {
      AudioListener::SetPause(true);
      Runtime::RunFor(1.0);
      resumedAt = FrameNow(t0);
      AudioListener::SetPause(false);
    }
    Runtime::RunFor(1.0);
    ASSERT_TRUE(Audio::StopRecording());
    AudioListener::SetVolume(1);
    WavFile w = ReadWav(path_);
    // Frame f of the recording plays clip frame f, minus the paused span once past it.
    for (size_t f = 0; f < w.samples.size() / 2; f += 37) {
      int expected;
      if (f >= pausedAt && f < resumedAt) expected = 0;
      else {
        // With a pause from frame 44100 to 88200, frame 100000 plays clip frame 55900. The index
        // is not wrapped, so the clip must outlast the two seconds played.
        size_t clipFrame = f < pausedAt ? f : f - (resumedAt - pausedAt);
        // Volumes are 16.16 fixed point: 0.5 becomes 32768. The product needs 64 bits, since full
        // volume twice is already 2^32.
        int64_t gain = (int64_t{std::lround(c.volume * 65536)} * std::lround(c.master * 65536)) >> 16;
        expected = static_cast<int>((music[clipFrame * 2] * gain) >> 16);
      }
      ASSERT_EQ(w.samples[f * 2], expected) << "frame " << f;
    }
    // The looping source must be gone before the next case, or it would be mixed into that
    // recording.
    GameObject::Destroy(source->gameObject());
    Runtime::Tick();
  }
}

TEST_F(Recording, LoopsWrapWithoutAGapAndOneShotsEndWithTheirClip) {
  const double t0 = Time::realtimeSinceStartup;
  ASSERT_TRUE(Audio::StartRecording(path_));
  Source("coins", true)->Play();
  Source("click")->Play();
  Runtime::RunFor(1.0);  // the coin loop is 0.4 s long: two and a half turns
  ASSERT_TRUE(Audio::StopRecording());
  WavFile w = ReadWav(path_);
  const std::vector<int16_t> coins = ClipSynth::Render("coins"), click = ClipSynth::Render("click");
  const size_t loop = coins.size() / 2;
  // Without this, an empty or short file would pass the loop below unchecked.
  ASSERT_GE(w.samples.size() / 2, FrameNow(t0));
  for (size_t f = 0; f < w.samples.size() / 2; ++f) {
    // The loop wraps by remainder: at 17640 frames a turn, frame 20000 plays frame 2360. The click
    // adds nothing once past its end.
    int expected = coins[(f % loop) * 2] + (f < click.size() / 2 ? click[f * 2] : 0);
    // Sums saturate instead of wrapping round: 30000 + 10000 gives 32767.
    expected = std::clamp(expected, -32768, 32767);
    ASSERT_EQ(w.samples[f * 2], expected) << "frame " << f;
  }
}

TEST_F(Recording, AFailedWriteIsReportedAndTheFileStaysAValidRecordingUpToIt) {
  ASSERT_TRUE(Audio::StartRecording(path_));
  Source("music_game", true)->Play();
  Runtime::RunFor(2.5);
  WavFile partial = ReadWav(path_);  // valid while the run goes on
  EXPECT_GE(partial.seconds(), 1.0);
  // Only this path fails, and only from here on, so what was written earlier stays on disk.
  Files::SetWriteFault([this](const std::string& p) { return p == path_; });
  Runtime::RunFor(2.0);
  std::string why;
  EXPECT_FALSE(Audio::StopRecording(&why));
  EXPECT_EQ(why, "injected write failure");
  Files::SetWriteFault(nullptr);
  WavFile w = ReadWav(path_);
  EXPECT_GE(w.seconds(), 1.0);
  // The run lasts 4.5 s in all, so a file under 4 s lacks the part after the fault.
  EXPECT_LT(w.seconds(), 4.0) << "written past the failure";
  EXPECT_FALSE(Audio::recording());
}

TEST_F(Recording, AFileThatCannotBeCreatedIsRefusedWithTheReason) {
  std::string why;
  // SetUp creates only folder_, so the missing parent folder makes the creation fail.
  EXPECT_FALSE(Audio::StartRecording((folder_ / "no-such-folder" / "out.wav").string(), &why));
  EXPECT_NE(why.find("cannot create"), std::string::npos) << why;
  EXPECT_FALSE(Audio::recording());
}

}  // namespace
