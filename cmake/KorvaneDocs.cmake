# The `docs` target: the HTML reference of the public headers and the guide
# (docs/), written by Doxygen into build/docs/html. It fails when a call of
# the library's public interface has no API comment (see
# KorvaneDocsCheck.cmake).
#   cmake --build build --target docs
find_package(Doxygen QUIET)
set(KORVANE_DOCS_OUTPUT ${CMAKE_BINARY_DIR}/docs)
if(DOXYGEN_FOUND)
  configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${KORVANE_DOCS_OUTPUT}/Doxyfile @ONLY)
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E rm -f ${KORVANE_DOCS_OUTPUT}/warnings.log
    COMMAND Doxygen::doxygen ${KORVANE_DOCS_OUTPUT}/Doxyfile
    COMMAND ${CMAKE_COMMAND} -DLOG=${KORVANE_DOCS_OUTPUT}/warnings.log
            -P ${PROJECT_SOURCE_DIR}/cmake/KorvaneDocsCheck.cmake
    WORKING_DIRECTORY ${KORVANE_DOCS_OUTPUT}
    COMMENT "Writing the reference into ${KORVANE_DOCS_OUTPUT}/html"
    VERBATIM)
else()
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E echo "The reference needs Doxygen (Debian package doxygen)"
    COMMAND ${CMAKE_COMMAND} -E false)
endif()
