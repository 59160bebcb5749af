# The project's warning flags, given to each target built from its own
# sources; with KORVANE_WERROR every warning fails the build.
#   korvane_warnings(korvane_lib)
function(korvane_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    -Wno-unused-parameter -Wno-missing-field-initializers
    # Clang has no -Wshadow=local and warns about the unknown option.
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
  if(KORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Makes ALIAS a target that links the whole archive of the static library
# TARGET, for what registers itself through static objects that nothing
# else refers to:
#   korvane_whole_archive(korvane_lib Korvane::lib)
function(korvane_whole_archive target alias)
  add_library(${target}_all INTERFACE)
  target_link_libraries(${target}_all INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
  add_library(${alias} ALIAS ${target}_all)
endfunction()

# Sets OUT to every .cpp under DIR (recursively), for a target's sources, so
# that a new source file in a family folder needs no edit of a CMake file.
function(korvane_glob_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()
