# Runs CheckLayering.cmake over small source trees made in a scratch folder:
# a clean tree passes, and each include across a floor fails with the file
# named. Run with -DSCRATCH=<folder> -DCHECK=<path of CheckLayering.cmake>.
function(write_tree root)
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/src/level/LevelJata.h "#include \"level/ValueRecords.h\"\n")
  file(WRITE ${root}/src/level/LevelMaker.cpp "#include \"core/G.h\"\n#include \"terrain/FarmGroup.h\"\n")
  file(WRITE ${root}/src/terrain/FarmGroup.cpp "#include \"level/FarmData.h\"\n#include \"terrain/TerrainTheme.h\"\n")
  file(WRITE ${root}/src/meta/Record.h "#include \"meta/SkinData.h\"\n")
  # The painting module and the UI pages reach the level flow through G.
  file(WRITE ${root}/src/terrain/PaintModule.cpp "#include \"core/G.h\"\n#include \"terrain/FarmGroup.h\"\n")
  file(WRITE ${root}/src/meta/UIManager.cpp "#include \"core/G.h\"\n#include \"meta/Record.h\"\n")
  file(WRITE ${root}/src/hazards/Hazard.cpp "#include \"core/G.h\"\n#include \"level/Gimic.h\"\n")
endfunction()

function(run_check root out_result out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK}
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
  "src/level/LevelJata.h|core/G.h|LevelJata.h"
  "src/level/LevelMaker.cpp|hazards/Hazard.h|LevelMaker.cpp"
  "src/terrain/FarmGroup.cpp|core/G.h|FarmGroup.cpp"
  "src/terrain/FarmGroup.cpp|level/Theme.h|terrain reads level records only"
  "src/meta/Record.h|core/SkinData.h|Record.h"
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
