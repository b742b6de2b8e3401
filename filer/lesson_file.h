// A lesson file holds exactly the 33 key codes of one lesson, nothing else.
#pragma once

#include <cstdint>

constexpr uint32_t LESSON_FILE_BYTES = 33;
