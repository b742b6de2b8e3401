// The installed trainer: cmake --install into a temporary prefix, then the
// launcher with a temporary data folder, its chain run headless on pc-run.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "course/word_list.h"
#include "pc/graphics/bgi.h"
#include "progress/store.h"
#include "shared/program_chain.h"
#include "tests/support/direct_run.h"
#include "tests/support/pc_run.h"
#include "tests/support/png_image.h"
#include "tests/support/screen_texts.h"
#include "tests/support/startup_checks.h"

namespace {

namespace fs = std::filesystem;
using test_support::args_of;
using test_support::DirectRun;
using test_support::Json;
using test_support::read_file;
using test_support::run_direct;
using test_support::shows_text;
using test_support::WorkDir;

const char* const SOUND_OFF = "on during touch typing. Currently turned off.";
const char* const SOUND_ON = "off during touch typing. Currently turned on.";
const std::string OWN_LESSON = "ASDFJKL;ASDFJKL;ASDF JKL;ASDFJKL;";  // a saved lesson: its 33 codes, nothing else

// This environment without the variables that choose the lessons folder,
// the learner's store and colours, with the ones given added.
std::vector<std::string> environment_with(const std::vector<std::string>& added) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (name != "HOME" && name != "XDG_DATA_HOME" && name != "NIMOTAK_LESSONS" && name != "NIMOTAK_MACHINE_FD" &&
        name != "XDG_STATE_HOME" && name != "NIMOTAK_PROGRESS" && name != "NIMOTAK_COLOURS") {
      env.push_back(entry);
    }
  }
  env.insert(env.end(), added.begin(), added.end());
  return env;
}

void install_into(const std::string& prefix) {
  const DirectRun r = run_direct({CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", prefix}, environment_with({}));
  ASSERT_EQ(r.exit_status, 0) << r.out << r.err;
}

DirectRun run_launcher(const std::string& prefix, const std::vector<std::string>& args,
                       const std::vector<std::string>& env) {
  std::vector<std::string> argv = {prefix + "/bin/nimotak-trainer"};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_direct(argv, environment_with(env));
}

struct ChainRun {
  DirectRun launcher;
  Json report;
  Json list;  // kordex's list of the lesson files
  Json back;  // the menu after the round trip to kordex
};

// The launcher's headless form: menu entry 4, kordex's list of the lesson
// files, Enter back to the menu, then 9.
ChainRun run_chain(const std::string& prefix, const WorkDir& scratch, const std::vector<std::string>& env) {
  const std::string script = scratch.file("script");
  scratch.write_file("script", "tap 4\nwait\nshot list\ntap enter\nwait\nshot back\ntap 9\n");
  fs::remove_all(scratch.file("shots"));
  fs::remove(scratch.file("report.json"));
  ChainRun run;
  run.launcher = run_launcher(prefix,
                              {"--headless", "--script", script, "--shots", scratch.file("shots"), "--report",
                               scratch.file("report.json"), "--", SKIP_START, "0"},
                              env);
  if (fs::exists(scratch.file("report.json"))) run.report = test_support::read_json_file(scratch.file("report.json"));
  for (auto [shot, name] : {std::pair<Json*, const char*>{&run.list, "list"}, {&run.back, "back"}}) {
    const std::string path = scratch.file("shots/") + name + ".json";
    if (fs::exists(path)) *shot = test_support::read_json_file(path);
  }
  return run;
}

void expect_round_trip(const ChainRun& run) {
  ASSERT_EQ(run.launcher.exit_status, 0) << run.launcher.err;
  const Json& h = run.report["handovers"];
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[0]["file"].text, KORDEX_FILE);
  EXPECT_EQ(args_of(h[0]), (std::vector<std::string>{LAUNCH_TOKEN, MODE_LIST, "0"}));
  EXPECT_TRUE(h[0]["started"].boolean);
  EXPECT_EQ(h[1]["file"].text, NIMOTAK_FILE);
  EXPECT_EQ(args_of(h[1]), (std::vector<std::string>{SKIP_START, "0"}));
  EXPECT_TRUE(h[1]["started"].boolean);
  // The arguments reached nimotak: it came up at the menu, sound off.
  EXPECT_TRUE(shows_text(run.back, SOUND_OFF, 170, 155, YELLOW));
  EXPECT_EQ(run.report["exit_status"].integer(), 0);
}

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

const std::vector<std::string> SAMPLE_LESSONS = {"ALLROWS.LES", "HOMEROW.LES", "SPACES.LES"};

TEST(Install, ProgramsGoToAPrivateFolderAndOneCommandOnThePath) {
  WorkDir prefix;
  install_into(prefix.path());
  EXPECT_EQ(names_in(prefix.file("bin")), std::vector<std::string>{"nimotak-trainer"});
  EXPECT_EQ(names_in(prefix.file("lib/nimotak")),
            (std::vector<std::string>{"kordex", "lesson", "nimotak", "nimotak-class", "pc-display", "pc-run",
                                      "progress-report"}));
  EXPECT_EQ(names_in(prefix.file("share/nimotak-trainer/lessons")), SAMPLE_LESSONS);
  // share/nimotak would be the lessons folder of an install into ~/.local.
  EXPECT_FALSE(fs::exists(prefix.file("share/nimotak")));
  // The course's word data, where the installed programs look for it.
  course::WordList words;
  std::string why;
  EXPECT_TRUE(course::read_word_list(course::word_data_path(prefix.file("lib/nimotak")), pc::KEYBOARD_UK, words, why))
      << why;
  EXPECT_EQ(names_in(prefix.file("share/nimotak-trainer")), (std::vector<std::string>{"course-words.bin", "lessons"}));

  const std::string entry = read_file(prefix.file("share/applications/nimotak.desktop"));
  EXPECT_NE(entry.find("\nExec=nimotak-trainer\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=nimotak\n"), std::string::npos) << entry;
  EXPECT_NE(read_file(prefix.file("share/icons/hicolor/scalable/apps/nimotak.svg")).find("<svg"), std::string::npos);
}

TEST(Install, FirstRunMakesTheLessonsFolderWithTheSampleLessonsAndRunsTheChainThere) {
  WorkDir prefix;
  WorkDir scratch;
  install_into(prefix.path());
  const std::string folder = scratch.file("data/nimotak");

  const ChainRun run =
      run_chain(prefix.path(), scratch, {"XDG_DATA_HOME=" + scratch.file("data"), "HOME=" + scratch.file("home")});
  expect_round_trip(run);
  EXPECT_TRUE(shows_text(run.list, " 1==>ALLROWS.LES    " + read_file(folder + "/ALLROWS.LES"), 20, 70, YELLOW));
  EXPECT_EQ(names_in(folder), SAMPLE_LESSONS) << "lessons only, no programs";
  EXPECT_EQ(read_file(folder + "/HOMEROW.LES"), read_file(prefix.file("share/nimotak-trainer/lessons/HOMEROW.LES")));
  EXPECT_FALSE(fs::exists(scratch.file("home"))) << "the home folder is not used while XDG_DATA_HOME is set";
}

// A learner's own install, into ~/.local: the lessons folder
// ~/.local/share/nimotak is made on the first start with the sample lessons,
// and holds lessons only, nothing of the install.
TEST(Install, AnInstallIntoTheHomesLocalFolderStartsWithTheSampleLessons) {
  WorkDir scratch;
  const std::string home = scratch.file("home");
  install_into(home + "/.local");
  const ChainRun run = run_chain(home + "/.local", scratch, {"HOME=" + home});
  expect_round_trip(run);
  const std::string folder = home + "/.local/share/nimotak";
  const std::string lines[] = {" 1==>ALLROWS.LES    ", " 2==>HOMEROW.LES    ", " 3==>SPACES.LES     "};
  for (size_t i = 0; i < SAMPLE_LESSONS.size(); ++i) {
    const std::string lesson = read_file((fs::path(folder) / SAMPLE_LESSONS[i]).string());
    EXPECT_EQ(lesson.size(), 33u) << SAMPLE_LESSONS[i];
    EXPECT_TRUE(shows_text(run.list, lines[i] + lesson, 20, static_cast<int>(70 + 10 * i), YELLOW)) << lines[i];
  }
  EXPECT_EQ(names_in(folder), SAMPLE_LESSONS);
}

// The links that older versions made in the lessons folder go; the
// learner's lessons, and a sample lesson the learner removed, stay as the
// learner left them.
TEST(Install, AnOwnLessonSurvivesANewInstallAndOldProgramLinksGo) {
  WorkDir old_prefix;
  WorkDir new_prefix;
  WorkDir scratch;
  const std::vector<std::string> env = {"HOME=" + scratch.file("home")};
  const std::string folder = scratch.file("home/.local/share/nimotak");
  install_into(old_prefix.path());
  expect_round_trip(run_chain(old_prefix.path(), scratch, env));

  {
    std::ofstream out(folder + "/MINE.LES", std::ios::binary);
    out << OWN_LESSON;
  }
  fs::remove(folder + "/SPACES.LES");
  for (const char* program : {"nimotak", "kordex", "lesson"}) {
    fs::create_symlink(old_prefix.file("lib/nimotak/") + program, folder + "/" + program);
  }
  fs::remove_all(old_prefix.file("lib"));
  install_into(new_prefix.path());
  install_into(new_prefix.path());  // installing again over itself changes nothing either

  const ChainRun second = run_chain(new_prefix.path(), scratch, env);
  expect_round_trip(second);
  EXPECT_TRUE(shows_text(second.list, " 3==>MINE.LES       " + OWN_LESSON, 20, 90, YELLOW));
  EXPECT_EQ(names_in(folder), (std::vector<std::string>{"ALLROWS.LES", "HOMEROW.LES", "MINE.LES"}));
  EXPECT_EQ(read_file(folder + "/MINE.LES"), OWN_LESSON);
}

// Whatever lies in the lessons folder under a program's name is never run
// and never touched: the programs come from the install.
TEST(Install, NothingIsRunFromTheLessonsFolder) {
  WorkDir prefix;
  WorkDir lessons;
  WorkDir scratch;
  install_into(prefix.path());
  const std::string planted = "#!/bin/sh\necho planted >" + scratch.file("RAN") + "\n";
  for (const char* name : {"kordex", "kordex.exe", "nimotak"}) {
    lessons.write_file(name, planted);
    fs::permissions(lessons.file(name), fs::perms::owner_all);
  }
  fs::create_symlink("/usr/bin/true", lessons.file("lesson"));  // a link that is not the trainer's
  const ChainRun run = run_chain(prefix.path(), scratch, {"NIMOTAK_LESSONS=" + lessons.path()});
  expect_round_trip(run);
  EXPECT_FALSE(fs::exists(scratch.file("RAN")));
  EXPECT_EQ(names_in(lessons.path()), (std::vector<std::string>{"kordex", "kordex.exe", "lesson", "nimotak"}));
  EXPECT_EQ(read_file(lessons.file("kordex")), planted);
  EXPECT_EQ(fs::read_symlink(lessons.file("lesson")), "/usr/bin/true");
}

// A class folder the learner may only read: its lessons are listed and
// practised, and the launcher says once that new ones cannot be saved there.
TEST(Install, AReadOnlyClassFolderListsAndUsesItsLessons) {
  WorkDir prefix;
  WorkDir lessons;
  WorkDir scratch;
  install_into(prefix.path());
  lessons.write_file("HOME.LES", OWN_LESSON);
  for (const std::string& open : {prefix.path(), lessons.path(), scratch.path()}) chmod(open.c_str(), 0755);
  chmod(lessons.path().c_str(), 0555);
  chmod(scratch.path().c_str(), 0777);
  scratch.write_file("script",
                     "tap 4\nwait\nshot list\ntap enter\nwait\ntap 5\nwait\ntap enter\ntype home\ntap enter\n"
                     "tap enter\nwait\nshot practice\n");
  // As an ordinary user: root may write anywhere.
  const DirectRun r = run_direct(
      {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", prefix.file("bin/nimotak-trainer"),
       "--lessons", lessons.path(), "--headless", "--script", scratch.file("script"), "--shots", scratch.file("shots"),
       "--report", scratch.file("report.json"), "--", SKIP_START, "0"},
      environment_with({"HOME=/nonexistent"}));
  ASSERT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(r.err, "nimotak-trainer: the lessons folder " + lessons.path() +
                       " is read-only: its lessons can be used, new ones not saved\n");
  EXPECT_TRUE(shows_text(test_support::read_json_file(scratch.file("shots/list.json")),
                         " 1==>HOME.LES       " + OWN_LESSON, 20, 70, 14));
  const Json report = test_support::read_json_file(scratch.file("report.json"));
  const Json& h = report["handovers"];
  ASSERT_EQ(h.size(), 4u);
  EXPECT_EQ(h[3]["file"].text, LESSON_FILE);
  EXPECT_TRUE(h[3]["started"].boolean);
  EXPECT_EQ(names_in(lessons.path()), std::vector<std::string>{"HOME.LES"});
}

TEST(Install, WindowFormStartsNimotakItself) {
  // With no display to open, nimotak's own start-up failure shows that the
  // launcher handed the process over to it.
  WorkDir prefix;
  WorkDir lessons;
  install_into(prefix.path());
  std::vector<std::string> env = test_support::no_display_environment();
  env.push_back("NIMOTAK_LESSONS=" + lessons.path());
  const DirectRun r = run_direct({prefix.file("bin/nimotak-trainer"), SKIP_START, "0"}, env);
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.out.compare(0, 16, "Graphics error: "), 0) << r.out << r.err;
  EXPECT_TRUE(names_in(lessons.path()).empty()) << "a folder that exists gets no sample lessons";
}

TEST(Install, TheLessonsFolderComesFromTheOptionTheVariableOrTheDataFolder) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* folder;            // below the scratch folder
    std::vector<std::string> env;  // "@" stands for the scratch folder
  };
  // clang-format off
  const Case cases[] = {
    // what                         args                         folder
    //  env
    {"the data folder",             {},                          "data/nimotak",
     {"HOME=@/home", "XDG_DATA_HOME=@/data"}},
    {"the home folder's default",   {},                          "home/.local/share/nimotak",
     {"HOME=@/home"}},
    {"a relative data folder",      {},                          "home/.local/share/nimotak",
     {"HOME=@/home", "XDG_DATA_HOME=data"}},
    {"the variable",                {},                          "class",
     {"HOME=@/home", "XDG_DATA_HOME=@/data", "NIMOTAK_LESSONS=@/class"}},
    {"the option",                  {"--lessons", "@/mine/new"}, "mine/new",
     {"HOME=@/home", "NIMOTAK_LESSONS=@/class"}},
    {"the option with =",           {"--lessons=@/mine"},        "mine",
     {"NIMOTAK_LESSONS=@/class"}},
  };
  // clang-format on
  WorkDir prefix;
  install_into(prefix.path());
  for (const Case& c : cases) {
    WorkDir scratch;
    auto expand = [&](std::string text) {
      const size_t at = text.find('@');
      return at == std::string::npos ? text : text.replace(at, 1, scratch.path());
    };
    std::vector<std::string> args = {"--where"};
    for (const std::string& a : c.args) args.insert(args.end() - 1, expand(a));
    std::vector<std::string> env;
    for (const std::string& e : c.env) env.push_back(expand(e));

    const DirectRun r = run_launcher(prefix.path(), args, env);
    const std::string folder = scratch.file(c.folder);
    ASSERT_EQ(r.exit_status, 0) << c.what << ": " << r.err;
    EXPECT_EQ(r.out, folder + "\n") << c.what;
    EXPECT_EQ(names_in(folder), SAMPLE_LESSONS) << c.what;
    EXPECT_EQ(names_in(scratch.path()).size(), 1u) << c.what << ": one folder made, nothing else";
  }
}

TEST(Install, LauncherWithABadFolderOrOptionSaysSoInOneLine) {
  WorkDir prefix;
  WorkDir lessons;
  install_into(prefix.path());
  const std::string& folder = lessons.path();
  lessons.write_file("file", "not a folder");
  fs::create_symlink(lessons.file("gone"), lessons.file("dangling"));
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{}, "no lessons folder: HOME is not set (give one with --lessons)"},
      {{"--lessons"}, "--lessons needs a folder"},
      {{"--lessons", ""}, "--lessons needs a folder"},
      {{"--lessons="}, "--lessons needs a folder"},
      {{"--progress", "--intro"}, "--intro goes with a start of the trainer"},
      {{"--intro", "--progress", "--csv"}, "--intro goes with a start of the trainer"},
      {{"--lessons", folder, "--intro", "--where"}, "--intro goes with a start of the trainer"},
      {{"--lessons", folder, "--headless", "--timeout", "5"}, "--headless needs \"--\" after the pc-run options"},
      {{"--lessons", folder, "--speed"}, "unknown option --speed (nimotak-trainer --help lists them)"},
      {{"--colours"}, "--colours needs safe or standard"},
      {{"--progress", "--colours", "safe"}, "--colours goes with a start of the trainer"},
      {{"--lessons", "/proc/none"}, "cannot make the lessons folder /proc/none: No such file or directory"},
      {{"--lessons", lessons.file("file")}, "the lessons folder " + lessons.file("file") + " is not a folder"},
      {{"--lessons", lessons.file("dangling")},
       "the lessons folder " + lessons.file("dangling") + " is a link to nothing"},
  };
  for (const auto& c : cases) {
    const DirectRun r = run_launcher(prefix.path(), c.args, {});
    EXPECT_EQ(r.exit_status, 1) << c.message;
    EXPECT_EQ(r.err, "nimotak-trainer: " + c.message + "\n");
  }
  EXPECT_EQ(names_in(folder), (std::vector<std::string>{"dangling", "file"})) << "nothing made by a failed start";
}

// The launcher's headless form with a script; the shots by name.
struct ScriptRun {
  DirectRun launcher;
  Json report;
  Json shot(const std::string& name) const {
    const std::string path = shots + "/" + name + ".json";
    return fs::exists(path) ? test_support::read_json_file(path) : Json{};
  }
  std::string shots;
};

ScriptRun run_script(const std::string& prefix, const WorkDir& scratch, const std::vector<std::string>& options,
                     const std::string& script, const std::vector<std::string>& env,
                     const std::vector<std::string>& arguments = {}) {
  scratch.write_file("script", script);
  fs::remove_all(scratch.file("shots"));
  fs::remove(scratch.file("report.json"));
  std::vector<std::string> args = options;
  for (const std::string& a :
       {std::string("--headless"), std::string("--script"), scratch.file("script"), std::string("--shots"),
        scratch.file("shots"), std::string("--report"), scratch.file("report.json"), std::string("--")}) {
    args.push_back(a);
  }
  args.insert(args.end(), arguments.begin(), arguments.end());
  ScriptRun run{run_launcher(prefix, args, env), Json{}, scratch.file("shots")};
  if (fs::exists(scratch.file("report.json"))) run.report = test_support::read_json_file(scratch.file("report.json"));
  return run;
}

// A learner who has seen the introduction starts at the menu, with the
// sound as they left it; --intro shows the title again.
TEST(Install, LaterStartsGoStraightToTheMenuWithTheRememberedSound) {
  WorkDir prefix;
  WorkDir scratch;
  install_into(prefix.path());
  const std::vector<std::string> env = {"HOME=" + scratch.file("home"), "XDG_STATE_HOME=" + scratch.file("state")};
  const ScriptRun first = run_script(prefix.path(), scratch, {},
                                     "wait\nshot title\ntap enter\ntap enter\ntap enter\ntap enter\nwait\ntap 8\n"
                                     "wait\nshot menu\ntap 9\n",
                                     env);
  ASSERT_EQ(first.launcher.exit_status, 0) << first.launcher.err;
  EXPECT_TRUE(shows_text(first.shot("title"), "A touch type training program.", 125, 120, WHITE));
  EXPECT_TRUE(shows_text(first.shot("menu"), SOUND_OFF, 170, 155, YELLOW));
  EXPECT_TRUE(fs::exists(scratch.file("state/nimotak/progress.sqlite")));

  const ScriptRun later = run_script(prefix.path(), scratch, {}, "wait\nshot menu\ntap 9\n", env);
  ASSERT_EQ(later.launcher.exit_status, 0) << later.launcher.err;
  EXPECT_TRUE(shows_text(later.shot("menu"), SOUND_OFF, 170, 155, YELLOW));

  const ScriptRun intro = run_script(prefix.path(), scratch, {"--intro"}, "wait\nshot title\n", env);
  EXPECT_TRUE(shows_text(intro.shot("title"), "A touch type training program.", 125, 120, WHITE));

  // Arguments given by hand go to nimotak as they are.
  const ScriptRun by_hand = run_script(prefix.path(), scratch, {}, "wait\nshot menu\ntap 9\n", env, {SKIP_START, "1"});
  EXPECT_TRUE(shows_text(by_hand.shot("menu"), SOUND_ON, 170, 155, YELLOW));
}

// --layout chooses the keyboard of this start and later ones: the composer
// shows its picture, where the key above Enter is the US keyboard's white
// backslash key, and the UK keyboard's dark grey Enter.
TEST(Install, TheKeyboardChosenIsRememberedForLaterStarts) {
  WorkDir prefix;
  WorkDir scratch;
  install_into(prefix.path());
  const std::vector<std::string> env = {"HOME=" + scratch.file("home"), "XDG_STATE_HOME=" + scratch.file("state")};
  const std::string compose = "tap 6\nwait\nshot keys\n";
  const auto above_enter = [](const ScriptRun& run) {
    test_support::Png png;
    return test_support::read_png(run.shots + "/keys.png", png) ? png.at(520, 116) : -1;
  };
  constexpr int US_BACKSLASH = 15, UK_ENTER = 8;

  const ScriptRun fresh = run_script(prefix.path(), scratch, {}, compose, env, {SKIP_START, "0"});
  EXPECT_EQ(above_enter(fresh), UK_ENTER) << "the UK keyboard when nothing was chosen";
  EXPECT_FALSE(fs::exists(scratch.file("state"))) << "asking for a choice makes no record";

  const ScriptRun chosen = run_script(prefix.path(), scratch, {"--layout", "us"}, compose, env, {SKIP_START, "0"});
  ASSERT_EQ(chosen.launcher.exit_status, 0) << chosen.launcher.err;
  EXPECT_EQ(above_enter(chosen), US_BACKSLASH);
  const ScriptRun later = run_script(prefix.path(), scratch, {}, compose, env, {SKIP_START, "0"});
  EXPECT_EQ(above_enter(later), US_BACKSLASH) << "remembered";
  const ScriptRun back = run_script(prefix.path(), scratch, {"--layout=uk"}, compose, env, {SKIP_START, "0"});
  EXPECT_EQ(above_enter(back), UK_ENTER);

  // The other keyboards by their names: the composer shows the ANSI or ISO
  // picture and echoes what the key right of Tab gives there; the last one
  // chosen is remembered.
  const std::string compose_q = "tap 6\nwait\ntap q\nwait\nshot keys\n";
  const struct {
    std::vector<std::string> args;
    int above_enter;
    const char* echo;
  } others[] = {
      {{"--layout", "dvorak"}, US_BACKSLASH, "'"},
      {{"--layout", "colemak-dh"}, US_BACKSLASH, "Q"},
      {{"--layout", "de"}, UK_ENTER, "Q"},
      {{"--layout", "fr"}, UK_ENTER, "A"},
      {{}, UK_ENTER, "A"},
  };
  for (const auto& o : others) {
    const ScriptRun run = run_script(prefix.path(), scratch, o.args, compose_q, env, {SKIP_START, "0"});
    ASSERT_EQ(run.launcher.exit_status, 0) << run.launcher.err;
    EXPECT_EQ(above_enter(run), o.above_enter) << o.echo;
    EXPECT_TRUE(shows_text(run.shot("keys"), o.echo, 21, 310, GREEN)) << o.echo;
  }

  // An unknown name: the names in one line, as pc-run gives them, status 2.
  const std::string names = "uk, us, dvorak, colemak, colemak-dh, de, fr";
  for (const auto& [args, message, status] : std::vector<std::tuple<std::vector<std::string>, std::string, int>>{
           {{"--layout", "azerty"}, "--layout takes one of " + names + ", not 'azerty'", 2},
           {{"--layout=colemak_dh"}, "--layout takes one of " + names + ", not 'colemak_dh'", 2},
           {{"--layout"}, "--layout needs one of " + names, 1},
           {{"--layout", "us", "--where"}, "--layout goes with a start of the trainer or --progress", 1}}) {
    const DirectRun r = run_launcher(prefix.path(), args, env);
    EXPECT_EQ(r.exit_status, status) << message;
    EXPECT_EQ(r.err, "nimotak-trainer: " + message + "\n");
  }
}

// --colours chooses the colours of this start and later ones,
// NIMOTAK_COLOURS those of one start; an unknown name costs one line and
// gives the standard colours. Seen on lesson 1's results, its first A
// missed: red in the standard set, light magenta in the safe one.
TEST(Install, TheColoursChosenAreRememberedAndTheVariableIsForOneStart) {
  WorkDir prefix;
  WorkDir scratch;
  install_into(prefix.path());
  const std::vector<std::string> env = {"HOME=" + scratch.file("home"), "XDG_STATE_HOME=" + scratch.file("state")};
  std::string script = "tap 1\nwait\ntype g\n";
  for (const std::string& line : test_support::typing("ASDFJKL;LKJHGFDSA;AA;LS;ALSKDJFHG")) script += line + "\n";
  script += "wait\nshot results\n";
  const auto missed_a = [](const ScriptRun& run) {
    test_support::Png png;
    return test_support::read_png(run.shots + "/results.png", png) ? png.at(90, 153) : -1;
  };
  const std::string unknown = " takes safe or standard, not 'pastel': the standard colours are used\n";
  const struct {
    std::vector<std::string> options;
    std::string variable;  // NIMOTAK_COLOURS, or none
    int missed_colour;
    std::string error;
  } starts[] = {
      {{}, "", RED, ""},
      {{"--colours", "safe"}, "", LIGHTMAGENTA, ""},
      {{}, "", LIGHTMAGENTA, ""},
      {{}, "standard", RED, ""},
      {{}, "", LIGHTMAGENTA, ""},
      {{}, "pastel", RED, "nimotak-trainer: NIMOTAK_COLOURS" + unknown},
      {{"--colours", "pastel"}, "", RED, "nimotak-trainer: --colours" + unknown},
      {{}, "", LIGHTMAGENTA, ""},
      {{"--colours=standard"}, "safe", RED, ""},
      {{}, "", RED, ""},
  };
  for (size_t i = 0; i < std::size(starts); ++i) {
    std::vector<std::string> start_env = env;
    if (!starts[i].variable.empty()) start_env.push_back("NIMOTAK_COLOURS=" + starts[i].variable);
    const ScriptRun run = run_script(prefix.path(), scratch, starts[i].options, script, start_env, {SKIP_START, "0"});
    ASSERT_EQ(run.launcher.exit_status, 0) << i << ": " << run.launcher.err;
    EXPECT_EQ(missed_a(run), starts[i].missed_colour) << "start " << i;
    EXPECT_EQ(run.launcher.err, starts[i].error) << "start " << i;
  }
}

// The record on the command line, from a store with two known attempts.
TEST(Install, ProgressOnTheCommandLineAsATableAndAsCsv) {
  WorkDir prefix;
  WorkDir state;
  install_into(prefix.path());
  const std::string store_path = state.file("progress.sqlite");
  {
    std::string why;
    std::unique_ptr<progress::Store> store = progress::Store::open(store_path, why);
    ASSERT_NE(store, nullptr) << why;
    progress::Attempt lesson;  // lesson 1, the first key missed once (Q for A), a key every 250 ms
    lesson.when_utc_s = 1700000000;
    lesson.lesson = "1";
    lesson.keys_in_lesson = lesson.keys_done = 33;
    lesson.right_first = 32;
    lesson.wrong_presses = 1;
    lesson.time_ms = 8000;
    lesson.finished = true;
    const std::string keys = "ASDFJKL;LKJHGFDSA;AA;LS;ALSKDJFHG";
    for (size_t i = 0; i < keys.size(); ++i) {
      lesson.keys.push_back({static_cast<uint8_t>(keys[i]), static_cast<uint16_t>(i == 0 ? 2 : 1),
                             static_cast<uint32_t>(i == 0 ? 0 : 250)});
    }
    lesson.wrong = {{0, 'A', 'Q', 1}};
    progress::Attempt own;  // an own lesson, left with Esc after its first key
    own.when_utc_s = 1700003600;
    own.kind = progress::LessonKind::own;
    own.lesson = progress::lesson_id(own.kind, "AB CD");
    own.keys_in_lesson = 5;
    own.keys_done = own.right_first = 1;
    own.keys.push_back({'A', 1, 0});
    ASSERT_TRUE(store->add(lesson, why) && store->add(own, why)) << why;
  }
  const DirectRun table = run_launcher(prefix.path(), {"--progress"}, {"NIMOTAK_PROGRESS=" + store_path});
  EXPECT_EQ(table.exit_status, 0) << table.err;
  EXPECT_EQ(table.out,
            "Keyboard: uk\n"
            "\n"
            "Date (UTC)        Lesson                   Keys  Accuracy  Keys a minute\n"
            "2023-11-14 22:13  Lesson 1                33/33       97%            240\n"
            "2023-11-14 23:13  Own AB CD                 1/5      100%              0  stopped\n"
            "\n"
            "Weakest keys over the last 10 attempts:\n"
            "  A              5 of   6 right at the first try ( 83%),   166 ms a key\n"
            "  ;              4 of   4 right at the first try (100%),   250 ms a key\n"
            "  D              3 of   3 right at the first try (100%),   250 ms a key\n"
            "  F              3 of   3 right at the first try (100%),   250 ms a key\n"
            "  G              2 of   2 right at the first try (100%),   250 ms a key\n"
            "  H              2 of   2 right at the first try (100%),   250 ms a key\n"
            "  J              3 of   3 right at the first try (100%),   250 ms a key\n"
            "  K              3 of   3 right at the first try (100%),   250 ms a key\n"
            "  L              4 of   4 right at the first try (100%),   250 ms a key\n"
            "  S              4 of   4 right at the first try (100%),   250 ms a key\n"
            "\n"
            "Keys pressed instead over the last 500 attempts:\n"
            "  pressed Q for A: 1 time\n"
            "\n"
            "Slowest pairs of keys over the last 500 attempts (mean time of the second key):\n"
            "  none typed 3 times yet\n");
  const DirectRun csv = run_launcher(prefix.path(), {"--progress", "--csv"}, {"NIMOTAK_PROGRESS=" + store_path});
  const passwd* account = getpwuid(geteuid());
  ASSERT_NE(account, nullptr);
  const std::string learner = account->pw_name;
  EXPECT_EQ(csv.exit_status, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "learner,date_utc,lesson_kind,lesson,keys_in_lesson,keys_done,keys_right_first_try,wrong_presses,time_ms,"
            "accuracy_percent,keys_per_minute,finished_1_or_0,keyboard\n" +
                learner + ",2023-11-14T22:13:20Z,built_in,Lesson 1,33,33,32,1,8000,97,240,1,uk\n" + learner +
                ",2023-11-14T23:13:20Z,own,Own AB CD,5,1,1,0,0,100,0,0,uk\n");
  // Another keyboard's record, which has none; the choice is not remembered.
  const DirectRun other =
      run_launcher(prefix.path(), {"--progress", "--layout", "us"}, {"NIMOTAK_PROGRESS=" + store_path});
  EXPECT_EQ(other.exit_status, 0) << other.err;
  EXPECT_EQ(other.out, "Keyboard: us\n\nNo attempts yet: practise a lesson first.\n");
  EXPECT_EQ(run_launcher(prefix.path(), {"--progress"}, {"NIMOTAK_PROGRESS=" + store_path}).out, table.out);
  const DirectRun wrong = run_launcher(prefix.path(), {"--csv"}, {"NIMOTAK_PROGRESS=" + store_path});
  EXPECT_EQ(wrong.exit_status, 1);
  EXPECT_EQ(wrong.err, "nimotak-trainer: --csv goes with --progress\n");
}

// Odd values the launcher meets: it acts on the folder it names or says
// in one line why it cannot, never on another folder.
TEST(Install, LauncherOddFoldersAndHomes) {
  WorkDir prefix;
  WorkDir scratch;
  install_into(prefix.path());
  // A folder whose name ends in a line feed is that folder.
  const std::string odd = scratch.file("odd\n");
  const DirectRun feed = run_launcher(prefix.path(), {"--lessons", odd, "--where"}, {});
  EXPECT_EQ(feed.exit_status, 0) << feed.err;
  EXPECT_EQ(feed.out, odd + "\n");
  EXPECT_EQ(names_in(odd), SAMPLE_LESSONS);
  EXPECT_FALSE(fs::exists(scratch.file("odd")));

  // A relative folder is relative to where the launcher runs, whatever
  // CDPATH says.
  fs::create_directories(scratch.file("elsewhere/sub"));
  fs::create_directories(scratch.file("here"));
  const DirectRun relative = run_direct({"/bin/sh", "-c", "cd \"$0\" && exec \"$1\" --lessons sub --where",
                                         scratch.file("here"), prefix.file("bin/nimotak-trainer")},
                                        environment_with({"CDPATH=" + scratch.file("elsewhere")}));
  EXPECT_EQ(relative.exit_status, 0) << relative.err;
  EXPECT_EQ(relative.out, scratch.file("here/sub") + "\n");
  EXPECT_TRUE(names_in(scratch.file("elsewhere/sub")).empty());

  const struct {
    std::vector<std::string> env;
    std::string message;
  } refused[] = {
      {{"HOME=relative/home"}, "no lessons folder: HOME is not an absolute path (give one with --lessons)"},
      {{"NIMOTAK_LESSONS=/proc/self"}, "cannot enter the lessons folder /proc/self"},
  };
  for (const auto& c : refused) {
    const DirectRun r = run_launcher(prefix.path(), {"--where"}, c.env);
    EXPECT_EQ(r.exit_status, 1) << c.message;
    EXPECT_EQ(r.err, "nimotak-trainer: " + c.message + "\n");
  }

  // A folder others may write, the group or everyone: one warning, and the
  // trainer goes on.
  const struct {
    mode_t mode;
    bool warned;
  } modes[] = {{01777, true}, {0777, true},  {0775, true},   {02770, true}, {0757, true},
               {0755, false}, {0700, false}, {02755, false}, {01755, false}};
  for (const auto& m : modes) {
    const std::string shared = scratch.file("shared-" + std::to_string(m.mode));
    fs::create_directories(shared);
    chmod(shared.c_str(), m.mode);
    const DirectRun r = run_launcher(prefix.path(), {"--lessons", shared, "--where"}, {});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.err, m.warned ? "nimotak-trainer: the lessons folder " + shared +
                                    " is writable by others: they can change its lessons\n"
                              : "")
        << std::oct << m.mode;
  }
}

TEST(Install, DebianPackageDependsOnRuntimeLibrariesOnly) {
  WorkDir out;
  const DirectRun made =
      run_direct({CPACK_COMMAND, "--config", std::string(BUILD_DIR) + "/CPackConfig.cmake", "-B", out.path()},
                 environment_with({"HOME=" + out.path()}));
  ASSERT_EQ(made.exit_status, 0) << made.out << made.err;
  std::string deb;
  for (const auto& entry : fs::directory_iterator(out.path())) {
    if (entry.path().extension() == ".deb") deb = entry.path().string();
  }
  ASSERT_FALSE(deb.empty()) << made.out;

  const DirectRun depends = run_direct({"/usr/bin/dpkg-deb", "--field", deb, "Depends"}, environment_with({}));
  ASSERT_EQ(depends.exit_status, 0) << depends.err;
  std::istringstream list(depends.out);
  std::string item;
  std::vector<std::string> packages;
  while (std::getline(list, item, ',')) {
    const size_t begin = item.find_first_not_of(" \n");
    packages.push_back(item.substr(begin, item.find_first_of(" (\n", begin) - begin));
  }
  for (const char* needed : {"libc6", "libsdl2-2.0-0", "libpng16-16"}) {
    EXPECT_NE(std::find(packages.begin(), packages.end(), needed), packages.end()) << needed << " in " << depends.out;
  }
  // Each one a runtime library: a package that holds a shared library and
  // is no development package.
  for (const std::string& p : packages) {
    const DirectRun files = run_direct({"/usr/bin/dpkg-query", "--listfiles", p}, environment_with({}));
    EXPECT_NE(files.out.find(".so."), std::string::npos) << p << ": holds no shared library";
    EXPECT_FALSE(p.size() > 4 && p.compare(p.size() - 4, 4, "-dev") == 0) << p << ": a development package";
  }

  const DirectRun contents = run_direct({"/usr/bin/dpkg-deb", "--contents", deb}, environment_with({}));
  for (const char* file :
       {"./usr/bin/nimotak-trainer", "./usr/lib/nimotak/nimotak", "./usr/lib/nimotak/kordex",
        "./usr/lib/nimotak/lesson", "./usr/lib/nimotak/pc-display", "./usr/share/nimotak-trainer/lessons/HOMEROW.LES",
        "./usr/share/nimotak-trainer/course-words.bin", "./usr/share/applications/nimotak.desktop"}) {
    EXPECT_NE(contents.out.find(std::string(file) + "\n"), std::string::npos) << file;
  }
}

}  // namespace

// A returning learner with attempts in the record: the launcher's later
// start shows the welcome page first, Enter goes on to the menu, and the
// menu that kordex hands back to shows no welcome page.
TEST(Install, ALaterStartWithPracticeWelcomesTheLearnerBack) {
  WorkDir prefix;
  WorkDir scratch;
  install_into(prefix.path());
  const std::vector<std::string> env = {"HOME=" + scratch.file("home"), "XDG_STATE_HOME=" + scratch.file("state"),
                                        "TZ=UTC"};
  const ScriptRun first =
      run_script(prefix.path(), scratch, {}, "wait\ntap enter\ntap enter\ntap enter\ntap enter\nwait\ntap 9\n", env);
  ASSERT_EQ(first.launcher.exit_status, 0) << first.launcher.err;
  const ScriptRun no_practice = run_script(prefix.path(), scratch, {}, "wait\nshot menu\ntap 9\n", env);
  EXPECT_TRUE(shows_text(no_practice.shot("menu"), SOUND_ON, 170, 155, YELLOW)) << "no attempts: no welcome page";

  // Yesterday 12 minutes, today 4, with a daily goal of 3 minutes; a lesson
  // of 31 keys typed in 4 minutes is 30 keys in 240 s, 7.5 keys a minute.
  const int64_t now_utc_s = static_cast<int64_t>(std::time(nullptr));
  std::string why;
  std::unique_ptr<progress::Store> store = progress::Store::open(scratch.file("state/nimotak/progress.sqlite"), why);
  ASSERT_NE(store, nullptr) << why;
  for (const auto& [when_utc_s, minutes] : {std::pair<int64_t, int64_t>{now_utc_s - 86400, 12}, {now_utc_s - 300, 4}}) {
    progress::Attempt a;
    a.when_utc_s = when_utc_s;
    a.lesson = "2";
    a.keys_in_lesson = 31;
    a.keys_done = 31;
    a.right_first = 29;
    a.wrong_presses = 2;
    a.time_ms = minutes * 60000;
    a.finished = true;
    ASSERT_TRUE(store->add(a, why)) << why;
  }
  ASSERT_TRUE(store->write_setting("daily_goal_minutes", "3", why)) << why;
  store.reset();
  const time_t last = static_cast<time_t>(now_utc_s - 300);
  tm parts{};
  char clock[8] = {0};
  ASSERT_NE(gmtime_r(&last, &parts), nullptr);
  std::strftime(clock, sizeof clock, "%H:%M", &parts);

  const ScriptRun later = run_script(prefix.path(), scratch, {},
                                     "wait\nshot welcome\ntap enter\nwait\nshot menu\ntap 4\nwait\ntap enter\nwait\n"
                                     "shot returned\ntap 9\n",
                                     env);
  ASSERT_EQ(later.launcher.exit_status, 0) << later.launcher.err;
  const Json welcome = later.shot("welcome");
  for (const std::string& text :
       {"Last practice: today " + std::string(clock) + ", Lesson 2",
        std::string("8 keys a minute, 94% right at the first try"), std::string("Days in a row at the daily goal: 2"),
        std::string("Today: 4 of 3 minutes"), std::string("This week"), std::string("Last week"),
        std::string("Press the ENTER key.")}) {
    EXPECT_NE(test_support::find_text(welcome, text), nullptr) << text;
  }
  EXPECT_TRUE(shows_text(later.shot("menu"), SOUND_ON, 170, 155, YELLOW));
  EXPECT_TRUE(shows_text(later.shot("returned"), SOUND_ON, 170, 155, YELLOW)) << "kordex's return: the menu at once";
}
