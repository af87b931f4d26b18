/*
 * Keeps the builders of scenes and templates by name in the world's state, and turns a scene load
 * into a request that `RunPendingLoad` carries out. A plain load is built and switched in during
 * one call; an asynchronous one is built in one call and switched in by the next. At most one
 * request is pending, and a newer one replaces it. Templates are built at once, when asked for.
 */
#include "engine/core/scenes.h"

#include <map>
#include <optional>
#include <stdexcept>

#include "engine/core/guard.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct Request {
  std::string name;
  std::shared_ptr<SceneLoad> progress;
  Ref<Object> built;
};

struct Stage {
  std::map<std::string, Builder> scenes;
  std::map<std::string, Builder> templates;
  Ref<Object> current;
  std::optional<Request> request;
  Signal<> onUnloaded;
  Signal<> onLoaded;
};

Stage& TheStage() { return World::Current().State<Stage>(); }

Ref<Object> NewRoot(const std::string& name) {
  const Ref<Object> root = Object::Create(name);
  root->Stretch();
  return root;
}

void Ask(const std::string& name, std::shared_ptr<SceneLoad> progress) {
  Stage& stage = TheStage();
  if (!stage.scenes.contains(name)) throw std::invalid_argument("no scene is named " + name);
  // A replaced request drops the root it may have built, and its progress is marked done so that a
  // wait on `isDone` can end.
  if (stage.request && stage.request->built) stage.request->built->Destroy();
  if (stage.request && stage.request->progress) stage.request->progress->isDone = true;
  stage.request = {name, std::move(progress)};
}

}  // namespace

void Scenes::Register(const std::string& name, Builder builder) { TheStage().scenes[name] = std::move(builder); }

void Scenes::Load(const std::string& name) { Ask(name, nullptr); }

std::shared_ptr<const SceneLoad> Scenes::LoadAsync(const std::string& name) {
  const auto progress = std::make_shared<SceneLoad>();
  Ask(name, progress);
  return progress;
}

void Scenes::RunPendingLoad() {
  Stage& stage = TheStage();
  if (!stage.request) return;
  if (!stage.request->built) {
    const Ref<Object> root = stage.request->built = NewRoot(stage.request->name);
    Guard(root.Get(), [&] { stage.scenes.at(root->name)(root); });
    if (stage.request->progress) {
      stage.request->progress->progress = SceneLoad::kReady;
      return;
    }
  }
  // Taken out before anything is destroyed or signalled, so a load asked for by a listener becomes
  // a new request and leaves this root alone.
  const Request request = *std::exchange(stage.request, std::nullopt);
  if (stage.current) {
    stage.current->Destroy();
    // `Destroy` alone waits for the end of the frame; this removes the old scene before
    // `onUnloaded` and before the new one wakes.
    World::Current().DestroyPending();
    stage.onUnloaded.Emit();
  }
  stage.current = request.built;
  stage.current->SetParent(World::Current().Root());
  if (request.progress) *request.progress = {1, true};
  stage.onLoaded.Emit();
}

std::string Scenes::CurrentName() { return Root() ? Root()->name : ""; }
Ref<Object> Scenes::Root() { return TheStage().current; }
Ref<Object> Scenes::Survivors() { return World::Current().Survivors(); }
Signal<>& Scenes::OnUnloaded() { return TheStage().onUnloaded; }
Signal<>& Scenes::OnLoaded() { return TheStage().onLoaded; }

void Templates::Register(const std::string& path, Builder builder) { TheStage().templates[path] = std::move(builder); }

bool Templates::Has(const std::string& path) { return TheStage().templates.contains(path); }

std::vector<std::string> Templates::Under(const std::string& folder) {
  std::vector<std::string> paths;
  for (const auto& [path, builder] : TheStage().templates) {
    // The slash keeps `ui` from matching `uikit/button`.
    if (path.starts_with(folder + "/")) paths.push_back(path);
  }
  return paths;
}

Ref<Object> Templates::Load(const std::string& path) {
  if (!Has(path)) throw std::invalid_argument("no template at " + path);
  // `ui/shop` gives `shop`; without a slash, `npos` plus 1 wraps to 0 and keeps the whole path.
  const Ref<Object> root = NewRoot(path.substr(path.rfind('/') + 1));
  try {
    TheStage().templates.at(path)(root);
  } catch (...) {
    root->Destroy();
    throw;
  }
  return root;
}

Ref<Object> Templates::Instantiate(const std::string& path, Ref<Object> parent) {
  const Ref<Object> root = Load(path);
  // Before the first scene there is no root, so the object goes under the survivors.
  if (!parent) parent = Scenes::Root() ? Scenes::Root() : Scenes::Survivors();
  root->SetParent(parent);
  return root;
}

}  // namespace engine
