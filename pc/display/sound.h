// The PC speaker and the console bell through SDL audio: a square wave at
// the machine's speaker frequency, and a short tone whenever the bell
// counter moves. The audio device is opened at the first sound and closed
// after a quiet second, so that a silent display loads no audio libraries
// and an idle one has no audio thread waking. Without an audio device the
// display stays silent.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>

#include "pc/hardware/machine.h"

namespace pc {

constexpr uint32_t BELL_HZ = 800;
constexpr uint32_t BELL_MS = 100;
// Frequencies above this are outside hearing (the 50000 Hz key click).
constexpr uint32_t HIGHEST_AUDIBLE_HZ = 20000;
// What the device is asked for: samples per second, and samples per buffer.
constexpr int SAMPLE_RATE_HZ = 44100;
constexpr int BUFFER_SAMPLES = 512;
// The device closes after this long without a sound.
constexpr Uint32 QUIET_BEFORE_CLOSE_MS = 1000;

class Sound {
 public:
  explicit Sound(MachineBlock& m);
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // Called whenever the machine moved: notices bells, new tones and the
  // speaker, opens the device for a sound and closes it when quiet. Returns
  // the SDL tick at which it wants to be called again, 0 for none.
  Uint32 update(Uint32 now);

 private:
  bool open();
  void close();
  static void callback(void* self, Uint8* stream, int bytes);
  void fill(int16_t* samples, int sample_count);
  void request(uint32_t hz, uint32_t ms);

  MachineBlock& m_;
  SDL_AudioDeviceID device_ = 0;
  bool no_device_ = false;  // opening failed once: not tried again
  int sample_rate_hz_ = SAMPLE_RATE_HZ;

  // A one-off tone (bell, or a speaker tone that came and went while the
  // device was closed), handed from the loop to the audio thread.
  std::atomic<uint32_t> request_seq_{0};
  std::atomic<uint32_t> request_hz_{0};
  std::atomic<uint32_t> request_ms_{0};
  std::atomic<bool> one_off_playing_{false};

  // Audio thread only.
  uint32_t seen_seq_ = 0;
  uint32_t one_off_hz_ = 0;
  int64_t one_off_samples_left_ = 0;
  double phase_ = 0.0;

  // Loop only.
  uint32_t last_bells_ = 0;
  uint32_t last_tones_ = 0;
  Uint32 last_sound_ticks_ = 0;
};

}  // namespace pc
