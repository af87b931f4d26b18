#pragma once

#include <memory>

#include "app/prelude.h"
#include "engine/ui/graphic.h"

namespace pelmora {

/// The two values that a settling picture is drawn with.
struct SettleMaterial {
  /// 0 is plain; higher is washed toward warm white.
  float _StrongTintFade = 0;
  /// From 0 to 1: how far the glowing dissolve has come.
  float _FullAlphaDissolveFade = 1;
};

/// The materials of the settle effect. The packaged resource "GameAssets" holds the one instance.
class GameAssets : public Component {
 public:
  /// Shared by every picture until its own dissolve starts.
  std::shared_ptr<SettleMaterial> _colorChange = std::make_shared<SettleMaterial>();
  /// Copied for each dissolve.
  SettleMaterial _shaderChange{._FullAlphaDissolveFade = 0};

  static Ref<GameAssets> Instance();
};

/// An image that is drawn with a `SettleMaterial`.
class SettleImage : public Image {
 public:
  using Image::Image;

  /// The shared tint material while this is null.
  std::shared_ptr<SettleMaterial> material;
  /// On: the picture is whole throughout and the dissolve is a gleam that crosses it. Off: it appears out of it.
  bool staysWhole = false;

  SettleMaterial& Material() const { return material ? *material : *GameAssets::Instance()->_colorChange; }

 protected:
  void Paint(Presenter& presenter, const Rect& rect) override;
};

/// The base of a place whose picture flashes and dissolves when it is filled: a board's slot or a story's target.
class SettleEffect : public Component {
 public:
  Ref<SettleImage> thumnails;
  float colorValue = 0;
  float fadeValue = 0;
  TaskHandle goalsPostCoroutine;

 protected:
  /// Pops and tints the picture. Then it gets its own dissolve material, a running dissolve is stopped, and `then`
  /// runs.
  void Flash(Action then);
  /// One step a frame.
  Routine Dissolve();
};

}  // namespace pelmora
