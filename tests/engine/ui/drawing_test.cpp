/*
 * Draws small scenes into an offscreen window and checks the pixels, or presents them to a
 * DrawList and checks batches and vertices. The fixture fits the screen to the window and paints
 * the stage black, so a point that nothing covers reads as 0. Positions are in screen units from
 * the centre with y upwards, and PixelAt turns them into window pixels. Tests deactivate what they
 * are done with, since anything left active stays in later pictures.
 */
#include <functional>

#include "engine/core/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/presenter.h"
#include "engine/ui/text.h"
#include "engine/ui/window.h"
#include "support/world_test.h"

namespace engine {
namespace {

constexpr Color kBlue{0, 0, 1, 1};

class DrawingTest : public WorldTest {
 protected:
  DrawingTest() {
    Screen::Resize(window.Size());
    stage->Add<Shape>(kBlack);
  }

  Ref<Object> Box(Vec2 at, Vec2 size = {200, 200}, Ref<Object> parent = nullptr) {
    const Ref<Object> box = (parent ? parent : stage)->AddChild("box");
    // Centred on `at`: a box of the default size at {0, 600} spans -100 to 100 across and 500 to
    // 700 upwards.
    box->Place(anchor::kCenter, at, size);
    return box;
  }

  static Bitmap Plain(std::uint8_t red, std::uint8_t green) { return {1, 1, {red, green, 0, 255}}; }

  /// As 0xRRGGBB, at a point counted from the screen's centre.
  int PixelAt(Vec2 at) {
    const Bitmap picture = window.Capture();
    // The picture's rows run downwards, so y is negated before scaling.
    const Vec2 pixel = (Screen::Size() / 2.f + Vec2(at.x, -at.y)) * Screen::Scale();
    const std::uint8_t* rgb = picture.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    return rgb[0] << 16 | rgb[1] << 8 | rgb[2];
  }

  // Though declared last, it exists before the constructor's body asks for its size.
  Window window{{.size = {270, 480}, .isOffscreen = true}};
};

TEST_F(DrawingTest, ShapesClipsAndTheIrisCoverWhatTheyShould) {
  const Ref<Object> clip = Box({0, 600});
  clip->Add<Clip>();
  Box({100, 0}, {200, 200}, clip)->Add<Shape>(kRed, Shape::kRound);
  EXPECT_EQ(PixelAt({80, 600}), 0xFF0000);
  EXPECT_EQ(PixelAt({120, 600}), 0);
  // Inside the clip but outside the round shape: the point is 90 units from its centre both ways,
  // about 127 in all, and the radius is 100. The point before it lies in the shape but beyond the
  // clip's edge at 100.
  EXPECT_EQ(PixelAt({10, 690}), 0);

  Box({0, 0}, {200, 200}, Box({0, 0}, {600, 600}))->Add<Iris>()->color = kBlue;
  // The hole is the inner box, and the colour fills its parent out to 300 units, so 290 is covered
  // and 310 is not.
  EXPECT_EQ(PixelAt({0, 80}), 0);
  EXPECT_EQ(PixelAt({290, 290}), 0x0000FF);
  EXPECT_EQ(PixelAt({310, 0}), 0);
}

TEST_F(DrawingTest, EffectsChangeAPicture) {
  const Ref<Image> image = Box({0, 0})->Add<Image>(Sprite::Of(Texture::FromBitmap(Plain(255, 0))));
  // Each assignment replaces the whole set of effects, so none carries over into the next check.
  image->effects = {.grey = 1};
  EXPECT_EQ(PixelAt({0, 0}), 0x666666);
  image->effects = {.tint = 1};
  EXPECT_EQ(PixelAt({0, 0}), 0xFFF7DB);
  image->effects = {.dissolve = 0};
  EXPECT_EQ(PixelAt({0, 0}), 0);
}

TEST_F(DrawingTest, APictureIsTintedOrFadedByItsColourAndAShapeShowsItsOwnWhateverShareTheirBatch) {
  const Sprite red = Sprite::Of(Texture::FromBitmap(Plain(255, 0)));
  // Over another picture, which keeps the red ones out of the batch of the shapes behind.
  Box({0, 150}, {400, 600})->Add<Image>(Sprite::Of(Texture::FromBitmap(Plain(0, 255))));
  const struct {
    const char* name;
    Color color;
    int expected;
  } cases[] = {
      {"as it is", kWhite, 0xFF0000},
      {"darkened", {0.5f, 1, 1, 1}, 0x800000},
      {"faded", {1, 1, 1, 0.5f}, 0x807F00},
  };
  // The green picture lies behind, which is why the faded red comes out as half red and half
  // green.
  for (const auto& [name, color, expected] : cases) {
    const Ref<Object> alone = Box({0, 0});
    alone->Add<Image>(red)->color = color;
    EXPECT_EQ(PixelAt({0, 0}), expected) << name << ", alone in its batch";
    // Beside one as it is, of the same texture and so of the same batch.
    const Ref<Object> beside = Box({0, 300});
    beside->Add<Image>(red);
    EXPECT_EQ(PixelAt({0, 0}), expected) << name << ", beside a plain one";
    EXPECT_EQ(PixelAt({0, 300}), 0xFF0000) << name << ", the plain one beside it";
    // Left active, these would lie behind the next case, and the faded one would blend with red
    // instead of green.
    alone->SetActive(false);
    beside->SetActive(false);
  }
  // Plain white, drawn in the batch of the picture before it.
  Box({0, 0})->Add<Image>(red);
  Box({0, 300})->Add<Shape>(kWhite);
  EXPECT_EQ(PixelAt({0, 300}), 0xFFFFFF) << "a white shape beside a picture";
}

TEST_F(DrawingTest, BatchesMergeOnlyWhereTheOrderAllows) {
  const Sprite red = Sprite::Of(Texture::FromBitmap(Plain(255, 0))),
               green = Sprite::Of(Texture::FromBitmap(Plain(0, 255)));
  Box({0, 0})->Add<Image>(red);
  Box({0, 100})->Add<Image>(green);
  const Ref<Object> last = Box({0, -400});
  last->Add<Image>(red);
  DrawList list;
  Presenter::Present(list);
  // The last picture overlaps neither of the others and so may join the first red one, ahead of
  // the green.
  EXPECT_EQ(list.Batches().size(), 2u);
  // Now it spans 100 to 300 and overlaps the green one, which ends at 200. Joining the first batch
  // would put it underneath, and the pixel at 150 would be green.
  last->position.y = 200;
  EXPECT_EQ(PixelAt({0, 150}), 0xFF0000);
}

TEST_F(DrawingTest, AShapeThatChangesIsDrawnAsANewOneWould) {
  const std::pair<const char*, std::function<void(Shape&)>> changes[] = {
      {"colour", [](Shape& shape) { shape.color = kBlue; }},
      {"shading", [](Shape& shape) { shape.bottomColor = kBlue; }},
      {"corners", [](Shape& shape) { shape.cornerRadius = 12; }},
      {"softness", [](Shape& shape) { shape.softness = 16; }},
      {"ring", [](Shape& shape) { shape.stroke = 6; }},
      {"fill", [](Shape& shape) { shape.fillAmount = 0.4f; }},
      {"size",
       [](Shape& shape) {
         shape.Node().size = {320, 90};
       }},
      // Its smooth edge is a window pixel wide, wherever it stands and however large.
      {"scale",
       [](Shape& shape) {
         shape.Node().scale = {3, 3};
       }},
  };
  const auto drawn = [] {
    DrawList list;
    Presenter::Present(list);
    const auto& vertices = list.Vertices();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(vertices.data());
    // The raw bytes of all vertices are compared, so position, colour and every other attribute
    // must match exactly.
    return std::vector<std::uint8_t>(bytes, bytes + vertices.size() * sizeof(Vertex));
  };
  for (const auto& [name, change] : changes) {
    const Ref<Object> shown = Box({0, 0});
    change(*shown->Add<Shape>(kRed, 40));
    const std::vector<std::uint8_t> expected = drawn();
    shown->SetActive(false);
    const Ref<Object> changed = Box({0, 0});
    const Ref<Shape> shape = changed->Add<Shape>(kRed, 40);
    // Presents the shape once before it changes. Without this the change would precede the first
    // drawing, just as for the expected shape, and nothing kept from an earlier drawing could show
    // up as stale.
    drawn();
    change(*shape);
    EXPECT_EQ(drawn(), expected) << name;
    changed->SetActive(false);
  }
}

TEST_F(DrawingTest, AStillScreenIsNotRedrawnAndAReleasedTextureComesBack) {
  std::atomic<int> decodes = 0;
  const Ref<Object> box = Box({0, 0});
  // Counts how often the picture is really decoded.
  box->Add<Image>(Sprite::Of(Texture::Lazy({1, 1}, [&] { return ++decodes, Plain(0, 255); })));
  EXPECT_EQ(PixelAt({0, 0}), 0x00FF00);
  EXPECT_TRUE(window.Show());
  // Nothing has changed since the last Show, so nothing is drawn; a move by one unit is enough to
  // draw again.
  EXPECT_FALSE(window.Show());
  box->position.x = 1;
  EXPECT_TRUE(window.Show());

  Texture::KeepOnly({box->Get<Image>()->sprite.texture.get()});
  EXPECT_EQ(PixelAt({0, 0}), 0x00FF00);
  // Releases the texture, so the next capture decodes it a second time. The call before named it
  // as one to keep and cost no decode, hence 2 in all.
  Texture::KeepOnly({});
  EXPECT_EQ(PixelAt({0, 0}), 0x00FF00);
  EXPECT_EQ(decodes, 2);
}

TEST_F(DrawingTest, TextWrapsObeysMarkupOnlyWhenAskedAndStaysInItsBox) {
  const Ref<Text> text = Box({0, 0}, {1000, 60})->Add<Text>("<color=#FF0000>Grüße</color>");
  const float plainWidth = text->PreferredSize().x;
  text->style.hasMarkup = true;
  // Without markup the tags are measured as text, 28 characters in place of 5.
  EXPECT_LT(text->PreferredSize().x, plainWidth / 3);

  text->Node().size.x = 200;
  // Includes two bytes that are not valid UTF-8, which must not stop the layout.
  text->text = "one two three four five six \xff\xfe seven eight";
  EXPECT_GT(text->PreferredSize().y, 200);
  text->style.minSize = 32;
  DrawList list;
  // The stage's own shape covers the screen, and its vertices would fail the check on the text's
  // box.
  stage->Get<Shape>()->SetEnabled(false);
  Presenter::Present(list);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(list.Vertices().empty());
  for (const Vertex& vertex : list.Vertices()) EXPECT_TRUE(text->Node().WorldRect().Grown(8).Contains(vertex.position));
}

TEST_F(DrawingTest, ALayoutPacksItsActiveChildren) {
  const Ref<Object> row = Box({0, 0});
  row->Add<LineLayout>(Axis::Horizontal, 10)->padding.left = 30;
  row->Add<SizeFitter>();
  for (int i = 0; i < 3; ++i) Box({0, 0}, {100, 50}, row)->SetActive(i != 1);
  Frames();
  // Padding 30, two active boxes of 100 and one gap of 10 make 240; the inactive box takes neither
  // room nor a gap.
  EXPECT_EQ(row->Size().x, 240);
  // The centre of the last box: 30 + 100 + 10 + 50 = 190 from the left, and halfway down the row's
  // height of 200.
  EXPECT_EQ(row->Child(2)->position, Vec2(190, -100));
}

}  // namespace
}  // namespace engine
