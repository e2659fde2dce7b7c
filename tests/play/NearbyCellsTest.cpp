// The nearby-cell scan against the full stage scan: random worlds, hostile values, identical traces.
#include "play/NearbyCells.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "play/Characters.h"
#include "play/Motion.h"
#include "play/PlayFlowFixtures.h"
#include "play/Rules.h"

namespace {

// Runs each random world twice from one seed, first with the full cell scan switched on and then
// with it off, and requires the same bits in the trace of each frame. BuildWorld fills the global
// game state; RunWorld then changes the buttons, moves everyone and records, in that order, for
// each frame. Because the runs share that global state, one has to finish before the other starts.
// A second test checks NearbyColumns alone against spans worked out by hand.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Codes of every kind the stage files can hold, and some they should not.
constexpr int kCodes[] = {0, 1, 1, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 33, 34, 99, 100, 1000, -2, INT_MIN, INT_MAX};
// Repeats act as weights, since Pick draws by position: -1 fills 4 of the 12 places, so it comes
// up a third of the time.
constexpr int kHosei[] = {-1, -1, -1, -1, 1, 1, 0, 2, 9, 11, INT_MIN, INT_MAX};
constexpr int kOddLifts[] = {-1, -7, 8, 9, 100, 100000, INT_MIN, INT_MAX};
constexpr int kStages[] = {0, 1, 5, 8, 15, 15, 16};
constexpr double kOddCoordinates[] = {kNaN, kInf, -kInf, 1e12, -1e12, 2e9, -5e8};

// N is deduced from the array or braced list, so the index stays within 0 to N - 1 and lists can
// grow freely.
template <typename T, size_t N>
T Pick(std::mt19937& rng, const T (&values)[N]) {
  return values[std::uniform_int_distribution<size_t>(0, N - 1)(rng)];
}

double Uniform(std::mt19937& rng, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(rng);
}

// Returns 0 or 1 as an int because callers also use it as a number: 1 + Chance(rng, 50) gives 1 or
// 2.
int Chance(std::mt19937& rng, int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; }

// Somewhere over the stage's screens (screen p lies at x from -640 p to 640 - 640 p), now and then far off.
double SomeX(std::mt19937& rng) {
  if (Chance(rng, 2)) return Pick(rng, kOddCoordinates);
  // A stage with no screens is treated as having one. With 3 screens x runs from -1320 to 680, a
  // little past both ends.
  const int screens = std::max(StageScreenCount(), 1);
  return Uniform(rng, -640.0 * (screens - 1) - 40, 680);
}

double SomeY(std::mt19937& rng) {
  if (Chance(rng, 2)) return Pick(rng, kOddCoordinates);
  return Uniform(rng, -40, 500);
}

void RandomBox(std::mt19937& rng, Actor& actor) {
  // Nine times in ten the box from PlaceHeroine or PlaceActor stays, so this has to run after
  // them.
  if (!Chance(rng, 10)) return;
  const int left = std::uniform_int_distribution<int>(-60, 20)(rng);
  const int top = std::uniform_int_distribution<int>(-60, 20)(rng);
  actor.box[0] = left;
  // The width may be negative, which puts the right edge left of the left edge; both scans must
  // agree on such boxes too.
  actor.box[1] = left + std::uniform_int_distribution<int>(-10, 80)(rng);
  actor.box[2] = top;
  actor.box[3] = top + std::uniform_int_distribution<int>(-10, 80)(rng);
}

// A stage whose cells, markers and lifts are random, a heroine and up to maxActors characters.
void BuildWorld(std::mt19937& rng, int maxActors) {
  // Has to come first: it resets the game and refills the block types, so a table bent by an
  // earlier world does not leak into this one.
  StartFixtureStage(Pick(rng, kStages), Chance(rng, 10) ? 7 : 1 + Chance(rng, 50));
  const int density = std::uniform_int_distribution<int>(5, 80)(rng);
  for (int screen = 0; screen < StageScreenCount(); ++screen) {
    for (int column = 0; column < kStageColumns; ++column) {
      for (int row = 0; row < kStageRows; ++row) {
        if (!Chance(rng, density)) continue;
        const int lift = Chance(rng, 5) ? Pick(rng, kOddLifts) : std::uniform_int_distribution<int>(0, 7)(rng);
        PutBlock(column, row, Pick(rng, kCodes), lift, Pick(rng, kHosei), screen);
      }
    }
  }
  // Now and then the block table itself is out of shape.
  if (Chance(rng, 20)) {
    // The ranges let a rectangle reach outside its cell or turn inside out, for example hitLeft 60
    // with hitRight -20.
    BlockType& type = game.blockTypes[std::uniform_int_distribution<int>(0, 8)(rng)];
    type.hitLeft = std::uniform_int_distribution<int>(-50, 60)(rng);
    type.hitRight = std::uniform_int_distribution<int>(-20, 90)(rng);
    type.hitTop = std::uniform_int_distribution<int>(-50, 40)(rng);
    type.hitBottom = std::uniform_int_distribution<int>(-20, 70)(rng);
  }
  Actor& heroine = PlaceHeroine(SomeX(rng), SomeY(rng));
  RandomBox(rng, heroine);
  // The upper bound is inclusive and the slots count up from 0, so maxActors must not exceed
  // kActorCount.
  const int actors = std::uniform_int_distribution<int>(0, maxActors)(rng);
  for (int slot = 0; slot < actors; ++slot) {
    const int kind = Chance(rng, 60) ? kKindWalker : std::uniform_int_distribution<int>(1, 7)(rng);
    Actor& actor = PlaceActor(slot, kind, SomeX(rng), SomeY(rng));
    actor.dir = Chance(rng, 50);
    actor.speed = Pick(rng, {0.0, 0.5, 1.0, 2.0, 2.0, -2.0});
    actor.vy = Pick(rng, {0.0, 0.0, 2.0, -2.0, 0.05, 3.5, -4.0});
    RandomBox(rng, actor);
  }
}

void RandomButtons(std::mt19937& rng) {
  for (ButtonId button : {Left, Right, Button1, Button2}) {
    int& counter = game.buttons[0][button];
    // A button flips with a 15 percent chance; otherwise a held one keeps counting. A press held
    // for three frames reads 1, 2, 3 and then drops to 0.
    if (Chance(rng, 15))
      counter = counter == 0 ? 1 : 0;
    else if (counter > 0)
      counter += 1;
  }
}

// The frame's motion as play and the clear screen run it.
void Frame(int frame) {
  // Frames 0 to 19 of each 97 take the hop, so a run of 250 frames enters it three times, at 0, 97
  // and 194.
  if (frame % 97 < 20) {
    CelebrationHop(game.heroine);
  } else {
    ControlHeroine();
    MoveActor(game.heroine);
  }
  UpdateCharacters();
}

void Record(std::vector<uint64_t>& trace, const Actor& a) {
  // Comparing bits lets a NaN match an identical NaN, which == would refuse, and tells 0.0 from
  // -0.0.
  for (double value : {a.x, a.y, a.speed, a.vy}) trace.push_back(std::bit_cast<uint64_t>(value));
  for (int value : {a.kind, a.anim, a.dir, a.landTimer, a.charge, int{a.onGround}, int{a.active}, int{a.floating},
                    int{a.carrying}, int{a.missPop}}) {
    trace.push_back(static_cast<uint64_t>(value));
  }
}

std::vector<uint64_t> FrameTrace() {
  std::vector<uint64_t> trace;
  Record(trace, game.heroine);
  // Inactive slots are recorded as well, so a stray write to one shows up as a difference.
  for (const Actor& actor : game.actors) Record(trace, actor);
  trace.push_back(static_cast<uint64_t>(game.scroll[0]));
  trace.push_back(game.stageCleared);
  return trace;
}

// landings counts the frames where someone stood on a block, so the worlds are known to exercise the rules.
std::vector<std::vector<uint64_t>> RunWorld(unsigned seed, int frames, int maxActors, bool full, int& landings) {
  UseFullCellScan(full);
  // World and buttons draw from this one generator, so equal seeds and maxActors give both runs
  // the same input.
  std::mt19937 rng(seed);
  BuildWorld(rng, maxActors);
  std::vector<std::vector<uint64_t>> traces;
  for (int frame = 0; frame < frames; ++frame) {
    RandomButtons(rng);
    Frame(frame);
    traces.push_back(FrameTrace());
    landings += game.heroine.onGround;
  }
  // The switch outlives this call, so it is put back for whatever runs next.
  UseFullCellScan(false);
  return traces;
}

TEST(NearbyCellsTest, RandomWorldsRunFrameForFrameAsTheFullScan) {
  constexpr int kWorlds = 40;
  constexpr int kFramesPerWorld = 250;  // 10,000 frames in all
  int landings = 0;
  for (unsigned world = 0; world < kWorlds; ++world) {
    // Worlds 0, 8, 16, 24 and 32 may fill all the slots; the others stop at 24.
    const int maxActors = world % 8 == 0 ? kActorCount : 24;
    int unused = 0;
    const auto full = RunWorld(world, kFramesPerWorld, maxActors, true, unused);
    const auto near = RunWorld(world, kFramesPerWorld, maxActors, false, landings);
    for (int frame = 0; frame < kFramesPerWorld; ++frame) {
      // Stops at the first difference, as later frames would only carry it on.
      ASSERT_EQ(full[frame], near[frame]) << "world " << world << ", frame " << frame;
    }
  }
  // The worlds must be ones where landings happen, or the comparison proves little.
  EXPECT_GT(landings, 0);
}

struct SpanCase {
  const char* what;
  double x;
  int boxLeft, boxRight;
  int screen;
  ColumnSpan expected;
};

TEST(NearbyCellsTest, ColumnsReachedByTheBox) {
  // Column c covers 32c to 32c + 32, less 640 per screen. The wide box spans 220 to 420, hence
  // columns 6 to 13. The inside-out box has its left at 330, in column 10, and its right at 310,
  // in column 9, so first passes last.
  const SpanCase cases[] = {
      // The widest acting rectangle is the full cell (0 ... 32); edges touch.
      {"inside column 3", 112, -10, 10, 0, {3, 3}},
      {"across the edge of columns 3 and 4", 128, -10, 10, 0, {3, 4}},
      {"edge to edge with column 2", 106, -10, 10, 0, {2, 3}},
      {"on the left edge", 0, -10, 10, 0, {0, 0}},
      {"edge to edge with the last column", 650, -10, 10, 0, {19, 19}},
      {"past the right edge", 700, -10, 10, 0, {0, -1}},
      {"far left of every column", -300, -10, 10, 0, {0, -1}},
      {"second screen", -640 + 112, -10, 10, 1, {3, 3}},
      {"second screen, box on the first", 112, -10, 10, 1, {0, -1}},
      {"wide box", 320, -100, 100, 0, {6, 13}},
      {"box turned inside out", 320, 10, -10, 0, {10, 9}},
      {"not a number", kNaN, -10, 10, 0, {0, -1}},
      {"beyond any sane coordinate", 1e15, -10, 10, 0, {0, kStageColumns - 1}},
      {"minus infinity", -kInf, -10, 10, 0, {0, kStageColumns - 1}},
  };
  StartFixtureStage(15);
  for (const SpanCase& c : cases) {
    Actor actor{};
    actor.x = c.x;
    actor.box[0] = c.boxLeft;
    actor.box[1] = c.boxRight;
    const ColumnSpan span = NearbyColumns(actor, kBlockGoal, kArrowLeft, c.screen);
    // An empty span has no fixed form: first greater than last is enough, so {0, -1} and {10, 9}
    // count alike.
    const bool empty = c.expected.first > c.expected.last;
    if (empty) {
      EXPECT_GT(span.first, span.last) << c.what;
    } else {
      EXPECT_EQ(span.first, c.expected.first) << c.what;
      EXPECT_EQ(span.last, c.expected.last) << c.what;
    }
  }
}

}  // namespace
