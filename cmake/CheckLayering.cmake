# Fails the build when an include crosses a floor of the source tree.
#
# 1. Engine libraries: code outside src/platform/ never includes an engine
#    library header; game code reaches SDL, GL, Bullet, Recast/Detour, SQLite,
#    libspng and Dear ImGui only through the platform layer's own headers,
#    and the platform's public headers do not leak them either.
# 2. Floors: every folder of src/ has one row in the table below naming the
#    folders it may include. A file belongs to the longest folder of the
#    table that holds it (src/level/records/ before src/level/), its own
#    folder is always allowed, and a subfolder is a folder of its own (the
#    hazard base does not include a hazard family).
# 3. The registry: module code (rows marked "+G") may also include the
#    headers of the modules the registry G names, wherever they live; that is
#    how modules call each other (G.team, G.nav, ...; the team's rescuers
#    through G.team). Leaf folders may not.
#    Nothing includes src/app/: it is the composition root.
#
# Run: cmake -DROOT=<checkout> -P cmake/CheckLayering.cmake
cmake_minimum_required(VERSION 3.25)

set(forbidden "#[ \t]*include[ \t]*[<\"](SDL|SDL2/|epoxy/|GL/|bullet/|btBullet|Bullet|LinearMath|recastnavigation/|Recast|Detour|DebugDraw|sqlite3|spng|imgui)")

# folder | may include (besides platform/ and itself) | +G when it may use the registry
set(floors
  "level/records|-"
  "terrain|level/records"
  "meta/record|level/records"
  "services|meta/record level/records|+G"
  "level|level/records terrain|+G"
  "navigation|level level/records terrain|+G"
  "hazards|level level/records terrain navigation|+G"
  "actors|hazards level level/records terrain navigation meta/record services|+G"
  "hazards/*|hazards actors level level/records terrain navigation meta/record services|+G"
  "core|hazards actors level level/records terrain navigation meta/record services|+G"
  "meta|meta/record actors hazards level level/records terrain navigation services|+G"
  "app|*")

# The headers of the modules and shared objects the registry G names.
set(registry
  core/G.h core/GameServices.h core/LevelUiPort.h core/Tutorial.h core/Level.h core/LevelManager.h core/PrefabData.h core/DeathLog.h
  level/LevelMaker.h level/GimmickModule.h level/Theme.h
  navigation/NavModule.h navigation/RehearsalModule.h navigation/CameraFollower.h
  navigation/CurvePointManager.h navigation/PaintModule.h
  actors/RescueTeam.h actors/Rescuer.h actors/GoalModule.h actors/StarModule.h actors/ShowPiece.h
  services/VibrationModule.h meta/record/Record.h)

# Includes that still cross a floor, each "file include". The list only
# shrinks: a file named here that no longer has the include fails the check,
# so a mend takes its row out.
set(known_crossings
)
# The check's own tests run it over small scratch trees without this list.
if(NO_KNOWN_CROSSINGS)
  set(known_crossings "")
endif()

set(game_folders "")
foreach(row ${floors})
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 folder)
  if(NOT folder MATCHES "\\*")
    list(APPEND game_folders ${folder})
  endif()
endforeach()

set(bad "")
file(GLOB_RECURSE files ${ROOT}/src/*.h ${ROOT}/src/*.cpp)
foreach(f ${files})
  file(RELATIVE_PATH rel ${ROOT}/src ${f})
  if(rel MATCHES "^platform/")
    if(NOT rel MATCHES "/internal/" AND rel MATCHES "\\.h$")
      file(STRINGS ${f} hits REGEX "${forbidden}")
      if(hits)
        string(APPEND bad "\n  src/${rel} (platform header): ${hits}")
      endif()
    endif()
    file(STRINGS ${f} own REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${own})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" inc "${line}")
      if(NOT inc MATCHES "^platform/" AND inc MATCHES "/")
        string(APPEND bad "\n  src/${rel}: ${line} (platform/ knows nothing of the game)")
      endif()
    endforeach()
    continue()
  endif()
  file(STRINGS ${f} hits REGEX "${forbidden}")
  if(hits)
    string(APPEND bad "\n  src/${rel}: ${hits} (engine library outside platform/)")
  endif()

  # The file's row: the longest folder of the table that holds it.
  set(mine "")
  set(allowed "")
  set(use_g OFF)
  set(best 0)
  foreach(row ${floors})
    string(REPLACE "|" ";" parts "${row}")
    list(LENGTH parts n)
    list(GET parts 0 folder)
    list(GET parts 1 may)
    set(g "")
    if(n GREATER 2)
      list(GET parts 2 g)
    endif()
    string(REPLACE "*" "[^/]+" folder_re "${folder}")
    if(rel MATCHES "^(${folder_re})/")
      set(hit "${CMAKE_MATCH_1}")
      string(LENGTH "${folder}" len)
      if(len GREATER best)
        set(best ${len})
        set(mine "${hit}")
        string(REPLACE " " ";" allowed "${may}")
        list(REMOVE_ITEM allowed "-")
        if(g STREQUAL "+G")
          set(use_g ON)
        else()
          set(use_g OFF)
        endif()
      endif()
    endif()
  endforeach()
  if(mine STREQUAL "")
    string(APPEND bad "\n  src/${rel}: its folder has no row in the floor table (cmake/CheckLayering.cmake)")
    continue()
  endif()

  file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" inc "${line}")
    if(inc MATCHES "^platform/" OR NOT inc MATCHES "/")
      continue()
    endif()
    if(inc MATCHES "^app/" AND NOT mine STREQUAL "app")
      string(APPEND bad "\n  src/${rel}: ${line} (nothing includes app/)")
      continue()
    endif()
    if("*" IN_LIST allowed)
      continue()
    endif()
    # The folder the include lands in: the longest game folder holding it,
    # or a hazard family (hazards/<name>/).
    string(REGEX REPLACE "/[^/]*$" "" target "${inc}")
    if(target STREQUAL mine)
      continue()
    endif()
    set(ok OFF)
    foreach(a ${allowed})
      if(target STREQUAL a)
        set(ok ON)
      endif()
    endforeach()
    if(NOT ok AND use_g AND inc IN_LIST registry)
      set(ok ON)
    endif()
    if(NOT ok AND "${rel} ${inc}" IN_LIST known_crossings)
      list(REMOVE_ITEM known_crossings "${rel} ${inc}")
      set(ok ON)
    endif()
    if(NOT ok)
      string(APPEND bad "\n  src/${rel}: ${line} (${mine}/ may not include ${target}/)")
    endif()
  endforeach()
endforeach()
foreach(k ${known_crossings})
  string(APPEND bad "\n  ${k}: listed as a known crossing but no longer there; take it out of the list")
endforeach()
if(bad)
  message(FATAL_ERROR "Includes across the source tree's floors:${bad}")
endif()
