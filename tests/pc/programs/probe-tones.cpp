// A 50 ms tone at 550 Hz, one console bell, and a line with a byte above
// 127 (the pound sign of code page 437).
#include <cstdio>

#include "pc/services/speaker.h"

int main() {
  pc::speaker_tone(550);
  pc::delay_ms(50);
  pc::speaker_off();
  pc::console_bell();
  std::printf(
      "\x9C"
      "5\n");
  return 0;
}
