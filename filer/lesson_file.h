// A lesson file holds exactly the 33 key codes of one lesson, nothing else.
#pragma once

#include <cstdint>

constexpr int LESSON_KEYS = 33;
constexpr uint32_t LESSON_FILE_BYTES = LESSON_KEYS;
