#pragma once

#include <functional>
#include <vector>

#include "app/prelude.h"
#include "engine/core/random.h"

/// Small shared tools. The routines are started by the caller, `StartRoutine(Helper::StartAction(...))`, and so
/// end with the caller's object.
namespace pelmora::Helper {

using Condition = std::function<bool()>;

/// Runs `action` after `time` seconds of game time, and never in the same frame.
Routine StartAction(Action action, float time);
/// Runs `action` the first time that `condition` holds.
Routine StartAction(Action action, Condition condition);
/// Nothing in the game calls `StartActionRealTime`, `StartNextFrame`, the two `StartThread` or
/// `StartActionNotUseCorutines` any more: a routine or a timer of the caller's own does the same, and ends with its
/// owner.
Routine StartActionRealTime(Action action, float time);
/// Runs `action` at the end of this frame.
Routine StartNextFrame(Action action);
/// Runs `action` every `time` seconds of real time until `conditionStop` holds, then `actionStop`.
Routine StartThread(Action action, Condition conditionStop, Action actionStop, float time);
/// Runs `action` fifty times a second until one second short of `timeToStop`, then `actionStop`.
Routine StartThread(Action action, float timeToStop, Action actionStop);
inline void StartActionNotUseCorutines(const Action&, float) {}

// Directions and turning. Angles are degrees anticlockwise.

/// Measured so that a unit `direction` ends `distance` from `fromPoint`; a longer one ends further.
Vec2 GetPointDistanceFromObject(float distance, Vec2 direction, Vec2 fromPoint);
Vec2 GetPointDistanceFromObject_new(float distance, Vec2 direction, Vec2 fromPoint);
/// `vectorP` turned by `angle`, its length not kept. Between 90 and 270 degrees, 180 apart, the result points
/// backward along the turned line; the second form corrects that.
Vec2 GetDirectionFromAngle(Vec2 vectorP, float angle, Vec2 positionStart);
/// Nothing in the game calls `GetDirectionFromAngle_2`, `GetRotateDirection`, the two `LookAt` or
/// `DOLocalRotateQuaternion` yet: they turn an object to face a direction or a point.
Vec2 GetDirectionFromAngle_2(Vec2 vectorP, float angle, Vec2 positionStart);
/// True when the shorter turn from `from` to `to` is anticlockwise.
bool GetRotateDirection(float from, float to);

/// One frame's share of a turn that points the object's foot along `direction`, or at `position`.
void LookAtToDirection(Vec2 direction, Object& object, float speed);
void LookAtToDirectionAngleDetal(Vec2 direction, Object& object, float AngleDetal, float speed);
void LookAtToPosition(Vec2 position, Object& object, float speed);
void LookAtToPositionAngleDetal(Vec2 position, Object& object, float AngleDetal, float speed);
/// Eases the object's rotation toward `endValue`, and ends within 8 degrees of it.
Routine DOLocalRotateQuaternion(float endValue, float speedRotate, Ref<Object> objLookAt, Action actionComplete);

// Numbers and lists.

/// Cuts toward zero.
/// Nothing in the game calls `DecimalRounding` or the two aspect tests yet.
float DecimalRounding(float Num, int Round);
int gcd(int a, int b);
bool IsFourThreeAspect();
bool IsSixteenNineAspect();

/// Shuffles in place by as many random swaps as there are elements.
template <class List>
List& DisruptiveList(List& list) {
  const int count = static_cast<int>(std::size(list));
  for (int i = 0; i < count; ++i) {
    const int first = Random::Range(0, count);
    std::swap(list[first], list[Random::Range(0, count)]);
  }
  return list;
}
/// Nothing in the game calls these three names or `SelectionSortList` yet; the game shuffles with `DisruptiveList`.
auto& DisruptiveListObject(auto& list) { return DisruptiveList(list); }
auto& DisruptiveListSelf(auto& list) { return DisruptiveList(list); }
auto& DisruptiveArrayObject(auto& array) { return DisruptiveList(array); }

/// `compare` answers below, equal to or above 0.
template <class List, class Compare>
List& SelectionSortList(List& list, Compare compare) {
  const auto isLess = [&](const auto& a, const auto& b) { return compare(a, b) < 0; };
  for (auto next = list.begin(); next != list.end(); ++next) {
    std::iter_swap(next, std::min_element(next, list.end(), isLess));
  }
  return list;
}

/// A random number from `first` up to but not including `last` that is not in `diff`; `first` when there is none.
/// Nothing in the game calls `RandomCustom`, the two `RandomUnduplicated` or `SetPos` yet.
int RandomCustom(int first, int last, const std::vector<int>& diff);
/// A random element of `diff` other than `oldValue`, else `oldValue`.
int RandomUnduplicated(int oldValue, std::vector<int> diff);
/// A random element of `diff` that is not in `oldValues`, else 0.
int RandomUnduplicated(std::vector<int> diff, const std::vector<int>& oldValues);

/// How many of `numCount` items go in each row of a heap that is widest in the middle.
std::vector<int> SetPos(int numCount, int MaxERow);
/// Rows of 5, 6, 7 and so on, none longer than `MaxERow`.
std::vector<int> PosHandle(int numCount, int MaxERow);

}  // namespace pelmora::Helper
