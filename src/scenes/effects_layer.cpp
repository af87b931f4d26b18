/*
 * Builds the effects canvas under the app's root, with one money effect on it that serves as the
 * controller's prefab.
 */
#include "scenes/effects_layer.h"

#include "scenes/kit/kit.h"
#include "screens/effects/money_effect_controller.h"

namespace pelmora {

Ref<MoneyEffectController> BuildEffectsLayer(Ref<Object> appRoot) {
  const Ref<Object> layer = kit::Fill(appRoot, "Effects");
  layer->Add<Canvas>(CanvasLayer::Effects);

  const Ref<Object> root = kit::Group(layer, "MoneyEffect");
  // This object is only a pattern, so it is switched off before any visible part is added.
  root->SetActive(false);
  const Ref<MoneyEffect> effect = root->Add<MoneyEffect>();
  effect->canvasGroup = root->Add<CanvasGroup>();
  const Ref<Object> body = effect->childObj = kit::Group(root, "childObj");
  effect->textPlate = kit::Plate(body, "textPlate", {.radius = 44, .size = {400, 100}});
  // The same radius as the plate makes the rim follow its corners.
  kit::Plate(effect->textPlate->Node(), "Rim", {.color = theme::kShadow, .radius = 44})->stroke = 4;
  effect->textContent = kit::Label(body, "textContent", {.size = {940, 300}});
  effect->iconItem = kit::Icon(body, "iconItem", {.size = {120, 120}});
  effect->addValueTxt = kit::Label(
      body, "addValueTxt", {.fontSize = theme::kTitleSize, .align = Align::Start, .at = {190, 0}, .size = {260, 100}});
  effect->addValueTxt->style.outline = 6;

  const Ref<MoneyEffectController> controller = layer->Add<MoneyEffectController>();
  controller->moneyEffectPrefab = effect;
  // The pool's parent is the layer, which stays active, and not the switched-off prefab.
  controller->parentPool = layer;
  return controller;
}

}  // namespace pelmora
