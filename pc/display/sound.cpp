/*
 * Plays the machine's speaker and bell through an SDL audio device that update opens at the first
 * sound and closes after QUIET_BEFORE_CLOSE_MS of silence. On the loop thread, update turns a
 * change in the bell or tone counter into a one-off request, which is handed over through atomics
 * and a bumped sequence number. On the audio thread, fill picks up each new sequence and plays the
 * one-off ahead of the live speaker frequency as a square wave. one_off_playing_ keeps the device
 * open until that one-off has played out.
 */
#include "pc/display/sound.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace pc {
namespace {

constexpr int16_t AMPLITUDE = 6000;
constexpr uint32_t LONGEST_REPLAY_MS = 1000;

bool audible(uint32_t hz) { return hz > 0 && hz <= HIGHEST_AUDIBLE_HZ; }

// The audio libraries print their own complaints (no sound card, no sound
// server) on standard error. Without a device the display just stays silent,
// so standard error points at /dev/null while the device is looked for.
class QuietStandardError {
 public:
  // A copy of fd 2 is kept so the destructor can put it back; if dup fails, fd 2 is never
  // redirected, so there is nothing to restore.
  QuietStandardError() : saved_(dup(2)) {
    const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null_fd >= 0) dup2(null_fd, 2);
    if (null_fd >= 0) close(null_fd);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, 2);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

}  // namespace

Sound::Sound(MachineBlock& m) : m_(m) {
  last_bells_ = m_.bells.load();
  last_tones_ = m_.tone_count.load();
}

Sound::~Sound() { close(); }

bool Sound::open() {
  const QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = SAMPLE_RATE_HZ;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = BUFFER_SAMPLES;
  want.callback = &Sound::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The device may run at another rate, so have.freq is used for the phase steps and for turning
  // milliseconds into samples.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);  // no device: no threads watching for one
    return false;
  }
  sample_rate_hz_ = have.freq > 0 ? have.freq : SAMPLE_RATE_HZ;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Sound::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
  one_off_playing_.store(false);
}

void Sound::request(uint32_t hz, uint32_t ms) {
  request_hz_.store(hz);
  request_ms_.store(ms);
  one_off_playing_.store(true);
  request_seq_.fetch_add(1);
}

Uint32 Sound::update(Uint32 now) {
  const bool was_open = device_ != 0;
  bool sounding = false;

  const uint32_t bells = m_.bells.load();
  if (bells != last_bells_) {
    last_bells_ = bells;
    request(BELL_HZ, BELL_MS);
    sounding = true;
  }
  const uint32_t tones = m_.tone_count.load();
  const uint32_t hz = m_.speaker_hz.load();
  if (tones != last_tones_) {
    last_tones_ = tones;
    // A tone that started and stopped while the device was closed: play it
    // from the tone log, as long as it lasted.
    if (!was_open && hz == 0 && tones >= 1 && tones <= static_cast<uint32_t>(TONE_LOG_SIZE)) {
      // The check above keeps tones - 1 inside the log, and the entry is replayed only when the
      // device was closed and the speaker is silent now.
      const ToneEntry tone = m_.tones[tones - 1];
      if (audible(tone.freq_hz) && tone.length_ms > 0) {
        // A longer logged tone is cut short: 3000 ms replays as 1000 ms.
        request(tone.freq_hz, std::min(tone.length_ms, LONGEST_REPLAY_MS));
        sounding = true;
      }
    }
  }
  if (audible(hz) || one_off_playing_.load()) sounding = true;

  if (sounding) {
    last_sound_ticks_ = now;
    // After one failed open no further attempt is made, and the pending one-off is dropped.
    if (device_ == 0 && !no_device_ && !open()) {
      no_device_ = true;
      one_off_playing_.store(false);
    }
  } else if (device_ != 0 && now - last_sound_ticks_ >= QUIET_BEFORE_CLOSE_MS) {
    close();
  }
  if (device_ == 0) return 0;
  const Uint32 at = last_sound_ticks_ + QUIET_BEFORE_CLOSE_MS;
  // 0 means no wakeup is wanted, so a deadline that wraps to exactly 0 is reported as tick 1.
  return at != 0 ? at : 1;
}

void Sound::callback(void* self, Uint8* stream, int bytes) {
  static_cast<Sound*>(self)->fill(reinterpret_cast<int16_t*>(stream), bytes / static_cast<int>(sizeof(int16_t)));
}

void Sound::fill(int16_t* samples, int sample_count) {
  const uint32_t seq = request_seq_.load();
  if (seq != seen_seq_) {
    seen_seq_ = seq;
    one_off_hz_ = request_hz_.load();
    // Milliseconds become samples at the device rate: a 100 ms bell at 44100 Hz lasts 4410
    // samples.
    one_off_samples_left_ = static_cast<int64_t>(request_ms_.load()) * sample_rate_hz_ / 1000;
  }
  const uint32_t live_hz = m_.speaker_hz.load();
  for (int i = 0; i < sample_count; ++i) {
    uint32_t hz = 0;
    if (one_off_samples_left_ > 0) {
      hz = one_off_hz_;
      --one_off_samples_left_;
    } else if (audible(live_hz)) {
      hz = live_hz;
    }
    if (hz == 0) {
      samples[i] = 0;
      continue;
    }
    // phase_ counts cycles and keeps only its fraction: 800 Hz at 44100 Hz adds about 0.018 per
    // sample, and the first half of each cycle is high.
    phase_ += static_cast<double>(hz) / sample_rate_hz_;
    if (phase_ >= 1.0) phase_ -= static_cast<double>(static_cast<int64_t>(phase_));
    samples[i] = phase_ < 0.5 ? AMPLITUDE : static_cast<int16_t>(-AMPLITUDE);
  }
  // This is cleared only if no newer request came in during this buffer, so such a request stays
  // marked as playing.
  if (one_off_samples_left_ <= 0 && request_seq_.load() == seen_seq_) one_off_playing_.store(false);
}

}  // namespace pc
