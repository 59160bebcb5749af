# One place for the project's warning flags.
function(korvane_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    -Wno-unused-parameter -Wno-missing-field-initializers
    # Clang has no -Wshadow=local and warns about the unknown option.
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
endfunction()

# Adds a static library made of every .cpp under DIR (recursively), so that a
# new source file in a family folder needs no edit here.
function(korvane_glob_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()
