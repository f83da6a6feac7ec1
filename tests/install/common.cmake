# Shared steps of the install tests (run with cmake -P). Given on the command line:
# BUILD_DIR, SOURCE_DIR, PNG_TOOL, VERSION, APP_ID, ICON_SIZES (comma separated), MAN_PAGE
# (empty when the build has no man page) and FONT_PACKAGE.

# A fresh folder outside the build and source trees; removed by cleanup().
function(make_scratch out)
  set(base /tmp)
  if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
    set(base "$ENV{TMPDIR}")
  endif()
  string(RANDOM LENGTH 12 ALPHABET abcdefghijklmnopqrstuvwxyz0123456789 r)
  set(dir "${base}/cluckwerk-install-test-${r}")
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}")
  set(${out} "${dir}" PARENT_SCOPE)
  set(CW_SCRATCH "${dir}" PARENT_SCOPE)
endfunction()

function(cleanup)
  if(CW_SCRATCH)
    file(REMOVE_RECURSE "${CW_SCRATCH}")
  endif()
endfunction()

function(fail)
  string(JOIN "" text ${ARGN})
  cleanup()
  message(FATAL_ERROR "${text}")
endfunction()

function(install_to prefix)
  execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("cmake --install failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

# Runs the game as a player with a home of its own would, from WORK_DIR:
# run_game(<prefix for _rc/_out/_err> <program> <arguments>...). GAME_ENV adds variables.
function(run_game var program)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "HOME=${HOME_DIR}" "XDG_DATA_HOME=${HOME_DIR}/.local/share"
            "XDG_DATA_DIRS=${HOME_DIR}/no-system-data" ${GAME_ENV} ${program} ${ARGN}
    WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
    TIMEOUT 240)
  set(${var}_rc "${rc}" PARENT_SCOPE)
  set(${var}_out "${out}" PARENT_SCOPE)
  set(${var}_err "${err}" PARENT_SCOPE)
endfunction()

function(expect_file path)
  if(NOT EXISTS "${path}")
    fail("expected ${path} to exist")
  endif()
endfunction()

# A screenshot that shows the game's art: many colours, no colour covering most of it.
function(expect_real_picture png width height)
  execute_process(COMMAND "${PNG_TOOL}" stats "${png}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^([0-9]+)x([0-9]+) colours ([0-9]+) dominant ([0-9.]+)")
    fail("${png} is not a readable picture: ${out}${err}")
  endif()
  set(w ${CMAKE_MATCH_1})
  set(h ${CMAKE_MATCH_2})
  set(colours ${CMAKE_MATCH_3})
  set(dominant ${CMAKE_MATCH_4})
  if(NOT w EQUAL width OR NOT h EQUAL height)
    fail("${png} is ${w}x${h}, expected ${width}x${height}")
  endif()
  if(colours LESS 2000 OR dominant GREATER 0.5)
    fail("${png} looks empty (${colours} colours, the commonest covers ${dominant} of it)")
  endif()
endfunction()

function(expect_no_match text regex what)
  if(text MATCHES "${regex}")
    fail("${what} has \"${CMAKE_MATCH_0}\":\n${text}")
  endif()
endfunction()
