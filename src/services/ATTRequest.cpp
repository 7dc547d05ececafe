/*
 * Sets up a first scene whose component requests the main scene on its first frame, then destroys
 * itself as a component, not its whole object.
 */
#include "services/ATTRequest.h"

#include "core/G.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "services/AdvertiserTrackingSetter.h"

namespace ri {

void ATTRequest::OnFirstFrame() {
  GetWorld().LoadScene(G::MainScene);
  GetWorld().Destroy(this);
}

void RegisterFirstScene(World& w, const char* name) {
  w.RegisterScene(name, 0, [](World& world) {
    GameObject* o = world.CreateObject("ATTRequest");
    o->AddComponent<AdvertiserTrackingSetter>();
    o->AddComponent<ATTRequest>();
  });
}

}  // namespace ri
