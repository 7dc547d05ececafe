/*
 * Keeps the render system's debug flag and the stored preference in step: applying reads the
 * preference, toggling flips the flag and stores it.
 */
#include "app/DevGizmos.h"

#include "meta/record/MyPrefs.h"
#include "platform/components/RenderSystem.h"
#include "platform/core/Device.h"

namespace ri {

void ApplyStoredGizmos(RenderSystem& rs, bool developerSession) {
  rs.showDebug = developerSession && !Device::OnPhone() && MyPrefs::GetShowGizmos();
}

void ToggleGizmos(RenderSystem& rs) {
  if (Device::OnPhone()) return;
  rs.showDebug = !rs.showDebug;
  MyPrefs::SetShowGizmos(rs.showDebug);
}

}  // namespace ri
