// Audio through SDL2_mixer on the dummy driver: every game clip exists, sources keep their
// play/stop state on the real clock, and the mixer follows pause, volume and enabled flags.
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Time.h"
#include "render/RenderFixture.h"

namespace {

// Plays clips through AudioSource and checks each result from two sides: what the source says in
// isPlaying, and how many mixer channels sound for it, counted here over channels 0 to 31. The
// audio device is opened once for the whole suite, while pause and volume are shared by all
// sources and are put back after each test. Time passes through Runtime::RunFor, so a clip's end
// is reached by running just past its length.
int ChannelsOf(const void* owner) {
  int n = 0;
  for (int ch = 0; ch < 32; ++ch) n += Mixer::Playing(ch, owner);
  return n;
}

class AudioTest : public RenderTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(Audio::Init(false)); }
  static void TearDownTestSuite() { Audio::Shutdown(); }
  // The listener's settings are static and outlive a test; left paused or muted, they would carry
  // over into the next one.
  void TearDown() override {
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1);
    RenderTest::TearDown();
  }
  AudioSource* Source(const std::string& clip, bool loop = false) {
    AudioSource* s = GameObject::Create("Sound")->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = loop;
    return s;
  }
};

TEST_F(AudioTest, EveryGameClipIsSynthesisedAndAudible) {
  for (const char* name : {"click", "category", "item", "purchase", "coins", "win", "lose", "tick", "connected",
                           "music_menu", "music_game"}) {
    const ClipSpec* spec = ClipSynth::Find(name);
    ASSERT_NE(spec, nullptr) << name;
    EXPECT_GT(Audio::ClipLength(name), 0.03f) << name;
    std::vector<int16_t> pcm = ClipSynth::Render(name);
    // Each frame holds two samples. The cast cuts to whole frames before doubling, so the expected
    // size is always even.
    EXPECT_EQ(pcm.size(), static_cast<size_t>(spec->seconds * ClipSynth::kRate) * 2) << name;
    int peak = 0;
    // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
    for (int16_t v : pcm) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 3000) << name << " is silent";
    EXPECT_LE(peak, 32000) << name << " clips";
  }
  EXPECT_TRUE(ClipSynth::Find("music_game")->loops);
  EXPECT_TRUE(ClipSynth::Find("coins")->loops);
  EXPECT_EQ(Audio::ClipLength("no such clip"), 0);
}

TEST_F(AudioTest, OneShotsEndOnTheRealClockAndLoopsPlayOn) {
  AudioSource* click = Source("win");
  AudioSource* music = Source("music_game", true);
  click->Play();
  music->Play();
  EXPECT_EQ(ChannelsOf(click), 1) << "the mixer plays it";
  EXPECT_TRUE(click->isPlaying());
  Time::timeScale = 0;  // game time frozen: the real clock still runs
  Runtime::RunFor(Audio::ClipLength("win") + 0.05);
  EXPECT_FALSE(click->isPlaying());
  EXPECT_EQ(ChannelsOf(click), 0);
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  // The win clip was started first and the music second, so the newest entry is the music;
  // stopping it adds none.
  EXPECT_EQ(AudioSource::History().back(), "music_game");
}

TEST_F(AudioTest, PausedTimeDoesNotCountTowardTheEnd) {
  AudioSource* s = Source("win");
  s->Play();
  AudioListener::SetPause(true);
  Runtime::RunFor(5);
  EXPECT_TRUE(s->isPlaying()) << "a paused clip waits";
  AudioListener::SetPause(false);
  // The full length is run again after the pause, since the five paused seconds used up none of
  // it.
  Runtime::RunFor(Audio::ClipLength("win") + 0.05);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, DisabledSourcesStaySilent) {
  AudioSource* s = Source("click");
  s->SetEnabled(false);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  s->SetEnabled(true);
  // Looping rules out a natural end, so the silence checked last can only come from deactivating
  // the object.
  s->loop = true;
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying()) << "deactivating stops the sound";
}

TEST_F(AudioTest, MixerChannelsFollowTheSources) {
  ASSERT_TRUE(Mixer::open());
  AudioSource* a = Source("music_menu", true);
  AudioSource* b = Source("coins", true);
  a->Play();
  b->Play();
  Runtime::Tick();
  EXPECT_EQ(ChannelsOf(a) + ChannelsOf(b), 2);
  a->Stop();
  EXPECT_EQ(ChannelsOf(a), 0);
  EXPECT_EQ(ChannelsOf(b), 1) << "stopping one source leaves the other sounding";
  b->Play();
  EXPECT_EQ(ChannelsOf(b), 1) << "playing again restarts on one channel";
  AudioListener::SetVolume(0);
  EXPECT_EQ(AudioListener::volume(), 0);
  // Volume is clamped to the range 0 to 1, so 3 reads back as 1.
  AudioListener::SetVolume(3);
  EXPECT_EQ(AudioListener::volume(), 1);
}

// Opening the device makes no clip: each is made when first played, the rest only when the app
// asks after its first painted frame, each once per process and shared by every caller, with the
// same samples as a fresh Render. (Run by ctest, each test is a fresh process, so the first
// checks see clips no earlier test made.)
TEST_F(AudioTest, ClipsAreMadeWhenFirstPlayedOrWhenPreparedOnceAndShared) {
  auto ready = [] {
    std::vector<std::string> out;
    for (const ClipSpec& c : ClipSynth::Catalogue())
      if (ClipSynth::Ready(c.name)) out.push_back(c.name);
    return out;
  };
  const std::vector<std::string> before = ready();
  Audio::Shutdown();
  ASSERT_TRUE(Audio::Init(false));
  EXPECT_EQ(ready(), before) << "opening the device made clips";
  const ClipSpec* unmade = nullptr;
  for (const ClipSpec& c : ClipSynth::Catalogue())
    if (!ClipSynth::Ready(c.name)) unmade = &c;
  if (unmade) {
    AudioSource* s = Source(unmade->name);
    s->Play();
    EXPECT_EQ(ChannelsOf(s), 1);
    EXPECT_TRUE(ClipSynth::Ready(unmade->name));
    EXPECT_EQ(ready().size(), before.size() + 1) << "playing one clip made others";
    s->Stop();
  }

  // Callers on several threads at once get the one copy; it holds what Render makes.
  std::vector<std::shared_ptr<const std::vector<int16_t>>> got(4);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < got.size(); ++i) threads.emplace_back([&, i] { got[i] = ClipSynth::Shared("music_game"); });
  for (auto& t : threads) t.join();
  for (auto& g : got) EXPECT_EQ(g, got[0]);
  ASSERT_NE(got[0], nullptr);
  EXPECT_TRUE(*got[0] == ClipSynth::Render("music_game"));
  EXPECT_EQ(ClipSynth::Shared("no such clip"), nullptr);

  Audio::PrepareClips();
  Audio::Shutdown();  // waits for the clips being made
  EXPECT_EQ(ready().size(), ClipSynth::Catalogue().size());
  for (const ClipSpec& c : ClipSynth::Catalogue()) EXPECT_TRUE(*ClipSynth::Shared(c.name) == ClipSynth::Render(c.name)) << c.name;
  EXPECT_FALSE(ClipSynth::PrepareNext());
  ASSERT_TRUE(Audio::Init(false));
}

}  // namespace
