# The project's warning flags, given to each target built from its own
# sources:
#   korvane_warnings(korvane_lib)
function(korvane_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    -Wno-unused-parameter -Wno-missing-field-initializers
    # Clang has no -Wshadow=local and warns about the unknown option.
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
endfunction()

# Sets OUT to every .cpp under DIR (recursively), for a target's sources, so
# that a new source file in a family folder needs no edit of a CMake file.
function(korvane_glob_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()
