// lumora-make --sort: the pictures numbered as given, in natural name order, or in the order
// they were taken, told apart in DEST by their sizes.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "date_taken.h"
#include "exif_date_fixture.h"
#include "make_options.h"
#include "make_test_support.h"

namespace lumora {
namespace {

using test::Outcome;
using test::RunMake;
using test::TempDir;

// A photo `width` pixels wide (its full-size copy tells it by that) with `exif` as its
// APP1 marker, or none, and modified at `modified` seconds since the epoch.
void WritePhoto(const std::string& path, int width, const std::string& exif,
                std::int64_t modified) {
  test::JpegFixture fixture;
  fixture.width = width;
  test::WriteJpeg(path, fixture);
  if (!exif.empty()) test::WriteBytes(path, test::JpegWithApp1(test::ReadBytes(path), exif));
  test::SetModifiedTime(path, modified * 1'000'000'000);
}

// The widths of DEST's full-size copies, orig0.jpg first.
std::vector<int> CopiedWidths(const std::string& destination, std::size_t count) {
  std::vector<int> widths;
  for (std::size_t i = 0; i < count; ++i)
    widths.push_back(
        test::DeclaredJpegSize(destination + "/orig/orig" + std::to_string(i) + ".jpg").first);
  return widths;
}

TEST(LumoraMakeOrder, SortByNameOrDateNumbersThePicturesSo) {
  TempDir temp, scratch;
  const std::string folder = temp / "trip";
  std::filesystem::create_directory(folder);
  const auto utc = [](const char* clock) { return ParseExifDateTime(clock)->clockSeconds; };
  const std::int64_t old = utc("2020:01:01 00:00:00");
  // Two cameras and a phone, which the folder lists as DSC, IMG_10, IMG_2, img_3, PXL.
  WritePhoto(folder + "/IMG_10.jpg", 10, test::ExifWithDate("2024:07:01 10:00:00", "", "+02:00"),
             old);  // 08:00 UTC
  WritePhoto(folder + "/img_3.jpg", 30, test::ExifWithDate("2024:07:01 09:00:00", "5", "+02:00"),
             old);                                                        // 07:00:00.5 UTC
  WritePhoto(folder + "/IMG_2.jpg", 20, "", utc("2024:07:01 07:30:00"));  // no EXIF
  WritePhoto(folder + "/DSC_0001.jpg", 40, test::ExifWithDate("2024:07:01 11:00:00", "", "+02:00"),
             old);  // 09:00 UTC
  // The phone, in London.
  WritePhoto(folder + "/PXL_1.jpg", 50, test::ExifWithDate("2024:07:01 08:00:00", "", "+01:00"),
             old);  // 07:00 UTC

  const std::pair<const char*, std::vector<int>> cases[] = {
      {"given", {40, 10, 20, 30, 50}},
      {"name", {40, 20, 30, 10, 50}},
      {"date", {50, 30, 20, 10, 40}},
  };
  for (const auto& [order, widths] : cases) {
    const std::string destination = temp / (std::string("by-") + order);
    const Outcome made =
        RunMake({"--quiet", "--no-page", "--sort", order, destination, folder}, scratch);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(CopiedWidths(destination, widths.size()), widths) << order;
  }
  // The same gallery sorted again otherwise: its pictures renumbered to the new order.
  const std::string destination = temp / "by-name";
  const Outcome resorted =
      RunMake({"--quiet", "--no-page", "--sort=date", destination, folder}, scratch);
  ASSERT_EQ(resorted.status, 0) << resorted.err;
  EXPECT_EQ(CopiedWidths(destination, 5), (std::vector<int>{50, 30, 20, 10, 40}));
}

TEST(LumoraMakeOrder, AccentedNamesSortAsTheUsersLocaleSortsThem) {
  TempDir temp, scratch;
  const std::string folder = temp / "names";
  std::filesystem::create_directory(folder);
  WritePhoto(folder + "/Zebra.jpg", 10, "", 0);
  WritePhoto(folder + "/Ábel.jpg", 20, "", 0);
  WritePhoto(folder + "/Abel.jpg", 30, "", 0);
  const Outcome made = RunMake({"--quiet", "--no-page", "--sort", "name", temp / "dest", folder},
                               scratch, "LANG=sk_SK.UTF-8");
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(CopiedWidths(temp / "dest", 3), (std::vector<int>{30, 20, 10}));
}

TEST(LumoraMakeOrder, OnlyTheThreeOrdersAreTaken) {
  EXPECT_EQ(ParseMakeArguments({"DEST", "a.jpg"}).order, PictureOrder::Given);
  EXPECT_EQ(ParseMakeArguments({"--sort", "date", "DEST", "a.jpg"}).order, PictureOrder::Date);
  EXPECT_EQ(ParseMakeArguments({"--sort=name", "DEST", "a.jpg"}).order, PictureOrder::Name);
  try {
    ParseMakeArguments({"--sort", "size", "DEST", "a.jpg"});
    ADD_FAILURE() << "--sort size taken";
  } catch (const UsageError& error) {
    EXPECT_STREQ(error.what(), "--sort wants given, name or date, not 'size'");
  }
  TempDir temp, scratch;
  const Outcome wrong = RunMake({"--sort", "Date", temp / "dest", temp.path()}, scratch);
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("--sort wants given, name or date, not 'Date'"), std::string::npos)
      << wrong.err;
  EXPECT_FALSE(std::filesystem::exists(temp / "dest"));
}

}  // namespace
}  // namespace lumora
