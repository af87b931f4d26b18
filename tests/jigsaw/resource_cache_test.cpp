/*
 * Drives the resource cache against a test web server and checks what lands on disk, which
 * callbacks run and in what order, and how many requests go out. Callbacks made by Noting write
 * their turns into `calls`, and TakeCalls waits for them and empties the list, so a test can go
 * through several rounds. The web server's answers can be held back or replaced between rounds,
 * which lets a test look at a download halfway or offer a good file after a bad one.
 */
#include <gmock/gmock.h>

#include "app/names.h"
#include "engine/core/events.h"
#include "engine/io/bitmap.h"
#include "engine/io/files.h"
#include "game_support/hosted_game_test.h"
#include "jigsaw/board/level.h"
#include "jigsaw/catalogue/level_config_utilities.h"
#include "jigsaw/content/static_controller.h"
#include "support/file_size_limit.h"

namespace pelmora {
namespace {

using testing::ElementsAre;

constexpr double kHour = 3600;

/// The game waits at the consent form, so nothing but the test asks the cache for anything.
class ResourceCache : public HostedGameTest {
 protected:
  // The cache is fetched only after the launch has reached the consent form, when the game that it
  // belongs to is up.
  ResourceCache() {
    LaunchHosted(nlohmann::json::object(), "");
    WaitFor("consentAccept");
    cache = StaticController::Instance();
  }

  /// Callbacks that note their turns in `calls`.
  template <class... Result>
  ResourceCallbacks<Result...> Noting(const std::string& caller = "") {
    // The lambdas hold their own copy of `caller`, since they run long after this call has
    // returned.
    return {.success = [this, caller](const Result&...) { calls.push_back(caller + "success"); },
            .error = [this, caller] { calls.push_back(caller + "error"); },
            .completed = [this, caller] { calls.push_back(caller + "completed"); }};
  }

  // The default of 2 fits one request, which gives "completed" and then "success" or "error". A
  // wait that runs out is reported but doesn't stop the test, which then gets whatever calls there
  // were.
  std::vector<std::string> TakeCalls(size_t count = 2) {
    EXPECT_TRUE(drive->WaitUntil([&] { return calls.size() >= count; }));
    return std::exchange(calls, {});
  }

  static Bytes ABoard() {
    const nlohmann::json list = nlohmann::json::parse(ReadFile(Paths::Content() / "files/varnel_normal"));
    return ReadFile(Paths::Content() / "files" / list.get<ConfigData>().levelList.front().fileId);
  }

  Ref<StaticController> cache;
  std::vector<std::string> calls;
};

TEST_F(ResourceCache, CallersShareOneDownloadAndNoFileShowsUntilItIsWhole) {
  // Two quotes and 998 letters make 1000 bytes. Holding after 500 stops the download at a progress
  // of exactly 0.5.
  web.Serve("/big", {.body = '"' + std::string(998, 'x') + '"', .holdAfter = 500});
  // Reading the file inside the listener shows that it is already whole under its final name when
  // the event is raised.
  EventDispatcher::Instance().RegisterListener(EventID::DOWNLOAD_COMPLETE, cache, [&](const std::any& payload) {
    const auto& status = std::any_cast<const DownloadStatus&>(payload);
    calls.push_back(fmt::format("{} {}", ReadFile(status.LocalPath).size(), status.State));
  });
  float progress = 0;
  cache->DownloadResource("big", ResourceKind::Document, Noting("a "));
  cache->DownloadResource("big", ResourceKind::Document, {.progress = [&](float fraction) { progress = fraction; }});
  {
    // The owner ends with this block while the download is still held. None of the "gone"
    // callbacks may turn up in the list below.
    const Tracked leaves;
    ResourceCallbacks<> gone = Noting("gone ");
    gone.owner = leaves;
    cache->DownloadResource("big", ResourceKind::Document, gone);
  }
  // The progress reaches the second caller, who joined a download that the first had begun.
  ASSERT_TRUE(drive->WaitUntil([&] { return progress == 0.5f; }));
  EXPECT_FALSE(cache->IsResourceExist("big"));
  EXPECT_TRUE(cache->IsResourceOnDownload("big") && cache->IsResourceLock("big"));

  cache->DownloadResource("big", ResourceKind::Document, Noting("b "));
  web.Release();
  // The event comes first, then "completed" for all callers, and only then their successes.
  // TakeCalls waits for just two calls, so all five must have been made by the time that its wait
  // ends.
  EXPECT_THAT(TakeCalls(), ElementsAre("1000 true", "a completed", "b completed", "a success", "b success"));
  EXPECT_EQ(web.Count("/big"), 1);
  EXPECT_FALSE(cache->IsResourceLock("big"));
}

TEST_F(ResourceCache, AWriteThatCannotFinishLeavesNoPartOfTheFileBehind) {
  const std::string whole = '"' + std::string(99'998, 'a') + '"';
  web.Serve("/doc", {.body = whole});
  {
    // The body has 100,000 bytes and the limit is 50,000, so the write breaks off midway. The
    // limit is lifted at the end of this block, before the second attempt.
    const FileSizeLimit fullDisk(whole.size() / 2);
    cache->DownloadResource("doc", ResourceKind::Document, Noting());
    EXPECT_THAT(TakeCalls(), ElementsAre("completed", "error"));
  }
  EXPECT_FALSE(cache->IsResourceExist("doc"));
  // The same id can be asked for again at once, so the failed write has left neither a file nor a
  // lock in the way.
  cache->DownloadResource("doc", ResourceKind::Document, Noting());
  EXPECT_THAT(TakeCalls(), ElementsAre("completed", "success"));
  EXPECT_TRUE(ReadFile(StaticController::GetLocalPath("doc")) == whole);
}

TEST_F(ResourceCache, TenDownloadsRunAtOnceAndASilentOneIsCutAfterThreeSeconds) {
  // The general answer sends nothing at all, while the path named next has its own, which is sent
  // whole.
  web.Serve("*", {.body = "late", .holdAfter = 0});
  web.Serve("/eleventh", {.body = "{}"});
  const double start = Clock::RealTime();
  for (int i = 0; i < 10; ++i) cache->DownloadResource(fmt::format("silent{}", i), ResourceKind::Document, Noting());
  cache->DownloadResource("eleventh", ResourceKind::Document);
  // At 2.5 seconds the ten silent downloads still hold their places, so the eleventh must not have
  // reached the server.
  drive->Wait(2.5);
  EXPECT_EQ(web.Count("/eleventh"), 0);
  // Ten downloads with two calls each make 20. Cut one after another they would take 30 seconds,
  // so an end near 3 shows that they ran side by side.
  EXPECT_EQ(std::ranges::count(TakeCalls(20), "error"), 10);
  EXPECT_NEAR(Clock::RealTime() - start, 3, 0.5);
  EXPECT_TRUE(drive->WaitUntil([&] { return cache->IsResourceExist("eleventh"); }));
}

TEST_F(ResourceCache, NoIdLeavesTheCacheFolderOrChangesTheRequest) {
  // The cache keeps its files in data/Static, so "../precious" would lead to this file if ids were
  // joined to the folder unchecked.
  WriteFile(folder / "data/precious", "{}");
  for (const char* id : {"", ".", "..", "../precious", "a/b", "a\\b"}) {
    cache->LoadJson<nlohmann::json>(id, Noting<nlohmann::json>());
    EXPECT_THAT(TakeCalls(), ElementsAre("completed", "error")) << id;
    // Deleting has to refuse the same ids as loading; the check for the file at the end of the
    // test covers both.
    cache->DeleteResource(id, true);
  }
  // An id may look like a query with a fragment. The server must see it whole, and the error comes
  // from there being no answer set up for it.
  cache->DownloadResource("config.json?x=%2F#y", ResourceKind::Document, Noting());
  EXPECT_THAT(TakeCalls(), ElementsAre("completed", "error"));
  EXPECT_EQ(web.Requests().back().path, "/config.json?x=%2F#y");
  EXPECT_TRUE(std::filesystem::exists(folder / "data/precious"));
}

TEST_F(ResourceCache, ADamagedBoardIsDeletedSoThatAskingAgainFetchesItAgain) {
  const Bytes board = ABoard();
  web.Serve("/board", {.body = board.substr(0, board.size() / 2)});
  cache->LoadAssetBundle<Level>("board", Noting<Ref<Level>>());
  // "completed" tells only that the download is over. The error follows from opening the half
  // board.
  EXPECT_THAT(TakeCalls(), ElementsAre("completed", "error"));

  web.Serve("/board", {.body = board});
  std::vector<Ref<Level>> loaded;
  std::vector<float> progress;
  const auto keep = [&](Ref<Level> level) { loaded.push_back(level); };
  // Both requests are made before the first is done, and they must end with the same Level object,
  // not with two copies.
  cache->LoadAssetBundle<Level>("board", {.success = keep, .progress = [&](float at) { progress.push_back(at); }});
  cache->LoadAssetBundle<Level>("board", {.success = keep});
  ASSERT_TRUE(drive->WaitUntil([&] { return loaded.size() == 2; }));
  EXPECT_TRUE(loaded[0] && loaded[0] == loaded[1]);
  EXPECT_TRUE(std::ranges::is_sorted(progress) && progress.back() == 1);
  // One request fetched the half and one the whole board. A damaged file left in the cache would
  // have kept the count at 1.
  EXPECT_EQ(web.Count("/board"), 2);
}

TEST_F(ResourceCache, ADamagedOrHugePictureIsDeletedAndAGoodOneIsDecodedOnce) {
  // The second is a proper PNG, one pixel wider than the limit, so it is its size that has to be
  // refused.
  for (const Bytes& bad : {Bytes("<html>Not found</html>"), EncodePng(Bitmap::Blank(kMaxBitmapSide + 1, 1))}) {
    web.Serve("/picture", {.body = bad});
    cache->LoadSprite("picture", Noting<Sprite>());
    EXPECT_THAT(TakeCalls(), ElementsAre("completed", "error"));
  }
  web.Serve("/picture", {.body = EncodePng(Bitmap::Blank(5, 6))});
  std::vector<Sprite> sprites;
  for (int i = 0; i < 2; ++i)
    cache->LoadSprite("picture", {.success = [&](Sprite sprite) { sprites.push_back(sprite); }});
  ASSERT_TRUE(drive->WaitUntil([&] { return sprites.size() == 2; }));
  EXPECT_EQ(sprites[0].size, Vec2(5, 6));
  EXPECT_EQ(sprites[0], sprites[1]);
  // Two bad pictures and a good one make three requests; the second load of the good one adds
  // none.
  EXPECT_EQ(web.Count("/picture"), 3);
}

TEST_F(ResourceCache, AFailedWriteOrDeleteLeavesTheIdUnlocked) {
  web.Serve("/taken", {.body = "{}"});
  // This makes "taken" a folder with a file in it, so the cache can neither write a file of that
  // name nor simply delete it.
  WriteFile(folder / "data/Static/taken/by a folder", "");
  cache->DownloadResource("taken", ResourceKind::Document, Noting());
  EXPECT_THAT(TakeCalls(), ElementsAre("completed", "error"));
  cache->DeleteResource("taken", false);
  EXPECT_TRUE(drive->WaitUntil([&] { return !cache->IsResourceLock("taken"); }));
  EXPECT_TRUE(log.Has("Cannot delete"));
}

TEST_F(ResourceCache, FilesUnusedForTwoDaysArePrunedUnlessDefaultOrLocked) {
  web.Serve("*", {.body = "{}"});
  // A link to nowhere lies in the folder that is pruned. Walking over it must not keep the files
  // after it from being looked at.
  std::filesystem::create_symlink("nowhere", folder / "data/Static/a broken link");
  for (const char* id : {"old", "old.json", "used", "default", "locked"}) {
    cache->DownloadResource(id, ResourceKind::Document, Noting());
    TakeCalls();
  }
  cache->AddDefaultResources("default");
  cache->LockResource("locked");
  // The skips add up to 49 hours, past the limit of 48, for what was last used at the start.
  // "used" is loaded after the first 2 hours and so has been idle for only 47.
  Clock::SkipDate(2 * kHour);
  cache->LoadJson<nlohmann::json>("used", {});
  Clock::SkipDate(47 * kHour);
  // The date is skipped but pruning still needs the game to run on, for a little over five
  // minutes. That adds too little to bring "used" to 48 hours.
  drive->Wait(301);
  for (const char* id : {"old", "old.json"}) EXPECT_FALSE(cache->IsResourceExist(id)) << id;
  for (const char* id : {"used", "default", "locked"}) EXPECT_TRUE(cache->IsResourceExist(id)) << id;
}

}  // namespace
}  // namespace pelmora
