#pragma once

#include "engine/core/object.h"

namespace engine {

enum class Axis { Horizontal, Vertical };

/// Arranges its object's active children every frame while it is enabled. It sets their anchors to its top left
/// corner and their positions; their sizes are their own.
class LayoutGroup : public Component {
 public:
  Insets padding;
  /// Where the children go when there is room to spare.
  Vec2 alignment = anchor::kCenter;

  /// The size that would just hold the children.
  virtual Vec2 PreferredSize() const = 0;
  virtual void Arrange() = 0;
  void LateUpdate() override { Arrange(); }

 protected:
  std::vector<Object*> Items() const;
  Vec2 Padding() const { return {padding.left + padding.right, padding.top + padding.bottom}; }
  /// The top left corner, counted right and down, of a block of that size.
  Vec2 Origin(Vec2 block) const;
  static void Put(Object& item, Vec2 corner);
};

/// A row from the left or a column from the top.
class LineLayout : public LayoutGroup {
 public:
  explicit LineLayout(Axis axis = Axis::Horizontal, float spacing = 0) : axis(axis), spacing(spacing) {}

  Axis axis;
  float spacing;

  Vec2 PreferredSize() const override;
  void Arrange() override;
};

/// Cells of one size, as many to a row as fit.
class GridLayout : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  /// A last row that is not full lies where `alignment` puts it, as the whole block does, rather than at the left.
  bool alignsLastRow = false;

  Vec2 PreferredSize() const override;
  void Arrange() override;

 private:
  int Columns(int count) const;
};

/// Fits its object's width or height to the layout group on it, every frame while it is enabled.
class SizeFitter : public Component {
 public:
  explicit SizeFitter(Axis axis = Axis::Horizontal) : axis(axis) {}

  Axis axis;

  void Fit();
  void LateUpdate() override { Fit(); }
};

}  // namespace engine
