# Installing the game to any prefix, its desktop files, and the Debian package.
#
#   cmake --install build/release --prefix /some/prefix
#   <prefix>/bin/cluckwerk                                      the program
#   <prefix>/share/cluckwerk/{sprites,sounds}                   its art and sound definitions
#   <prefix>/share/applications/<id>.desktop                    the menu entry
#   <prefix>/share/icons/hicolor/<N>x<N>/apps/cluckwerk.png     icons (and scalable/ SVG)
#   <prefix>/share/metainfo/<id>.metainfo.xml                   AppStream metainfo
#   <prefix>/share/man/man6/cluckwerk.6.gz                      the man page (from --help)
#
# The program finds its data relative to its own folder (src/platform/asset_root.h), so the
# installed tree can be moved; the build tree finds the source's assets through a small
# pointer file next to its programs.
include(GNUInstallDirs)

set(CW_APP_ID "org.cluckwerk.Cluckwerk" CACHE STRING
  "Reverse-DNS id of the desktop entry and the AppStream metainfo")
set(CW_PACKAGE_MAINTAINER "Cluckwerk developers <cluckwerk@example.org>" CACHE STRING
  "Maintainer field of the Debian package")
set(CW_DATA_SUBDIR "${CMAKE_INSTALL_DATADIR}/cluckwerk")

# The step from the installed program to its data, e.g. ../share/cluckwerk.
file(RELATIVE_PATH _cw_assets_rel "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/cluckwerk")
target_compile_definitions(cw_platform PRIVATE CW_INSTALL_ASSETS_REL="${_cw_assets_rel}")

# The build tree's programs (the game, tests, benchmarks) find the source's assets through
# this file; it holds a relative path, so a checkout moved with its build folder still runs.
foreach(_dir ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/tests ${CMAKE_BINARY_DIR}/bench)
  file(RELATIVE_PATH _rel "${_dir}" "${CMAKE_SOURCE_DIR}/assets")
  file(CONFIGURE OUTPUT "${_dir}/cluckwerk-assets.path" CONTENT "${_rel}\n")
endforeach()

install(TARGETS cluckwerk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/sprites ${CMAKE_SOURCE_DIR}/assets/sounds
  DESTINATION ${CW_DATA_SUBDIR})

# Icons, rasterised from the art set's SVG by our own small librsvg tool.
add_executable(cw_png_tool ${CMAKE_SOURCE_DIR}/packaging/png_tool.cpp)
target_link_libraries(cw_png_tool PRIVATE PkgConfig::RSVG)
set(CW_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/icon/cluckwerk.svg)
set(CW_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(_cw_icons "")
foreach(_size ${CW_ICON_SIZES})
  set(_png ${CMAKE_BINARY_DIR}/icons/${_size}x${_size}/cluckwerk.png)
  add_custom_command(OUTPUT ${_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${_size}x${_size}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:cw_png_tool> render ${CW_ICON_SVG} ${_png} ${_size}
    DEPENDS cw_png_tool ${CW_ICON_SVG} VERBATIM)
  list(APPEND _cw_icons ${_png})
  install(FILES ${_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
endforeach()
install(FILES ${CW_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Desktop entry and AppStream metainfo. The release date is that of the source's last
# commit (the day of configuring when there is no git history).
execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%cs
  OUTPUT_VARIABLE CW_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT CW_RELEASE_DATE MATCHES "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
  string(TIMESTAMP CW_RELEASE_DATE "%Y-%m-%d" UTC)
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/cluckwerk.desktop.in
  ${CMAKE_BINARY_DIR}/packaging/${CW_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${CW_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${CW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${CW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The man page: --help and --version rendered by help2man, with the sections it cannot know.
find_program(CW_HELP2MAN help2man)
find_program(CW_GZIP gzip)
set(_cw_man "")
if(CW_HELP2MAN AND CW_GZIP)
  set(_cw_man ${CMAKE_BINARY_DIR}/man/cluckwerk.6.gz)
  add_custom_command(OUTPUT ${_cw_man}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${CW_HELP2MAN} --no-info --section=6 --name=an\ idle\ chicken-farm\ game
            --include=${CMAKE_SOURCE_DIR}/packaging/cluckwerk.h2m
            --output=${CMAKE_BINARY_DIR}/man/cluckwerk.6 $<TARGET_FILE:cluckwerk>
    COMMAND ${CW_GZIP} -9nf ${CMAKE_BINARY_DIR}/man/cluckwerk.6
    DEPENDS cluckwerk ${CMAKE_SOURCE_DIR}/packaging/cluckwerk.h2m VERBATIM)
  install(FILES ${_cw_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(WARNING "help2man (or gzip) not found: no man page is built or installed (apt-get install help2man)")
endif()
add_custom_target(cw_install_files ALL DEPENDS ${_cw_icons} ${_cw_man})

# The Debian package: cpack -G DEB (scripts/package.sh). Its library dependencies are
# computed by dpkg-shlibdeps; the one file the program needs that is not a library, the UI
# font, adds the package that owns it.
set(CW_FONT_PACKAGE "")
find_program(CW_DPKG_QUERY dpkg-query)
if(CW_DPKG_QUERY AND EXISTS "${CW_FONT_PATH}")
  file(REAL_PATH "${CW_FONT_PATH}" _font_real)
  execute_process(COMMAND ${CW_DPKG_QUERY} -S "${_font_real}"
    OUTPUT_VARIABLE _font_owner OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE _font_rc)
  if(_font_rc EQUAL 0 AND _font_owner MATCHES "^([^:, ]+)(:[^:]+)?: ")
    set(CW_FONT_PACKAGE ${CMAKE_MATCH_1})
  endif()
endif()
message(STATUS "UI font package: ${CW_FONT_PACKAGE}")

set(CPACK_PACKAGE_NAME cluckwerk)
set(CPACK_PACKAGE_VENDOR "Cluckwerk developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle chicken-farm game")
set(CPACK_PACKAGE_DESCRIPTION "Buy chickens for the nests of your barn, tap them so they lay faster (but
not so fast that they roast), sell the eggs that pile up on the floor and
spend the coins on better chickens and nest upgrades. Your chickens keep
working while the game is closed.")
set(CPACK_PACKAGE_CONTACT "${CW_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CW_FONT_PACKAGE}")
include(CPack)

# Tests: the installed game away from the build and source trees, and the package.
string(REPLACE ";" "," _cw_sizes "${CW_ICON_SIZES}")
set(_cw_install_test_args -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
  -DPNG_TOOL=$<TARGET_FILE:cw_png_tool> -DVERSION=${PROJECT_VERSION} -DAPP_ID=${CW_APP_ID}
  -DICON_SIZES=${_cw_sizes} -DMAN_PAGE=${_cw_man} -DFONT_PACKAGE=${CW_FONT_PACKAGE})
foreach(_t relocated missing_assets desktop_files package)
  add_test(NAME install.${_t} COMMAND ${CMAKE_COMMAND} ${_cw_install_test_args}
    -P ${CMAKE_SOURCE_DIR}/tests/install/${_t}.cmake)
  set_tests_properties(install.${_t} PROPERTIES LABELS install TIMEOUT 300 SKIP_REGULAR_EXPRESSION "SKIPPED:"
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
endforeach()
