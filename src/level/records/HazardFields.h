#pragma once
// Field lists that the picture level's trap record (TrapJata) and the JSON
// level's hazard records (VulcanoJson, MermaidJson) share: the same settings
// under the same keys, in the same written order. Each is called from inside
// the records' own field lists (see ReadJsonFields / WriteJsonFields).
namespace ri {

// Volcano rock landing sector: nearest and farthest landing distance (world
// units), sector start and end (degrees).
inline constexpr auto kVolcanoLandingFields = [](auto& s, auto&& f) {
  f("radiusMin", s.radiusMin);
  f("radiusMax", s.radiusMax);
  f("angleMin", s.angleMin);
  f("angleMax", s.angleMax);
};

// Mermaid heart volleys: hearts per volley, first heart's angle (degrees),
// flight distance, flight speed (units per frame), seconds between volleys,
// swimming time (seconds).
inline constexpr auto kMermaidHeartFields = [](auto& s, auto&& f) {
  f("heartCount", s.heartCount);
  f("heartBeginAngle", s.heartBeginAngle);
  f("heartFlyDis", s.heartFlyDis);
  f("heartFlySpeed", s.heartFlySpeed);
  f("heartShootTime", s.heartShootTime);
  f("swimTime", s.swimTime);
};

}  // namespace ri
