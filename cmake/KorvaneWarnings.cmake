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

# Makes ALIAS (Korvane::<name>) the target programs link for the library
# TARGET. A static archive is linked whole, for what registers itself
# through static objects that nothing else refers to; a shared library
# loads whole anyway and is linked as it is. The target is installed and
# exported under the same name, so that a program built against the
# installed package links it the same way:
#   korvane_whole_archive(korvane_lib Korvane::lib)
function(korvane_whole_archive target alias)
  add_library(${target}_all INTERFACE)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    # The export does not rename targets inside LINK_LIBRARY: the installed
    # form names the exported target itself.
    target_link_libraries(${target}_all INTERFACE
      "$<BUILD_INTERFACE:$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>>"
      "$<INSTALL_INTERFACE:$<LINK_LIBRARY:WHOLE_ARCHIVE,Korvane::${target}>>")
  else()
    target_link_libraries(${target}_all INTERFACE ${target})
  endif()
  string(REPLACE "Korvane::" "" name ${alias})
  set_target_properties(${target}_all PROPERTIES EXPORT_NAME ${name})
  add_library(${alias} ALIAS ${target}_all)
endfunction()

# Sets OUT to every .cpp under DIR (recursively), for a target's sources, so
# that a new source file in a family folder needs no edit of a CMake file.
function(korvane_glob_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()
