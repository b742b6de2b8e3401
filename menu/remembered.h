// What the menu leaves in the learner's store for the next start: the sound
// setting and that the title and introduction have been seen. A store that
// cannot be used costs nothing here: the menu goes on as if it had none.
#pragma once

#include <cstdint>

void remember_sound_setting(int16_t sound_setting);
void remember_introduction_seen();
