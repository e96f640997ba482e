# Install rules and Debian packages, included at the end of the top-level CMakeLists.txt once the
# targets exist. Package "zorvel" holds the program, its sound module and the desktop
# integration; package "zorvel-report" holds the instructor tool alone, which links no Qt, so a
# build without the GUI still installs and packages it.
#
#   cmake --install BUILD [--prefix DIR]          everything that was built
#   cd BUILD && cpack -G DEB                      zorvel_<version>_<arch>.deb, zorvel-report_...
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/InstallLayout.cmake)

set(ZORVEL_PACKAGE_MAINTAINER "The Zorvel developers <developers@zorvel.org>"
    CACHE STRING "Maintainer named in the Debian packages")
set(ZORVEL_HOMEPAGE "https://zorvel.org/" CACHE STRING "Home page named in the packages and metainfo")

set(_zorvel_packaging_src "${PROJECT_SOURCE_DIR}/packaging")
set(_zorvel_packaging_out "${PROJECT_BINARY_DIR}/packaging")
set(_zorvel_doc_dir "${CMAKE_INSTALL_DATAROOTDIR}/doc")

# Directories made by the installation are 0755 whatever the umask of whoever builds the packages.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# --- The release -----------------------------------------------------------------------------
# The newest entry of the Debian changelog is the release: its version must be the project's
# (with the Debian revision after it), and its date is the date of the metainfo release and of
# the manual pages.
file(STRINGS "${_zorvel_packaging_src}/changelog.Debian" _zorvel_changelog_heads
     REGEX "^zorvel \\(")
file(STRINGS "${_zorvel_packaging_src}/changelog.Debian" _zorvel_changelog_trailers
     REGEX "^ -- ")
list(GET _zorvel_changelog_heads 0 _zorvel_head)
list(GET _zorvel_changelog_trailers 0 _zorvel_trailer)
string(REGEX MATCH "^zorvel \\(([^)-]+)-([^)]+)\\)" _zorvel_match "${_zorvel_head}")
set(_zorvel_changelog_version "${CMAKE_MATCH_1}")
set(ZORVEL_DEBIAN_REVISION "${CMAKE_MATCH_2}")
if(NOT _zorvel_changelog_version STREQUAL PROJECT_VERSION)
  message(AUTHOR_WARNING
          "packaging/changelog.Debian begins with version '${_zorvel_changelog_version}', the "
          "project is ${PROJECT_VERSION}: add an entry 'zorvel (${PROJECT_VERSION}-1)' on top.")
  set(ZORVEL_DEBIAN_REVISION 1)
endif()
set(ZORVEL_DEBIAN_VERSION "${PROJECT_VERSION}-${ZORVEL_DEBIAN_REVISION}")

string(REGEX MATCH "  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) "
       _zorvel_match "${_zorvel_trailer}")
if(NOT _zorvel_match)
  message(FATAL_ERROR "packaging/changelog.Debian: no date in '${_zorvel_trailer}'")
endif()
set(_zorvel_day "${CMAKE_MATCH_1}")
set(_zorvel_year "${CMAKE_MATCH_3}")
set(_zorvel_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _zorvel_months "${CMAKE_MATCH_2}" _zorvel_month)
math(EXPR _zorvel_month "${_zorvel_month} + 1")
if(_zorvel_month LESS 10)
  set(_zorvel_month "0${_zorvel_month}")
endif()
if(_zorvel_day LESS 10)
  set(_zorvel_day "0${_zorvel_day}")
endif()
set(ZORVEL_RELEASE_DATE "${_zorvel_year}-${_zorvel_month}-${_zorvel_day}")
set(ZORVEL_COPYRIGHT_YEARS "${_zorvel_year}")

# --- Files made from templates, and the compressed ones -------------------------------------
find_program(ZORVEL_GZIP gzip REQUIRED)
set(_zorvel_generated)

# Copies SOURCE into the build tree as NAME and compresses it there without a name or time
# stamp (gzip -9n), so that the same sources always give the same packages.
function(zorvel_gzip source name)
  set(copy "${_zorvel_packaging_out}/gz/${name}")
  add_custom_command(
    OUTPUT "${copy}.gz"
    COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${copy}"
    COMMAND "${ZORVEL_GZIP}" -9nf "${copy}"
    DEPENDS "${source}"
    COMMENT "Compressing ${name}"
    VERBATIM)
  set(_zorvel_generated ${_zorvel_generated} "${copy}.gz" PARENT_SCOPE)
endfunction()

zorvel_gzip("${_zorvel_packaging_src}/changelog.Debian" changelog.Debian)
foreach(page zorvel zorvel-report)
  configure_file("${_zorvel_packaging_src}/man/${page}.1.in"
                 "${_zorvel_packaging_out}/man/${page}.1" @ONLY)
  zorvel_gzip("${_zorvel_packaging_out}/man/${page}.1" ${page}.1)
endforeach()
configure_file("${_zorvel_packaging_src}/${ZORVEL_APP_ID}.metainfo.xml.in"
               "${_zorvel_packaging_out}/${ZORVEL_APP_ID}.metainfo.xml" @ONLY)
add_custom_target(zorvel_packaging_files ALL DEPENDS ${_zorvel_generated})

# --- Install rules ---------------------------------------------------------------------------
# Every package carries the licence and the changelog in usr/share/doc/<package>.
function(zorvel_install_package_docs component)
  install(FILES "${_zorvel_packaging_src}/copyright" "${_zorvel_packaging_out}/gz/changelog.Debian.gz"
          DESTINATION "${_zorvel_doc_dir}/${component}" COMPONENT ${component})
endfunction()

if(TARGET zorvel-report)
  install(TARGETS zorvel-report RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT zorvel-report)
  install(FILES "${_zorvel_packaging_out}/gz/zorvel-report.1.gz"
          DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT zorvel-report)
  zorvel_install_package_docs(zorvel-report)
endif()

if(TARGET zorvel)
  install(TARGETS zorvel RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT zorvel)
  # A loaded module, not a library to link or run: no execute bit.
  install(TARGETS zorvel_qt_sound LIBRARY DESTINATION "${ZORVEL_MODULE_DESTINATION}" COMPONENT zorvel
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  install(FILES "${_zorvel_packaging_out}/gz/zorvel.1.gz"
          DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT zorvel)
  install(FILES "${_zorvel_packaging_src}/${ZORVEL_APP_ID}.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT zorvel)
  install(FILES "${_zorvel_packaging_src}/${ZORVEL_APP_ID}.xml"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages" COMPONENT zorvel)
  install(FILES "${_zorvel_packaging_out}/${ZORVEL_APP_ID}.metainfo.xml"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT zorvel)
  install(DIRECTORY "${_zorvel_packaging_src}/icons/hicolor"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons" COMPONENT zorvel)
  install(FILES "${_zorvel_packaging_src}/icons/${ZORVEL_APP_ID}.svg"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" COMPONENT zorvel)
  install(FILES "${_zorvel_packaging_src}/icons/application-x-zorvel-document.svg"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes" COMPONENT zorvel)
  zorvel_install_package_docs(zorvel)
endif()

# --- Debian packages -------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvel)
set(CPACK_PACKAGE_VENDOR "The Zorvel developers")
set(CPACK_PACKAGE_CONTACT "${ZORVEL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ZORVEL_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL)
if(TARGET zorvel)
  list(APPEND CPACK_COMPONENTS_ALL zorvel)
endif()
if(TARGET zorvel-report)
  list(APPEND CPACK_COMPONENTS_ALL zorvel-report)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE "${ZORVEL_DEBIAN_REVISION}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZORVEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZORVEL_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SOURCE zorvel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# Each package's description starts with its own synopsis line; CPACK_PACKAGE_DESCRIPTION_SUMMARY
# stays unset, as CPack would put it in front of both.
set(CPACK_DEBIAN_ZORVEL_PACKAGE_NAME zorvel)
# The program draws every text in the Liberation faces (metric-compatible with the ones its
# layouts were made for); dpkg-shlibdeps adds the libraries.
set(CPACK_DEBIAN_ZORVEL_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_ZORVEL_PACKAGE_SUGGESTS "zorvel-report")
set(CPACK_DEBIAN_ZORVEL_DESCRIPTION
    "teaching simulation of the membrane potentials of excitable cells
Zorvel is a desktop teaching simulation for physiology students. It shows
how the resting membrane potential and the peak of the action potential of
excitable cells depend on the ions of the bathing solution and on the
permeability ratio P(Na)/P(K) of their membrane.
.
Students open ion channels in a hypothetical bilayer, steer a
microelectrode into simulated cells to record resting and action
potentials solution after solution, and fit the Goldman-Hodgkin-Katz
equation to their results. The work is saved as .zv documents; results,
graphs and reports can be printed.")

set(CPACK_DEBIAN_ZORVEL-REPORT_PACKAGE_NAME zorvel-report)
set(CPACK_DEBIAN_ZORVEL-REPORT_DESCRIPTION
    "instructor tool for the documents of the Zorvel simulation
zorvel-report checks the .zv documents that students save with the Zorvel
teaching simulation and prints them without a display: a whole document as
JSON, one of its reports as plain text, or the results and curve fits of a
whole class as CSV tables for marking.
.
It needs neither Qt nor a graphical session.")

include(CPack)
