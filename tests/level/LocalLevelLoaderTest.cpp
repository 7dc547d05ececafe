/*
 * Checks the loader that finds numbered levels in a folder, reads their pictures and text in the
 * background or within the call, and saves JSON levels. The fixture writes files into a temporary
 * folder, creates a loader on it and records its callbacks: one entry in loaded per level handed
 * over, and one count in scanDone per finished catalogue scan. A test must call Scan before it
 * uses list positions. Background reads also need frames and real time, which RunUntil supplies;
 * with blocking reads the results are there when the call returns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "level/LocalLevelLoader.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/Image.h"
#include "platform/data/TempDir.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The corner pixel is a marker: it tells the pictures of two levels apart and, being the bottom
// left one, shows a picture read upside down. A failed encoding is reported, and the function
// still returns.
std::string PngBytes(int w, int h, Rgba8 bottomLeft) {
  Image img(w, h, Rgba8{0, 120, 0, 255});
  img.At(0, 0) = bottomLeft;
  std::vector<uint8_t> out;
  EXPECT_TRUE(EncodePng(img, out));
  return std::string(out.begin(), out.end());
}

// The folder is declared before the World, so the World and the loader in it are destroyed first.
struct LoaderTest : ::testing::Test {
  test::TempDir dir;
  World w;
  LocalLevelLoader* loader = nullptr;
  struct Loaded {
    std::string txt, json;
    Image picture;
    bool startAsNew;
  };
  std::vector<Loaded> loaded;
  int scanDone = 0;

  void SetUp() override { Make(LocalLevelPaths::InOneFolder(dir.Path())); }
  // Replaces the loader, since the paths are given at creation. The callbacks belong to the loader
  // object and have to be set again; loaded and scanDone carry on with their old contents.
  void Make(LocalLevelPaths paths) {
    if (loader) w.Destroy(&loader->Object());
    loader = LocalLevelLoader::Create(w, std::move(paths));
    loader->onLevelLoaded = [this](const std::string& t, const std::string& j, const Image& picture, bool n) {
      loaded.push_back({t, j, picture, n});
    };
    loader->onScanDone = [this] { ++scanDone; };
    // One frame lets the old loader go and the new one join the World before a test uses it.
    w.RunFrame(kDt);
  }
  void Put(std::string_view name, std::string_view bytes) { dir.Write(name, bytes); }
  // Frames (with a little real time for the worker threads) until done.
  template <class F>
  bool RunUntil(F done, int limit = 2000) {
    // Asks before the first frame, so a condition that already holds costs no time. The default
    // limit sleeps for 2000 * 1 ms, at least 2 s, and the condition is asked once more after the
    // last frame.
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      w.RunFrame(kDt);
    }
    return done();
  }
};

TEST_F(LoaderTest, LivesOnItsOwnObjectKeptAcrossSceneLoads) {
  // The scene's builder creates nothing, so a loader found after the load must be the one that was
  // kept.
  w.RegisterScene("Level", 3, [](World&) {});
  w.LoadScene("Level");
  w.FlushSceneLoads();
  w.RunFrame(kDt);
  EXPECT_EQ(w.FindComponent<LocalLevelLoader>(), loader);
  EXPECT_EQ(loader->Object().Name(), "LocalLevelLoader");
}

TEST_F(LoaderTest, ScanFindsOnlyPlainlyNumberedLevelPictures) {
  // The content "x" is no picture, so the scan must go by the names alone. Level99999999999 is
  // plain decimal but too large for a 32-bit int.
  for (const char* name : {"Level3.png", "Level12.png", "Level7.png",
                           // ignored: not "Level" + plain decimal + ".png"
                           "LevelA.png", "Level07.png", "Level-1.png", "Level3.PNG", "Level 4.png", "Level12.png.bak",
                           "level5.png", "Level..png", "Level1e3.png", "Level9.txt", "Thumb3.png",
                           "Level99999999999.png", "Level%2e%2e.png"})
    Put(name, "x");
  std::filesystem::create_directory(dir / "Level8.png");  // a folder, not a file
  loader->Scan();
  // Sorted as numbers: sorted as text, 12 would come before 3.
  EXPECT_EQ(loader->levelIdxList, (std::vector<int>{3, 7, 12}));
}

TEST_F(LoaderTest, BackgroundReadsFillTheCatalogueListsThenReportDoneOnce) {
  Put("Level3.png", "x");
  Put("Level7.png", "x");
  Put("Level12.png", "x");
  Put("Level3.txt", R"({"tutorID": 2, "weight": 3, "theme": 4})");
  Put("Thumb3.png", PngBytes(2, 1, {9, 8, 7, 255}));
  Put("Level12.txt", "{ broken");
  Put("Thumb12.png", "not a picture");
  loader->Scan();
  const size_t n = loader->levelIdxList.size();
  ASSERT_EQ(n, 3u);
  // 99 is a value the loader is not expected to write, so an entry it skipped can be told from its
  // own -1 and 0. The thumbnails start as real textures for the same reason: null at the end means
  // that the loader cleared them.
  std::vector<int> tutor(n, 99), weight(n, 99);
  std::vector<LevelJata> jatas(n);
  std::vector<std::shared_ptr<Texture>> thumbs(n, std::make_shared<Texture>());
  log::Capture cap;
  loader->ScanTutorIdxAndThumbs(tutor, weight, jatas, thumbs);
  ASSERT_TRUE(RunUntil([&] { return scanDone > 0; }));
  // More frames after the first report, to catch a second one.
  for (int i = 0; i < 5; ++i) w.RunFrame(kDt);
  EXPECT_EQ(scanDone, 1);
  EXPECT_EQ(tutor, (std::vector<int>{2, -1, -1}));   // Level7: no text record; Level12: malformed
  EXPECT_EQ(weight, (std::vector<int>{3, 0, 0}));
  EXPECT_EQ(jatas[0].theme, 4);
  EXPECT_EQ(jatas[2], LevelJata{});
  EXPECT_TRUE(cap.HasError("Wrong Format : Level12"));
  ASSERT_TRUE(thumbs[0]);
  EXPECT_EQ(thumbs[0]->Width(), 2);
  EXPECT_EQ(thumbs[0]->GetPixel(0, 0), (Rgba8{9, 8, 7, 255}));
  EXPECT_FALSE(thumbs[1]);  // missing: no picture, and no error
  EXPECT_FALSE(thumbs[2]);  // undecodable: reported
  EXPECT_TRUE(cap.HasError("Thumb12.png"));
  EXPECT_EQ(cap.Errors().size(), 2u);
  // The flags mean that the reading is over, not that it succeeded: Level7 has neither file and
  // Level12 two broken ones, and they are set all the same.
  for (size_t i = 0; i < n; ++i) EXPECT_TRUE(loader->scanTutorIdxDoneArr[i] && loader->scanThumbsDoneArr[i]);
}

TEST_F(LoaderTest, ListsShorterThanTheFoundLevelsAreFilledAsFarAsTheyGo) {
  Put("Level1.png", "x");
  Put("Level2.png", "x");
  Put("Level2.txt", R"({"tutorID": 5})");
  loader->SetBlockingReads(true);
  loader->Scan();
  // One slot for two levels, and no slots in the other lists. Level2's tutorID of 5 has nowhere to
  // go and must not be written past the end.
  std::vector<int> tutor(1, 99), weight;
  std::vector<LevelJata> jatas;
  std::vector<std::shared_ptr<Texture>> thumbs;
  loader->ScanTutorIdxAndThumbs(tutor, weight, jatas, thumbs);
  EXPECT_EQ(scanDone, 1);  // blocking reads: done within the call
  EXPECT_EQ(tutor, std::vector<int>{-1});
}

TEST_F(LoaderTest, NothingToReadReportsTheScanDoneAtOnce) {
  // The existing folder comes first, on the loader made by SetUp; the second pass replaces that
  // loader with one on a folder that is not there.
  for (bool folderExists : {true, false}) {
    scanDone = 0;
    if (!folderExists) Make(LocalLevelPaths::InOneFolder(dir / "missing"));
    loader->Scan();
    EXPECT_TRUE(loader->levelIdxList.empty());
    std::vector<int> a, b;
    std::vector<LevelJata> c;
    std::vector<std::shared_ptr<Texture>> d;
    loader->ScanTutorIdxAndThumbs(a, b, c, d);
    EXPECT_EQ(scanDone, 1) << folderExists;
    // The report came within the call, so the next frame must not send it again.
    w.RunFrame(kDt);
    EXPECT_EQ(scanDone, 1) << folderExists;
  }
}

TEST_F(LoaderTest, LoadLevelHandsTheFilesToTheBuilderOnlyWithAPicture) {
  struct Case {
    const char* what;
    bool png, txt, json, corruptPng;
    bool built;
    const char* error;
    bool emptyTxt = false;  // Level5.txt there but empty: said, built with the defaults
  };
  const Case cases[] = {
      {"empty text record", true, true, false, false, true, "Level5: its text record Level5.txt is empty", true},
      {"all three files", true, true, true, false, true, nullptr},
      {"picture only", true, false, false, false, true, nullptr},
      {"no picture", false, true, true, false, false, "Can't load the level picture Level5.png"},
      {"broken picture", true, true, false, true, false, "Can't load the level picture Level5.png"},
  };
  for (bool blocking : {true, false}) {
    for (const Case& c : cases) {
      // Removes what the case before has left, so each case starts without files. Removing a file
      // that isn't there is no error for std::filesystem::remove.
      for (const char* f : {"Level5.png", "Level5.txt", "Level5.json"}) std::filesystem::remove(dir / f);
      if (c.png) Put("Level5.png", c.corruptPng ? std::string("\x89PNG broken") : PngBytes(3, 2, {1, 2, 3, 255}));
      if (c.txt) Put("Level5.txt", c.emptyTxt ? "" : R"({"tutorID": 1})");
      if (c.json) Put("Level5.json", R"({"theme": 2})");
      loaded.clear();
      loader->SetBlockingReads(blocking);
      log::Capture cap;
      loader->LoadLevel(5, true);
      EXPECT_EQ(loader->currLevelName, "Level5");
      ASSERT_TRUE(RunUntil([&] { return !loader->IsLoading(); })) << c.what;
      ASSERT_EQ(loaded.size(), c.built ? 1u : 0u) << c.what;
      if (c.built) {
        EXPECT_EQ(loaded[0].txt, c.txt && !c.emptyTxt ? R"({"tutorID": 1})" : "") << c.what;
        EXPECT_EQ(loaded[0].json, c.json ? R"({"theme": 2})" : "") << c.what;
        EXPECT_EQ(loaded[0].picture.width, 3);
        EXPECT_EQ(loaded[0].picture.At(0, 0), (Rgba8{1, 2, 3, 255}));  // row 0 is the bottom row
        EXPECT_TRUE(loaded[0].startAsNew);
        if (c.error) {
          EXPECT_TRUE(cap.HasError(c.error)) << c.what;
          EXPECT_EQ(cap.Errors().size(), 1u) << c.what;
        } else {
          EXPECT_TRUE(cap.Errors().empty()) << c.what;
        }
      } else {
        EXPECT_TRUE(cap.HasError(c.error)) << c.what;
        // A failed load must not keep the picture of an earlier success. The "no picture" case
        // runs right after one that loaded well, so a leftover would show.
        EXPECT_TRUE(loader->picture.Empty());
      }
    }
  }
}

TEST_F(LoaderTest, ANewLoadStopsTheOneStillRunning) {
  Put("Level3.png", PngBytes(1, 1, {3, 3, 3, 255}));
  Put("Level7.png", PngBytes(1, 1, {7, 7, 7, 255}));
  // Not JSON on purpose: the loader hands the text on as it is and leaves the parsing to the
  // receiver.
  Put("Level7.txt", "seven");
  // Level3's text record is a pipe nobody writes to: its read hangs.
  ASSERT_EQ(::mkfifo((dir / "Level3.txt").c_str(), 0600), 0);
  loader->LoadLevel(3, false);
  for (int i = 0; i < 5; ++i) w.RunFrame(kDt);
  EXPECT_TRUE(loader->IsLoading());
  loader->LoadLevel(7, true);
  EXPECT_EQ(loader->currLevelName, "Level7");
  ASSERT_TRUE(RunUntil([&] { return !loader->IsLoading(); }));
  // Let the hanging read finish; the stopped load must not come back.
  const int fd = ::open((dir / "Level3.txt").c_str(), O_RDWR | O_NONBLOCK);
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    w.RunFrame(kDt);
  }
  if (fd >= 0) ::close(fd);
  // One entry means that Level3 never reached the callback, neither before nor after Level7.
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].txt, "seven");
  EXPECT_EQ(loaded[0].picture.At(0, 0), (Rgba8{7, 7, 7, 255}));
  EXPECT_EQ(loader->txt, "seven");
}

TEST_F(LoaderTest, FolderPathsAreUsedAsTheyAre) {
  // "#", "%20" and "?" have a meaning in URLs. Here they are plain characters of the folder's name
  // and must be neither decoded nor cut off.
  const std::string odd = dir / "my levels #1 %20 ?x";
  std::filesystem::create_directories(odd);
  Make(LocalLevelPaths::InOneFolder(odd));
  loader->SetBlockingReads(true);
  ASSERT_TRUE(WriteFileAtomic(JoinPath(odd, "Level4.png"), PngBytes(1, 1, {4, 4, 4, 255})));
  ASSERT_TRUE(WriteFileAtomic(JoinPath(odd, "Level4.txt"), std::string_view("four")));
  loader->Scan();
  EXPECT_EQ(loader->levelIdxList, std::vector<int>{4});
  // Takes a position in levelIdxList, not a level number: position 0 holds level 4.
  loader->LoadLevelListIdx(0, false);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].txt, "four");
}

TEST_F(LoaderTest, IndicesWithoutALevelFileLoadNothing) {
  Put("Level1.png", PngBytes(1, 1, {1, 1, 1, 255}));
  loader->SetBlockingReads(true);
  loader->Scan();
  log::Capture cap;
  // With one level found, 0 is the one valid position: -1 lies before it, 1 just past the end and
  // 100 far past it. The negative level number below makes the fourth error.
  for (int listIdx : {-1, 1, 100}) loader->LoadLevelListIdx(listIdx, true);
  loader->LoadLevel(-3, true);
  for (int i = 0; i < 3; ++i) w.RunFrame(kDt);
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(cap.CountErrors("Can't Find Level Idx:"), 4);
  loader->LoadLevelListIdx(0, true);
  EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(LoaderTest, SaveLevelJsonWritesTheNamedLevelIndentedAndReplacesIt) {
  test::TempDir saveDir;
  LocalLevelPaths paths = LocalLevelPaths::InOneFolder(dir.Path());
  paths.saveDir = saveDir.Path();
  Make(paths);
  LevelJson level;
  level.tutorID = 4;
  level.theme = 6;
  // An older file under the same name shows that saving replaces it and doesn't append or refuse.
  saveDir.Write("Level14.json", "old");
  ASSERT_TRUE(loader->SaveLevelJson(level, 14));
  const std::string text = saveDir.Read("Level14.json");
  EXPECT_EQ(text, WriteJsonIndented(level.Write()));
  EXPECT_NE(text.find('\n'), std::string::npos);
  EXPECT_EQ(LevelJson::FromText(text, "Level14"), level);
  EXPECT_FALSE(std::filesystem::exists(dir / "Level14.json"));  // the save folder, not the level folder

  log::Capture cap;
  EXPECT_FALSE(loader->SaveLevelJson(level, -1));
  EXPECT_TRUE(cap.HasError("Can't save the JSON level"));
  // One entry in the save folder: the refused save has written nothing, and the good one has left
  // no temporary file beside Level14.json.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saveDir.Path()), {}), 1);
}

}  // namespace
}  // namespace ri
