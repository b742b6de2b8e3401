// The lesson text that travels along the chain: a zero-terminated string of
// key codes in a 64-byte buffer, at most 63 codes (an own lesson holds 33).
#pragma once

constexpr int LESSON_TEXT_BYTES = 64;
using LessonText = char[LESSON_TEXT_BYTES];
