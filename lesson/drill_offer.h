// The prompt of the screens after a practice: beside the way on with
// Enter, D for a drill of the learner's weak keys.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "lesson/drill.h"
#include "progress/attempt.h"

// Offers the drill on the prompt line, enter_words saying where Enter
// leads, and waits for D or Enter (and its release). After Enter, an empty
// drill; after D, the drill made from history (make_drill, seeded from the
// clock), or, when there is none, a line that says so and the prompt again.
// Any other key goes, once released, to other_key (when given), which does
// what the screen does with it.
Drill offer_drill(const char* enter_words, const std::vector<progress::Attempt>& history,
                  const std::function<void(uint16_t)>& other_key = nullptr);
