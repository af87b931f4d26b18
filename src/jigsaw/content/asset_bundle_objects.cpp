// The objects that a bundle's data stands for.

#include "engine/anim/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "jigsaw/board/level.h"
#include "jigsaw/content/asset_bundle.h"
#include "jigsaw/play/play_scene.h"

namespace pelmora {
namespace {

// The calls to Stretch and AddChild come before any component is added, so a caller can chain Add
// onto the finished layer.
Ref<Object> AddLayer(const Ref<Object>& parent, std::string name) {
  const Ref<Object> layer = parent->AddChild(std::move(name));
  layer->Stretch();
  return layer;
}

template <class Kind>
Ref<Kind> AddPicture(const Ref<Object>& parent, std::string name, const AssetBundle::Placed& placed) {
  // Bundles measure from the top left corner with y growing downwards, while Place takes the
  // centre with y growing upwards, hence the minus. A 40 by 60 sprite with its corner at (100,
  // 200) has its centre at (120, 230) and is placed at (120, -230).
  const Vec2 center = placed.corner + placed.sprite.size / 2.f;
  const Ref<Object> object = parent->AddChild(std::move(name));
  object->Place(anchor::kTopLeft, {center.x, -center.y}, placed.sprite.size);
  return object->Add<Kind>(placed.sprite);
}

Ref<GoalsPost> AddSlot(const Ref<Object>& region, const AssetBundle::Slot& data) {
  const Ref<SettleImage> picture = AddPicture<SettleImage>(region, fmt::format("Picture {}", data.id), data.picture);
  picture->color = kWhite.WithAlpha(0);
  picture->staysWhole = true;
  // The slot lies on a layer inside the picture's own node, so it covers the picture and moves
  // with it.
  const Ref<GoalsPost> slot = AddLayer(picture->Node(), fmt::format("Slot {}", data.id))->Add<GoalsPost>();
  slot->id = data.id;
  slot->thumnails = picture;
  return slot;
}

}  // namespace

Ref<Object> AssetBundle::LoadFirstAsset() const {
  const Ref<Object> root = Object::Create("Board");
  root->size = kBoardSize;
  const Ref<Level> board = root->Add<Level>();
  board->realLevel = level;
  board->isEventLevel = isEvent;
  board->Description = title;
  if (background) board->bgImg = AddLayer(root, "bgImg")->Add<Image>(background);

  for (const Region& region : regions) {
    const Ref<Object> object = AddLayer(root, fmt::format("Region {}", board->lsGrass.size() + 1));
    // Only the first region starts active. This must run before the emplace_back below, while
    // lsGrass is still empty; the name above also counts on that, giving "Region 1" first.
    object->SetActive(board->lsGrass.empty());
    const Ref<Grass> grass = board->lsGrass.emplace_back(object->Add<Grass>());
    grass->outLine = AddPicture<Image>(object, "outLine", region.outline);
    for (const Slot& slot : region.slots) {
      // Each slot goes into its region's list and the board's flat one, which therefore runs
      // region by region.
      board->lsDataGoalsPost.push_back(grass->lsGoalsPost.emplace_back(AddSlot(object, slot)));
    }
  }

  if (rig) {
    const Ref<Object> living = AddLayer(root, "skeletonGraphic");
    living->Add<Canvas>(CanvasLayer::Default, PlayScene::kOverPlayArea);
    board->skeletonGraphic = living->Add<SkeletonGraphic>(rig);
  }
  return root;
}

}  // namespace pelmora
