/*
 * Renders the icon drawing to a PNG at the drawing's own size, in a step keyed by the recipe and
 * the source.
 */
#include "content/raster.h"
#include "content/steps.h"

namespace content {

void BuildIcon(Build& build) {
  const Path source = build.Assets() / "icon.svg";
  Fingerprint inputs(STEP_RECIPE);
  inputs.AddFile(source);
  build.Make("icon.svg", inputs, [source]() -> Files {
    const Svg svg(engine::ReadFile(source));
    return {{"packaged/icon.png", engine::EncodePng(svg.Render(svg.Width(), svg.Height()))}};
  });
}

}  // namespace content
