// The PC speaker and the console bell through SDL audio: a square wave at
// the machine's speaker frequency, and a short tone whenever the bell
// counter moves. Without an audio device the display stays silent.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>

#include "pc/machine.h"

namespace pc {

constexpr uint32_t BELL_HZ = 800;
constexpr uint32_t BELL_MS = 100;
// Frequencies above this are outside hearing (the 50000 Hz key click).
constexpr uint32_t HIGHEST_AUDIBLE_HZ = 20000;

class Sound {
 public:
  explicit Sound(MachineBlock& m);
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // Opens the default audio device; false (and silence) when there is none.
  bool open();

  // Called from the display's loop: notices bells and new tones, and keeps
  // the device running while there is something to play (paused after a
  // few quiet seconds, so that an idle display uses no CPU).
  void update();

 private:
  static void callback(void* self, Uint8* stream, int bytes);
  void fill(int16_t* samples, int count);
  void request(uint32_t hz, uint32_t ms);

  MachineBlock& m_;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 44100;

  // A one-off tone (bell, or a speaker tone that came and went while the
  // device was paused), handed from the loop to the audio thread.
  std::atomic<uint32_t> request_seq_{0};
  std::atomic<uint32_t> request_hz_{0};
  std::atomic<uint32_t> request_ms_{0};
  std::atomic<bool> one_off_playing_{false};

  // Audio thread only.
  uint32_t seen_seq_ = 0;
  uint32_t one_off_hz_ = 0;
  int64_t one_off_left_ = 0;
  double phase_ = 0.0;

  // Loop only.
  bool paused_ = true;
  uint32_t last_bells_ = 0;
  uint32_t last_tones_ = 0;
  Uint32 last_sound_ticks_ = 0;
};

}  // namespace pc
