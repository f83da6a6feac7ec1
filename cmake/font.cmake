# The UI font comes from a Debian font package, found at configure time.
set(_cw_font_candidates
  /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf
  /usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(CW_FONT_PATH "")
foreach(f ${_cw_font_candidates})
  if(EXISTS ${f} AND CW_FONT_PATH STREQUAL "")
    set(CW_FONT_PATH ${f})
  endif()
endforeach()
if(CW_FONT_PATH STREQUAL "")
  execute_process(COMMAND fc-match -f "%{file}" "Quicksand:bold" OUTPUT_VARIABLE CW_FONT_PATH ERROR_QUIET)
endif()
message(STATUS "UI font: ${CW_FONT_PATH}")
