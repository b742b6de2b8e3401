// After the results: how the learner is doing at this lesson over their
// last attempts, as bars and a line, and at each key over their last
// attempts of every lesson, as a small keyboard in the colours of their
// accuracy.
#pragma once

#include "lesson/record.h"
#include "progress/store.h"

// How many of this lesson's attempts the plot shows, and over how many of
// the latest attempts the keys are coloured.
constexpr int PLOTTED_ATTEMPTS = 20;
constexpr int KEY_ACCURACY_ATTEMPTS = 10;

// Draws the page from the store; the prompt line is the caller's. A
// drill's page plots the learner's last drills, each made afresh.
void show_progress_page(progress::Store& store, const PracticeName& name);
