/*
 * Shared tools for delays, turning, random picks and row layouts. The routines suspend first and
 * then run the caller's action through `Call`. The turning functions all end in `TurnToward`,
 * which takes the shorter way round, and the `LookAt` forms narrow down to
 * `LookAtToDirectionAngleDetal`. `SetPos` builds a heap from two halves made by `PosHandle`. Apart
 * from the objects they turn, the functions keep no state between calls.
 */
#include "app/helper.h"

#include <numeric>
#include <set>

#include "engine/core/screen.h"

namespace pelmora::Helper {
namespace {

// A direction too short to divide by gives the zero vector, so callers stay at their starting
// point instead of getting infinities.
Vec2 Unit(Vec2 direction) {
  constexpr float kShortestDirection = 0.00001f;
  const float length = Length(direction);
  return length < kShortestDirection ? Vec2{0, 0} : direction / length;
}

/// From -180 to 180.
float ShortestTurn(float from, float to) { return std::remainder(to - from, 360.f); }

// The share is held to 1, so a long frame lands on the angle and does not swing past it. From 350
// toward 10 with a share of 0.5, the turn is 20 and the rotation becomes 360.
void TurnToward(Object& object, float angle, float share) {
  object.rotation += ShortestTurn(object.rotation, angle) * Clamp01(share);
}

bool HasAspect(int width, int height) {
  const Vec2 size = Screen::Size();
  const int screenWidth = static_cast<int>(std::lround(size.x)), screenHeight = static_cast<int>(std::lround(size.y));
  // Reducing by the common divisor makes the test exact: 1080 by 1920 divides by 120 to 9 by 16,
  // while 1081 by 1920 matches nothing.
  const int divisor = gcd(screenWidth, screenHeight);
  return screenWidth / divisor == width && screenHeight / divisor == height;
}

}  // namespace

Routine StartAction(Action action, float time) {
  co_await Seconds(time);
  Call(action);
}

// When the condition already holds, the action runs without waiting for a frame.
Routine StartAction(Action action, Condition condition) {
  while (!condition()) co_await NextFrame();
  Call(action);
}

Routine StartActionRealTime(Action action, float time) {
  co_await RealSeconds(time);
  Call(action);
}

Routine StartNextFrame(Action action) {
  co_await EndOfFrame();
  Call(action);
}

Routine StartThread(Action action, Condition conditionStop, Action actionStop, float time) {
  for (;;) {
    co_await RealSeconds(time);
    // Tested after the wait and before the action, so the action is not run again once the
    // condition holds.
    if (conditionStop()) break;
    Call(action);
  }
  Call(actionStop);
}

Routine StartThread(Action action, float timeToStop, Action actionStop) {
  constexpr double kStep = 0.02;
  for (int step = 1;; ++step) {
    co_await Seconds(kStep);
    // Time is counted in steps, not measured. With `timeToStop` at 2 the loop ends on step 50,
    // after 49 actions; at 1 or less no action runs, only `actionStop`.
    if (step * kStep >= timeToStop - 1) break;
    Call(action);
  }
  Call(actionStop);
}

Vec2 GetPointDistanceFromObject(float distance, Vec2 direction, Vec2 fromPoint) {
  // The length of `direction` counts too: length 3 with distance 5 ends 7 away.
  return direction + (distance - 1) * Unit(direction) + fromPoint;
}

Vec2 GetPointDistanceFromObject_new(float distance, Vec2 direction, Vec2 fromPoint) {
  return fromPoint + distance * Unit(direction);
}

Vec2 GetDirectionFromAngle(Vec2 vectorP, float angle, Vec2 positionStart) {
  const Vec2 perpendicular{-vectorP.y, vectorP.x};
  // Quarter turns are answered directly, since the tangent below has no finite value at 90 and
  // 270. Other angles go one unit ahead and the tangent sideways: (1, 0) turned by 45 gives (1,
  // 1).
  if (angle == 0 || angle == 360) return vectorP;
  if (angle == 180) return -vectorP;
  if (angle == 90) return perpendicular;
  if (angle == 270) return -perpendicular;
  const Vec2 ahead = GetPointDistanceFromObject(1, Unit(vectorP), positionStart);
  return GetPointDistanceFromObject_new(std::tan(Radians(angle)), perpendicular, ahead) - positionStart;
}

Vec2 GetDirectionFromAngle_2(Vec2 vectorP, float angle, Vec2 positionStart) {
  // 180 is left out because the first form already reverses it. For (1, 0) and 135, starting from
  // (-1, 0) gives (-1, 1) instead of (1, -1).
  const bool pointsBackward = angle > 90 && angle < 270 && angle != 180;
  return GetDirectionFromAngle(pointsBackward ? -vectorP : vectorP, angle, positionStart);
}

bool GetRotateDirection(float from, float to) {
  const float turn = ShortestTurn(from, to);
  // An exact half turn has no shorter side and answers false.
  return turn > 0 && turn < 180;
}

void LookAtToDirection(Vec2 direction, Object& object, float speed) {
  LookAtToDirectionAngleDetal(direction, object, 0, speed);
}

void LookAtToDirectionAngleDetal(Vec2 direction, Object& object, float AngleDetal, float speed) {
  // The added 90 makes straight down the resting pose: for (0, -1) the arc tangent is -90 and the
  // target angle 0.
  TurnToward(object, 90 + Degrees(std::atan2(direction.y, direction.x)) + AngleDetal, Clock::DeltaTime() * speed);
}

void LookAtToPosition(Vec2 position, Object& object, float speed) {
  LookAtToPositionAngleDetal(position, object, 0, speed);
}

void LookAtToPositionAngleDetal(Vec2 position, Object& object, float AngleDetal, float speed) {
  LookAtToDirectionAngleDetal(position - object.WorldPosition(), object, AngleDetal, speed);
}

Routine DOLocalRotateQuaternion(float endValue, float speedRotate, Ref<Object> objLookAt, Action actionComplete) {
  constexpr float kCloseEnough = 8;
  for (;;) {
    co_await NextFrame();
    // The object may be destroyed during the wait. The routine then ends without calling
    // `actionComplete`.
    if (!objLookAt) co_return;
    TurnToward(*objLookAt, endValue, Clock::UnscaledDeltaTime() * speedRotate);
    if (std::abs(ShortestTurn(objLookAt->rotation, endValue)) <= kCloseEnough) break;
  }
  Call(actionComplete);
}

float DecimalRounding(float Num, int Round) {
  const float scale = std::pow(10.f, static_cast<float>(Round));
  return std::trunc(Num * scale) / scale;
}

int gcd(int a, int b) { return std::gcd(a, b); }
bool IsFourThreeAspect() { return HasAspect(3, 4); }
bool IsSixteenNineAspect() { return HasAspect(9, 16); }

int RandomCustom(int first, int last, const std::vector<int>& diff) {
  std::set<int> excluded(diff.begin(), diff.end());
  // Values outside the range, like the duplicates the set has dropped, must not shorten the draw
  // below.
  std::erase_if(excluded, [&](int value) { return value < first || value >= last; });
  const int allowedEnd = last - static_cast<int>(excluded.size());
  if (allowedEnd <= first) return first;
  // One draw among the allowed values, stepped over the excluded ones below it.
  int drawn = Random::Range(first, allowedEnd);
  // This relies on the set's ascending order. From 0 up to 5 without 1 and 3, the draw is 0, 1 or
  // 2, which becomes 0, 2 or 4.
  for (const int value : excluded) drawn += value <= drawn;
  return drawn;
}

int RandomUnduplicated(int oldValue, std::vector<int> diff) {
  std::erase(diff, oldValue);
  return diff.empty() ? oldValue : Random::Pick(diff);
}

int RandomUnduplicated(std::vector<int> diff, const std::vector<int>& oldValues) {
  for (const int old : oldValues) std::erase(diff, old);
  return diff.empty() ? 0 : Random::Pick(diff);
}

std::vector<int> SetPos(int numCount, int MaxERow) {
  static const std::vector<int> kSmallHeaps[] = {
      {}, {1}, {2}, {1, 2}, {2, 2}, {2, 3}, {1, 2, 3}, {2, 3, 2}, {2, 3, 3}, {1, 2, 3, 3}, {1, 2, 3, 4},
  };
  if (numCount < std::ssize(kSmallHeaps)) return kSmallHeaps[std::max(numCount, 0)];
  // The lower half is reversed so that the long rows meet in the middle, and it takes the odd
  // item. 24 items with rows up to 8 give 5, 7, 7, 5.
  std::vector<int> rows = PosHandle(numCount / 2, MaxERow);
  const std::vector<int> lower = PosHandle(numCount - numCount / 2, MaxERow);
  rows.insert(rows.end(), lower.rbegin(), lower.rend());
  return rows;
}

std::vector<int> PosHandle(int numCount, int MaxERow) {
  constexpr int kFirstRow = 5;
  // At least 1, or the loop below would take rows of nothing and never end.
  const int longest = std::max(MaxERow, 1);
  std::vector<int> rows;
  int left = numCount;
  for (int row = std::min(kFirstRow, longest); left >= row; row = std::min(row + 1, longest)) {
    rows.push_back(row);
    left -= row;
  }
  const auto hasRoom = [&](int row) { return row < longest; };
  // Leftovers that the rows cannot absorb at one each form a row of their own: 10 items give 5, 5.
  // Otherwise they widen the last rows first, so 12 items with a limit of 8 go from 5, 6 to 5, 7.
  // This test also keeps the loop below from running past the first row.
  if (left > std::ranges::count_if(rows, hasRoom)) {
    rows.push_back(left);
    return rows;
  }
  for (auto row = rows.rbegin(); left > 0; ++row) {
    if (!hasRoom(*row)) continue;
    ++*row;
    --left;
  }
  return rows;
}

}  // namespace pelmora::Helper
