# The fence between the framework's families (framework/CMakeLists.txt has
# their order): each family is an object library compiled against a folder
# of its own that holds links to the headers it may include, and to no
# other, so an include of a higher family's header fails to compile.

# Fails the configuration when a folder of ROOT/src is no family, or a
# header of ROOT/include/tv belongs to none (or to two): the fence would
# not know where it stands. FAMILIES names the list of families; each
# family's headers are in the variable PREFIX<family>.
#   korvane_check_families(${CMAKE_CURRENT_SOURCE_DIR} KORVANE_FRAMEWORK_FAMILIES korvane_headers_)
function(korvane_check_families root families prefix)
  set(listed "")
  foreach(family IN LISTS ${families})
    if(NOT IS_DIRECTORY ${root}/src/${family})
      message(FATAL_ERROR "The framework's family ${family} has no folder ${root}/src/${family}")
    endif()
    foreach(header IN LISTS ${prefix}${family})
      if(header IN_LIST listed)
        message(FATAL_ERROR "tv/${header}.h is listed under two families in ${root}/CMakeLists.txt")
      endif()
      list(APPEND listed ${header})
    endforeach()
  endforeach()
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${root}/src CONFIGURE_DEPENDS ${root}/src/*)
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${root}/src/${folder} AND NOT folder IN_LIST ${families})
      message(FATAL_ERROR "framework/src/${folder} is no family of the framework: "
        "add it to KORVANE_FRAMEWORK_FAMILIES in ${root}/CMakeLists.txt, where it stands")
    endif()
  endforeach()
  file(GLOB headers RELATIVE ${root}/include/tv CONFIGURE_DEPENDS ${root}/include/tv/*.h)
  foreach(file IN LISTS headers)
    string(REGEX REPLACE "\\.h$" "" header ${file})
    if(NOT header IN_LIST listed)
      message(FATAL_ERROR "tv/${file} belongs to no family of the framework: "
        "add ${header} to its family's list of headers in ${root}/CMakeLists.txt")
    endif()
  endforeach()
endfunction()

# Makes the object library TARGET of the sources under DIR, compiled seeing
# only the headers VISIBLE (names in INCLUDE/tv, without .h). Each of OWN,
# the family's own headers, is also compiled alone in that view: a header
# that includes one from above, or that does not stand on its own, fails
# even when no source of the family includes it.
#   korvane_family(korvane_framework_core src/core include "core" "types;...;core")
function(korvane_family target dir include own visible)
  get_filename_component(family ${dir} NAME)
  set(fence ${CMAKE_CURRENT_BINARY_DIR}/fence/${family})
  file(REMOVE_RECURSE ${fence})
  file(MAKE_DIRECTORY ${fence}/tv)
  foreach(header IN LISTS visible)
    file(CREATE_LINK ${include}/tv/${header}.h ${fence}/tv/${header}.h SYMBOLIC)
  endforeach()
  set(checks "")
  foreach(header IN LISTS own)
    file(WRITE ${fence}/check/${header}.cpp "#include \"tv/${header}.h\"\n")
    list(APPEND checks ${fence}/check/${header}.cpp)
  endforeach()

  korvane_glob_sources(sources ${dir})
  add_library(${target} OBJECT ${sources})
  add_library(${target}_headers OBJECT ${checks})
  foreach(t ${target} ${target}_headers)
    target_include_directories(${t} PRIVATE ${fence})
    target_compile_features(${t} PRIVATE cxx_std_20)
    set_target_properties(${t} PROPERTIES POSITION_INDEPENDENT_CODE "${BUILD_SHARED_LIBS}")
    korvane_warnings(${t})
  endforeach()
endfunction()
