#include "menu/remembered.h"

#include <memory>
#include <string>

#include "progress/store.h"

namespace {

void remember(const char* name, const std::string& value) {
  std::string why;
  std::unique_ptr<progress::Store> store = progress::open_learner_store(why);
  if (store != nullptr) store->write_setting(name, value, why);
}

}  // namespace

void remember_sound_setting(int16_t sound_setting) {
  remember(progress::SETTING_SOUND, sound_setting != 0 ? "1" : "0");
}

void remember_introduction_seen() { remember(progress::SETTING_INTRODUCTION, "1"); }
