// The colours that judge and rate keys (a key pressed right or wrong, a
// key missed or slow, a key or letter at its target or below it), in two
// sets the learner chooses between: the standard one, and a safe one whose
// meanings stay apart for every kind of colour blindness. Every other
// colour of the screens is the same in both.
#pragma once

struct KeyColours {
  const char* name;  // as NIMOTAK_COLOURS names the set
  // The practice: the key pressed, lit on the keyboard, and its character
  // on the typed line (a key right at once, right after a wrong press, or
  // wrong).
  int pressed_right, pressed_wrong;
  int typed_right, typed_right_after_misses, typed_wrong;
  // The results: a key missed at least once, a slow one.
  int missed, slow;
  // The progress page's keyboard: at the reference (95% right at the first
  // try, or the reference speed), a little below it, well below it (the
  // keys that carry the missed mark).
  int rated_good, rated_middle, rated_poor;
  // The course: a letter at the target speed, one below it.
  int letter_at_target, letter_below_target;
};

// The set NIMOTAK_COLOURS names, the standard one when it names none; an
// unknown name is said on standard error in one line. Called once at the
// start, before the first screen.
void choose_key_colours();

// The set chosen; the standard one until choose_key_colours().
const KeyColours& key_colours();
