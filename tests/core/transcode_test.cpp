/*
 * Writes small pictures into a temporary folder, turns them into a full-size copy, a thumbnail or
 * a display copy, and decodes or compares the bytes of what comes out. A target names the outputs
 * wanted, an empty path standing for one that is not, and successful runs go through Run and then
 * Commit. Failures take two ways: a source at fault arrives as UnreadableSource with the real
 * error as its cause, other failures as a LumoraError directly. Several failure tests end by
 * listing the folder, so a leftover temporary file fails them as surely as a wrong message does.
 */
#include "transcode.h"

#include <gtest/gtest.h>

#include <jpeglib.h>
#include <jerror.h>

#include <cerrno>
#include <cstring>

#include "errors.h"
#include "exif_orientation.h"
#include "test_support.h"

namespace lumora {
namespace {

using test::JpegFixture;
using test::ReadJpeg;
using test::TempDir;

// One output of a picture at a time, each from a fresh Transcoder. A source that cannot be
// read is reported by what reading it threw, as a run reports it.
void WriteFullSize(const std::string& source, const std::string& destination) {
  try {
    Transcoder().Run(source, {destination, {}, 0, 0}).Commit();
  } catch (const UnreadableSource& unreadable) {
    // Rethrowing the cause keeps its own type, so callers can catch a LumoraError or a JpegError
    // and check its code and path without knowing about the wrapper.
    std::rethrow_exception(unreadable.cause);
  }
}
void WriteThumbnail(const std::string& source, const std::string& destination, int width,
                    int height) {
  // Nothing is unwrapped here: callers pass readable sources, and a thumbnail side out of range is
  // not the source's fault, so it arrives as a plain LumoraError.
  Transcoder().Run(source, {{}, destination, width, height}).Commit();
}

class TranscodeTest : public testing::Test {
 protected:
  std::string Fixture(const std::string& name, const JpegFixture& fixture) {
    const std::string path = dir / name;
    test::WriteJpeg(path, fixture);
    return path;
  }
  // googletest builds a new fixture object for each test, so each starts with its own folder. The
  // checks that list the whole folder rely on this: a file added to such a test must be added to
  // its expected names too.
  TempDir dir;
};

TEST_F(TranscodeTest, CopyIsAFullSizeBaselineColourJpegAtQuality90) {
  JpegFixture q50;
  q50.width = 64;
  q50.height = 48;
  q50.quality = 50;
  // Copied from q50 after its sides and quality are set, so the three sources differ only in the
  // one property under test.
  JpegFixture progressive = q50;
  progressive.progressive = true;
  JpegFixture gray = q50;
  gray.grayscale = true;
  for (const auto& [name, fixture] :
       {std::pair{"q50.jpg", q50}, {"progressive.jpg", progressive}, {"gray.jpg", gray}}) {
    SCOPED_TRACE(name);
    const std::string source = Fixture(name, fixture);
    const std::string copy = dir / (std::string("copy-") + name);
    WriteFullSize(source, copy);
    const auto decoded = ReadJpeg(copy);
    EXPECT_EQ(decoded.width, 64);
    EXPECT_EQ(decoded.height, 48);
    // Three components are expected of the gray source too: the copy is always stored in colour.
    EXPECT_EQ(decoded.components, 3);
    EXPECT_FALSE(decoded.progressive);
    // The quality is judged by size: storing a quality 50 picture again at 90 quantizes more
    // finely and so takes more bytes than the source did.
    EXPECT_GT(test::ReadBytes(copy).size(), test::ReadBytes(source).size());
  }
}

TEST_F(TranscodeTest, ThumbnailIsSqueezedByNearestNeighbour) {
  JpegFixture halves;  // left half red, right half blue
  halves.width = 2000;
  halves.height = 1500;
  halves.pixel = [](int x, int, std::uint8_t rgb[3]) {
    rgb[0] = x < 1000 ? 255 : 0;
    rgb[1] = 0;
    rgb[2] = x < 1000 ? 0 : 255;
  };
  const std::string source = Fixture("halves.jpg", halves);
  const std::string thumb = dir / "thumb.jpg";
  // A 4:3 picture goes into a square, so the sides shrink by different factors: 20 source columns
  // to one across, 15 rows to one down. The colour border at source column 1000 lands at column 50
  // of the thumbnail.
  WriteThumbnail(source, thumb, 100, 100);
  const auto decoded = ReadJpeg(thumb);
  ASSERT_EQ(decoded.width, 100);
  ASSERT_EQ(decoded.height, 100);
  // Columns 10 and 90 stand for source columns near 200 and 1800, far from the border, where JPEG
  // would blend the colours. The limits of 200 and 60 instead of 255 and 0 leave room for lossy
  // coding.
  EXPECT_GT(decoded.At(10, 50)[0], 200);
  EXPECT_LT(decoded.At(10, 50)[2], 60);
  EXPECT_GT(decoded.At(90, 50)[2], 200);
  EXPECT_LT(decoded.At(90, 50)[0], 60);
}

TEST_F(TranscodeTest, ThumbnailLargerThanTheSourceRepeatsPixels) {
  JpegFixture tiny;
  tiny.width = 2;
  tiny.height = 1;
  const std::string source = Fixture("tiny.jpg", tiny);
  const std::string wide = dir / "wide.jpg";
  // 65500 is the longest side libjpeg accepts. Each of the two source columns fills 32750 output
  // columns, and the single source row is used for all three output rows.
  WriteThumbnail(source, wide, 65500, 3);  // streamed: no 65500-wide raster
  const auto decoded = ReadJpeg(wide);
  EXPECT_EQ(decoded.width, 65500);
  EXPECT_EQ(decoded.height, 3);
}

TEST_F(TranscodeTest, OneDecodeGivesTheSameBytesAsOneOutputAtATime) {
  JpegFixture photo;
  // Neither side is a multiple of 8, so the blocks at the right and bottom edges are only partly
  // filled, and their padding must match as well for the bytes to be equal.
  photo.width = 333;
  photo.height = 251;
  photo.progressive = true;
  const std::string source = Fixture("photo.jpg", photo);
  WriteFullSize(source, dir / "copy.jpg");
  WriteThumbnail(source, dir / "thumb.jpg", 120, 90);
  Transcoder transcoder;
  for (int round = 0; round < 2; ++round) {  // the reused decoder and encoders give the same
    // The second round commits over the files of the first, so it also covers replacing outputs
    // that already exist.
    transcoder.Run(source, {dir / "both-copy.jpg", dir / "both-thumb.jpg", 120, 90}).Commit();
    EXPECT_EQ(test::ReadBytes(dir / "both-copy.jpg"), test::ReadBytes(dir / "copy.jpg"));
    EXPECT_EQ(test::ReadBytes(dir / "both-thumb.jpg"), test::ReadBytes(dir / "thumb.jpg"));
  }
}

TEST_F(TranscodeTest, FailuresHaveTheirTextsAndLeaveNothingBehind) {
  const std::string good = Fixture("good.jpg", JpegFixture{});
  const std::string bmp = dir / "fake.jpg";
  test::WriteBytes(bmp, "BM this is not a JPEG");
  const std::string out = (dir.path() / "out").string();
  std::filesystem::create_directory(out);
  const std::string target = out + "/x.jpg";
  // A file already stands at the destination, so the checks at the end can tell that a failed run
  // neither replaced nor removed it.
  test::WriteBytes(target, "old picture");

  // Counted once the fixtures are written and before the first failure, so a descriptor left open
  // by any of the failing runs shows as a difference at the end.
  const std::size_t openBefore = test::OpenDescriptorCount();
  const auto expectError = [&](const std::string& source, const std::string& destination,
                               const std::string& text, const std::string& reason) {
    try {
      WriteFullSize(source, destination);
      ADD_FAILURE() << "no error for " << source;
    } catch (const LumoraError& error) {
      EXPECT_EQ(std::string(error.what()), text);
      EXPECT_EQ(error.reason(), reason) << text;
    }
  };
  // The / binds tighter than the +, so the path is joined first and the text is put in front of
  // it.
  expectError(dir / "missing.jpg", target, "Cannot open file " + dir / "missing.jpg",
              std::strerror(ENOENT));
  expectError(out, target, "Cannot open file " + out, std::strerror(EISDIR));
  // 0x42 0x4d are the letters B and M that the fake file starts with; a JPEG starts with 0xff
  // 0xd8.
  expectError(bmp, target, "JPEG error #" + std::to_string(JERR_NO_SOI),
              "Not a JPEG file: starts with 0x42 0x4d");
  expectError(good, dir / "no-such-folder/x.jpg",
              "Cannot create file " + dir / "no-such-folder/x.jpg", std::strerror(ENOENT));
  // Only the old picture may be listed: a temporary file left beside the destination would be a
  // second name.
  EXPECT_EQ(test::FolderNames(out), std::vector<std::string>{"x.jpg"});
  EXPECT_EQ(test::ReadBytes(target), "old picture");
  EXPECT_EQ(test::OpenDescriptorCount(), openBefore);
}

// An encoder whose picture failed to start, or that never started one, has no output file:
// a further call is refused by libjpeg and reported, never written to a missing file.
TEST_F(TranscodeTest, AnEncoderUsedOutOfTurnRefusesTheCall) {
  const std::uint8_t row[3] = {};
  const auto expectRefused = [](const std::function<void()>& call, const std::string& path) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const JpegError& error) {
      // JERR_BAD_STATE is libjpeg's own answer to a call made in the wrong order. The path is
      // expected empty for both encoders, as neither has an output at that point.
      EXPECT_EQ(error.code(), JERR_BAD_STATE);
      EXPECT_EQ(error.path(), path);
    }
  };
  JpegEncoder neverStarted;
  expectRefused([&] { neverStarted.WriteRow(row); }, "");
  expectRefused([&] { neverStarted.Finish(); }, "");

  JpegEncoder failedStart;
  TempFile out(dir / "empty.jpg");
  try {
    // This first error still names the file, since the output was given to Start; the later calls
    // must name none, which shows that the failed start let go of it.
    failedStart.Start(out, 0, 0);
    ADD_FAILURE() << "a picture without pixels was started";
  } catch (const JpegError& error) {
    EXPECT_EQ(error.code(), JERR_EMPTY_IMAGE);
    EXPECT_EQ(error.path(), dir / "empty.jpg");
  }
  expectRefused([&] { failedStart.WriteRow(row); }, "");
  expectRefused([&] { failedStart.Finish(); }, "");
}

TEST_F(TranscodeTest, ErrorsNameTheFileTheyConcern) {
  const std::string bmp = dir / "fake.jpg";
  test::WriteBytes(bmp, "BM");
  try {
    WriteFullSize(bmp, dir / "x.jpg");
    FAIL();
  } catch (const JpegError& error) {
    EXPECT_EQ(error.code(), JERR_NO_SOI);
    EXPECT_EQ(error.path(), bmp);
  }
}

// A BMP may have a side longer than a JPEG's can be; a JPEG source never has.
TEST_F(TranscodeTest, ABmpTooLargeForAJpegCopyIsRefusedBeforeAnythingIsWritten) {
  // The test puts no file here: the opener handed to the Transcoder supplies the rows, and the
  // path serves for the messages.
  const std::string source = dir / "long.bmp";
  // Each side in turn is one past the limit while the other is valid, so a check of the width
  // alone or the height alone would fail here.
  for (const auto& [width, height] : {std::pair{65501, 1}, {1, 65501}}) {
    Transcoder transcoder([width = width, height = height](const std::string& path) {
      return test::OpenRowsFixture(path, test::RowsFixture{width, height, {}, -1});
    });
    try {
      transcoder.Run(source, {dir / "copy.jpg", dir / "thumb.jpg", 10, 10});
      ADD_FAILURE() << width << " x " << height << " was copied";
    } catch (const UnreadableSource& unreadable) {  // a run skips it when told to
      try {
        std::rethrow_exception(unreadable.cause);
      } catch (const LumoraError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The picture " + source + " has " + std::to_string(width) + " x " +
                      std::to_string(height) +
                      " pixels: a JPEG copy cannot be made, as each side must be from 1 to 65500");
        EXPECT_EQ(error.path(), source);
      }
    }
  }
  // Looked at after both sizes: neither a copy, a thumbnail nor a temporary file may have
  // appeared.
  EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{});
}

// A run skips a picture whose source cannot be read, but stops when an output cannot be
// written: the two must never be taken for each other.
TEST_F(TranscodeTest, ASourceThatCannotBeReadIsToldFromAnOutputThatCannotBeWritten) {
  const std::string good = Fixture("good.jpg", JpegFixture{});
  const std::string notJpeg = dir / "fake.jpg";
  test::WriteBytes(notJpeg, "BM this is not a JPEG");
  const std::string bomb = test::TestData("jpeg-bad/gen-bomb-65500x65500.jpg").string();
  const std::string out = dir / "x.jpg";
  const std::string noFolder = dir / "no-such-folder/x.jpg";
  struct Case {
    std::string source;
    TranscodeTarget target;
    // True when Run must throw UnreadableSource, false when it must throw another LumoraError.
    bool sourceFails;
  };
  // The first four cases fail in the source, the last three in what was asked of the output. In
  // the sixth the full-size path is fine and only the thumbnail's folder is missing, so one bad
  // output is enough to fail the run.
  const std::vector<Case> cases = {
      {dir / "missing.jpg", {out, {}, 0, 0}, true},
      {dir.path().string(), {out, {}, 0, 0}, true},  // a folder
      {notJpeg, {out, {}, 0, 0}, true},
      {bomb, {out, out, 10, 10}, true},
      {good, {noFolder, {}, 0, 0}, false},
      {good, {out, noFolder, 10, 10}, false},
      {good, {{}, out, 0, 10}, false},  // a thumbnail side out of range
  };
  for (const Case& c : cases) {
    try {
      // There is no Commit: the error has to come from Run itself.
      Transcoder().Run(c.source, c.target);
      ADD_FAILURE() << "no error for " << c.source;
    } catch (const UnreadableSource& unreadable) {
      EXPECT_TRUE(c.sourceFails) << c.source << " into " << c.target.fullSizePath;
      try {
        std::rethrow_exception(unreadable.cause);
      } catch (const LumoraError& error) {
        EXPECT_EQ(error.path(), c.source);
      }
    } catch (const LumoraError& error) {
      EXPECT_FALSE(c.sourceFails) << c.source << ": " << error.what();
    }
  }
}

TEST_F(TranscodeTest, ThumbnailSidesMustBeFrom1To65500) {
  const std::string good = Fixture("good.jpg", JpegFixture{});
  // Zero in either side, one past the upper limit and a negative number, each with a valid other
  // side, so the message must come from the bad one.
  for (const auto& [w, h] : {std::pair{0, 100}, {100, 0}, {65501, 1}, {-3, 5}}) {
    try {
      WriteThumbnail(good, dir / "t.jpg", w, h);
      ADD_FAILURE() << w << " x " << h << " was made";
    } catch (const LumoraError& error) {
      EXPECT_EQ(std::string(error.what()),
                "A thumbnail of " + std::to_string(w) + " x " + std::to_string(h) +
                    " pixels cannot be made: each side must be from 1 to 65500");
    }
  }
  EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{"good.jpg"});
}

// The display copy: the whole picture shrunk smoothly to its longest side, never enlarged,
// tagged and stored as the thumbnail is, from the one decode that makes the other outputs.
TEST_F(TranscodeTest, ViewCopyIsTheWholePictureWithinItsLongestSide) {
  // Every third column white: a smooth copy at a third of the width is their mean, 85 (a
  // sampled one would be all black or all white).
  JpegFixture stripes;
  stripes.width = 300;
  stripes.height = 200;
  stripes.pixel = [](int x, int, std::uint8_t rgb[3]) {
    rgb[0] = rgb[1] = rgb[2] = x % 3 == 1 ? 255 : 0;
  };
  const std::string landscape = Fixture("landscape.jpg", stripes);
  // Only the sides are swapped; the stripes still run down the picture, now 200 columns wide and
  // 300 rows high.
  std::swap(stripes.width, stripes.height);
  const std::string portrait = Fixture("portrait.jpg", stripes);
  std::swap(stripes.width, stripes.height);
  // Stored 300 x 200, shown 200 x 300.
  const std::string turned = dir / "turned.jpg";
  const std::vector<std::uint8_t> exif = OrientationExif(6);
  // The landscape's own bytes with an Exif block put in, so the stored pixels are the same and
  // only the tag differs.
  test::WriteBytes(turned,
                   test::WithMarkers(test::ReadBytes(landscape),
                                     {{test::kExifMarker, std::string(exif.begin(), exif.end())}}));
  struct Case {
    const char* what;
    std::string source;
    int limit;
    bool keepMetadata;
    int width, height;  // stored
    bool tagged;
  };
  // 300 x 200 within 100 gives 100 x 66.7, rounded to 67. The turned picture keeps its stored
  // sides, since the tag and not the pixels carries the turn. A limit of 300 equals the longest
  // side, so no view copy is made, which a width of 0 stands for.
  for (const Case& c : {Case{"landscape", landscape, 100, false, 100, 67, false},
                        Case{"portrait", portrait, 100, false, 67, 100, false},
                        Case{"within the limit: none", landscape, 300, false, 0, 0, false},
                        Case{"turned, tag kept", turned, 100, true, 100, 67, true},
                        Case{"turned, tag dropped", turned, 100, false, 100, 67, false}}) {
    SCOPED_TRACE(c.what);
    TranscodeTarget target{{}, {}, 0, 0, c.keepMetadata};
    target.viewPath = dir / "view.jpg";
    target.viewLongestSide = c.limit;
    // The cases share one path, so without this the portrait's copy would still be there when the
    // next case expects no file.
    std::filesystem::remove(target.viewPath);
    Transcoder().Run(c.source, target).Commit();
    if (c.width == 0) {
      // Never enlarged, nor copied at its own size: the viewer shows the full-size copy.
      EXPECT_FALSE(std::filesystem::exists(target.viewPath));
      continue;
    }
    const auto view = ReadJpeg(target.viewPath);
    EXPECT_EQ(view.width, c.width);
    EXPECT_EQ(view.height, c.height);
    int exifBlocks = 0;
    for (const test::JpegMarker& m : test::MarkersOf(test::ReadBytes(target.viewPath)))
      if (m.code == test::kExifMarker) {
        ++exifBlocks;
        EXPECT_TRUE(m.data == std::string(exif.begin(), exif.end()));
      }
    // Exactly one block when kept: a tag written twice fails as a lost one does.
    EXPECT_EQ(exifBlocks, c.tagged ? 1 : 0);
    // Only at 100 columns does each output column cover exactly three source columns. The
    // portrait's 67 columns cover slightly less than three each, so its values vary around the
    // mean.
    if (c.width == 100) {
      // The range of 73 to 97 allows for JPEG loss but is far from the 0 or 255 a sampled copy
      // would give.
      EXPECT_NEAR(view.At(view.width / 2, view.height / 2)[0], 85, 12);
    }
  }
}

TEST_F(TranscodeTest, ViewCopyFromOneDecodeIsTheViewCopyMadeAlone) {
  JpegFixture photo;
  photo.width = 333;
  photo.height = 251;
  const std::string source = Fixture("photo.jpg", photo);
  TranscodeTarget alone{{}, {}, 0, 0};
  alone.viewPath = dir / "alone.jpg";
  alone.viewLongestSide = 200;
  Transcoder().Run(source, alone).Commit();
  Transcoder transcoder;
  for (int round = 0; round < 2; ++round) {
    TranscodeTarget all{dir / "copy.jpg", dir / "thumb.jpg", 120, 90};
    all.viewPath = dir / "view.jpg";
    all.viewLongestSide = 200;
    // One Transcoder serves both rounds and makes three outputs at once, so equal bytes show that
    // neither the other outputs nor an earlier run affects the view copy.
    transcoder.Run(source, all).Commit();
    EXPECT_EQ(test::ReadBytes(dir / "view.jpg"), test::ReadBytes(dir / "alone.jpg"));
  }
}

TEST_F(TranscodeTest, ViewCopyLongestSideMustBeFrom1To65500) {
  const std::string good = Fixture("good.jpg", JpegFixture{});
  for (const int side : {0, -1, 65501}) {
    // A valid full-size copy is asked for as well, so the listing at the end shows that a bad view
    // side leaves no copy behind either.
    TranscodeTarget target{dir / "copy.jpg", {}, 0, 0};
    target.viewPath = dir / "view.jpg";
    target.viewLongestSide = side;
    try {
      Transcoder().Run(good, target);
      ADD_FAILURE() << side << " was made";
    } catch (const LumoraError& error) {
      EXPECT_EQ(std::string(error.what()),
                "A display copy of at most " + std::to_string(side) +
                    " pixels cannot be made: its longest side must be from 1 to 65500");
    }
  }
  EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{"good.jpg"});
}

}  // namespace
}  // namespace lumora
