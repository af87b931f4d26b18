#include "engine/render/renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/screen.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr Color kLetterbox = Color::Hex(0x2A2438);

/// Draws into the screen's viewport of the bound target, which clears to the letterbox's colour.
void AimAtViewport() {
  const Rect viewport = Screen::Viewport();
  glViewport(static_cast<GLint>(viewport.min.x), static_cast<GLint>(viewport.min.y),
             static_cast<GLsizei>(viewport.Size().x), static_cast<GLsizei>(viewport.Size().y));
  glClearColor(kLetterbox.r, kLetterbox.g, kLetterbox.b, 1);
}

constexpr const char* kAttributes[] = {"aPosition", "aUv", "aColor", "aEffects"};

constexpr const char* kVertexShader = R"(
attribute vec2 aPosition, aUv;
attribute vec4 aColor, aEffects;
uniform vec2 uScreen;
varying vec2 vUv, vPlace;
varying vec4 vColor, vEffects;
void main() {
  vUv = aUv;
  vPlace = aPosition;
  vColor = aColor;
  vEffects = aEffects;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

// Without a GPU every instruction is paid for in every pixel, so a batch gets a build of the shader with only the
// parts that it uses: a picture drawn as it is, as a sliding card is, only samples it.
constexpr const char* kFragmentShader = R"(
precision highp float;
uniform sampler2D uTexture;
varying vec2 vUv, vPlace;
varying vec4 vColor, vEffects;
void main() {
#ifdef PLAIN
  gl_FragColor = texture2D(uTexture, vUv);
#else
#ifdef TEXTURE
  vec4 color = max(texture2D(uTexture, vUv), vEffects.w);
#else
  vec4 color = vec4(1.0);
#endif
  color *= vColor;
#ifdef EFFECTS
  vec3 light = vec3(1.0, 0.97, 0.86) * color.a;
  color.rgb = mix(color.rgb, vec3(dot(color.rgb, vec3(0.26, 0.5, 0.1)) + 0.14 * color.a), vEffects.x);
  vec2 wave = abs(fract(vPlace * 0.013) * 2.0 - 1.0);
  wave = abs(fract(vPlace * 0.011 + wave.yx * wave.yx * (3.0 - 2.0 * wave.yx) * 0.45) * 2.0 - 1.0);
  float ahead = (wave.x + wave.y) * 0.5 + 0.3 - vEffects.z * 1.3;
  color.rgb = mix(color.rgb, light, max(vEffects.y, clamp(1.0 - ahead / 0.3, 0.0, 1.0)));
  color *= clamp(ahead / 0.06, 0.0, 1.0);
#endif
  gl_FragColor = color;
#endif
})";

void AttachShader(GLuint program, GLenum kind, const std::string& source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  glDeleteShader(shader);
}

/// A strip at a time, because fresh memory for a whole page of zeros costs more than the copying does.
void ClearBoundTexture(int width, int height) {
  constexpr int kStripHeight = 16;
  const Bitmap strip = Bitmap::Blank(width, kStripHeight);
  for (int y = 0; y < height; y += kStripHeight) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, std::min(kStripHeight, height - y), GL_RGBA, GL_UNSIGNED_BYTE,
                    strip.pixels.data());
  }
}

GLuint NewTexture(int width, int height, const void* pixels, bool hasMipmaps = false) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Told of the mipmaps only after the pixels, a driver makes room anew and for a moment holds the picture twice.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  if (!pixels) ClearBoundTexture(width, height);
  return name;
}

/// Each pixel is the mean of four. A side of one pixel stays so.
Bitmap Halved(const Bitmap& bitmap) {
  constexpr int kChannels = Bitmap::kChannels;
  Bitmap half = Bitmap::Blank(std::max(bitmap.width / 2, 1), std::max(bitmap.height / 2, 1));
  const int stride = bitmap.width * kChannels;
  const int right = bitmap.width > 1 ? kChannels : 0, below = bitmap.height > 1 ? stride : 0;
  std::uint8_t* to = half.pixels.data();
  for (int y = 0; y < half.height; ++y) {
    // Of an odd number of rows the middle one is left out, which shifts the picture least.
    const int row = (y * bitmap.height + half.height / 2) / half.height;
    const std::uint8_t* from = bitmap.pixels.data() + row * stride;
    for (const std::uint8_t* end = to + half.width * kChannels; to != end; from += kChannels) {
      for (int channel = 0; channel < kChannels; ++channel, ++from) {
        *to++ = (from[0] + from[right] + from[below] + from[below + right] + 2) / 4;
      }
    }
  }
  return half;
}

/// Not left to the driver, which without a GPU first compiles a shader for it and so holds up the loading screen.
void UploadMipmaps(const Bitmap& larger, int level = 1) {
  if (larger.width == 1 && larger.height == 1) return;
  const Bitmap half = Halved(larger);
  glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, half.width, half.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               half.pixels.data());
  UploadMipmaps(half, level + 1);
}

/// In window pixels.
Rect ScissorOf(const Rect& clip) {
  const Rect viewport = Screen::Viewport();
  const Vec2 scale = viewport.Size() / Screen::Size();
  const Vec2 low = viewport.min + clip.min * scale, high = viewport.min + clip.max * scale;
  const auto pixel = [](float value) { return std::round(value); };
  return {{pixel(low.x), pixel(low.y)}, {pixel(high.x), pixel(high.y)}};
}

void SetScissor(const Rect& pixels) {
  const auto whole = [](float value) { return static_cast<GLint>(value); };
  glScissor(whole(pixels.min.x), whole(pixels.min.y), std::max(0, whole(pixels.max.x) - whole(pixels.min.x)),
            std::max(0, whole(pixels.max.y) - whole(pixels.min.y)));
}

constexpr const char* kCopyVertexShader = R"(
attribute vec2 aPosition;
varying vec2 vUv;
void main() {
  vUv = aPosition * 0.5 + 0.5;
  gl_Position = vec4(aPosition, 0.0, 1.0);
})";

constexpr const char* kCopyFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
void main() { gl_FragColor = texture2D(uTexture, vUv); })";

/// Of a picture `width` along and `height` across, the middle band where every pixel is opaque: the longest run along
/// the middle line, grown to either side while the lines there hold it whole. Empty when the middle line has little
/// that is opaque.
template <class IsOpaque>
Rect OpaqueBand(int width, int height, const IsOpaque& isOpaque) {
  if (width <= 0 || height <= 0) return {};
  const int middle = height / 2;
  int first = 0, last = 0;
  for (int x = 0; x < width;) {
    if (!isOpaque(x, middle)) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < width && isOpaque(x, middle)) ++x;
    if (x - start > last - first) first = start, last = x;
  }
  if ((last - first) * 4 < width) return {};
  const auto holds = [&](int y) {
    for (int x = first; x < last; ++x) {
      if (!isOpaque(x, y)) return false;
    }
    return true;
  };
  int low = middle, high = middle + 1;
  while (low > 0 && holds(low - 1)) --low;
  while (high < height && holds(high)) ++high;
  return {{static_cast<float>(first), static_cast<float>(low)}, {static_cast<float>(last), static_cast<float>(high)}};
}

/// Of pixels from the lowest row up, the opaque band across the middle and the one down it. Between them they cover
/// all of a card with rounded corners but the corners: the first stops short of the rounding at the top and the
/// bottom, the second at the sides.
std::array<Rect, 2> OpaqueMiddle(const Bitmap& pixels) {
  const auto isOpaque = [&](int x, int y) { return pixels.At(x, y)[3] == 255; };
  const Rect down = OpaqueBand(pixels.height, pixels.width, [&](int y, int x) { return isOpaque(x, y); });
  return {OpaqueBand(pixels.width, pixels.height, isOpaque), Rect{{down.min.y, down.min.x}, {down.max.y, down.max.x}}};
}

/// `areas` less `hole`.
std::vector<Rect> Without(const std::vector<Rect>& areas, const Rect& hole) {
  std::vector<Rect> rest;
  for (const Rect& area : areas) {
    const Rect cut = area.Intersection(hole);
    if (cut.IsEmpty()) {
      rest.push_back(area);
      continue;
    }
    const Rect pieces[] = {{area.min, {area.max.x, cut.min.y}},
                           {{area.min.x, cut.max.y}, area.max},
                           {{area.min.x, cut.min.y}, {cut.min.x, cut.max.y}},
                           {{cut.max.x, cut.min.y}, {area.max.x, cut.max.y}}};
    for (const Rect& piece : pieces) {
      if (!piece.IsEmpty()) rest.push_back(piece);
    }
  }
  return rest;
}

}  // namespace

Renderer::Renderer() : transparent_(NewTexture(1, 1, nullptr)) {
  const std::string_view extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  mipmapsAnySize_ = extensions.find("GL_OES_texture_npot") != std::string_view::npos;
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (GLuint i = 0; i < std::size(kAttributes); ++i) glEnableVertexAttribArray(i);
}

Renderer::~Renderer() {
  for (const Target& target : {kept_, apart_, backdrop_}) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.texture);
  }
  if (copyProgram_) glDeleteProgram(copyProgram_);
  glDeleteFramebuffers(1, &pictureFramebuffer_);
  for (const GpuTexture& texture : textures_) glDeleteTextures(1, &texture.name);
  glDeleteTextures(1, &transparent_);
  for (const GLuint program : programs_) glDeleteProgram(program);
}

unsigned Renderer::Program(const DrawList::Batch& batch) {
  const bool withTexture = batch.texture != nullptr, withEffects = batch.hasEffects;
  const bool isPlain = withTexture && !withEffects && batch.isPlain;
  GLuint& program = isPlain ? programs_[4] : programs_[withTexture + 2 * withEffects];
  if (program) return program;
  program = glCreateProgram();
  AttachShader(program, GL_VERTEX_SHADER, kVertexShader);
  AttachShader(program, GL_FRAGMENT_SHADER,
               std::string(isPlain ? "#define PLAIN\n" : "") + (withTexture ? "#define TEXTURE\n" : "") +
                   (withEffects ? "#define EFFECTS\n" : "") + kFragmentShader);
  for (GLuint i = 0; i < std::size(kAttributes); ++i) glBindAttribLocation(program, i, kAttributes[i]);
  glLinkProgram(program);
  GLint isLinked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
  if (!isLinked) throw std::runtime_error("the graphics driver refuses the shader");
  return program;
}

void Renderer::FreeReleasedTextures() {
  const std::size_t freed = std::erase_if(textures_, [](const GpuTexture& texture) {
    if (!texture.isWanted.expired()) return false;
    glDeleteTextures(1, &texture.name);
    return true;
  });
  if (freed == 0) return;
  // A software driver holds on to the last frame's textures until it starts another, which would be only after the next
  // scene's have been decoded. The next frame is then drawn whole.
  glFinish();
  glDisable(GL_SCISSOR_TEST);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  holdsLastFrame_ = false;
}

bool Renderer::Upload(const DrawList& list) {
  FreeReleasedTextures();
  bool hasChanged = false;
  for (const DrawList::Batch& batch : list.Batches()) {
    if (batch.texture && Upload(*batch.texture)) {
      hasChanged = true;
      repainted_.push_back(batch.texture.get());
    }
  }
  return hasChanged;
}

bool Renderer::HasAllOf(const DrawList& list) const {
  return std::ranges::all_of(list.Batches(),
                             [](const auto& batch) { return !batch.texture || batch.texture->gpuName_; });
}

bool Renderer::Upload(Texture& texture) {
  if (texture.drawing_) return DrawPicture(texture);
  const std::vector<Texture::Patch> patches = texture.TakePatches();
  if (patches.empty()) return false;
  const int width = static_cast<int>(texture.Size().x), height = static_cast<int>(texture.Size().y);
  // Atlases hold icons, which are shown far smaller than they were drawn.
  const bool hasMipmaps = !texture.isBlank_ && std::has_single_bit<unsigned>(width) &&
                          (mipmapsAnySize_ || std::has_single_bit<unsigned>(height));
  if (!texture.gpuName_) {
    const GLuint name =
        NewTexture(width, height, texture.isBlank_ ? nullptr : patches[0].pixels.pixels.data(), hasMipmaps);
    texture.gpuName_ = std::make_shared<unsigned>(name);
    textures_.push_back({name, texture.gpuName_});
  }
  if (texture.isBlank_) {
    glBindTexture(GL_TEXTURE_2D, *texture.gpuName_);
    for (const auto& [x, y, patch] : patches) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, patch.width, patch.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      patch.pixels.data());
    }
  } else if (hasMipmaps) {
    UploadMipmaps(patches[0].pixels);
    // Work left queued keeps its textures alive in the driver long after they are deleted.
    glFinish();
  }
  return true;
}

bool Renderer::DrawPicture(Texture& texture) {
  Texture::Drawing& drawing = *texture.drawing_;
  // What it shows may be shown nowhere else, and so be painted anew only here. Where it is shown elsewhere too, the
  // frame has to know that it changed.
  for (const DrawList::Batch& batch : drawing.list.Batches()) {
    if (batch.texture && Upload(*batch.texture)) {
      repainted_.push_back(batch.texture.get());
      drawing.isDue = true;
    }
  }
  if (!drawing.isDue || !HasAllOf(drawing.list)) return false;
  drawing.isDue = false;
  const auto width = static_cast<GLsizei>(texture.Size().x), height = static_cast<GLsizei>(texture.Size().y);
  if (!texture.gpuName_) {
    GLuint name = 0;
    glGenTextures(1, &name);
    texture.gpuName_ = std::make_shared<unsigned>(name);
    textures_.push_back({name, texture.gpuName_});
  }
  glBindTexture(GL_TEXTURE_2D, *texture.gpuName_);
  if (drawing.madeSize != texture.Size()) {
    // Drawn where the window's pixels are, and shown at whole pixels from there, so copied pixel for pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    drawing.madeSize = texture.Size();
  }
  GLint shown = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &shown);
  if (!pictureFramebuffer_) glGenFramebuffers(1, &pictureFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, *texture.gpuName_, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error("the graphics driver cannot draw into a picture");
  }
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  const Space space{drawing.span, texture.Size()};
  DrawBatches(drawing.list, nullptr, {}, {}, &space);
  // Read back once for each time that it is drawn, as a card is when it starts to slide, so that each frame of the
  // slide can leave out the layers under its opaque middle, and draw that middle without blending.
  Bitmap pixels = Bitmap::Blank(width, height);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.pixels.data());
  texture.opaque_ = OpaqueMiddle(pixels);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(shown));
  return true;
}

void Renderer::Draw(const DrawList& list, const Areas& areas) {
  // Where swapping does not wait, a slow driver would queue frame upon frame, each with memory of its own. Where the
  // last frame is done already, the wait costs all the same: a software rasteriser wakes every one of its threads.
  if (!shownFramesFinished_) glFinish();
  AimAtViewport();
  const std::vector<size_t> from = BatchStartsAfter(list, backdropItems_);
  // Under an opaque picture in front of it, the backdrop need not be copied first.
  const std::vector<Rect> opaque = areas && backdropItems_ > 0 ? OpaqueAfterBackdrop(list) : std::vector<Rect>{};
  // The backdrop already holds the clear and the meshes under the rest, but where it missed a change.
  const auto start = [&](const Rect* area, bool fromBackdrop) {
    if (fromBackdrop) {
      if (!area) return Copy(backdrop_, nullptr);
      std::vector<Rect> uncovered{*area};
      for (const Rect& hole : opaque) uncovered = Without(uncovered, hole);
      for (const Rect& piece : uncovered) Copy(backdrop_, &piece);
      return;
    }
    if (area) {
      glEnable(GL_SCISSOR_TEST);
      SetScissor(*area);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glClear(GL_COLOR_BUFFER_BIT);
  };
  if (!areas) {
    if (backdropItems_ > 0) RepaintStale(list);
    start(nullptr, backdropItems_ > 0);
    DrawBatches(list, nullptr, from, {});
    holdsLastFrame_ = true;
    return;
  }
  for (const Rect& area : *areas) {
    const bool fromBackdrop = backdropItems_ > 0 && !IsStale(area);
    start(&area, fromBackdrop);
    DrawBatches(list, &area, fromBackdrop ? std::span<const size_t>(from) : std::span<const size_t>(), {});
  }
}

std::vector<Rect> Renderer::OpaqueBands(const DrawList& list, const DrawList::Batch& batch, size_t first,
                                        const Rect& within) {
  const Texture* texture = batch.texture.get();
  if (!texture || !texture->gpuName_ || first + 6 > batch.indices.size() ||
      std::ranges::all_of(texture->opaque_, [](const Rect& band) { return band.IsEmpty(); })) {
    return {};
  }
  Rect bounds{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  bool isPlain = true;
  for (size_t k = 0; k < 6; ++k) {
    const Vertex& corner = list.Vertices()[batch.indices[first + k]];
    bounds = bounds.Union({corner.position, corner.position});
    isPlain &= corner.IsPlain();
  }
  for (size_t k = 0; k < 6 && isPlain; ++k) {
    const Vertex& corner = list.Vertices()[batch.indices[first + k]];
    isPlain = corner.position.x == (corner.uv.x == 0 ? bounds.min.x : bounds.max.x) &&
              corner.position.y == (corner.uv.y == 0 ? bounds.min.y : bounds.max.y) &&
              (corner.uv.x == 0 || corner.uv.x == 1) && (corner.uv.y == 0 || corner.uv.y == 1);
  }
  if (!isPlain) return {};
  std::vector<Rect> bands;
  const Vec2 scale = bounds.Size() / texture->Size();
  for (const Rect& band : texture->opaque_) {
    const Rect world{bounds.min + band.min * scale, bounds.min + band.max * scale};
    // A pixel in from each side, for where the window's pixels round.
    const Rect pixels = ScissorOf(world.Intersection(within)).Grown(-1);
    if (!pixels.IsEmpty()) bands.push_back(pixels);
  }
  return bands;
}

std::vector<Rect> Renderer::OpaqueAfterBackdrop(const DrawList& list) const {
  // Kept to a few, since each cuts every area that it reaches into as many as four copies: two cards, each with a band
  // across and one down.
  constexpr size_t kMostHoles = 4;
  std::vector<Rect> opaque;
  for (size_t i = backdropItems_; i < list.Items().size() && opaque.size() < kMostHoles; ++i) {
    const DrawList::Item& item = list.Items()[i];
    for (const Rect& band : OpaqueBands(list, list.Batches()[item.batch], item.firstIndex, item.shown)) {
      if (opaque.size() < kMostHoles) opaque.push_back(band);
    }
  }
  return opaque;
}

bool Renderer::IsStale(const Rect& area) const {
  return std::ranges::any_of(stale_, [&](const Rect& stale) { return stale.Overlaps(area); });
}

void Renderer::RepaintStale(const DrawList& list) {
  if (stale_.empty()) return;
  GLint shown = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &shown);
  Bind(backdrop_, backdrop_.size);
  AimAtViewport();
  const std::vector<size_t> to = BatchStartsAfter(list, backdropItems_);
  for (const Rect& area : std::exchange(stale_, {})) {
    glEnable(GL_SCISSOR_TEST);
    SetScissor(area);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawBatches(list, &area, {}, to);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(shown));
}

std::vector<size_t> Renderer::BatchStartsAfter(const DrawList& list, size_t items) const {
  if (items == 0) return {};
  std::vector<size_t> starts;
  for (const DrawList::Batch& batch : list.Batches()) starts.push_back(batch.indices.size());
  for (size_t i = items; i < list.Items().size(); ++i) {
    const DrawList::Item& item = list.Items()[i];
    starts[item.batch] = std::min<size_t>(starts[item.batch], item.firstIndex);
  }
  return starts;
}

void Renderer::KeepBackdrop(const DrawList& list, size_t items, Vec2 windowSize) {
  Bind(backdrop_, windowSize);
  backdropItems_ = 0;
  stale_.clear();
  AimAtViewport();
  glDisable(GL_SCISSOR_TEST);
  glClear(GL_COLOR_BUFFER_BIT);
  DrawBatches(list, nullptr, {}, BatchStartsAfter(list, items));
  backdropItems_ = items;
  ++backdropsDrawn_;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::RepaintBackdrop(const DrawList& list, size_t items, const Areas& areas, Vec2 windowSize) {
  if (!areas || backdropItems_ == 0 || backdrop_.size != windowSize) return KeepBackdrop(list, items, windowSize);
  // Where it changed, each frame draws everything while it stays so, which costs what a repaint there would, without
  // a pass of its own into another picture: a software rasteriser pays for each such pass with a wake of every one of
  // its threads. Once those parts add up, they are repainted.
  for (const Rect& area : *areas) {
    const auto overlapping = std::ranges::find_if(stale_, [&](const Rect& stale) { return stale.Overlaps(area); });
    if (overlapping == stale_.end()) {
      stale_.push_back(area);
    } else {
      *overlapping = overlapping->Union(area);
    }
  }
  backdropItems_ = items;
  if (stale_.size() > kMostStaleAreas || AreaOf(stale_) > kMostStaleShare * windowSize.x * windowSize.y) {
    RepaintStale(list);
  }
}

void Renderer::DrawBatches(const DrawList& list, const Rect* area, std::span<const size_t> from,
                           std::span<const size_t> to, const Space* space) {
  if (list.Vertices().empty()) return;
  glEnable(GL_SCISSOR_TEST);
  const Vertex& first = list.Vertices().front();
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first.position);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first.uv);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &first.color);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &first.effects);
  for (size_t i = 0; i < list.Batches().size(); ++i) {
    const DrawList::Batch& batch = list.Batches()[i];
    const size_t begin = from.empty() ? 0 : from[i], end = to.empty() ? batch.indices.size() : to[i];
    if (begin >= end) continue;
    Rect scissor = ScissorOf(batch.clip);
    if (space) {
      const Vec2 scale = space->pixels / space->screen;
      const Vec2 low = batch.clip.min * scale, high = batch.clip.max * scale;
      scissor = {{std::round(low.x), std::round(low.y)}, {std::round(high.x), std::round(high.y)}};
    }
    if (area) {
      // A batch that the area does not reach costs nothing to leave out.
      if (!ScissorOf(batch.bounds).Grown(1).Overlaps(*area)) continue;
      scissor = scissor.Intersection(*area);
      if (scissor.IsEmpty()) continue;
    }
    const GLuint program = Program(batch);
    glUseProgram(program);
    const Vec2 screen = space ? space->screen : Screen::Size();
    glUniform2f(glGetUniformLocation(program, "uScreen"), screen.x, screen.y);
    glBindTexture(GL_TEXTURE_2D, batch.texture && batch.texture->gpuName_ ? *batch.texture->gpuName_ : transparent_);
    const auto draw = [&](const Rect& pixels) {
      SetScissor(pixels);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - begin), GL_UNSIGNED_INT, batch.indices.data() + begin);
    };
    // A picture alone in its batch is drawn without blending where it is opaque, which leaves the same pixels for
    // less: a sliding card is most of the strip that it changes.
    const std::vector<Rect> bands =
        !space && batch.isPlain && end - begin == 6 ? OpaqueBands(list, batch, begin, batch.clip) : std::vector<Rect>{};
    if (bands.empty()) {
      draw(scissor);
      continue;
    }
    std::vector<Rect> blended{scissor};
    glDisable(GL_BLEND);
    for (const Rect& band : bands) {
      std::vector<Rect> unblended{band.Intersection(scissor)};
      for (const Rect& drawn : bands) {
        if (&drawn == &band) break;
        unblended = Without(unblended, drawn);
      }
      for (const Rect& piece : unblended) {
        if (!piece.IsEmpty()) draw(piece);
      }
      blended = Without(blended, band);
    }
    glEnable(GL_BLEND);
    for (const Rect& piece : blended) draw(piece);
  }
}

bool Renderer::Bind(Target& target, Vec2 size) {
  if (size == target.size) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    return false;
  }
  if (!target.framebuffer) glGenFramebuffers(1, &target.framebuffer);
  glDeleteTextures(1, &target.texture);
  target.texture = NewTexture(static_cast<int>(size.x), static_cast<int>(size.y), nullptr);
  // Copied pixel for pixel.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error("the graphics driver cannot draw into a picture");
  }
  target.size = size;
  return true;
}

Bitmap Renderer::DrawApart(const DrawList& list, Vec2 windowSize) {
  Bind(apart_, windowSize);
  const bool holdsLastFrame = holdsLastFrame_;
  // Every layer, drawn afresh.
  const size_t backdropItems = std::exchange(backdropItems_, 0);
  Draw(list);
  backdropItems_ = backdropItems;
  holdsLastFrame_ = holdsLastFrame;
  Bitmap pixels = ReadPixels(static_cast<int>(windowSize.x), static_cast<int>(windowSize.y));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return pixels;
}

void Renderer::DrawIntoKeptFrame(Vec2 windowSize) {
  if (Bind(kept_, windowSize)) holdsLastFrame_ = false;
}

void Renderer::ShowKeptFrame() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  Copy(kept_, nullptr);
}

void Renderer::Copy(const Target& source, const Rect* area) {
  if (!copyProgram_) {
    copyProgram_ = glCreateProgram();
    AttachShader(copyProgram_, GL_VERTEX_SHADER, kCopyVertexShader);
    AttachShader(copyProgram_, GL_FRAGMENT_SHADER, kCopyFragmentShader);
    glBindAttribLocation(copyProgram_, 0, "aPosition");
    glLinkProgram(copyProgram_);
  }
  constexpr float kQuad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glViewport(0, 0, static_cast<GLsizei>(source.size.x), static_cast<GLsizei>(source.size.y));
  if (area) {
    glEnable(GL_SCISSOR_TEST);
    SetScissor(*area);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glDisable(GL_BLEND);
  glUseProgram(copyProgram_);
  glBindTexture(GL_TEXTURE_2D, source.texture);
  for (GLuint i = 1; i < std::size(kAttributes); ++i) glDisableVertexAttribArray(i);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  for (GLuint i = 1; i < std::size(kAttributes); ++i) glEnableVertexAttribArray(i);
  glEnable(GL_BLEND);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

Bitmap Renderer::ReadPixels(int width, int height) const {
  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  const auto stride = static_cast<std::ptrdiff_t>(width) * 4;
  bitmap.pixels.resize(stride * height);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
  // GL counts rows from the bottom.
  for (auto top = bitmap.pixels.begin(), bottom = bitmap.pixels.end() - stride; top < bottom; bottom -= stride) {
    top = std::swap_ranges(bottom, bottom + stride, top);
  }
  return bitmap;
}

}  // namespace engine
