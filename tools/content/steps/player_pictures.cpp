/*
 * Renders each avatar drawing to a PNG at its own size, and fits the flags installed on the system
 * to 72 by 50 pixels. Each avatar is a step of its own, while the flags share one, so a change to
 * one flag changes the key of the whole set. Without flags the build gets a warning and no flag
 * step.
 */
#include "content/raster.h"
#include "content/steps.h"

namespace content {
namespace {

constexpr char kFlagFolder[] = "/usr/share/iso-flags-png-320x240";
constexpr int kFlagWidth = 72, kFlagHeight = 50;

Files MakeAvatar(const Path& source) {
  const Svg svg(engine::ReadFile(source));
  return {{"avatars/" + source.stem().string() + ".png", engine::EncodePng(svg.Render(svg.Width(), svg.Height()))}};
}

Files MakeFlags(const std::vector<Path>& sources) {
  Files files;
  for (const Path& source : sources) {
    const Bitmap flag = engine::DecodeBitmap(engine::ReadFile(source));
    // Cropping comes first, so that an empty margin does not count toward the size to be covered.
    files.push_back({"flags/" + source.filename().string(),
                     engine::EncodePng(ScaleToCover(Crop(flag, VisibleBox(flag)), kFlagWidth, kFlagHeight))});
  }
  return files;
}

}  // namespace

void BuildPlayerPictures(Build& build) {
  for (const Path& source : FilesUnder(build.Assets() / "avatars")) {
    Fingerprint inputs(STEP_RECIPE);
    inputs.AddFile(source);
    build.Make("avatars/" + source.filename().string(), inputs, std::bind(MakeAvatar, source));
  }

  std::vector<Path> flags = FilesUnder(kFlagFolder);
  // Only names of two characters stay: "fr.png" does, "gb-eng.png" does not.
  std::erase_if(flags, [](const Path& file) { return file.stem().string().size() != 2; });
  if (flags.empty()) return build.Warn(std::string("there are no flags in ") + kFlagFolder);
  Fingerprint inputs(STEP_RECIPE);
  for (const Path& flag : flags) inputs.AddFile(flag);
  build.Make("flags", inputs, std::bind(MakeFlags, flags));
}

}  // namespace content
