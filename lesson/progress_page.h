// After the results: how the learner is doing at this lesson over their
// last attempts, as bars and a line over the days they were typed, and at
// each key over their last attempts of every lesson, as a small keyboard
// in the colours of their accuracy or their speed; beside it the keys they
// most often pressed for others, and their daily goal.
#pragma once

#include <cstdint>
#include <vector>

#include "lesson/record.h"
#include "progress/store.h"

// How many of this lesson's attempts the plot shows, and over how many of
// the latest attempts the keys are coloured.
constexpr int PLOTTED_ATTEMPTS = 20;
constexpr int KEY_ACCURACY_ATTEMPTS = 10;
// How many of the most frequent wrong presses the page names.
constexpr int PAGE_CONFUSIONS = 3;

class ProgressPage {
 public:
  // Reads the page from the store. A drill's page plots the learner's last
  // drills, each made afresh.
  ProgressPage(progress::Store& store, const PracticeName& name);
  // Draws the page; the prompt line is the caller's.
  void show();
  // A key released on the page: S switches the keyboard between accuracy
  // and speed, G moves the daily goal on and keeps it; any other does
  // nothing.
  void key(uint16_t code);

 private:
  void draw_keys_side();
  progress::Store& store_;
  PracticeName name_;
  std::vector<progress::Attempt> attempts_;
  std::vector<progress::KeyRecord> records_;
  std::vector<progress::Confusion> confusions_;
  int target_kpm_ = 0;  // the course's target on this keyboard, 0 while none is set
  int goal_minutes_ = 0;
  bool speed_ = false;  // the keyboard shows speed, not accuracy
};
