# add_layer(<target> <folder>...) makes a library of all the sources in the given folders, each
# folder's main.cpp excepted.
#
# A layer's headers are reached through a directory that holds links to its own folders and nothing
# else. So "engine/core/object.h" is found only by targets that link `engine`, and an include that
# points up the layers does not compile.
function(add_layer target)
  set(door "${PROJECT_BINARY_DIR}/include/${target}")
  file(MAKE_DIRECTORY "${door}")
  set(sources "")
  foreach(folder IN LISTS ARGN)
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${folder}" "${door}/${folder}" SYMBOLIC)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${folder}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${door}")
endfunction()
