#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace engine {

/// Fills a dormant, screen-sized root with objects and wires them; it all wakes together afterwards.
using Builder = std::function<void(Ref<Object> root)>;

/// How far an asynchronous scene load has come. The progress stays at `kReady` until the scene is switched in.
struct SceneLoad {
  static constexpr float kReady = 0.9f;
  float progress = 0;
  bool isDone = false;
};

/// The scenes, by name. One is shown at a time; loading another destroys it at the end of the frame.
class Scenes {
 public:
  static void Register(const std::string& name, Builder builder);
  /// Throws for a name that is not registered.
  static void Load(const std::string& name);
  /// Builds the scene in one frame and switches to it in a later one.
  static std::shared_ptr<const SceneLoad> LoadAsync(const std::string& name);

  /// Empty before the first scene.
  static std::string CurrentName();
  static Ref<Object> Root();
  /// The parent of the objects that outlive scenes. Screen-sized, like a scene's root.
  static Ref<Object> Survivors();
  static void KeepAcrossScenes(Object& object) { object.SetParent(Survivors()); }

  /// The first component of that class on the screen's tree, active or not.
  template <class T>
  static Ref<T> Find() {
    return Survivors()->Parent()->GetInChildren<T>();
  }

  /// After the old scene is destroyed.
  static Signal<>& OnUnloaded();
  /// After the new scene has woken and before it starts.
  static Signal<>& OnLoaded();

 private:
  friend class World;
  static void RunPendingLoad();
};

/// Packaged objects, by resource path. Each request builds a new one.
class Templates {
 public:
  static void Register(const std::string& path, Builder builder);
  static bool Has(const std::string& path);
  /// The paths registered in a folder, sorted.
  static std::vector<std::string> Under(const std::string& folder);

  /// A dormant object named after the last part of `path`, unless its builder names it. Throws when there is none.
  static Ref<Object> Load(const std::string& path);
  /// The same, put under `parent` or else in the current scene.
  static Ref<Object> Instantiate(const std::string& path, Ref<Object> parent = nullptr);

  template <class T>
  static Ref<T> Instantiate(const std::string& path, Ref<Object> parent = nullptr) {
    return Instantiate(path, std::move(parent))->Get<T>();
  }
};

}  // namespace engine
