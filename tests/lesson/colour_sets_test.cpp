// The two sets of colours for the keys judged and rated, on the lesson
// runner's screens: how far apart each pair of meanings stays for learners
// with each kind of colour blindness, measured on the shots' pixels; the
// missed mark that needs no colour; the set a name chooses.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "pc/graphics/bgi.h"
#include "shared/program_chain.h"
#include "tests/support/pc_run.h"
#include "tests/support/png_image.h"

namespace {

using test_support::joined;
using test_support::PcRunResult;
using test_support::Png;
using test_support::read_png;
using test_support::run_pc;
using test_support::typing;
using test_support::WorkDir;

// Colour vision simulated at full severity with the matrices of Machado,
// Oliveira and Fernandes, "A Physiologically-based Model for Simulation of
// Color Vision Deficiency", IEEE Transactions on Visualization and Computer
// Graphics 15(6), 2009 (severity 1.0), applied to linear RGB.
struct Vision {
  const char* name;
  std::array<std::array<double, 3>, 3> rgb;
};
const Vision VISIONS[] = {
    {"normal", {{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// The least CIE76 difference each pair of meanings keeps in the safe set.
constexpr double LEAST_DELTA_E = 20.0;

struct Lab {
  double l, a, b;
};

double linear(png_byte c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double lab_f(double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; }

// CIELAB of an sRGB colour as seen with a vision (sRGB primaries, D65 white).
Lab lab_seen(const png_color& c, const Vision& vision) {
  const double in[3] = {linear(c.red), linear(c.green), linear(c.blue)};
  double rgb[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    const double v = vision.rgb[i][0] * in[0] + vision.rgb[i][1] * in[1] + vision.rgb[i][2] * in[2];
    rgb[i] = std::clamp(v, 0.0, 1.0);
  }
  const double x = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
  const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
  const double z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
  const double fx = lab_f(x / 0.95047), fy = lab_f(y / 1.0), fz = lab_f(z / 1.08883);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double delta_e76(const Lab& p, const Lab& q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

// A meaning as one key of a shot shows it: a pixel of that key's face.
struct Meaning {
  const char* name;
  int x, y;
};

struct Screen {
  const char* shot;
  std::vector<Meaning> meanings;
  std::vector<std::pair<const char*, const char*>> pairs;  // the meanings that must differ
};

// The results: A missed (G pressed for it), K slow, S right (a resting
// Home Key), G never a lesson key. The progress page by accuracy: A always
// right, S missed once in ten, D three times, G never practised.
const Screen SCREENS[] = {
    {"results",
     {{"missed", 90, 153}, {"slow", 335, 153}, {"right", 125, 153}, {"idle", 230, 153}},
     {{"right", "missed"}, {"missed", "slow"}, {"right", "slow"}, {"missed", "idle"}, {"slow", "idle"}}},
    {"page",
     {{"at target", 58, 269}, {"middle", 80, 269}, {"below", 96, 269}, {"idle", 138, 269}},
     {{"at target", "below"},
      {"at target", "middle"},
      {"middle", "below"},
      {"at target", "idle"},
      {"middle", "idle"},
      {"below", "idle"}}},
};

// The lesson practised for the results shot: "ASDFJKL;" with G first and a
// pause before K.
PcRunResult results_run(const WorkDir& dir, const std::vector<std::string>& env) {
  std::vector<std::string> script = joined({"type g"}, typing("ASDFJ"));
  script = joined(joined(script, {"sleep 800"}), typing("KL;"));
  return run_pc(dir, "lesson", {LAUNCH_TOKEN, "1", "ASDFJKL;", "1"}, joined(script, {"wait", "shot results"}), 10, {},
                env);
}

// "ASD" ten times, G pressed before the fourth S and before the second,
// fifth and eighth D; then the progress page.
PcRunResult page_run(const WorkDir& dir, const std::vector<std::string>& env) {
  std::vector<std::string> script = {"wait"};
  for (int i = 0; i < 10; ++i) {
    script.emplace_back("type a");
    if (i == 3) script.emplace_back("type g");
    script.emplace_back("type s");
    if (i == 1 || i == 4 || i == 7) script.emplace_back("type g");
    script.emplace_back("type d");
  }
  script = joined(script, {"wait", "tap enter", "wait", "shot page"});
  return run_pc(dir, "lesson", {LAUNCH_TOKEN, "1", "ASDASDASDASDASDASDASDASDASDASD", "0"}, script, 20, {}, env);
}

struct Figure {
  std::string screen, pair;
  double delta_e[std::size(VISIONS)];
};

// Each pair of meanings of both screens in the set, by vision; the
// colours are those of the shots' pixels.
std::vector<Figure> measure(const std::string& set) {
  const std::vector<std::string> env = {"NIMOTAK_COLOURS=" + set};
  const WorkDir dirs[] = {WorkDir({"lesson"}), WorkDir({"lesson"})};
  const PcRunResult runs[] = {results_run(dirs[0], env), page_run(dirs[1], env)};
  std::vector<Figure> figures;
  for (size_t s = 0; s < std::size(SCREENS); ++s) {
    const Screen& screen = SCREENS[s];
    EXPECT_EQ(runs[s].exit_code, 0) << runs[s].error_text;
    Png png;
    if (!read_png(runs[s].shot_png(screen.shot), png)) {
      ADD_FAILURE() << "no " << screen.shot << " shot in the " << set << " set";
      continue;
    }
    const auto colour_of = [&](const char* name) {
      for (const Meaning& m : screen.meanings) {
        if (std::string(m.name) == name) return png.palette.at(png.at(m.x, m.y));
      }
      ADD_FAILURE() << "no meaning " << name;
      return png_color{0, 0, 0};
    };
    for (const auto& [first, second] : screen.pairs) {
      Figure f{screen.shot, std::string(first) + " / " + second, {}};
      for (size_t v = 0; v < std::size(VISIONS); ++v) {
        f.delta_e[v] = delta_e76(lab_seen(colour_of(first), VISIONS[v]), lab_seen(colour_of(second), VISIONS[v]));
      }
      figures.push_back(f);
    }
  }
  return figures;
}

void print_figures(const std::string& set, const std::vector<Figure>& figures) {
  std::printf("%s set, CIE76 difference\n%-8s %-22s", set.c_str(), "screen", "pair");
  for (const Vision& v : VISIONS) std::printf(" %12s", v.name);
  std::printf("\n");
  for (const Figure& f : figures) {
    std::printf("%-8s %-22s", f.screen.c_str(), f.pair.c_str());
    for (const double d : f.delta_e) std::printf(" %12.1f", d);
    std::printf("\n");
  }
}

// The safe set keeps every pair of meanings at least LEAST_DELTA_E apart
// with normal vision and with each colour blindness; the standard set's
// figures are printed beside it, for the record.
TEST(ColourSets, TheSafeSetKeepsEveryMeaningApartForEveryColourBlindness) {
  const std::vector<Figure> safe = measure("safe");
  ASSERT_EQ(safe.size(), 11u);
  print_figures("safe", safe);
  for (const Figure& f : safe) {
    for (size_t v = 0; v < std::size(VISIONS); ++v) {
      EXPECT_GE(f.delta_e[v], LEAST_DELTA_E) << f.screen << ": " << f.pair << " with " << VISIONS[v].name;
    }
  }
  const std::vector<Figure> standard = measure("standard");
  ASSERT_EQ(standard.size(), 11u);
  print_figures("standard", standard);
}

// The missed mark: a black right triangle with legs of size pixels and its
// right angle at (right, top), face colour just left of its top row.
bool marked(const Png& png, int right, int top, int size) {
  for (int row = 0; row < size; ++row) {
    for (int x = right - (size - 1 - row); x <= right; ++x) {
      if (png.at(x, top + row) != BLACK) return false;
    }
  }
  return png.at(right - size, top) != BLACK;
}

// In both sets a missed key on the results, and a key below 80% on the
// progress page, carries the mark, and so do their legends' blocks; no
// other key does.
TEST(ColourSets, MissedKeysCarryAMarkThatNeedsNoColour) {
  for (const std::string set : {"standard", "safe"}) {
    const std::vector<std::string> env = {"NIMOTAK_COLOURS=" + set};
    const WorkDir dir({"lesson"});
    const PcRunResult results = results_run(dir, env);
    ASSERT_EQ(results.exit_code, 0) << results.error_text;
    Png png;
    ASSERT_TRUE(read_png(results.shot_png("results"), png));
    EXPECT_TRUE(marked(png, 110, 152, 8)) << set << ": A, missed";
    EXPECT_FALSE(marked(png, 355, 152, 8)) << set << ": K, slow";
    EXPECT_FALSE(marked(png, 145, 152, 8)) << set << ": S, right";
    EXPECT_TRUE(marked(png, 27, 298, 4)) << set << ": the legend's block";

    const WorkDir page_dir({"lesson"});
    const PcRunResult page = page_run(page_dir, env);
    ASSERT_EQ(page.exit_code, 0) << page.error_text;
    ASSERT_TRUE(read_png(page.shot_png("page"), png));
    EXPECT_TRUE(marked(png, 106, 269, 4)) << set << ": D, below 80%";
    EXPECT_FALSE(marked(png, 71, 269, 4)) << set << ": A, 100%";
    EXPECT_FALSE(marked(png, 89, 269, 4)) << set << ": S, 90%";
    EXPECT_TRUE(marked(png, 352, 257, 4)) << set << ": the legend's \"below 80%\"";
    EXPECT_FALSE(marked(png, 352, 246, 4)) << set << ": the legend's \"80% to 94%\"";
  }
}

// In the safe set the typed line tells a wrong key, a key right after a
// wrong press and one right at once apart, in none of the standard set's
// greens and reds.
TEST(ColourSets, ThePracticeJudgesInTheSafeColours) {
  WorkDir dir({"lesson"});
  const PcRunResult r =
      run_pc(dir, "lesson", {LAUNCH_TOKEN, "1", "ASDF", "1"},
             {"type g", "wait", "shot wrong", "type a", "wait", "type s", "wait", "shot right", "type df"}, 10, {},
             {"NIMOTAK_COLOURS=safe"});
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  std::vector<int> colours;
  for (const char* shot : {"wrong", "right"}) {
    const test_support::Json taken = r.shot(shot);
    for (const test_support::Json& t : taken["texts"].items) {
      if (t["y"].integer() == 294 && t["intact"].boolean) colours.push_back(static_cast<int>(t["colour"].integer()));
    }
  }
  ASSERT_EQ(colours.size(), 3u) << "G wrong; then A after it, S";
  EXPECT_TRUE(colours[0] != colours[1] && colours[1] != colours[2] && colours[0] != colours[2]);
  for (const int c : colours) {
    EXPECT_TRUE(c != GREEN && c != LIGHTGREEN && c != RED && c != LIGHTRED) << c;
  }
}

// An unknown name: one line that names the two, and the standard colours.
TEST(ColourSets, AnUnknownNameSaysSoInOneLineAndTheStandardColoursAreUsed) {
  const WorkDir dir({"lesson"});
  const PcRunResult r = results_run(dir, {"NIMOTAK_COLOURS=pastel"});
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  EXPECT_EQ(r.error_text,
            "lesson: NIMOTAK_COLOURS takes safe or standard, not 'pastel': the standard colours are used\n");
  Png png;
  ASSERT_TRUE(read_png(r.shot_png("results"), png));
  EXPECT_EQ(png.at(90, 153), RED);
  EXPECT_EQ(png.at(335, 153), MAGENTA);
}

}  // namespace
