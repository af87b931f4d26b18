/*
 * Clicks the bundle tools as a user would and judges them by their log lines, the files they leave
 * and the requests that reach a local web server. Downloads go into a temporary data folder, from
 * which the loader then opens the bundle. The sheet tool reads its levels from the same server.
 */
#include "jigsaw/content/bundle_tools.h"

#include "engine/io/files.h"
#include "engine/io/http.h"
#include "jigsaw/content/asset_bundle.h"
#include "platform/settings.h"
#include "support/temp_dir.h"
#include "support/test_http_server.h"
#include "support/world_test.h"

namespace pelmora {
namespace {

class BundleToolsTest : public WorldTest {
 protected:
  // Members are built before the constructor's body runs, so the folder already exists here.
  BundleToolsTest() { Paths::SetData(folder / "data"); }

  // Uses a new tool each time and waits for a line in the log. Calls within one test await
  // different lines, so an earlier one cannot pass for a later one.
  void Download(const std::string& fileName, const std::string& path, const char* awaitedLine) {
    const Ref<DownloadAssetBundle> tool = stage->Add<DownloadAssetBundle>();
    tool->fileName = fileName;
    tool->url = server.Url(path);
    tool->OnClick();
    EXPECT_TRUE(WaitUntil([&] { return log.Has(awaitedLine); })) << log.Text();
  }

  TempDir folder;
  TestHttpServer server;
  Http http;
};

TEST_F(BundleToolsTest, DownloadsABundleOnceAndOpensIt) {
  const Ref<LoadAndUseAssetBundle> loader = stage->Add<LoadAndUseAssetBundle>();
  loader->HandOnClick("");
  EXPECT_TRUE(WaitUntil([&] { return log.Has("Cannot open the bundle"); }));

  server.Serve("/bundle", {.body = ReadFile(Paths::Content() / "files/vrn_fix_1")});
  Download("level_1", "/bundle", "\\data\\level_1.File");
  // The second download reports success without asking the server, as the count of one request at
  // the end shows.
  Download("level_1", "/bundle", "Success");
  loader->HandOnClick("");
  ASSERT_TRUE(WaitUntil([&] { return loader->bundle != nullptr; }));
  EXPECT_EQ(loader->bundle->level, 1);
  EXPECT_EQ(server.Count("/bundle"), 1);
}

TEST_F(BundleToolsTest, SavesNoErrorPageAndNothingOutsideTheDataFolder) {
  server.Serve("/gone", {.status = 404, .body = "<html>"});
  // This page arrives with an ordinary status, so only its content can show that it is no board.
  server.Serve("/login", {.body = "<html><body>Sign in to the hotel's network</body></html>"});
  server.Serve("/bundle", {.body = "bytes"});
  Download("level_1", "/gone", "Error while Downloading Data: ");
  Download("level_1", "/login", "Error while Downloading Data: not a board");
  Download("../escape", "/bundle", "Not a plain file name");
  Wait(1);
  // The escaping name would land beside the data folder but still inside the temporary one, so one
  // check for emptiness covers every kind of stray file.
  EXPECT_TRUE(is_empty(folder.Path()));
}

TEST_F(BundleToolsTest, SortsALevelSheetByColumn) {
  platform::Settings::SetCurrent(platform::Settings::Parse("[tools]\nspreadsheet_host = '" + server.Url() + "'"));
  server.Serve("/spreadsheets/d/doc/export",
               {.body = "Boom,CageLevel,Sleep Level,Egg Level,LockStandLevel\r\n1,2,3,4,5\r\n6,7,?,9,10"});
  const Ref<GetTypeLevel> tool = stage->Add<GetTypeLevel>();
  tool->sheetID = 12;
  tool->LoadData("doc");
  ASSERT_TRUE(WaitUntil([&] { return !tool->lsScanLevels.empty(); }));
  EXPECT_TRUE(log.Has("Load:\n" + server.Url("/spreadsheets/d/doc/export?format=csv&id=doc&gid=12")));
  EXPECT_EQ(tool->lsLevelType.cageLevel, (std::vector{2, 7}));
  // The second row breaks off at its question mark: 7, which stands before it, is kept, while the
  // last column gets 0 and not 10.
  EXPECT_EQ(tool->lsLevelType.lockStandLevel, (std::vector{5, 0}));
}

}  // namespace
}  // namespace pelmora
