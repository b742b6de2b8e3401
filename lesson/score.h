// The score of one attempt at a lesson: each lesson key's presses and the
// time it took, the judge of every press, and the figures worked out from
// them. Nothing here draws: the practice and results screens show what the
// score says, and a stored attempt reads back into the same Attempt.
#pragma once

#include <cstdint>

// A lesson text holds at most this many key codes.
constexpr int MAX_LESSON_KEYS = 63;

enum class Verdict { right, wrong, not_judged };

// One key of the lesson in an attempt.
struct KeyScore {
  uint8_t code = 0;       // the key code to type
  int presses = 0;        // judged presses, the right one included
  int wrong_presses = 0;  // of those, the wrong ones
  // From the previous key's right press to this key's right press; for the
  // first key, from the attempt's first judged press. 0 until done.
  uint32_t time_ms = 0;
};

// Distinct wrong keys (at each lesson key) an attempt keeps: further ones
// still count as wrong presses, the key pressed is not kept.
constexpr int MAX_WRONG_KEYS = 256;

// A wrong key pressed at one lesson key, and how often.
struct WrongKey {
  uint8_t position = 0;  // the lesson key's place in the lesson
  uint8_t pressed = 0;
  uint32_t times = 0;
};

struct Attempt {
  int length = 0;        // keys in the lesson
  int done = 0;          // keys typed right so far; keys[done] is the target
  bool stopped = false;  // left before the last key
  KeyScore keys[MAX_LESSON_KEYS];
  int wrong_keys = 0;  // of wrong[]
  WrongKey wrong[MAX_WRONG_KEYS];
  // The clock while the attempt is being typed, not part of what it says:
  // the first judged press, then the latest right press.
  bool clock_running = false;
  uint32_t mark_ms = 0;
};

// A fresh attempt at the lesson's keys (the first MAX_LESSON_KEYS of them).
void begin_attempt(Attempt& attempt, const char* lesson_text);

// The key to type now, or 0 once the attempt is over.
uint8_t target_key(const Attempt& attempt);
bool attempt_finished(const Attempt& attempt);
bool attempt_over(const Attempt& attempt);

// Shift, Ctrl, Alt (AltGr too) and Caps Lock.
bool is_modifier_key(uint8_t code);

// How a press of pressed is judged while target is the key to type: the
// target is right; Esc, the way out of a lesson, is never wrong; a modifier
// is not judged unless the target is a modifier too; any other key is
// wrong.
Verdict judge(uint8_t target, uint8_t pressed);

// Judges a press at now_ms against the target and counts it; a press not
// judged, or one after the attempt is over, leaves no trace.
Verdict record_press(Attempt& attempt, uint8_t pressed, uint32_t now_ms);

// The learner leaves the lesson: the keys done so far are the attempt.
void stop_attempt(Attempt& attempt);

// What an attempt comes to.
struct Figures {
  int keys_in_lesson = 0;
  int keys_done = 0;
  int right_first_time = 0;  // keys done without a wrong press
  int wrong_presses = 0;     // all of them, the unfinished key's too
  // Right at the first try over the keys tried: the keys done, and the
  // key the attempt ended on when it was pressed wrong.
  int accuracy_percent = 0;
  uint32_t time_ms = 0;  // from the first judged press to the last right one
  // The keys after the first over that time (the first starts the clock),
  // rounded; 0 with no time between them. A word is five keys.
  int keys_per_minute = 0;
  int words_per_minute = 0;
  // By key code: missed at least once; typed right but slowly and never
  // missed (a key is shown one way). Slow: the key's time over 1.5 times
  // the median time of every key but the first, once 3 keys are done.
  bool missed[256] = {false};
  bool slow[256] = {false};
};

void work_out_figures(const Attempt& attempt, Figures& figures);
