#pragma once

#include "app/prelude.h"

/// The game's look in numbers: a picture book on a wooden table.
namespace pelmora::theme {

constexpr Color kPaper = Color::Hex(0xFBF4E6);
/// Wells, tracks and dividers: paper pressed in.
constexpr Color kSand = Color::Hex(0xEFE2C9);
constexpr Color kCard = Color::Hex(0xFFFFFF);
constexpr Color kInk = Color::Hex(0x3B3350);
constexpr Color kMuted = Color::Hex(0x7A7290);
/// Go on.
constexpr Color kTeal = Color::Hex(0x1F9D8F);
/// Hearts and badges.
constexpr Color kCoral = Color::Hex(0xEE6C55);
/// Rewards and hints.
constexpr Color kSun = Color::Hex(0xFFC24B);
/// The story's tray.
constexpr Color kSky = Color::Hex(0x6FBEE5);
constexpr Color kWood = Color::Hex(0xC9925C);
constexpr Color kShadow = Color::Hex(0x5A3E22, 0.18f);

constexpr float kTitleSize = 64;
constexpr float kButtonTextSize = 44;
constexpr float kBodySize = 40;
constexpr float kSmallestTextSize = 32;

constexpr float kCorner = 36;
constexpr float kButtonSide = 120;
constexpr float kTopBarHeight = 170;
/// The lowest strip of the screen belongs to the banner; no control goes there.
constexpr float kBannerHeight = 160;

}  // namespace pelmora::theme
