# Runs CheckLayering.cmake over small source trees made in a scratch folder:
# a clean tree passes, and each include across a floor fails with the file
# named. Run with -DSCRATCH=<folder> -DCHECK=<path of CheckLayering.cmake>.
function(write_tree root)
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/src/level/records/LevelJata.h "#include \"level/records/ValueRecords.h\"\n")
  file(WRITE ${root}/src/level/LevelMaker.cpp "#include \"core/G.h\"\n#include \"terrain/FarmGroup.h\"\n")
  file(WRITE ${root}/src/terrain/FarmGroup.cpp "#include \"level/records/FarmData.h\"\n#include \"terrain/TerrainTheme.h\"\n")
  file(WRITE ${root}/src/meta/record/Record.h "#include \"meta/record/SkinData.h\"\n")
  # Module code reaches the other modules through the registry's headers.
  file(WRITE ${root}/src/meta/UIManager.cpp "#include \"core/G.h\"\n#include \"meta/record/Record.h\"\n")
  file(WRITE ${root}/src/navigation/NavModule.cpp "#include \"actors/RescueTeam.h\"\n#include \"level/GimmickModule.h\"\n")
  file(WRITE ${root}/src/hazards/Hazard.cpp "#include \"core/G.h\"\n#include \"level/records/Gimic.h\"\n")
  file(WRITE ${root}/src/hazards/beast/Beast.cpp "#include \"hazards/Hazard.h\"\n#include \"actors/Portal.h\"\n")
  file(WRITE ${root}/src/actors/Rescuer.cpp "#include \"hazards/HazardTags.h\"\n#include \"navigation/PathFinder.h\"\n")
  file(WRITE ${root}/src/app/Game.cpp "#include \"meta/UIManager.h\"\n#include \"hazards/beast/Beast.h\"\n")
  file(WRITE ${root}/src/platform/scene/World.cpp "#include \"platform/core/Log.h\"\n")
endfunction()

function(run_check root out_result out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DNO_KNOWN_CROSSINGS=ON -P ${CHECK}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  set(${out_result} ${rc} PARENT_SCOPE)
  set(${out_text} "${err}" PARENT_SCOPE)
endfunction()

set(root ${SCRATCH}/layering)
write_tree(${root})
run_check(${root} rc text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a clean tree failed the check:\n${text}")
endif()

# file | include added | what the report must name
set(cases
  "src/level/records/LevelJata.h|core/G.h|level/records/ may not include core/"
  "src/level/LevelMaker.cpp|hazards/Hazard.h|level/ may not include hazards/"
  "src/level/LevelMaker.cpp|actors/Sufferer.h|level/ may not include actors/"
  "src/terrain/FarmGroup.cpp|core/G.h|terrain/ may not include core/"
  "src/terrain/FarmGroup.cpp|level/Theme.h|terrain/ may not include level/"
  "src/meta/record/Record.h|core/G.h|meta/record/ may not include core/"
  "src/meta/UIManager.cpp|core/Bootstrap.h|meta/ may not include core/"
  "src/actors/Rescuer.cpp|hazards/beast/Beast.h|actors/ may not include hazards/beast/"
  "src/hazards/Hazard.cpp|hazards/beast/Beast.h|hazards/ may not include hazards/beast/"
  "src/hazards/Hazard.cpp|actors/Sufferer.h|hazards/ may not include actors/"
  "src/core/Level.cpp|app/Game.h|nothing includes app/"
  "src/platform/scene/World.cpp|core/G.h|platform/ knows nothing of the game"
  "src/sound/Mixer.cpp|core/G.h|has no row in the floor table"
  "src/core/Bad.cpp|SDL2/SDL.h|Bad.cpp")
foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 file)
  list(GET parts 1 inc)
  list(GET parts 2 expect)
  write_tree(${root})
  if(inc MATCHES "^SDL")
    file(APPEND ${root}/${file} "#include <${inc}>\n")
  else()
    file(APPEND ${root}/${file} "  #  include \"${inc}\"\n")
  endif()
  run_check(${root} rc text)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${file} including ${inc} passed the check")
  endif()
  string(FIND "${text}" "${expect}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${file} including ${inc}: the report does not name '${expect}':\n${text}")
  endif()
endforeach()
file(REMOVE_RECURSE ${root})
