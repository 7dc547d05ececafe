/*
 * Folds the dab and rebuild times of a frame together with its navigation time into totals, and
 * reports means, peak and median. The frame fields must be filled before EndFrame, which resets
 * them; a frame without paint still counts as an update but adds no time.
 */
#include "terrain/PaintStats.h"

#include <algorithm>

namespace ri {

void PaintStats::EndFrame(int tilesRebuilt, double navMs) {
  ++navUpdates;
  if (tilesRebuilt > 0) ++rebakes;
  if (framePainted) {
    paintFrameMs.push_back(frameDabMs + frameRebuildMs + navMs);
    dabMsTotal += frameDabMs;
    rebuildMsTotal += frameRebuildMs;
    navMsTotal += navMs;
  }
  frameDabMs = 0;
  frameRebuildMs = 0;
  framePainted = false;
}

void PaintStats::Clear() { *this = PaintStats{}; }

Json PaintStats::ToJson() const {
  Json j = Json::object();
  j["paintedCells"] = paintedCells;
  j["dabs"] = dabs;
  j["blocksRebuilt"] = blocksRebuilt;
  j["navUpdates"] = navUpdates;
  j["rebakes"] = rebakes;
  j["paintFrames"] = paintFrameMs.size();
  double peak = 0, median = 0;
  if (!paintFrameMs.empty()) {
    std::vector<double> v = paintFrameMs;
    peak = *std::max_element(v.begin(), v.end());
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // Sorted times 2, 4, 9 and 11 give 0.5 * (4 + 9) = 6.5; with 2, 4 and 9 it is v[1] = 4.
    median = n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
  }
  j["paintFramePeakMs"] = peak;
  j["paintFrameMedianMs"] = median;
  // Dividing by 1 when nothing was painted reports means of 0 instead of 0 / 0.
  const double frames = paintFrameMs.empty() ? 1.0 : double(paintFrameMs.size());
  j["dabMs"] = dabMsTotal / frames;
  j["rebuildMs"] = rebuildMsTotal / frames;
  j["navMs"] = navMsTotal / frames;
  return j;
}

}  // namespace ri
