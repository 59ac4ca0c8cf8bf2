# One static library per layer folder. Sources are collected from the folder
# (not its subfolders unless listed), so adding a file needs no CMake edit.
function(tv_layer name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d IN LISTS L_DIRS)
    file(GLOB s CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${d}/*.cpp ${CMAKE_SOURCE_DIR}/${d}/*.c ${CMAKE_SOURCE_DIR}/${d}/*.h)
    list(APPEND srcs ${s})
  endforeach()
  list(FILTER srcs EXCLUDE REGEX "/app/main\\.cpp$")
  set(has_cpp FALSE)
  foreach(s IN LISTS srcs)
    if(s MATCHES "\\.(cpp|c)$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(has_cpp)
    add_library(tv_${name} STATIC ${srcs})
    target_include_directories(tv_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(tv_${name} PUBLIC ${L_DEPS})
  else()
    add_library(tv_${name} INTERFACE)
    target_include_directories(tv_${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(tv_${name} INTERFACE ${L_DEPS})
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
