/*
 * Checks that a key-value store keeps its entries through closing, a kill, damage to its file and
 * a full disk. The accessors are static and work on whichever Store object is alive, so each test
 * closes one, by ending its scope, before it opens the next on the same file.
 */
#include "engine/io/store.h"

#include <sys/resource.h>

#include <csignal>

#include "engine/core/clock.h"
#include "engine/io/files.h"
#include "support/temp_dir.h"
#include "support/world_test.h"

using namespace engine;

namespace {

class StoreTest : public WorldTest {
 protected:
  TempDir folder;
  // Built from the folder above, so the two must stay in this order.
  const std::filesystem::path file = folder / "store.db";
};

TEST_F(StoreTest, KeepsEachTypeAcrossRuns) {
  // The length of 28 carries the text past its zero byte, up to and including the final invalid
  // UTF-8 byte.
  const std::string awkward("a\0'; DROP TABLE entries; --\xff", 28);
  {
    const Store store(file);
    Store::SetInt("int", -7);
    Store::SetFloat("float", 2);
    Store::SetString("digits", "007");
    Store::SetString(awkward, awkward);
    Store::SetInt("gone", 1);
    Store::Commit();
    // Comes after the last Commit and still has to hold in the next run, so closing the store
    // saves what is pending.
    Store::Delete("gone");
  }
  const Store store(file);
  EXPECT_EQ(Store::GetInt("int"), -7);
  EXPECT_EQ(Store::GetFloat("float"), 2);
  EXPECT_EQ(Store::GetString("digits"), "007");
  EXPECT_EQ(Store::GetString(awkward), awkward);
  EXPECT_FALSE(Store::HasKey("gone"));
  EXPECT_EQ(Store::GetInt("digits", 5), 5) << "another type gives the fallback";
  EXPECT_FALSE((BoolKey{"int", true}.Get())) << "only 1 is true";
}

TEST_F(StoreTest, AKillKeepsWholeFramesOnly) {
  const auto playAndDie = [this] {
    const Store store(file);
    Store::SetInt("hints", 1);
    Store::SetInt("level", 1);
    Store::Commit();
    // Belongs to a frame that is never committed. Flush must not save it, so the next run finds 1.
    Store::SetInt("hints", 2);
    Store::Flush();
    std::raise(SIGKILL);
  };
  // The kill happens in a child process; the parent then opens the file it left.
  EXPECT_EXIT(playAndDie(), testing::KilledBySignal(SIGKILL), "");
  const Store store(file);
  EXPECT_EQ(Store::GetInt("hints"), 1);
  EXPECT_EQ(Store::GetInt("level"), 1);
}

TEST_F(StoreTest, SetsEachDamagedFileAsideAndStartsAgain) {
  {
    const Store store(file);
    Store::SetInt("old", 1);
  }
  Bytes badPage = ReadFile(file);
  // The first half, with the file's header, stays intact, so the damage lies further in. The
  // second case is no database from its first byte on.
  std::fill(badPage.begin() + badPage.size() / 2, badPage.end(), '\xff');
  int count = 0;
  for (const Bytes& damaged : {badPage, Bytes(5000, 'x')}) {
    WriteFile(file, damaged);
    {
      const Store store(file);
      EXPECT_FALSE(Store::HasKey("old"));
      Store::SetInt("new", ++count);
    }
    EXPECT_EQ(ReadFile(file.string() + ".damaged-" + std::to_string(count)), damaged);
    const Store store(file);
    EXPECT_EQ(Store::GetInt("new"), count);
  }
}

TEST_F(StoreTest, PlaysOnWithAFullDiskAndCommitsWhenThereIsRoom) {
  // Writing past the size limit raises this signal, which would end the process; ignored, it
  // leaves the write to fail with an error.
  std::signal(SIGXFSZ, SIG_IGN);
  const auto limitFiles = [](rlim_t size) {
    // Just the soft limit changes, as a lowered hard limit could not be raised again.
    const rlimit limit{size, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  };
  const TempDir copy;
  {
    const Store store(file);
    limitFiles(0);
    Store::SetInt("level", 9);
    Store::Commit();
    limitFiles(RLIM_INFINITY);
    EXPECT_TRUE(log.Has("Cannot save"));
    EXPECT_EQ(Store::GetInt("level"), 9);

    Wait(1.1);
    Store::Commit();
    // Copied while the store is still open, so the value can come from the second Commit but not
    // from closing. Nothing was set in between: that Commit has to save what the first could not.
    std::filesystem::copy(folder.Path(), copy.Path());
  }
  const Store store(copy / "store.db");
  EXPECT_EQ(Store::GetInt("level"), 9);
}

}  // namespace
