# CLI11 and nlohmann-json for a cross build: both are headers only, but Debian's CMake packages
# add -isystem /usr/include, where glibc's headers would shadow the cross compiler's. The
# build tree gets an include folder holding just these two libraries' headers instead.
set(quillmoor_cross_headers ${CMAKE_BINARY_DIR}/cross-headers)
foreach(library CLI nlohmann)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "/usr/include/${library} is missing: install libcli11-dev and nlohmann-json3-dev")
  endif()
  file(MAKE_DIRECTORY ${quillmoor_cross_headers})
  file(CREATE_LINK /usr/include/${library} ${quillmoor_cross_headers}/${library} SYMBOLIC)
endforeach()

add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${quillmoor_cross_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${quillmoor_cross_headers})

# GoogleTest has no cross-built package: it is built from Debian's sources with the tool chain.
set(googletest_sources /usr/src/googletest)
if(NOT EXISTS ${googletest_sources}/CMakeLists.txt)
  message(FATAL_ERROR "${googletest_sources} is missing: install googletest")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${googletest_sources} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
