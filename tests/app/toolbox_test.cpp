/*
 * Exercises the app's helpers through a world fixture, which gives the tests a stage to add
 * objects to, with Frames, Wait and WaitUntil to let time pass. Asynchronous work, such as a
 * download or a file's digest, runs as a routine on the stage and leaves its result in a local
 * string that the test waits for. The skeleton tests share a second fixture that builds a small
 * rig from JSON. The allocator test needs no world and stands alone.
 */
#include "app/debug_tool.h"
#include "app/localize_components.h"
#include "app/util/download_helper.h"
#include "app/util/j_string.h"
#include "app/util/md5_utilities.h"
#include "app/util/skeleton_extensions.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/localization.h"
#include "engine/io/store.h"
#include "engine/render/texture.h"
#include "support/temp_dir.h"
#include "support/test_http_server.h"
#include "support/world_test.h"

namespace pelmora {
namespace {

using ToolboxTest = WorldTest;

// Two public fields and a private static one, so that a dump can show how each kind is listed. The
// skeleton tests also use it as a component without a skeleton.
class Lamp : public Component {
 public:
  int watts = 40;
  std::vector<int> dimmers{1, 2};
  PELMORA_FIELDS(watts, dimmers)
  PELMORA_PRIVATE_FIELDS(maker_)

 private:
  static inline std::string maker_ = "Ada";
};

TEST_F(ToolboxTest, DebugToolColoursAndDumps) {
  const Ref<Lamp> lamp = stage->AddChild("Desk")->Add<Lamp>();
  EXPECT_EQ(DebugTool::GetInnerData(*lamp), "Desk\nPublic watts: 40\nPublic dimmers: [1,2]\nPrivate maker_: Ada\n");
  // The JSON names only watts, so dimmers keeps [1,2]. The private field is not written, and the
  // keys come out in alphabetical order.
  EXPECT_EQ(DebugTool::ToJson(DebugTool::FromJson(*lamp, R"({"watts": 9})")), R"({"dimmers":[1,2],"watts":9})");
  // A channel of 0.5 is 127.5 of 255 and is cut down to 127, hence 7F and not 80. The alpha has no
  // place in the tag.
  DebugTool::DebugPrint(12, {1, 0.5f, 0, 1});
  EXPECT_TRUE(log.Has("<color=#FF7F00>12</color>"));
}

TEST_F(ToolboxTest, LabelsFollowTheLanguageThatTheServiceLoads) {
  const TempDir packaged;
  const Store store;
  WriteFile(packaged / "Localization.csv", "Key,English\nroad,the ROAD\n");
  WriteFile(packaged / "Localization-German.csv", "Key,German\nroad,über die Straße\n");
  Paths::SetPackaged(packaged.Path());
  // The locale must be set before Init below, after which the labels are expected in German.
  setenv("LC_ALL", "de_DE.UTF-8", true);

  // The text a label starts with is the key that its localizing component looks up.
  const auto label = [&] {
    const Ref<Text> text = stage->AddChild("label")->Add<Text>();
    text->text = "road";
    return text;
  };
  const Ref<Text> upper = label(), first = label(), numbered = label();
  upper->Node().Add<UILocalizeToUpper>();
  first->Node().Add<UILocalizeFirstUpper>();
  // Made outside the stage, so that the target, key and number are all filled in before the
  // component goes live with SetParent.
  const Ref<Object> dormant = Object::Create("numbered");
  const auto withNumber = dormant->Add<UILocalizeWithNumber>();
  withNumber->txtText = numbered;
  withNumber->key = "road";
  withNumber->number = 12;
  dormant->SetParent(stage);
  Frames();
  // English is shown until the service is initialised. FirstUpper also lowers the rest, turning
  // "the ROAD" into "The road", while the numbered label leaves the case alone.
  EXPECT_EQ(upper->text + "|" + first->text + "|" + numbered->text, "THE ROAD|The road|the ROAD 12");

  LocalizeService().Init();
  // Upper case must work on characters, not bytes: ü takes two bytes in UTF-8, and ß grows into
  // SS.
  EXPECT_EQ(upper->text + "|" + first->text, "ÜBER DIE STRASSE|Über die straße");
  Store::SetString("Language", "German");
  EXPECT_EQ(LocalizeService::LoadFunction("Localization"), ReadFile(packaged / "Localization-German.csv"));
}

TEST_F(ToolboxTest, ADownloadGivesItsBodyOrFailsOnAnErrorAStallOrItsTimeOut) {
  TestHttpServer server;
  const Http http;
  server.Serve("/whole", {.body = "bytes"});
  server.Serve("/stalls", {.body = "bytes", .holdAfter = 0});
  // A stalled download fails after about 3 seconds although 60 are allowed, so the stall has a
  // limit of its own. With a time-out of 1 the failure must come before 2.9 seconds, too early for
  // that limit to be the cause.
  const struct {
    const char* path;
    int timeout;
    const char* outcome;
    double earliest, latest;
  } cases[] = {{"/whole", 60, "bytes", 0, 3},
               {"/absent", 60, "failed", 0, 3},
               {"/stalls", 60, "failed", 2.9, 7},
               {"/stalls", 1, "failed", 0.9, 2.9}};
  for (const auto& download : cases) {
    // Empty means that neither callback has run yet, so both must leave some text here.
    std::string outcome;
    const double start = Clock::RealTime();
    StartRoutine(stage, DownloadHelper::DownloadToCache(
                            server.Url(download.path), [&](const Bytes& body) { outcome = body; },
                            [&] { outcome = "failed"; }, download.timeout));
    ASSERT_TRUE(WaitUntil([&] { return !outcome.empty(); }, download.latest)) << download.path;
    EXPECT_EQ(outcome, download.outcome);
    EXPECT_GE(Clock::RealTime() - start, download.earliest);
  }
}

// The path is taken by value because the coroutine's frame must keep its own copy across the
// suspension. The string behind outcome must outlive the routine.
Routine AwaitDigest(std::filesystem::path file, std::string* outcome) {
  // This call stands outside the try, so the error of a missing file has to surface at co_await to
  // be caught.
  const auto pending = MD5Utilities::CalculateMD5Async(file);
  try {
    *outcome = co_await pending;
  } catch (const std::runtime_error&) {
    *outcome = "failed";
  }
}

TEST_F(ToolboxTest, DigestsMatchTheStandardsExamples) {
  EXPECT_EQ(MD5Utilities::CalculateMD5(Bytes()), "d41d8cd98f00b204e9800998ecf8427e");
  const TempDir folder;
  WriteFile(folder / "a", "a");
  std::string digest, missing;
  StartRoutine(stage, AwaitDigest(folder / "a", &digest));
  // No file "b" is ever written.
  StartRoutine(stage, AwaitDigest(folder / "b", &missing));
  ASSERT_TRUE(WaitUntil([&] { return !digest.empty() && !missing.empty(); }));
  EXPECT_EQ(digest, "0cc175b9c0f1b6a831c399e269772661");
  EXPECT_EQ(missing, "failed");
}

TEST(JString, ComparesByTextWhateverTheAllocator) {
  // Declared before the text that allocates from it, so it is destroyed after it.
  std::pmr::monotonic_buffer_resource arena;
  JString text("żółw", &arena);
  EXPECT_EQ(text.value(), "żółw");
  EXPECT_TRUE(text == JString("żółw", std::pmr::new_delete_resource()));
  text.Dispose();
  EXPECT_EQ(text.value(), "");
}

class SkeletonExtensionsTest : public WorldTest {
 protected:
  // A skin maps an image name to the one shown instead: ginger replaces body, royal replaces cap.
  // Slot names differ from image names, which lets the tint test match on slots alone.
  static constexpr char kCat[] = R"({
    "size": [10, 10],
    "parts": [{"name": "fur_body", "image": "body"}, {"name": "hat", "image": "cap"}],
    "skins": {"ginger": {"body": "ginger"}, "royal": {"cap": "crown"}},
    "animations": {"idle": {"duration": 2, "keys": {}}, "jump": {"duration": 1, "keys": {}}}})";

  // Every image gets the same blank sprite, since the tests compare names, colours and timing, not
  // pixels.
  const Ref<SkeletonGraphic> cat = stage->Add<SkeletonGraphic>(
      Rig::Parse(nlohmann::json::parse(kCat), [](const std::string&) { return Sprite::Of(Texture::Blank(4, 4)); }));
};

TEST_F(SkeletonExtensionsTest, AHigherPriorityHoldsTheTrackUntilItEndsOrIsReplaced) {
  using SkeletonExtensions::SetAnimation;
  int ends = 0;
  EXPECT_EQ(SetAnimation(
                *cat, "jump", false, [&] { ++ends; }, 5)
                .duration,
            1);
  Wait(0.6);
  // At 0.6 of jump's 1 second, a request without a priority is turned down, and the answer
  // describes what is still playing.
  EXPECT_EQ(SetAnimation(*cat, "idle", true).animName, "jump");
  // Asking for the running animation again does not raise its priority from 5 to 9.
  EXPECT_EQ(SetAnimation(*cat, "jump", false, {}, 9).priority, 5);
  // This makes 1.2 seconds in all, so jump has ended, its callback has run once and the track is
  // free for a priority below 5.
  Wait(0.6);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(SetAnimation(*cat, "idle", true, {}, 2).animName, "idle");
  // The idle animation loops and would not end by itself.
  cat->State().Clear(1);
  EXPECT_EQ(SetAnimation(*cat, "jump", false).animName, "jump");
}

TEST_F(SkeletonExtensionsTest, CombinesSkinsAndTintsSlotsByPrefix) {
  constexpr Color kRed{1, 0, 0, 1};
  // Both skins apply at once, as they replace different images. The prefix matches the slot
  // fur_body but not hat, which therefore stays white.
  SkeletonExtensions::SetAnimation(*cat, "idle", {"ginger", "royal"}, {kRed, {"fur_"}}, true);
  const Skeleton& skeleton = cat->PosedSkeleton();
  std::vector<std::pair<std::string, Color>> shown;
  for (const PosedImage& image : skeleton.Images())
    shown.emplace_back(skeleton.Data().images[image.image], image.color);
  EXPECT_EQ(shown, (decltype(shown){{"ginger", kRed}, {"crown", kWhite}}));
  EXPECT_THROW(SkeletonExtensions::SetAnimation(*cat, SkeletonExtensions::Skins{"absent"}), RigError);
  EXPECT_THROW(SkeletonExtensions::Initialize(*stage->Add<Lamp>(), true), std::invalid_argument);
}

}  // namespace
}  // namespace pelmora
