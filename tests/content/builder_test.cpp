/*
 * Runs the content build on small made-up assets and checks its files, warnings and notes. The
 * fixture writes one picture and a list of levels into a temporary folder; a test may replace
 * either, then calls Run, which makes the boards and atlases and returns a summary. Since the
 * cache lies inside the output folder, running twice with the same output name tests reuse, and a
 * new name starts afresh. The remaining tests call the picture and ghost functions directly, or
 * read the reports of the shipped levels.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "content/raster.h"
#include "content/steps.h"
#include "content/steps/boards/colour.h"
#include "content/steps/boards/manifest.h"
#include "content/steps/boards/picture.h"
#include "support/temp_dir.h"

namespace content {
namespace {

using engine::ReadFile;
using engine::WriteFile;
using nlohmann::json;
using testing::HasSubstr;

// The attributes go into the root tag, which is how a sprite states its border.
std::string SvgOf(int width, int height, const std::string& body, const std::string& attributes = "") {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) + "' height='" +
         std::to_string(height) + "' " + attributes + ">" + body + "</svg>";
}

// A valid level of 2 columns and 4 rows, whose regions are written row by row. The id is part of
// the three output names, so entries with different ids do not clash.
json LevelEntry(int id) {
  const std::string suffix = std::to_string(id);
  return {{"id", id},
          {"title", "Sun"},
          {"picture", "sun.svg"},
          {"grid", {2, 4}},
          {"regions", "AA AA BB BB"},
          {"board", "b" + suffix},
          {"preview", "p" + suffix},
          {"full", "f" + suffix}};
}

class BuilderTest : public testing::Test {
 protected:
  // On a blue ground, the yellow lines and the red sun all lie in the top left piece, which spans
  // 480 by 288. The other pieces are left plain, as the warnings test needs. The sun starts at x =
  // -20, so it sticks out past the board's edge.
  BuilderTest() {
    WriteFile(assets / "pictures/sun.svg",
              SvgOf(960, 1152,
                    "<rect width='960' height='1152' fill='#00f'/><path d='M210 150h250M200 100l180-90M200 200l180 90' "
                    "stroke='#fd0' stroke-width='16'/><g id='sun' data-move='bob' data-pivot='0 0' data-amount='5' "
                    "data-period='2'><rect x='-20' y='100' width='220' height='100' fill='#f00'/></g>"));
    List({LevelEntry(7)});
  }

  // Replaces the whole list, so a level that is not named again is dropped from the next Run.
  void List(const std::vector<json>& levels) {
    WriteFile(assets / "levels.json", json{{"normal", levels}, {"editorChoice", json::array()}}.dump());
  }

  Build::Summary Run(const std::string& output = "out", int threads = 2) {
    // Reuse depends on the output name, as each output has its own cache.
    Build build({assets, folder / output, folder / output / "cache", threads});
    BuildBoards(build);
    BuildAtlases(build);
    // The summary is taken last, when both steps have been added.
    return build.Finish();
  }

  // Must stay above assets, which is initialised from it.
  TempDir folder;
  const Path assets = folder / "assets";
};

TEST_F(BuilderTest, IsRepeatableAndMakesOnlyWhatChanged) {
  WriteFile(assets / "art/ui/dot.svg", SvgOf(10, 10, "<circle r='5'/>"));
  EXPECT_EQ(Run().made, 3);
  // An empty cache and one thread instead of two: the archive must come out the same, byte for
  // byte.
  Run("again", 1);
  // Compared inside EXPECT_TRUE, so a failure does not print two binary archives.
  EXPECT_TRUE(ReadFile(folder / "out/packaged/DefaultAsset.tgz") ==
              ReadFile(folder / "again/packaged/DefaultAsset.tgz"));

  const Build::Summary unchanged = Run();
  EXPECT_EQ(unchanged.made, 0);
  EXPECT_EQ(unchanged.filesWritten, 0);

  // Level 7 goes and level 8 comes, so only the atlas can be reused, and the files of level 7 must
  // be cleared away.
  List({LevelEntry(8)});
  EXPECT_EQ(Run().reused, 1) << "the atlas";
  EXPECT_TRUE(exists(folder / "out/files/b8"));
  EXPECT_FALSE(exists(folder / "out/files/b7"));
}

TEST_F(BuilderTest, WarnsOfFlatAndAlikePiecesAlsoFromTheCache) {
  // Fills the cache, so that the warnings checked are those of a run that makes nothing anew.
  Run();
  const auto warnings = Run().warnings;
  // Pieces are named by column, then row, both from 1: (2, 4) is the bottom right one.
  EXPECT_THAT(warnings, testing::Contains("level 7: picture sun.svg: piece (2, 4) is nearly flat"));
  EXPECT_THAT(warnings, testing::Contains(HasSubstr("pieces (1, 4) and (2, 4) are nearly alike")));
  EXPECT_THAT(warnings, testing::Not(testing::Contains(HasSubstr("(1, 1)")))) << "it has the sun on it";
}

TEST_F(BuilderTest, LiftsMovingGroupsOffThePictureAndCropsPhotos) {
  const Picture drawn = Picture::Read(assets / "pictures/sun.svg");
  // The point (50, 150) lies in the sun, which covers x from -20 to 200 and y from 100 to 200. The
  // board shows its red, while the still picture shows the blue behind it.
  EXPECT_EQ(drawn.board.At(50, 150)[0], 255);
  EXPECT_EQ(drawn.still.At(50, 150)[0], 0);
  ASSERT_EQ(drawn.parts.size(), 1u);
  // The part keeps its full 220 pixels, including the 20 that lie off the board.
  EXPECT_EQ(drawn.parts[0].corner, Vec2(-20, 100));
  EXPECT_EQ(drawn.parts[0].image.width, 220);

  // Red with a green middle third. The crop keeps 100 x 960 / 1152 = 83 columns from the middle,
  // all of them green, so red in either corner would mean a wrong crop.
  const std::string wide =
      "<rect width='300' height='100' fill='#f00'/><rect x='100' width='100' height='100' fill='#0f0'/>";
  WriteFile(folder / "photo.png", engine::EncodePng(Svg(SvgOf(300, 100, wide)).Render(300, 100)));
  const Picture photo = Picture::Read(folder / "photo.png");
  EXPECT_EQ(photo.board.height, kBoardHeight);
  EXPECT_EQ(photo.board.At(0, 0)[1], 255);
  EXPECT_EQ(photo.board.At(kBoardWidth - 1, kBoardHeight - 1)[1], 255);
  EXPECT_EQ(photo.cropped, "300x100 is not the board's shape (960x1152): the middle 83x100 of it is kept");
  EXPECT_EQ(drawn.cropped, "");
}

TEST_F(BuilderTest, SaysHowPhotosAreFittedAndWarnsOfSoftOnesAlsoFromTheCache) {
  // Writes a plain photo of the given size and returns a level that uses it.
  const auto photo = [&](int id, const char* name, int width, int height) {
    WriteFile(assets / "pictures" / name,
              engine::EncodePng(
                  Svg(SvgOf(width, height, "<rect width='100%' height='100%' fill='#0a0'/>")).Render(width, height)));
    json level = LevelEntry(id);
    level["picture"] = name;
    return level;
  };
  // The full size is 1440x1728. The first photo is too tall but large enough once cropped, the
  // second fits exactly and gets no note, the third has the right shape but is enlarged 1440 /
  // 1300 = 1.1 times, and the fourth needs both a crop and 1728 / 200 = 8.6 times.
  List({photo(7, "tall.png", 1500, 2700), photo(8, "fits.png", 1440, 1728), photo(9, "near.png", 1300, 1560),
        photo(10, "small.png", 200, 200)});
  Run();
  const Build::Summary again = Run();
  const std::vector<std::string> notes{
      "level 7: picture tall.png: 1500x2700 is not the board's shape (960x1152): the middle 1500x1800 of it is kept",
      "level 9: picture near.png: 1300x1560 is enlarged 1.1 times to cover the full size of 1440x1728",
      "level 10: picture small.png: 200x200 is not the board's shape (960x1152): the middle 167x200 of it is kept"};
  // The order counts too: notes follow the list of levels, even with two threads at work.
  EXPECT_EQ(again.notes, notes);
  EXPECT_FALSE(exists(folder / "out/notes")) << "notes are told, not written";

  // The green photos are flat all over; only the small one is soft, and says so before its pieces do.
  const auto small = std::ranges::find_if(
      again.warnings, [](const std::string& line) { return line.starts_with("level 10: picture small.png: "); });
  // An assertion, because the next check dereferences the iterator.
  ASSERT_NE(small, again.warnings.end());
  EXPECT_EQ(*small,
            "level 10: picture small.png: 200x200 is enlarged 8.6 times to cover the full size of 1440x1728, and will "
            "look soft: give one of at least that size, then judge its pieces again");
  // The enlargement of 1.1 times is only a note; 8.6 times is a warning.
  EXPECT_EQ(std::ranges::count_if(again.warnings,
                                  [](const std::string& line) { return line.find("look soft") != std::string::npos; }),
            1);
}

TEST(Ghost, StaysPaleButKeepsTheDarkOfANightAndEveryHue) {
  // A night sky, a deep sea, a brick wall, a lit window and a cloud, from dark to light.
  const std::uint8_t swatches[][3] = {{42, 32, 93}, {20, 70, 90}, {150, 70, 50}, {250, 200, 90}, {238, 232, 244}};
  constexpr int kCount = std::size(swatches);
  // One pixel for each swatch, so the index of a swatch is also its x.
  Bitmap picture = Bitmap::Blank(kCount, 1);
  for (int i = 0; i < kCount; ++i) std::copy_n(swatches[i], 3, picture.At(i, 0));
  const Bitmap ghost = Ghost(picture);

  // The angle of the colour in the plane of a and b, in degrees.
  const auto hue = [](Lab colour) { return std::atan2(colour.b, colour.a) * 180 / std::numbers::pi; };
  for (int i = 0; i < kCount; ++i) {
    const Lab shown = ToLab(picture.At(i, 0)), pale = ToLab(ghost.At(i, 0));
    EXPECT_EQ(ghost.At(i, 0)[3], 255);
    // The ghost may lighten a colour but not darken it, within half a step of lightness.
    EXPECT_GE(pale.l, shown.l - 0.5) << i;
    if (i > 0) {
      EXPECT_GT(pale.l, ToLab(ghost.At(i - 1, 0)).l) << "the order of lightness, at " << i;
    }
    // Close to grey, as with the cloud, a tiny change in a or b swings the angle, so hue is
    // compared only where the colour is strong.
    if (std::hypot(shown.a, shown.b) > 20) {
      // The remainder wraps the difference: 179 and -179 degrees are 2 apart, not 358.
      EXPECT_NEAR(std::remainder(hue(pale) - hue(shown), 360), 0, 12) << "the hue, at " << i;
    }
  }
  const Lab night = ToLab(picture.At(0, 0)), nightGhost = ToLab(ghost.At(0, 0));
  EXPECT_GT(nightGhost.l, night.l + 20) << "the pieces stand out on it";
  EXPECT_LT(nightGhost.l, 55) << "it does not turn pastel";
  const double spread = ToLab(picture.At(kCount - 1, 0)).l - night.l;
  // At least 45% of the distance in lightness between night and cloud must survive.
  EXPECT_GT(ToLab(ghost.At(kCount - 1, 0)).l - nightGhost.l, 0.45 * spread) << "a night stays darker than a day";
}

TEST_F(BuilderTest, AtlasesKeepEverySpriteWhole) {
  // Sprites of very unequal shapes. Their position in this list serves as file name, index key and
  // red value.
  const struct {
    int width, height;
  } sizes[] = {{30, 50}, {900, 900}, {901, 700}, {902, 950}, {903, 800}, {904, 600}, {1200, 40}};
  for (int i = 0; const auto [width, height] : sizes) {
    WriteFile(assets / "art/a/b" / (std::to_string(i) + ".svg"),
              SvgOf(width, height, "<rect width='100%' height='100%' fill='rgb(" + std::to_string(i) + ",0,0)'/>",
                    "data-border='1 2 3 4'"));
    ++i;
  }
  // Without levels, the run has only atlases to make.
  List({});
  Run();
  const Path atlas = folder / "out/packaged/art/a/b";
  const json index = json::parse(ReadFile(atlas / "atlas.json"));
  EXPECT_EQ(index["pages"].size(), 3u);
  for (int i = 0; const auto [width, height] : sizes) {
    const json& sprite = index["sprites"][std::to_string(i)];
    EXPECT_EQ(sprite["size"], json({width, height}));
    EXPECT_EQ(sprite["border"], json({1, 2, 3, 4}));
    const Bitmap page = engine::DecodeBitmap(ReadFile(atlas / index["pages"][sprite["page"].get<int>()]["file"]));
    const int x = sprite["rect"][0], y = sprite["rect"][1];
    // The first and last pixels of the rectangle must carry the sprite's own red; a sprite cut off
    // or overlapped at these corners would show another value.
    EXPECT_EQ(page.At(x, y)[0], i);
    // The increment here moves on to the next sprite, so this must remain the last use of i in the
    // loop.
    EXPECT_EQ(page.At(x + width - 1, y + height - 1)[0], i++);
  }
}

TEST_F(BuilderTest, ABadManifestNamesTheLevelAndTheField) {
  // Each change spoils one field of a valid level 2 that follows a valid level 1. An id that is no
  // number cannot name the level, so the message gives its place in the list. In "BA AB AB AB"
  // both letters have 4 pieces, but the A of the first row touches the others only at a corner.
  const std::pair<json, const char*> cases[] = {
      {{{"id", "two"}}, "normal entry 2: id:"},
      {{{"id", 1}}, "level 1: id: is used twice"},
      {{{"title", nullptr}}, "level 2: title:"},
      {{{"picture", "moon.svg"}}, "level 2: picture:"},
      {{{"grid", {2, 400}}}, "level 2: grid:"},
      {{{"regions", "AA AA BB"}}, "level 2: regions: needs 4 rows"},
      {{{"regions", "AA AA AB BB"}}, "level 2: regions: B has 3 pieces"},
      {{{"regions", "BA AB AB AB"}}, "level 2: regions: A is not connected"},
      {{{"unlock", 1}}, "level 2: videos:"},
      {{{"board", "../b"}}, "level 2: board:"},
      {{{"full", "p1"}}, "level 2: full: p1 is used twice"},
      {{{"colour", 3}}, "level 2: colour:"},
  };
  for (const auto& [change, message] : cases) {
    json entry = LevelEntry(2);
    // A merge patch removes a key whose value is null, so the title case tests a missing field.
    // Arrays are replaced whole.
    entry.merge_patch(change);
    List({LevelEntry(1), entry});
    // The matcher calls the lambda itself to catch the exception, so Run must not be called
    // beforehand.
    EXPECT_THAT([&] { Run(); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr(message))) << change;
  }
}

TEST(ShippedLevels, HaveNoFlatOrAlikePieces) {
  const std::vector<Path> reports = FilesUnder(engine::Paths::Content() / "reports");
  size_t levels = 0;
  for (const char* list : {"varnel_normal", "varnel_editor"}) {
    levels += json::parse(ReadFile(engine::Paths::Content() / "files" / list))["levelList"].size();
  }
  // Without this count, a level that has no report would go unnoticed. An empty report means that
  // nothing was found.
  EXPECT_EQ(reports.size(), levels);
  for (const Path& report : reports) EXPECT_EQ(ReadFile(report), "") << report;
}

}  // namespace
}  // namespace content
