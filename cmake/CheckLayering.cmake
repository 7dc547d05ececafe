# Fails the build when code outside src/platform/ includes an engine library
# header. Game code reaches SDL, GL, Bullet, Recast/Detour, SQLite and libspng
# only through the platform layer's own headers.
set(forbidden "#[ \t]*include[ \t]*[<\"](SDL|SDL2/|epoxy/|GL/|bullet/|btBullet|Bullet|LinearMath|recastnavigation/|Recast|Detour|DebugDraw|sqlite3|spng|imgui)")
file(GLOB_RECURSE files
  ${ROOT}/src/core/* ${ROOT}/src/level/* ${ROOT}/src/terrain/* ${ROOT}/src/navigation/*
  ${ROOT}/src/actors/* ${ROOT}/src/hazards/* ${ROOT}/src/meta/* ${ROOT}/src/services/*
  ${ROOT}/src/main.cpp)
set(bad "")
foreach(f ${files})
  file(STRINGS ${f} hits REGEX "${forbidden}")
  if(hits)
    string(APPEND bad "\n  ${f}: ${hits}")
  endif()
endforeach()
# Platform public headers must not leak engine headers either.
file(GLOB_RECURSE headers ${ROOT}/src/platform/*.h)
list(FILTER headers EXCLUDE REGEX "/internal/")
foreach(f ${headers})
  file(STRINGS ${f} hits REGEX "${forbidden}")
  if(hits)
    string(APPEND bad "\n  ${f} (platform header): ${hits}")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "Engine headers included outside the platform sources:${bad}")
endif()

# Floors between the game folders. The level records and the picture scan
# (level/ files named ...Jata, ...Json, ...Records, ...Data, ...Fields,
# ...Kinds, ...Limits, Lump..., ...Size, ...FileNames, ...Utility, Gimic.h)
# and terrain/ are leaves: they take what they need as arguments and include
# nothing from core/. The one exception in terrain/ is the painting module
# (PaintModule with its links to the other modules, PaintHooks),
# a level module that asks the level flow (G.level) whether the island may
# change and ticks the haptics. terrain/ reads level/ records only (no
# Theme, no builder). level/ includes nothing from hazards/ (the hazard
# families register into it at start-up). The player record in meta/
# (Record, MyPrefs, SkinData) includes nothing from core/; the UI pages in
# meta/ reach the level flow through G.
set(record_re "/src/level/([A-Za-z]*(Jata|Json|JsonObj|Records|Data|Fields|Kinds|Limits|Size|FileNames|Utility)|Lump[A-Za-z]*|LevelMakerLumps|Gimic)\\.(h|cpp)$")
set(level_record_include_re "\"level/([A-Za-z]*(Jata|Json|JsonObj|Records|Data|Fields|Kinds|Limits|Size|FileNames|Utility)|Lump[A-Za-z]*|LevelMakerLumps|Gimic)\\.h\"")
set(module_re "/src/terrain/Paint(Module|Hooks)\\.(h|cpp)$")
set(player_record_re "/src/meta/(Record|MyPrefs|SkinData)\\.(h|cpp)$")
set(include_re "^[ \t]*#[ \t]*include[ \t]*\"")
file(GLOB_RECURSE game_files ${ROOT}/src/level/* ${ROOT}/src/terrain/* ${ROOT}/src/meta/*)
set(floor_bad "")
foreach(f ${game_files})
  set(rules "")
  if((f MATCHES "/src/terrain/" AND NOT f MATCHES "${module_re}") OR f MATCHES "${record_re}")
    list(APPEND rules "core/")
  endif()
  if(f MATCHES "/src/level/")
    list(APPEND rules "hazards/")
  endif()
  if(f MATCHES "${player_record_re}")
    list(APPEND rules "core/")
  endif()
  file(STRINGS ${f} includes REGEX "${include_re}")
  foreach(line ${includes})
    foreach(folder ${rules})
      if(line MATCHES "\"${folder}")
        string(APPEND floor_bad "\n  ${f}: ${line} (no ${folder} from here)")
      endif()
    endforeach()
    if(f MATCHES "/src/terrain/" AND line MATCHES "\"level/" AND NOT line MATCHES "${level_record_include_re}")
      string(APPEND floor_bad "\n  ${f}: ${line} (terrain reads level records only)")
    endif()
  endforeach()
endforeach()
if(floor_bad)
  message(FATAL_ERROR "Includes across the game folders' floors:${floor_bad}")
endif()
