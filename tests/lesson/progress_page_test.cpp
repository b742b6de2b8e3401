// The learner's record seen from the lesson runner: every practice kept,
// the progress page after the results, the drill made from the record, and
// a store that cannot be used costing one line, never the lesson or the
// way back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "pc/graphics/bgi.h"
#include "progress/store.h"
#include "shared/program_chain.h"
#include "tests/support/direct_run.h"
#include "tests/support/pc_run.h"
#include "tests/support/png_image.h"
#include "tests/support/screen_texts.h"

namespace {

namespace fs = std::filesystem;
using test_support::joined;
using test_support::Json;
using test_support::PcRunResult;
using test_support::read_file;
using test_support::read_png;
using test_support::run_pc;
using test_support::shows_text;
using test_support::typing;
using test_support::WorkDir;

const std::string LESSON_1 = "ASDFJKL;LKJHGFDSA;AA;LS;ALSKDJFHG";
const std::string SOUND_OFF = "on during touch typing. Currently turned off.";

// The text at (20, y) of a shot, or "".
std::string text_at(const Json& shot, int y) {
  for (const Json& t : shot["texts"].items) {
    if (t["y"].integer() == y && t["x"].integer() == 20 && t["intact"].boolean) return t["text"].text;
  }
  return "";
}

bool starts_ends(const std::string& text, const std::string& start, const std::string& end) {
  return text.size() >= start.size() + end.size() && text.compare(0, start.size(), start) == 0 &&
         text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Lesson 1 from the menu's entry digit, practised with the keys given, to
// the results, then Enter and what follows.
PcRunResult practise(const WorkDir& dir, const std::vector<std::string>& keys, const std::vector<std::string>& after,
                     const std::vector<std::string>& env) {
  return run_pc(dir, "lesson", {LAUNCH_TOKEN, "1", LESSON_1, "0"},
                joined(joined({"wait"}, keys), joined({"wait", "shot results", "tap enter"}, after)), 20, {}, env);
}

TEST(ProgressPage, TwoPracticesOfALessonThenThePageShowsBoth) {
  WorkDir dir({"lesson"});
  WorkDir state;
  const std::vector<std::string> env = {"XDG_STATE_HOME=" + state.path()};
  const PcRunResult first = practise(dir, typing(LESSON_1), {"wait", "shot page", "tap enter"}, env);
  ASSERT_EQ(first.exit_code, 0) << first.error_text;
  EXPECT_EQ(text_at(first.shot("page"), 190), "Your first attempt at this lesson: the next ones show beside it.");
  // The second time the first key is missed once: Q before A.
  const PcRunResult second =
      practise(dir, joined({"type q"}, typing(LESSON_1)), {"wait", "shot page", "tap enter"}, env);
  ASSERT_EQ(second.exit_code, 0) << second.error_text;
  EXPECT_EQ(text_at(second.shot("results"), 314), "") << "the attempt was kept";

  const Json page = second.shot("page");
  EXPECT_TRUE(starts_ends(text_at(page, 180), "This time: ", " keys a minute, 97% right at the first try."))
      << text_at(page, 180);
  EXPECT_TRUE(starts_ends(text_at(page, 190), "Before: ", "")) << text_at(page, 190);
  EXPECT_NE(text_at(page, 190).find(" keys a minute, 100%.   Best here: "), std::string::npos) << text_at(page, 190);
  for (const auto& [text, x, y, colour] : std::vector<std::tuple<std::string, int, int, int>>{
           {"keys a minute", 20, 38, LIGHTCYAN},
           {"accuracy", 556, 38, YELLOW},
           {"100%", 582, 49, YELLOW},
           {"0%", 582, 159, YELLOW},
           {"now", 539, 166, WHITE},
           {"Right at the first try, each key,", 340, 212, YELLOW},
           {"your last 10 attempts (S: speed):", 340, 222, YELLOW},
           {"95% or more", 362, 234, YELLOW},
           {"80% to 94%", 362, 245, YELLOW},
           {"below 80%", 362, 256, YELLOW},
           {"not practised yet", 362, 267, YELLOW},
           {"Press D for a drill of your weak keys, ENTER for the menu.", 20, 335, YELLOW},
       }) {
    EXPECT_TRUE(shows_text(page, text, x, y, colour)) << text;
  }
  // Two bars at the right end, the newest white; no third one.
  test_support::Png png;
  ASSERT_TRUE(read_png(second.shot_png("page"), png));
  EXPECT_EQ(png.at(526, 160), LIGHTCYAN);
  EXPECT_EQ(png.at(551, 160), WHITE);
  EXPECT_EQ(png.at(501, 160), BLUE);
  // The small keyboard: A (12 done, 1 missed) yellow, G green, Q never a
  // lesson key, at rest.
  EXPECT_EQ(png.at(58, 269), YELLOW);
  EXPECT_EQ(png.at(138, 269), GREEN);
  EXPECT_EQ(png.at(54, 252), WHITE);

  std::string why;
  std::unique_ptr<progress::Store> store = progress::Store::open(state.file("nimotak/progress.sqlite"), why);
  ASSERT_NE(store, nullptr) << why;
  const std::vector<progress::Attempt> kept = store->recent_attempts(10);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1].kind, progress::LessonKind::built_in);
  EXPECT_EQ(kept[1].lesson, "1");
  EXPECT_EQ(kept[1].keys_done, 33);
  EXPECT_EQ(kept[1].right_first, 32);
  EXPECT_EQ(kept[1].keys.at(0).presses, 2);
  EXPECT_TRUE(kept[1].finished);
}

// A finished attempt at lesson 1 dated when_utc_s, every key in key_ms but
// G, slow (never missed all the same).
progress::Attempt lesson_1_attempt(int64_t when_utc_s, uint32_t key_ms, uint32_t g_ms) {
  progress::Attempt a;
  a.when_utc_s = when_utc_s;
  a.lesson = "1";
  a.keys_in_lesson = a.keys_done = a.right_first = static_cast<int>(LESSON_1.size());
  a.finished = true;
  for (const char c : LESSON_1) {
    const uint32_t ms = c == 'G' ? g_ms : key_ms;
    a.keys.push_back({static_cast<uint8_t>(c), 1, ms});
    a.time_ms += ms;
  }
  return a;
}

// The texts on the line under the bars, left to right.
std::vector<std::pair<int, std::string>> day_line(const Json& shot) {
  std::vector<std::pair<int, std::string>> texts;
  for (const Json& t : shot["texts"].items) {
    if (t["y"].integer() == 166 && t["intact"].boolean) texts.emplace_back(t["x"].integer(), t["text"].text);
  }
  std::sort(texts.begin(), texts.end());
  return texts;
}

// A record per keyboard: lesson 1 practised on the UK keyboard, then on
// the US one, is a first attempt there; the page and a drill name the
// keyboard.
TEST(ProgressPage, EachKeyboardHasItsOwnRecord) {
  WorkDir dir({"lesson"});
  WorkDir state;
  const std::vector<std::string> env = {"XDG_STATE_HOME=" + state.path()};
  const std::pair<const char*, bool> practices[] = {{"uk", true}, {"us", true}, {"us", false}};
  for (const auto& [keyboard, first] : practices) {
    const PcRunResult r = run_pc(
        dir, "lesson", {LAUNCH_TOKEN, "1", LESSON_1, "0"},
        joined(joined({"wait", "type w"}, typing(LESSON_1)), {"wait", "tap enter", "wait", "shot page", "tap d", "wait",
                                                              "shot drill", "press esc", "sleep 1700", "release esc"}),
        20, {"--layout", keyboard}, env);
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    const std::string label = std::string("Keyboard: ") + keyboard;
    const Json page = r.shot("page");
    const Json* shown = test_support::find_text(page, label);
    ASSERT_NE(shown, nullptr) << keyboard;
    EXPECT_EQ((*shown)["x"].integer(), 20);
    EXPECT_EQ(text_at(page, 190).rfind("Your first attempt at this lesson", 0) == 0, first) << keyboard << first;
    EXPECT_NE(test_support::find_text(r.shot("drill"), label), nullptr) << keyboard;
  }
}

// Ten attempts kept on days out of order, read in a time zone nine hours
// ahead of UTC (each typed at 20:00 UTC, the next day there), then lesson 1
// typed now: a label where the day moves on, none for two days too close
// together, an attempt dated back or in the future; the three most frequent
// wrong presses; S shows speed against the median and back, G moves the
// goal on and keeps it; with a course target speed is judged against it.
TEST(ProgressPage, DaysConfusionsSpeedAndTheDailyGoal) {
  WorkDir dir({"lesson"});
  WorkDir state;
  const std::string path = state.file("nimotak/progress.sqlite");
  {
    std::string why;
    std::unique_ptr<progress::Store> store = progress::Store::open(path, why);
    ASSERT_NE(store, nullptr) << why;
    const int64_t dec_1_2025_20h = 1764619200;
    const int64_t day_s = 86400;
    const int64_t now = std::time(nullptr);
    // Local days: 2, 2, 5, 5, 8, 11 Dec, 9 Dec (set back), in the future,
    // 13 and 13 Dec.
    const std::vector<int64_t> when = {dec_1_2025_20h,
                                       dec_1_2025_20h + 3600,
                                       dec_1_2025_20h + 3 * day_s,
                                       dec_1_2025_20h + 3 * day_s + 60,
                                       dec_1_2025_20h + 6 * day_s,
                                       dec_1_2025_20h + 9 * day_s,
                                       dec_1_2025_20h + 7 * day_s,
                                       now + 5 * day_s,
                                       dec_1_2025_20h + 11 * day_s,
                                       dec_1_2025_20h + 11 * day_s + 60};
    // Wrong presses: H for G 5 times, F for D 3, L for K 2, Q for A once.
    const std::vector<progress::WrongPress> wrong = {
        {13, 'G', 'H', 5}, {2, 'D', 'F', 3}, {5, 'K', 'L', 2}, {0, 'A', 'Q', 1}};
    for (size_t i = 0; i < when.size(); ++i) {
      progress::Attempt a = lesson_1_attempt(when[i], 250, 900);
      if (i == 0) a.wrong = wrong;
      ASSERT_TRUE(store->add(a, why)) << why;
    }
  }
  const std::vector<std::string> env = {"NIMOTAK_PROGRESS=" + path, "TZ=JST-9"};
  const PcRunResult r = practise(dir, typing(LESSON_1),
                                 {"wait", "shot page", "tap s", "wait", "shot speed", "tap s", "wait", "shot accuracy",
                                  "tap g", "wait", "shot goal", "tap enter"},
                                 env);
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  const Json page = r.shot("page");
  EXPECT_EQ(day_line(page), (std::vector<std::pair<int, std::string>>{
                                {281, "2 Dec"}, {331, "5 Dec"}, {381, "8 Dec"}, {477, "13 Dec"}, {539, "now"}}));
  for (const auto& [text, y] : std::vector<std::pair<std::string, int>>{
           {"pressed H for G: 5 times", 281}, {"pressed F for D: 3 times", 291}, {"pressed L for K: 2 times", 301}}) {
    EXPECT_TRUE(shows_text(page, text, 340, y, YELLOW)) << text;
  }
  for (const Json& t : page["texts"].items) EXPECT_EQ(t["text"].text.find("for A"), std::string::npos);
  EXPECT_TRUE(shows_text(page, "your last 10 attempts (S: speed):", 340, 222, YELLOW));
  EXPECT_TRUE(shows_text(page, "Daily goal: 10 minutes (G changes)", 340, 313, LIGHTCYAN));

  // G, never missed but slow: green for accuracy, red for speed, and green
  // again after the second S; A green both ways.
  const Json speed = r.shot("speed");
  EXPECT_TRUE(shows_text(speed, "Keys a minute at each key, your", 340, 212, YELLOW));
  EXPECT_TRUE(shows_text(speed, "last 10 attempts (S: accuracy):", 340, 222, YELLOW));
  bool median_named = false;
  for (const Json& t : speed["texts"].items) {
    median_named =
        median_named || (t["y"].integer() == 234 && starts_ends(t["text"].text, "", " or more (your median)"));
  }
  EXPECT_TRUE(median_named);
  for (const auto& [shot, g_colour] :
       std::vector<std::pair<std::string, int>>{{"page", GREEN}, {"speed", RED}, {"accuracy", GREEN}}) {
    test_support::Png png;
    ASSERT_TRUE(read_png(r.shot_png(shot), png));
    EXPECT_EQ(png.at(130, 269), g_colour) << shot;  // G, left of a red key's missed mark
    EXPECT_EQ(png.at(58, 269), GREEN) << shot;
  }
  EXPECT_TRUE(shows_text(r.shot("goal"), "Daily goal: 15 minutes (G changes)", 340, 313, LIGHTCYAN));
  EXPECT_TRUE(shows_text(r.shot("goal"), "Right at the first try, each key,", 340, 212, YELLOW));

  std::string why;
  std::unique_ptr<progress::Store> store = progress::Store::open(path, why);
  ASSERT_NE(store, nullptr) << why;
  std::string goal;
  ASSERT_TRUE(store->read_setting("daily_goal_minutes", goal));
  EXPECT_EQ(goal, "15");
  // A course target of 200 keys a minute on this keyboard: the legend says
  // so, A (240) stays green, G (about 70) red; the goal kept shows.
  ASSERT_TRUE(store->write_setting("course_target_uk", "200", why)) << why;
  store.reset();
  const PcRunResult target = practise(dir, typing(LESSON_1), {"wait", "tap s", "wait", "shot speed", "tap enter"}, env);
  ASSERT_EQ(target.exit_code, 0) << target.error_text;
  const Json target_speed = target.shot("speed");
  EXPECT_TRUE(shows_text(target_speed, "200 or more (course target)", 362, 234, YELLOW));
  EXPECT_TRUE(shows_text(target_speed, "134 to 199", 362, 245, YELLOW));
  EXPECT_TRUE(shows_text(target_speed, "below 134", 362, 256, YELLOW));
  EXPECT_TRUE(shows_text(target_speed, "Daily goal: 15 minutes (G changes)", 340, 313, LIGHTCYAN));
  test_support::Png png;
  ASSERT_TRUE(read_png(target.shot_png("speed"), png));
  EXPECT_EQ(png.at(130, 269), RED);
  EXPECT_EQ(png.at(58, 269), GREEN);
}

// A store that cannot be used: the results say so in one line, the file
// that is not ours stays as it was, and Enter leads back to the menu.
TEST(ProgressPage, AStoreThatCannotBeUsedCostsOneLineAndNothingElse) {
  WorkDir dir({"lesson", "nimotak"});
  WorkDir other;
  const std::string foreign = std::string("SQLite format 2\0", 16) + std::string(3000, 'x');
  other.write_file("progress.sqlite", foreign);
  const PcRunResult r = practise(dir, typing(LESSON_1), {"wait", "shot menu", "tap 9"},
                                 {"NIMOTAK_PROGRESS=" + other.file("progress.sqlite")});
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  EXPECT_TRUE(shows_text(r.shot("results"), "Progress not saved: the file is not a progress store", 20, 314, LIGHTRED));
  EXPECT_TRUE(shows_text(r.shot("menu"), SOUND_OFF, 170, 155, YELLOW));
  EXPECT_EQ(read_file(other.file("progress.sqlite")), foreign);
}

// A store folder the learner may not write (as an ordinary user: root may
// write anywhere): the results say so, the way back works.
TEST(ProgressPage, AReadOnlyStoreFolderCostsOneLine) {
  WorkDir dir({"lesson", "nimotak"});
  WorkDir state;
  chmod(dir.path().c_str(), 0777);
  chmod(state.path().c_str(), 0555);
  const std::string run = dir.file("run");
  fs::create_directories(run);
  chmod(run.c_str(), 0777);
  dir.write_file(
      "script", "wait\n" + [] {
        std::string lines;
        for (const std::string& l :
             joined(typing(LESSON_1), {"wait", "shot results", "tap enter", "wait", "shot menu", "tap 9"}))
          lines += l + "\n";
        return lines;
      }());
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  env.push_back("NIMOTAK_PROGRESS=" + state.file("nimotak/progress.sqlite"));
  const test_support::DirectRun r =
      test_support::run_direct({"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                test_support::bin_dir() + "/pc-run", "--script", dir.file("script"), "--shots", run,
                                "--cwd", dir.path(), "--", dir.file("lesson"), LAUNCH_TOKEN, "1", LESSON_1, "0"},
                               env);
  ASSERT_EQ(r.exit_status, 0) << r.err;
  const Json results = test_support::read_json_file(run + "/results.json");
  EXPECT_TRUE(shows_text(results, "Progress not saved: the store's folder cannot be made: Permission denied", 20, 314,
                         LIGHTRED));
  EXPECT_TRUE(shows_text(test_support::read_json_file(run + "/menu.json"), SOUND_OFF, 170, 155, YELLOW));
  EXPECT_TRUE(fs::is_empty(state.path()));
}

// The lesson line of a practice shot: its first key is drawn twice (the
// second time as the key to type), the spaces as small dots.
std::string lesson_line(const Json& shot) {
  std::map<int, char> cells;
  for (const Json& t : shot["texts"].items) {
    if (t["y"].integer() == 282 && t["intact"].boolean && t["text"].text.size() == 1) {
      cells[static_cast<int>(t["x"].integer())] = t["text"].text[0] == '\xFA' ? ' ' : t["text"].text[0];
    }
  }
  std::string line;
  for (const auto& [x, c] : cells) line += c;
  return line;
}

// G missed twice in lesson 1, then D on the results: a drill aimed at G,
// practised like a lesson (two rounds of every key it can hold typed, Esc
// held), its results kept as a drill and its progress page the drills'.
TEST(Drill, DOnTheResultsPractisesADrillOfTheKeysJustMissed) {
  WorkDir dir({"lesson"});
  WorkDir state;
  std::vector<std::string> keys = typing(LESSON_1.substr(0, 12));
  keys = joined(keys, joined({"type q"}, typing(LESSON_1.substr(12, 20))));
  keys = joined(keys, {"type q", "type g"});
  std::vector<std::string> script =
      joined(joined({"wait"}, keys), {"wait", "shot results", "type d", "wait", "shot drill"});
  for (int round = 0; round < 2; ++round) script = joined(script, typing("ASDFGHJKL; "));
  script = joined(script, {"press esc", "sleep 1700", "wait", "shot drill-results", "release esc", "tap enter", "wait",
                           "shot drill-page", "tap enter"});
  const PcRunResult r =
      run_pc(dir, "lesson", {LAUNCH_TOKEN, "1", LESSON_1, "0"}, script, 20, {}, {"XDG_STATE_HOME=" + state.path()});
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  EXPECT_TRUE(shows_text(r.shot("results"), "Press D for a drill of your weak keys, ENTER to go on.", 20, 335, YELLOW));

  const Json drill = r.shot("drill");
  const std::string heading = text_at(drill, 262);
  ASSERT_TRUE(starts_ends(heading, "Drill: your weak keys ", "")) << heading;
  EXPECT_NE((heading + " ").find(" G "), std::string::npos) << heading;
  const std::string line = lesson_line(drill);
  ASSERT_EQ(line.size(), 33u) << line;
  EXPECT_GE(std::count(line.begin(), line.end(), 'G'), 4) << line;
  EXPECT_EQ(line.find_first_not_of("ASDFGHJKL; "), std::string::npos) << "only keys of lesson 1: " << line;
  EXPECT_TRUE(shows_text(drill, "Key 1 of 33", 532, 262, YELLOW));
  EXPECT_NE(text_at(r.shot("drill-results"), 262).find(" of 33 (stopped)"), std::string::npos);
  EXPECT_TRUE(shows_text(r.shot("drill-page"), "Your first drill: the next ones show beside it.", 20, 190, YELLOW));

  std::string why;
  std::unique_ptr<progress::Store> store = progress::Store::open(state.file("nimotak/progress.sqlite"), why);
  ASSERT_NE(store, nullptr) << why;
  const std::vector<progress::Attempt> kept = store->recent_attempts(10);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].wrong_presses, 2);
  EXPECT_EQ(kept[1].kind, progress::LessonKind::drill);
  EXPECT_EQ(progress::lesson_codes(progress::LessonKind::drill, kept[1].lesson), line);
  EXPECT_EQ(kept[1].keys_in_lesson, 33);
  EXPECT_GE(kept[1].keys_done, 2);
  EXPECT_FALSE(kept[1].finished);
}

// NIMOTAK_SEED=N fixes the drill's seed, as it does the course's lines: on
// the same record (G and F missed in every attempt, the times even), a
// lesson left after its first key gives the same drill in two runs.
TEST(Drill, TheSeedFromTheEnvironmentGivesTheSameDrill) {
  std::vector<std::string> lines;
  for (int run = 0; run < 2; ++run) {
    WorkDir dir({"lesson"});
    WorkDir state;
    std::string why;
    std::unique_ptr<progress::Store> store = progress::Store::open(state.file("nimotak/progress.sqlite"), why);
    ASSERT_NE(store, nullptr) << why;
    for (int i = 0; i < 5; ++i) {
      progress::Attempt a;
      a.lesson = "1";
      a.keys_in_lesson = a.keys_done = static_cast<int>(LESSON_1.size());
      a.finished = true;
      for (const char c : LESSON_1) {
        const uint16_t presses = c == 'G' || c == 'F' ? 2 : 1;
        a.keys.push_back({static_cast<uint8_t>(c), presses, 250});
        a.right_first += presses == 1 ? 1 : 0;
        a.wrong_presses += presses - 1;
        a.time_ms += 250;
      }
      ASSERT_TRUE(store->add(a, why)) << why;
    }
    store.reset();
    const PcRunResult r =
        run_pc(dir, "lesson", {LAUNCH_TOKEN, "1", LESSON_1, "0"},
               {"wait", "type a", "press esc", "sleep 1700", "wait", "release esc", "type d", "wait", "shot drill",
                "press esc", "sleep 1700", "wait", "release esc", "tap enter", "wait", "tap enter"},
               20, {}, {"XDG_STATE_HOME=" + state.path(), "NIMOTAK_SEED=5"});
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    lines.push_back(lesson_line(r.shot("drill")));
    ASSERT_EQ(lines.back().size(), 33u) << lines.back();
  }
  EXPECT_EQ(lines[0], lines[1]);
}

// Three keys done, none missed: D has nothing to aim at, says so, and the
// prompt stays, on the results and on the progress page; Enter goes on.
TEST(Drill, WithoutHistoryOrMissesDSaysSoAndThePromptStays) {
  WorkDir dir({"lesson", "nimotak"});
  const std::vector<std::string> script =
      joined(joined({"wait"}, typing("ASD")),
             {"press esc", "sleep 1700", "wait", "release esc", "type d", "wait", "shot results", "tap enter", "wait",
              "type d", "wait", "shot page", "tap enter", "wait", "shot menu", "tap 9"});
  const PcRunResult r = run_pc(dir, "lesson", {LAUNCH_TOKEN, "1", LESSON_1, "0"}, script, 20);
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  for (const auto& [shot, enter] : std::vector<std::pair<std::string, std::string>>{{"results", "ENTER to go on"},
                                                                                    {"page", "ENTER for the menu"}}) {
    EXPECT_TRUE(shows_text(r.shot(shot), "No weak keys yet: practise a lesson first.", 20, 325, YELLOW)) << shot;
    EXPECT_TRUE(shows_text(r.shot(shot), "Press D for a drill of your weak keys, " + enter + ".", 20, 335, YELLOW))
        << shot;
  }
  EXPECT_TRUE(shows_text(r.shot("menu"), SOUND_OFF, 170, 155, YELLOW));
}

}  // namespace
