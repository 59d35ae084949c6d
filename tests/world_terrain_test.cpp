// Terrain generation from the pattern and the land line, and the land line
// taken from silhouette pictures.
#include "world_level_fixture.h"

namespace level_test {
namespace {

int Red(uint32_t argb) { return static_cast<int>((argb >> 16) & 0xFF); }

class TerrainTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    level_ = CreateLevel();
  }
  // Band pixel at world column x, row y.
  uint32_t Band(int x, int y) { return ReadPixel(*LockImage(*level_->front.image, x / 1024), x % 1024, y); }
  TLevelPtr level_;
};

TEST_F(TerrainTest, NothingHappensWithoutAPattern) {
  level_->landLine.fill(50);
  GenerateFront(*level_);
  EXPECT_FALSE(level_->front.image);
  EXPECT_EQ(level_->groundY[0], 0);
}

TEST_F(TerrainTest, BandIsTiledCutAtTheSurfaceAndShadedBelowIt) {
  // Pattern: red 200, green = column, blue = row; its top-left pixel colours the edge.
  TPixmap pattern(200, 200);
  for (int x = 0; x < 200; ++x)
    for (int y = 0; y < 200; ++y) WritePixel(pattern, x, y, 0xFF000000u | 200u << 16 | x << 8 | y);
  level_->patternImage = LoadImage(pattern, 0);
  level_->landLine.fill(50);
  level_->landLine[100] = 0;
  level_->landLine[101] = 199;
  level_->landLine[102] = 198;
  GenerateFront(*level_);
  ASSERT_TRUE(level_->front.image);
  EXPECT_EQ(level_->front.name, "<gen>");
  EXPECT_EQ(ImageFrames(*level_->front.image), 6);
  EXPECT_EQ(level_->front.image->handleY, 200);
  EXPECT_EQ(level_->edgeColor, 0xFFC80000u);

  // Sky cut, edge line, shading depth, then the plain pattern.
  EXPECT_EQ(Band(3000, 49), 0u);
  EXPECT_EQ(Band(3000, 50), 0xFFC80000u);
  EXPECT_LE(Red(Band(3000, 51)), 95);  // at most 0.25 + 0.75/34 + 0.2 of 200
  EXPECT_EQ(Band(3000, 51) >> 24, 0xFFu);
  EXPECT_EQ(Band(3000, 86), ReadPixel(pattern, 0, 86));
  // Land line 0: pattern from row 0, no edge, shading rows 1..35.
  EXPECT_EQ(Band(100, 0), ReadPixel(pattern, 100, 0));
  EXPECT_LE(Red(Band(100, 1)), 95);
  EXPECT_EQ(Band(100, 36), ReadPixel(pattern, 100, 36));
  // 199: one edge row, nothing shaded; 198: one shaded row.
  EXPECT_EQ(Band(101, 198), 0u);
  EXPECT_EQ(Band(101, 199), 0xFFC80000u);
  EXPECT_EQ(Band(102, 198), 0xFFC80000u);
  EXPECT_LE(Red(Band(102, 199)), 95);
  // The last column comes from the pattern like every other.
  EXPECT_EQ(Band(6143, 150), ReadPixel(pattern, 143, 150));
  EXPECT_EQ(Band(6143, 20), 0u);
  // The collision line follows.
  EXPECT_EQ(level_->groundY[3000], 500);
  EXPECT_EQ(level_->groundY[101], 800);
}

TEST_F(TerrainTest, ImportReadsSilhouettesStandingOnTheBottomEdge) {
  WritePicture("level/patterns/p.png", Strip(200, 200, 1, 0xFF406020u));
  level_->patternImage = LoadImage(Path("level/patterns/p.png").string(), 0);
  const struct {
    const char* name;
    int height, solidFrom, faintRow, expected;
  } cases[] = {{"h200", 200, 120, -1, 119},  {"h100", 100, 20, -1, 20}, {"h300", 300, 150, -1, 49},
               {"h300top", 300, 50, -1, 0},  {"full", 200, 0, -1, 0},   {"empty", 200, 200, -1, 199},
               {"faint", 200, 120, 120, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TPixmap picture(kLevelWidth, c.height);
    for (int y = c.solidFrom; y < c.height; ++y) WritePixel(picture, 4000, y, 0xFF000000u);
    if (c.faintRow >= 0) WritePixel(picture, 4000, c.faintRow, 0x1F000000u);  // alpha below 0x20 is sky
    WritePicture(std::string("level/fronts/") + c.name + ".png", picture);
    ASSERT_TRUE(ImportLandLine(*level_, Path(std::string("level/fronts/") + c.name + ".png").string()));
    EXPECT_EQ(level_->landLine[4000], c.expected);
    EXPECT_EQ(level_->landLine[10], c.height >= 200 ? 199 : c.height);  // an empty column
    EXPECT_TRUE(level_->front.image);
  }
}

TEST_F(TerrainTest, ImportRefusesOtherWidthsAndLeavesTheLevelAlone) {
  level_->landLine.fill(77);
  WritePicture("level/fronts/narrow.png", Strip(6000, 200, 1, 0xFF000000u));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ImportLandLine(*level_, Path("level/fronts/narrow.png").string()));
  EXPECT_FALSE(ImportLandLine(*level_, Path("level/fronts/absent.png").string()));
  const std::string notice = testing::internal::GetCapturedStderr();
  EXPECT_NE(notice.find("File must be 6144px width!\nImport failed."), std::string::npos) << notice;
  EXPECT_EQ(level_->landLine[0], 77);
  EXPECT_FALSE(level_->front.image);
}

}  // namespace
}  // namespace level_test
