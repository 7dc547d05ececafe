/*
 * Turns a level picture and its text record into one JSON value. The cell grid and the record are
 * decoded separately from the same picture, then written side by side.
 */
#include "level/LevelPictureDump.h"

#include "level/records/LevelMakerLumps.h"
#include "level/records/LevelMakerUtility.h"

namespace ri {

Json InspectLevel(const Image& picture, std::string_view txt, std::string_view name) {
  const FarmData farm = LevelMakerUtility::GetFarmData(picture);
  LevelJata jata = LevelMakerUtility::TextureAndJsonToJata(txt, picture, name);
  LevelMakerLumps lumps;
  // The lumps leave the record here and return two lines on, so jata.Write() has to come after
  // both moves.
  lumps.SetLumps(std::move(jata.lumps));
  lumps.SetupLumpCenter(0.8f, 6);
  jata.lumps = std::move(lumps.list);

  Json grid = Json::array();
  for (int y = 0; y < farm.height; ++y) {
    Json row = Json::array();
    for (int x = 0; x < farm.width; ++x) row.push_back(farm.At(x, y));
    grid.push_back(std::move(row));
  }
  Json out = Json::object();
  out["width"] = farm.width;
  out["height"] = farm.height;
  out["layerCount"] = farm.layerCount;
  out["grid"] = std::move(grid);
  out["jata"] = jata.Write();
  return out;
}

}  // namespace ri
