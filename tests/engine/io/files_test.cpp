/*
 * Exercises whole-file reads and writes, folder locks, tar archives and picture codecs on real
 * temporary folders. Archives are checked in both directions against the system's tar, then fed in
 * damaged or hostile forms to an extraction that must leave nothing behind. Pictures go through an
 * encoder and back, whole and cut short.
 */
#include "engine/io/files.h"

#include <gtest/gtest.h>

#include "engine/io/archive.h"
#include "engine/io/bitmap.h"
#include "support/process.h"
#include "support/temp_dir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(FilesTest, WritesWholeFilesAndCapsReads) {
  const TempDir folder;
  WriteFile(folder / "a/b", "a longer first version");
  // Shorter than the first version, so any leftover of that one would push the file past the cap
  // of 5 bytes below. The cap is inclusive: 5 bytes pass at 5 and throw at 4.
  WriteFile(folder / "a/b", "12345");
  EXPECT_EQ(ReadFile(folder / "a/b", 5), "12345");
  EXPECT_THROW(ReadFile(folder / "a/b", 4), std::runtime_error);
  EXPECT_FALSE(TryReadFile(folder / "a"));

  EXPECT_THROW(WriteFile(folder / "a", "onto a folder"), std::runtime_error);
  // The two entries are the folder a and the file a/b.
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder.Path()), {}), 2) << "no draft is left behind";
}

TEST(FilesTest, AFolderHasOneHolderAtATime) {
  const TempDir folder;
  {
    const FolderLock first(folder / "data");
    EXPECT_THROW(FolderLock(folder / "data"), std::runtime_error);
  }
  EXPECT_NO_THROW(FolderLock(folder / "data"));
}

TEST(ArchiveTest, IsReadByTarAndReadsWhatTarWrites) {
  const TempDir folder, out;
  // The long name has 125 bytes, more than the 100 of a tar header's name field, and 200,000 bytes
  // do not fill whole blocks of 512, so the padding is tested too.
  const std::vector<ArchiveEntry> entries{{"empty", ""}, {"deep/" + std::string(120, 'n'), Bytes(200'000, 'x')}};
  WriteFile(folder / "ours.tgz", PackArchive(entries));
  EXPECT_EQ(UnpackArchive(ReadFile(folder / "ours.tgz")), entries);

  ASSERT_EQ(Process({"tar", "xzf", folder / "ours.tgz", "-C", out.Path()}).Finish(), 0);
  ASSERT_EQ(Process({"tar", "czf", folder / "theirs.tgz", "-C", out.Path(), "."}).Finish(), 0);
  ExtractArchive(folder / "theirs.tgz", folder / "back");
  for (const ArchiveEntry& entry : entries) EXPECT_EQ(ReadFile(folder / "back" / entry.name), entry.contents);
}

TEST(ArchiveTest, WritesNothingOfAnUnsafeOrDamagedArchive) {
  const TempDir folder;
  const ArchiveEntry good{"good", Bytes(3000, 'g')};
  const Bytes packed = PackArchive({good});
  Bytes badChecksum = packed;
  // A gzip stream ends with a four-byte checksum and a four-byte length, so the sixth byte from
  // the end belongs to the checksum.
  badChecksum[packed.size() - 6] ^= 1;
  fs::create_symlink("/etc", folder / "link");
  ASSERT_EQ(Process({"tar", "cf", folder / "link.tar", "-C", folder.Path(), "link"}).Finish(), 0);
  fs::create_directories(folder / "out");
  // A link that leads out of the target: door/escaped would land in the folder above, where the
  // loop below looks for it.
  fs::create_symlink(folder.Path(), folder / "out/door");

  const std::pair<const char*, Bytes> cases[] = {
      {"dot-dot", PackArchive({good, {"a/../../escaped", "x"}})},
      {"absolute", PackArchive({good, {folder / "escaped", "x"}})},
      {"through a link", PackArchive({good, {"door/escaped", "x"}})},
      {"a link", ReadFile(folder / "link.tar")},
      {"too large", PackArchive({good, {"bomb", Bytes(kMegabyte, 0)}})},
      {"cut gzip", packed.substr(0, packed.size() - 4)},
      {"cut tar", PackArchive({good}, Compression::None).substr(0, 2000)},
      {"bad checksum", badChecksum},
      {"no archive", Bytes(2000, 'x')},
      {"empty", ""},
  };
  // Where the good entry comes first, its absence afterwards shows that the whole archive was
  // judged before anything was written. In the case that is too large, the bomb alone just fits
  // the limit and the 3000 good bytes take the sum over it.
  for (const auto& [name, archive] : cases) {
    WriteFile(folder / "archive", archive);
    EXPECT_THROW(ExtractArchive(folder / "archive", folder / "out", {.maxTotalSize = kMegabyte}), std::runtime_error)
        << name;
    EXPECT_FALSE(fs::exists(folder / "out/good") || fs::exists(folder / "escaped")) << name;
  }
}

TEST(ArchiveTest, AnUnpackingThatIsCutShortLeavesNoFirstEntry) {
  const TempDir folder;
  WriteFile(folder / "archive", PackArchive({{"index", "a, b"}, {"a", "1"}, {"b", "2"}}));
  // A folder with something in it stands where the file b should go, so extraction fails midway.
  // The index comes first in the archive, yet it must not exist unless the rest does.
  fs::create_directories(folder / "out/b/in the way");
  EXPECT_THROW(ExtractArchive(folder / "archive", folder / "out"), std::runtime_error);
  EXPECT_FALSE(fs::exists(folder / "out/index"));
}

Bitmap Gradient() {
  Bitmap bitmap = Bitmap::Blank(33, 20);
  for (int y = 0; y < bitmap.height; ++y) {
    // The largest values are 32 * 7 = 224, 19 * 12 = 228 and 100 + 32 = 132, so each channel fits
    // a byte.
    for (int x = 0; x < bitmap.width; ++x) std::ranges::copy(std::array{x * 7, y * 12, 40, 100 + x}, bitmap.At(x, y));
  }
  return bitmap;
}

TEST(BitmapTest, SurvivesPngExactlyAndJpegClosely) {
  const Bitmap original = Gradient();
  EXPECT_EQ(DecodeBitmap(EncodePng(original)), original);

  const Bitmap jpeg = DecodeBitmap(EncodeJpeg(original));
  ASSERT_EQ(jpeg.pixels.size(), original.pixels.size());
  for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(jpeg.At(25, 5)[channel], original.At(25, 5)[channel], 8);
  // JPEG has no alpha: the original's 125 at this point comes back opaque.
  EXPECT_EQ(jpeg.At(25, 5)[3], 255);
}

TEST(BitmapTest, RefusesWhatIsCutShortOrTooLarge) {
  for (const Bytes& encoded : {EncodePng(Gradient()), EncodeJpeg(Gradient())}) {
    // The limit applies to the longer side, here the width of 33, and is inclusive.
    EXPECT_NO_THROW(DecodeBitmap(encoded, 33));
    EXPECT_THROW(DecodeBitmap(encoded, 32), std::runtime_error);
    for (size_t size = 0; size + 20 < encoded.size(); size += 3) {
      EXPECT_THROW(DecodeBitmap(encoded.substr(0, size)), std::runtime_error) << size;
    }
  }
}

}  // namespace
