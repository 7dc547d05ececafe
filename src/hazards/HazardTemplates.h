#pragma once
// Hooks the hazard families into the template copies of the level builder:
// after this, a copy of a hazard kind's template carries that kind's
// component. Called once at start-up (and by tests that build levels).
namespace ri {

void RegisterHazardTemplates();

}  // namespace ri
