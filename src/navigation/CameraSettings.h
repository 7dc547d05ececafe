#pragma once
// The game camera's data (data/Camera.json): the follower's offset from its
// look point and how close the ordinary opening may frame a small island.
// Bad values are logged ("Wrong Format : ...") and keep their defaults.
#include <string>

#include "platform/core/MathUtil.h"

namespace ri {

class JsonReader;

struct CameraSettings {
  // Camera position minus look point (world units): with the camera's fixed
  // 60 degree pitch and 45 degree field of view it frames 16 x 28.8 on 9:16.
  Vec3 offset{0.0f, 38.0f, -22.0f};
  // Lower limit of the ordinary opening's offset scale, in (0, 1]: 1 never
  // frames closer than 16 x 28.8; smaller values let small islands fill the
  // screen.
  float minOffsetScale = 1.0f;
  // How close a screen wider than 9:16 may bring the camera, in (0, 1]
  // (CameraFollower::minScreenRatio): 1 keeps the portrait framing, so a
  // landscape window shows the island no bigger than a phone does.
  float minScreenRatio = 1.0f;
  // World units the look point moves towards the far side per unit of
  // screen ratio above 1 (CameraFollower::tallLookShift), in [0, 100].
  float tallLookShift = 0.0f;

  void Read(const JsonReader& r);
};

// The settings at `path`; defaults (with an error log) when it cannot be read.
CameraSettings LoadCameraSettings(const std::string& path);

}  // namespace ri
