// The linked-in images that start-up registers, in order: the driver, then
// the Triplex, Small, Sans Serif and Gothic fonts.
#pragma once

struct StartupImage {
  const void* image;
  const char* name;
};

constexpr int STARTUP_IMAGE_COUNT = 5;

const StartupImage* startup_images();
