/*
 * Compares the two CSV readers, one that understands quotes and one that cuts at every comma, and
 * then fills a record from a row by field name. Rows are maps from header to value, which is the
 * form that Create takes.
 */
#include "services/remoteconfig/csv_online_reader.h"

#include <gtest/gtest.h>
#include "support/log_capture.h"

namespace pelmora {
namespace {

using Csv = CSVOnlineReader;

TEST(CsvOnlineReader, ReadNewUnderstandsQuotes) {
  // In the fourth case the header repeats "a": the first column wins, so the row 1,2,3,4 gives a=1
  // and b=3, and the 4 has no header and is dropped. The short row 5 has no "b" at all, not an
  // empty one.
  const std::pair<const char*, Csv::Rows> cases[] = {
      {"a,b\n\"1,5\",\"x\ny\"", {{{"a", "1,5"}, {"b", "x\ny"}}}},
      {"a,b\n\"say \"\"hi\"\", twice\",2", {{{"a", "say \"hi\", twice"}, {"b", "2"}}}},
      {"a,b,c\n\"\",\"\"\"\",3", {{{"a", ""}, {"b", "\""}, {"c", "3"}}}},
      {"\"a\",a,b\r\n1,2,3,4\n5", {{{"a", "1"}, {"b", "3"}}, {{"a", "5"}}}},
      {"", {}},
  };
  for (const auto& [text, rows] : cases) EXPECT_EQ(Csv::ReadNew(text), rows) << text;
}

TEST(CsvOnlineReader, ReadSplitsAtEveryCommaAndSkipsLinesWithoutAFirstField) {
  const LogCapture log;
  // The quoted "1,5" is cut in two, each half keeping its quote mark, and the 9 falls beyond the
  // header. The line ",2" is skipped for its empty first field.
  EXPECT_EQ(Csv::Read("\"a\",b\r\n\"1,5\",9\r\n,2\r\n3\r\n"), (Csv::Rows{{{"a", "\"1"}, {"b", "5\""}}, {{"a", "3"}}}));
  EXPECT_TRUE(Csv::Read("a,b").empty());
  EXPECT_TRUE(Csv::Read(std::nullopt).empty());
  EXPECT_TRUE(log.Has("[ReadData] Read data null"));
}

struct Prize {
  std::string name;
  // A default other than zero shows that an unreadable value leaves the field as it was.
  int count = 3;
  float chance = 0;
  bool isRare = false;
  PELMORA_FIELDS(name, count, chance, isRare)

  int Pairs() const { return count / 2; }
  void SetPairs(int pairs) { count = 2 * pairs; }
  // Pairs is computed from count, so it can be reached as a property but not as a field.
  static auto Properties() { return std::tuple{Property{"Pairs", &Prize::Pairs, &Prize::SetPairs}}; }
};

TEST(CsvOnlineReader, FillsAndReachesARecordByName) {
  const LogCapture log;
  // "many" is logged and leaves count at 3, the trailing carriage return does not spoil "TRUE",
  // and extend_data is no field of Prize, so its text only goes to the log.
  auto prize = Csv::Create<Prize>(
      {{"name", "kite"}, {"count", "many"}, {"chance", "0.25"}, {"isRare", "TRUE\r"}, {"extend_data", "a note"}});
  EXPECT_EQ(prize.Fields().values, std::tuple("kite", 3, 0.25f, true));
  EXPECT_EQ(log.Text(), "Prize\nCannot read count from \"many\"\na note\n");

  Csv::SetFieldValue(prize, "count", 10);
  // A name the record lacks is ignored and changes nothing.
  Csv::SetFieldValue(prize, "absent", 11);
  EXPECT_EQ(std::any_cast<int>(Csv::GetPropertyValue(prize, "Pairs")), 5);
  Csv::SetPropertyValue(prize, "Pairs", 4);
  EXPECT_EQ(std::any_cast<int>(Csv::GetFieldValue(prize, "count")), 8);
  EXPECT_FALSE(Csv::GetFieldValue(prize, "Pairs").has_value());
}

}  // namespace
}  // namespace pelmora
