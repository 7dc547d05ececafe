/*
 * Maps a quad's state and layer to its renderer, mesh, collider and navigation settings, starting
 * from a default QuadPresentation and switching on what applies.
 */
#include "terrain/BlockMesh.h"

namespace ri {

QuadPresentation PresentationOf(QuadState state, bool topLayer) {
  QuadPresentation p;
  // Follows the layer alone, so an empty top-layer quad also has this set.
  p.hasColliders = topLayer;
  switch (state) {
    case QuadState::full:
      p.rendererEnabled = true;
      p.meshSource = QuadMeshSource::sharedFull;
      if (topLayer) {
        p.boxColliderEnabled = true;
        p.boxCentre = kFullBoxCentre;
        p.boxSize = kFullBoxSize;
        p.navSourceEnabled = true;
      }
      break;
    case QuadState::mesh:
      p.rendererEnabled = true;
      p.meshSource = QuadMeshSource::ownMesh;
      if (topLayer) {
        p.meshColliderEnabled = true;
        p.navSourceEnabled = true;
      }
      break;
    case QuadState::empty:
      break;
  }
  return p;
}

}  // namespace ri
