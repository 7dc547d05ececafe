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
