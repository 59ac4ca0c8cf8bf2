# The layer table, lowest first: "<layer>: <the layers it may use directly>".
# Each layer is a folder and one static library, tv_<layer>. platform/ is the
# floor every layer may use, a layer may always use itself, and it may use
# whatever the layers it uses may use. The build links each layer's library to
# the libraries of the layers it uses (tv_layer below), and tests/layout checks
# every #include of the sources against the same arrows, read from this file.
# Layers without code are not listed. batch/ holds the batch run, its file
# search, grouping and re-sorting without any window (QtCore), over the
# session like a window; the main window composes its windows. The
# docks, the RAW dialogs and the tool windows sit below the main window, which
# composes them; they never reach it. The batch window, a tool window, drives
# batch/ and reads the HDR operator and presets docks it is given. formats/
# reads and writes every image file (FreeImage, LibRaw, exiv2, libjpeg) for
# the layers above it; no other layer includes those libraries.
set(TV_LAYER_TABLE
  "platform:"
  "engine: platform"
  "operators: engine"
  "formats: engine platform"
  "exposure: engine operators formats"
  "pipeline: engine operators"
  "dispatch: operators exposure pipeline"
  "session: exposure pipeline formats engine platform"
  "gui: engine"
  "app: gui engine platform"
  "docks: app gui session dispatch pipeline exposure operators engine platform"
  "raw: app gui session dispatch pipeline exposure operators engine platform"
  "painter: app gui session engine platform"
  "batch: session exposure formats pipeline engine platform"
  "tools: docks batch app gui session exposure operators engine platform"
  "mainwindow: docks raw painter tools batch app gui session dispatch pipeline exposure formats operators engine platform"
  "program: mainwindow"
)

# The layers a layer uses, from the table; a layer missing there stops the
# configuration.
function(tv_layer_uses name out)
  foreach(row IN LISTS TV_LAYER_TABLE)
    string(REGEX MATCH "^([a-z]+):(.*)$" _ "${row}")
    if(CMAKE_MATCH_1 STREQUAL name)
      string(STRIP "${CMAKE_MATCH_2}" uses)
      if(uses STREQUAL "")
        set(${out} "" PARENT_SCOPE)
      else()
        string(REGEX REPLACE "[ \t]+" ";" uses "${uses}")
        set(${out} "${uses}" PARENT_SCOPE)
      endif()
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "tv_layer: ${name} is no layer of TV_LAYER_TABLE")
endfunction()

# One static library per layer folder, linked to the libraries of the layers
# the table lets it use and to the outside libraries in DEPS. Sources are
# collected from the folders in DIRS (not their subfolders unless listed), so
# adding a file needs no CMake edit. ENTRY names files of those folders that
# hold a program's main() and stay out of the library.
function(tv_layer name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS;ENTRY" ${ARGN})
  tv_layer_uses(${name} uses)
  set(deps ${L_DEPS})
  foreach(u IN LISTS uses)
    list(APPEND deps tv_${u})
  endforeach()
  set(srcs)
  foreach(d IN LISTS L_DIRS)
    file(GLOB s CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${d}/*.cpp ${CMAKE_SOURCE_DIR}/${d}/*.c ${CMAKE_SOURCE_DIR}/${d}/*.h)
    list(APPEND srcs ${s})
  endforeach()
  foreach(e IN LISTS L_ENTRY)
    list(REMOVE_ITEM srcs ${CMAKE_SOURCE_DIR}/${e})
  endforeach()
  set(has_cpp FALSE)
  foreach(s IN LISTS srcs)
    if(s MATCHES "\\.(cpp|c)$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(has_cpp)
    add_library(tv_${name} STATIC ${srcs})
    target_include_directories(tv_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(tv_${name} PUBLIC ${deps})
  else()
    add_library(tv_${name} INTERFACE)
    target_include_directories(tv_${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(tv_${name} INTERFACE ${deps})
  endif()
endfunction()

# One GoogleTest program per tested folder: every .cpp below tests/<folder>.
# Each test case becomes its own CTest test so that ctest -j spreads them.
function(tv_test_program folder)
  cmake_parse_arguments(T "GUI" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/tests/${folder}/*.h)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" tname "test_${folder}")
  add_executable(${tname} ${srcs})
  if(T_GUI)
    target_link_libraries(${tname} PRIVATE tv_test_main_gui)
  else()
    target_link_libraries(${tname} PRIVATE tv_test_main_core)
  endif()
  target_link_libraries(${tname} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  target_compile_definitions(${tname} PRIVATE
    TV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TV_TESTDATA_DIR="${CMAKE_SOURCE_DIR}/../shared/testdata")
  gtest_discover_tests(${tname}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;POCL_CACHE_DIR=${CMAKE_BINARY_DIR}/pocl-cache" TIMEOUT 600)
endfunction()
