# Reads Doxygen's warnings (LOG) and fails on those that concern the
# library's public interface (lib/include/korvane): a problem in an API
# comment, or a call without one. Overrides take their meaning from the
# framework's base class, and build() and the stream constructor are the
# streaming protocol: those may go without. Undocumented constants and
# fields, and the framework's warnings, are only counted.
#   cmake -DLOG=build/docs/warnings.log -P cmake/KorvaneDocsCheck.cmake
file(STRINGS "${LOG}" lines)
set(fatal "")
set(others 0)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "warning:")
    continue()
  endif()
  if(line MATCHES "/include/korvane/")
    if(NOT line MATCHES "is not documented")
      list(APPEND fatal "${line}")
      continue()
    endif()
    if(line MATCHES "\\(function\\)" AND NOT line MATCHES "override|build\\(\\)|StreamableInit")
      list(APPEND fatal "${line}")
      continue()
    endif()
  endif()
  math(EXPR others "${others} + 1")
endforeach()
message(STATUS "Reference: ${others} other warnings (the framework's, and undocumented constants and fields); see ${LOG}")
if(fatal)
  list(JOIN fatal "\n" text)
  message(FATAL_ERROR "The library's public calls need their API comments:\n${text}")
endif()
