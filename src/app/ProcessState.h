#pragma once
// Every value the game keeps for the whole process rather than in a World,
// put back to how a fresh process starts. A game does it when it is made,
// so games run one after another in one process (tests, benches) never see
// each other's values; the tests' fixtures do it around each test.
//
// What it covers:
//   engine:   the device kind and density, the clock override, the shared
//             random stream;
//   registry: G (the handles, the data, the services, the settings) and
//             the run's deaths;
//   start-up: the loading phases, the load-timing recorder and its clock;
//   levels:   the catalogue's old-format flag, the hazard families'
//             template hook, the tutorial hooks;
//   UI:       the banner's height, the preference store behind MyPrefs
//             (and its own in-memory store);
//   services: the ad manager's instance, the analytics and attribution
//             services, the activity that shows dialogs.
//
// Left alone on purpose: the log's sinks (set from the command line before a
// game starts), identity counters that must only grow (resource ids, system
// slots, the canvas and event registries' versions), and caches of fixed
// content (fonts, primitive meshes and colour materials, the UI art, which
// knows its UI system). Values owned by a component (the loading screen's
// instance, the analytics manager's started flag) follow its life.
namespace ri {

void ResetProcessState();

}  // namespace ri
