# How the program is installed.
#
# `cmake --install` (and the Debian package made from it) lays it out the
# way Linux packages do: the program with everything it loads from its own
# folder in a private program folder, libexec/tandrel, and beside it in share/
# the desktop entry, metainfo, icon, manual pages and copyright. bin/ holds
# links to the commands a user types.
#
# The program archive (component "archive", `cpack -G TGZ`) holds the
# program folder flat, as the setup program expects it: one top folder
# tandrel-VERSION/ with the program's own file names, setup and uninstaller
# included. A package install needs neither setup nor the uninstaller; they
# are left out of it.

# Not under lib/: the Debian package would then run ldconfig for the port
# library, which no other program links.
set(TANDREL_PROGRAM_DIR "libexec/tandrel" CACHE STRING
  "The private program folder, relative to the installation prefix")
set(TANDREL_ARCHIVE_NAME "tandrel-${PROJECT_VERSION}")

# The programs find each other, the port library, the language files and
# the icons beside their own executable (the links in bin/ lead there).
set(tandrel_package_programs Tandrel GetPorts Order tdclient tdcable)
set(tandrel_archive_only_programs TD5Setup TD5Unins Cleanup Instdrv)
set(tandrel_command_links Tandrel tdclient tdcable)

file(GLOB tandrel_lang_files ${CMAKE_SOURCE_DIR}/lang/Text*.Ini)
file(GLOB tandrel_icon_files ${CMAKE_SOURCE_DIR}/icons/*.Ico)
set(tandrel_program_icon ${CMAKE_SOURCE_DIR}/packaging/Tandrel.png)

# Manual pages and the package's change log go compressed, as Debian wants
# them: gzip at its best, without a time stamp, so that each build makes the
# same bytes. Done when cmake runs, so that an installation finds them
# whatever was built.
find_program(TANDREL_GZIP gzip REQUIRED)
function(tandrel_gzip source output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  execute_process(COMMAND ${TANDREL_GZIP} -9 -n -c ${source} OUTPUT_FILE ${output}
    COMMAND_ERROR_IS_FATAL ANY)
endfunction()
set(tandrel_gz_dir ${CMAKE_BINARY_DIR}/packaging/gz)
file(MAKE_DIRECTORY ${tandrel_gz_dir})
set(tandrel_man_pages)
foreach(page Tandrel tdclient tdcable)
  tandrel_gzip(${CMAKE_SOURCE_DIR}/packaging/man/${page}.1 ${tandrel_gz_dir}/${page}.1.gz)
  list(APPEND tandrel_man_pages ${tandrel_gz_dir}/${page}.1.gz)
endforeach()
set(tandrel_debian_changelog ${tandrel_gz_dir}/changelog.Debian.gz)
tandrel_gzip(${CMAKE_SOURCE_DIR}/packaging/changelog.Debian ${tandrel_debian_changelog})

# The desktop entry and metainfo, and the tests of the installation and
# the packages.
add_subdirectory(${CMAKE_SOURCE_DIR}/packaging ${CMAKE_BINARY_DIR}/packaging)

# A library the programs link goes with them into the program folder.
foreach(target ${tandrel_package_programs} ${tandrel_archive_only_programs} TDLink32)
  if(TARGET ${target})
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  endif()
endforeach()

# --- The package layout -------------------------------------------------
foreach(target ${tandrel_package_programs})
  if(TARGET ${target})
    install(TARGETS ${target} RUNTIME DESTINATION ${TANDREL_PROGRAM_DIR} COMPONENT program)
  endif()
endforeach()
install(TARGETS TDLink32 LIBRARY DESTINATION ${TANDREL_PROGRAM_DIR} NAMELINK_SKIP
  COMPONENT program)
install(FILES ${tandrel_lang_files} ${tandrel_icon_files} ${tandrel_program_icon}
  DESTINATION ${TANDREL_PROGRAM_DIR} COMPONENT program)

# Relative links, so that the tree works wherever it is unpacked.
file(RELATIVE_PATH tandrel_bin_to_program /bin /${TANDREL_PROGRAM_DIR})
foreach(name ${tandrel_command_links})
  if(TARGET ${name})
    set(link ${CMAKE_BINARY_DIR}/packaging/links/${name})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging/links)
    file(CREATE_LINK ${tandrel_bin_to_program}/${name} ${link} SYMBOLIC)
    install(FILES ${link} DESTINATION bin COMPONENT program)
  endif()
endforeach()

install(FILES ${CMAKE_BINARY_DIR}/packaging/tandrel.desktop
  DESTINATION share/applications COMPONENT program)
# AppStream wants the metainfo file named after the component's id.
set(TANDREL_APPSTREAM_ID localhost.tandrel.Tandrel)
install(FILES ${CMAKE_BINARY_DIR}/packaging/tandrel.metainfo.xml
  DESTINATION share/metainfo RENAME ${TANDREL_APPSTREAM_ID}.metainfo.xml
  COMPONENT program)
install(FILES ${tandrel_program_icon} DESTINATION share/icons/hicolor/256x256/apps
  RENAME tandrel.png COMPONENT program)
install(FILES ${tandrel_man_pages} DESTINATION share/man/man1 COMPONENT program)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${tandrel_debian_changelog}
  DESTINATION share/doc/tandrel COMPONENT program)

# --- The program archive: one flat folder -------------------------------
foreach(target ${tandrel_package_programs} ${tandrel_archive_only_programs})
  if(TARGET ${target})
    install(TARGETS ${target} RUNTIME DESTINATION . COMPONENT archive EXCLUDE_FROM_ALL)
  endif()
endforeach()
install(TARGETS TDLink32 LIBRARY DESTINATION . NAMELINK_SKIP COMPONENT archive EXCLUDE_FROM_ALL)
install(FILES ${tandrel_lang_files} ${tandrel_icon_files} ${tandrel_program_icon}
  ${CMAKE_SOURCE_DIR}/packaging/License.Txt ${CMAKE_SOURCE_DIR}/packaging/UserInfo.Txt
  DESTINATION . COMPONENT archive EXCLUDE_FROM_ALL)
# The port access rule that Instdrv installs ships beside it.
file(GLOB tandrel_port_rule ${CMAKE_SOURCE_DIR}/tools/instdrv/MapMemP.Sys)
if(tandrel_port_rule)
  install(FILES ${tandrel_port_rule} DESTINATION . COMPONENT archive EXCLUDE_FROM_ALL)
endif()

# --- CPack: the Debian package and the archive --------------------------
set(CPACK_PACKAGE_NAME tandrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tandrel developers")
set(CPACK_PACKAGE_CONTACT "Tandrel developers <tandrel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "move files between two PCs joined by a parallel cable")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_SOURCE_DIR}/packaging/description.txt)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/packaging/License.Txt)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME ${TANDREL_ARCHIVE_NAME})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
# The package holds the layout above (component "program"): what a full
# `cmake --install` of ours puts down.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Tandrel;program;/")

set(CPACK_DEBIAN_PACKAGE_NAME tandrel)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The private folder of the program holds the port library: no shlibs file.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# The archive is the flat component in the top folder tandrel-VERSION/;
# chosen per generator when cpack runs.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/TandrelCPackOptions.cmake)
configure_file(${CMAKE_SOURCE_DIR}/packaging/TandrelCPackOptions.cmake.in
  ${CPACK_PROJECT_CONFIG_FILE} @ONLY)

include(CPack)
