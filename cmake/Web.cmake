# The browser build (emcmake): the engine libraries come from RI_WEB_PREFIX,
# built by scripts/web.sh, under the names the desktop's packages give them.
set(RI_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the libraries built for the browser")
if(NOT RI_WEB_PREFIX OR NOT EXISTS "${RI_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "RI_WEB_PREFIX must name the libraries built by scripts/web.sh")
endif()
set(P "${RI_WEB_PREFIX}")

function(ri_web_library name)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(A_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDES}")
  endif()
  if(A_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${A_LIBS}")
  endif()
  if(A_DEFINES)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${A_DEFINES}")
  endif()
endfunction()

ri_web_library(PkgConfig::SDL2 INCLUDES ${P}/include/SDL2 LIBS ${P}/lib/libSDL2.a)
ri_web_library(PkgConfig::SDL2TTF INCLUDES ${P}/include/SDL2 ${P}/include/freetype2
               LIBS ${P}/lib/libSDL2_ttf.a ${P}/lib/libfreetype.a)
ri_web_library(PkgConfig::EPOXY)
ri_web_library(PkgConfig::SPNG INCLUDES ${P}/include LIBS ${P}/lib/libspng.a ${P}/lib/libz.a DEFINES SPNG_STATIC)
ri_web_library(PkgConfig::BULLET INCLUDES ${P}/include/bullet
               LIBS ${P}/lib/libBulletSoftBody.a ${P}/lib/libBulletDynamics.a ${P}/lib/libBulletCollision.a
                    ${P}/lib/libLinearMath.a)
ri_web_library(PkgConfig::IMGUI INCLUDES ${P}/include/imgui LIBS ${P}/lib/libimgui.a)
ri_web_library(SQLite::SQLite3 INCLUDES ${P}/include LIBS ${P}/lib/libsqlite3.a)
ri_web_library(nlohmann_json::nlohmann_json INCLUDES ${P}/include)
ri_web_library(glm::glm INCLUDES ${P}/include)
ri_web_library(fmt::fmt INCLUDES ${P}/include DEFINES FMT_HEADER_ONLY)
ri_web_library(spdlog::spdlog INCLUDES ${P}/include LIBS fmt::fmt DEFINES SPDLOG_FMT_EXTERNAL SPDLOG_HEADER_ONLY)
ri_web_library(CLI11::CLI11 INCLUDES ${P}/include)
set(RECAST_LIB ${P}/lib/libRecast.a)
set(DETOUR_LIB ${P}/lib/libDetour.a)
set(DEBUGUTILS_LIB ${P}/lib/libDebugUtils.a)
set(RECAST_INCLUDE ${P}/include)

# Coroutines need tail calls (this compiler's library keeps them in
# std::experimental); exceptions are caught (bad data is reported, never
# fatal); no threads.
add_compile_options(-mtail-call -fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call -fexceptions)
