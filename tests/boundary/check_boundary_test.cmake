# Runs check_boundary.cmake on made-up trees under WORK: one clean tree must pass, and each case
# adds one file to it that must fail the check with the expected reason.
cmake_minimum_required(VERSION 3.25)
set(check ${CMAKE_CURRENT_LIST_DIR}/check_boundary.cmake)

# A tree with the includes the boundary allows.
function(write_clean_tree root)
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/platform/object.h "#pragma once\n#include <memory>\n")
  file(WRITE ${root}/game/state/config.h "#pragma once\n#include \"platform/object.h\"\n")
  file(WRITE ${root}/game/race/stoptime.h "#include \"game/state/config.h\"\n")
  file(WRITE ${root}/game/driving/select_car.h "#pragma once\n")
  file(WRITE ${root}/game/driving/select_car.cpp
    "#include \"select_car.h\"\n#include \"game/driving/select_car.h\"\n#include \"game/race/stoptime.h\"\n#include <vector>\n")
  file(WRITE ${root}/content/scene.cpp "#include \"game/driving/select_car.h\"\n#include \"content/parts.h\"\n")
  file(WRITE ${root}/packages/vehicle/wheel.cpp "#include \"wheel.h\"\n#include \"platform/object.h\"\n")
  file(WRITE ${root}/packages/vehicle/wheel.h "#pragma once\n")
endfunction()

function(run_check root out_failed out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${check}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    set(${out_failed} FALSE PARENT_SCOPE)
  else()
    set(${out_failed} TRUE PARENT_SCOPE)
  endif()
  set(${out_text} "${output}" PARENT_SCOPE)
endfunction()

set(failures "")
write_clean_tree(${WORK}/clean)
run_check(${WORK}/clean failed text)
if(failed)
  list(APPEND failures "the clean tree fails:\n${text}")
endif()

# file | its text | a piece of the expected reason
set(cases
  "game/driving/a.cpp|#include \"engine/core/time.h\"|may not include \"engine/core/time.h\""
  "game/scoring/a.cpp|#include <SDL2/SDL.h>|<SDL2/SDL.h> is not a standard library header"
  "content/a.cpp|#include <GLES3/gl3.h>|<GLES3/gl3.h> is not a standard library header"
  "content/c.cpp|#include \"engine/render/gl/gl_renderer.h\"|content may not include \"engine/render/gl/gl_renderer.h\""
  "packages/vehicle/d.cpp|#include \"engine/physics/physics_world.h\"|packages may not include \"engine/physics/physics_world.h\""
  "packages/vehicle/a.cpp|#include <btBulletDynamicsCommon.h>|<btBulletDynamicsCommon.h> is not a standard"
  "packages/vehicle/b.cpp|#include \"sqlite3.h\"|\"sqlite3.h\" is not a header of this folder"
  "content/b.cpp|#  include <curl/curl.h>|<curl/curl.h> is not a standard library header"
  "game/state/a.cpp|#include <enet/enet.h>|<enet/enet.h> is not a standard library header"
  "game/race/a.cpp|#include \"game/driving/select_car.h\"|game/race may not include game/driving"
  "game/state/b.cpp|#include \"game/race/stoptime.h\"|game/state may not include game/race"
  "packages/vehicle/c.cpp|#include \"game/state/config.h\"|packages may not include \"game/state/config.h\""
  "platform/a.h|#include \"engine/core/scene.h\"|platform may not include \"engine/core/scene.h\""
  "game/misc/a.cpp|#include \"platform/object.h\"|src/game/misc: not a subsystem of game_layers.cmake"
  "game/driving/b.cpp|#include \"../race/stoptime.h\"|may not include \"../race/stoptime.h\""
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 include)
  list(GET parts 2 reason)
  write_clean_tree(${WORK}/case)
  file(WRITE ${WORK}/case/${file} "${include}\n")
  run_check(${WORK}/case failed text)
  if(NOT failed)
    list(APPEND failures "${file} with ${include} passes the check")
  else()
    string(FIND "${text}" "${reason}" at)
    if(at EQUAL -1)
      list(APPEND failures "${file} with ${include} fails for another reason:\n${text}")
    endif()
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
list(LENGTH cases count)
message(STATUS "the check passes the clean tree and refuses all ${count} broken ones")
