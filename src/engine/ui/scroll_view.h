#pragma once

#include <map>

#include "engine/ui/input.h"
#include "engine/ui/layout.h"

namespace engine {

/// Slides `content` inside its parent, the viewport, with inertia and elastic ends. The content's pivot and anchors
/// are at its start: the left for a horizontal view, the top for a vertical one. While the component is disabled
/// the content stays where it is.
class ScrollView : public Component, public DragHandler {
 public:
  explicit ScrollView(Axis axis = Axis::Vertical) : axis(axis) {}

  Axis axis;
  Ref<Object> content;

  /// Makes a clipped viewport and its content under `object`, and adds the view.
  template <class View = ScrollView>
  static Ref<View> Build(Object& object, Axis axis) {
    const Ref<Object> content = BuildContent(object, axis);
    const Ref<View> view = object.Add<View>(axis);
    view->content = content;
    return view;
  }

  /// How far the content is scrolled from its start.
  float Offset() const;
  float MaxOffset() const;
  float ViewLength() const;
  /// Goes there at once, within the ends.
  void JumpTo(float offset);
  void StopMovement() { velocity_ = 0; }
  bool IsDragging() const { return isDragging_; }

  void OnGrab() override { StopMovement(); }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent&) override { isDragging_ = false; }
  void OnWheel(float notches) override;

  void LateUpdate() override;
  void OnDisable() override;
  void Draw(Presenter& presenter) override;

 protected:
  /// One frame's movement with no finger on it.
  virtual void Coast(float seconds);
  void SetOffset(float offset);
  float Velocity() const { return velocity_; }

 private:
  static Ref<Object> BuildContent(Object& object, Axis axis);
  float Along(Vec2 worldPoint) const;

  bool isDragging_ = false;
  float dragAnchor_ = 0;
  float lastOffset_ = 0;
  float velocity_ = 0;
  std::int64_t lastFrame_ = -1;
};

/// A scroll view that comes to rest on a page. Each child of the content is one, as large as the viewport.
class PageScroller : public ScrollView {
 public:
  using ScrollView::ScrollView;

  Signal<int> onPageChanged;

  int PageCount() const { return content->ChildCount(); }
  int CurrentPage() const { return page_; }
  void GoToPage(int page);

  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(float notches) override { GoToPage(page_ + (notches < 0 ? 1 : -1)); }
  void LateUpdate() override;

 protected:
  void Coast(float seconds) override;

 private:
  int page_ = 0;
};

/// A vertical scroll view of any number of equal rows that keeps only those in sight alive.
class RecyclingList : public ScrollView {
 public:
  using ScrollView::ScrollView;

  /// Makes a row, new or used before, show the entry `index`.
  using Filler = std::function<void(Ref<Object> row, int index)>;

  /// Shows `count` copies of `rowTemplate`, from the top. `fill` is called only while `owner` lives.
  void Reload(int count, float rowHeight, Ref<Object> rowTemplate, Owner owner, Filler fill);
  /// Puts that row at the top of the view, as far as the ends allow.
  void JumpToRow(int index) { JumpTo(index * rowHeight_); }

  void LateUpdate() override;

 private:
  void ShowRowsInSight();

  int count_ = 0;
  float rowHeight_ = 1;
  Ref<Object> template_;
  Filler fill_;
  std::map<int, Ref<Object>> shown_;
  std::vector<Ref<Object>> spare_;
};

}  // namespace engine
