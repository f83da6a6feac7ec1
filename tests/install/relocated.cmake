# The installed game, moved away from where it was installed and run from a folder outside
# the source and build trees, finds its art and draws a real picture; it opens nothing of
# the source or build trees. A copy of the program alone finds the art through XDG_DATA_DIRS.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

make_scratch(scratch)
install_to("${scratch}/staged")
# Move the installed tree: nothing may depend on the prefix it was installed to.
file(RENAME "${scratch}/staged" "${scratch}/moved")
set(game "${scratch}/moved/bin/cluckwerk")
set(HOME_DIR "${scratch}/home")
set(WORK_DIR "${scratch}/elsewhere")
file(MAKE_DIRECTORY "${HOME_DIR}" "${WORK_DIR}")

run_game(v "${game}" --version)
if(NOT v_rc EQUAL 0 OR NOT v_out STREQUAL "cluckwerk ${VERSION}\n")
  fail("--version printed \"${v_out}\" (status ${v_rc}), expected \"cluckwerk ${VERSION}\"")
endif()

# Headless play: runs, saves, quits; the log stays clean.
run_game(h "${game}" --headless --seconds 5 --data-dir "${scratch}/farm")
if(NOT h_rc EQUAL 0)
  fail("headless run failed (${h_rc}):\n${h_out}\n${h_err}")
endif()
expect_file("${scratch}/farm/cluckwerk.log")
file(READ "${scratch}/farm/cluckwerk.log" log)
expect_no_match("${log}${h_err}" "not found" "the headless run's log")

# A screenshot, traced when strace is there: every file it touches is outside the trees.
find_program(STRACE strace)
if(STRACE)
  # Containers may forbid tracing; then the check is left out rather than failed.
  execute_process(COMMAND "${STRACE}" -qq -o /dev/null "${CMAKE_COMMAND}" --version
    RESULT_VARIABLE trace_rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT trace_rc EQUAL 0)
    message(STATUS "strace cannot trace here: the files the game opens are not checked")
    set(STRACE "")
  endif()
endif()
set(shot "${scratch}/shots/farm.png")
set(trace "${scratch}/trace.txt")
if(STRACE)
  run_game(s "${STRACE}" -f -qq -e trace=%file -o "${trace}" "${game}" --screenshot "${shot}" --data-dir "${scratch}/farm2")
else()
  run_game(s "${game}" --screenshot "${shot}" --data-dir "${scratch}/farm2")
endif()
if(NOT s_rc EQUAL 0)
  fail("screenshot run failed (${s_rc}):\n${s_out}\n${s_err}")
endif()
file(READ "${scratch}/farm2/cluckwerk.log" log)
expect_no_match("${log}${s_err}" "not found" "the screenshot run's log")
expect_real_picture("${shot}" 540 960)
if(STRACE)
  file(READ "${trace}" calls)
  expect_no_match("${calls}" "\"${SOURCE_DIR}(/[^\"]*)?\"" "the trace of the installed game")
  expect_no_match("${calls}" "\"${BUILD_DIR}(/[^\"]*)?\"" "the trace of the installed game")
  if(NOT calls MATCHES "\"${scratch}/moved/bin/../share/cluckwerk/sprites/[a-z_0-9]+\\.svg\"|\"${scratch}/moved/share/cluckwerk/sprites/[a-z_0-9]+\\.svg\"")
    fail("the installed game did not read its sprites from ${scratch}/moved/share/cluckwerk")
  endif()
endif()

# The program alone, copied elsewhere: its data is found where XDG says data lives.
file(COPY "${game}" DESTINATION "${scratch}/lone")
set(GAME_ENV "XDG_DATA_DIRS=/nonexistent:${scratch}/moved/share/")
run_game(l "${scratch}/lone/cluckwerk" --screenshot "${scratch}/shots/lone.png" --data-dir "${scratch}/farm3")
if(NOT l_rc EQUAL 0)
  fail("the lone program failed (${l_rc}):\n${l_out}\n${l_err}")
endif()
expect_no_match("${l_err}" "not found" "the lone program's output")
expect_real_picture("${scratch}/shots/lone.png" 540 960)

cleanup()
