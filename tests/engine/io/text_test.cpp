/*
 * Checks the parsing of CSV tables, the language lookup built on such files, and text functions
 * that follow Unicode rules. The lookup reads its tables from the packaged folder, which has to be
 * set before the first Get.
 */
#include "engine/io/csv.h"
#include "engine/io/files.h"
#include "engine/io/localization.h"
#include "engine/io/unicode.h"
#include "support/temp_dir.h"
#include "support/world_test.h"

using namespace engine;

namespace {

TEST(CsvTest, ReadsQuotesAndEveryLineEnd) {
  // A byte order mark and blank lines vanish, a trailing comma yields an empty cell, a quote
  // inside an unquoted cell is plain text, and an unclosed quote runs to the end.
  const std::pair<std::string, std::vector<CsvRow>> cases[] = {
      {"\xef\xbb\xbfk,v\r\n\r\nc,\n", {{"k", "v"}, {"c", ""}}},
      {"\"a,\"\"b\"\"\nc\",\"\",d", {{"a,\"b\"\nc", "", "d"}}},
      {"5\" wide,\"never closed", {{"5\" wide", "never closed"}}},
      {"", {}},
  };
  for (const auto& [text, rows] : cases) EXPECT_EQ(ParseCsv(text), rows) << text;
}

using LocalizationTest = WorldTest;

TEST_F(LocalizationTest, LoadsALanguageOnDemandAndFallsBack) {
  const TempDir folder;
  WriteFile(folder / "Localization.csv", "Key,English\nplay,Play\nbye,Good\\nbye\n");
  WriteFile(folder / "German.csv", "Key,German\nplay,Spielen\nbye,\n");
  Paths::SetPackaged(folder.Path());
  std::string shown = Localization::Get("play");
  EXPECT_EQ(shown, "Play");
  Localization::OnChanged().Connect(stage, [&] { shown = Localization::Get("play"); });

  Localization::SetLanguage("German");
  EXPECT_EQ(shown, "Spielen");
  // The German cell is empty, so the English one steps in, its written-out \n turned into a line
  // break.
  EXPECT_EQ(Localization::Get("bye"), "Good\nbye");
  EXPECT_EQ(Localization::Get("unknown"), "unknown");
}

TEST(UnicodeTest, FollowsTheLanguageAndCountsInUtf16) {
  EXPECT_EQ(ToUpper("straße i"), "STRASSE I");
  EXPECT_EQ(ToUpper("i", "tr"), "İ");
  EXPECT_EQ(ToFirstUpper("éCOLE DU Soir"), "École du soir");
  EXPECT_EQ(Trim("\u00a0 a b\n"), "a b");
  EXPECT_EQ(Utf16Length("é😀"), 3);
  // The emoji takes two UTF-16 units, so 1 + 2 = 3 above; a prefix of 2 would split it and
  // therefore stops after the first letter.
  EXPECT_EQ(Utf16Prefix("é😀", 2), "é");
}

}  // namespace
