# Installation and the Debian package.
#
#   <prefix>/<ZELT_INSTALL_ROOT>/Version.ini            the program's own layout, as in build/root
#   <prefix>/<ZELT_INSTALL_ROOT>/language/mysetup.ini
#   <prefix>/<ZELT_INSTALL_ROOT>/installed              marks a tree the programs never write
#   <prefix>/<ZELT_INSTALL_ROOT>/V100/zelt, zelt-cli, Init/, PIC/, the sound module
#   <prefix>/bin/zelt, zelt-cli                         symbolic links into V100/
#   <prefix>/share/applications, icons/hicolor, mime/packages, metainfo   desktop integration
#   <prefix>/lib/udev/rules.d/70-zelt-cable.rules       the programming cables' udev rule
#   <prefix>/share/man/man1/zelt.1.gz, zelt-cli.1.gz    the manual pages
#
# The programs find their files from their own resolved location, so the links on the PATH
# work without any configuration.
include(GNUInstallDirs)

set(ZELT_INSTALL_ROOT "lib/zelt" CACHE STRING
    "Folder below the install prefix that holds Version.ini, language/ and V100/")
set(ZELT_HOMEPAGE_URL "https://zelt-programmer.example.org" CACHE STRING
    "Project home page named in the AppStream metainfo")
set(ZELT_SCREENSHOT_URL "${ZELT_HOMEPAGE_URL}/docs/screenshots/main_en.png" CACHE STRING
    "Address of the main window screenshot named in the AppStream metainfo")
set(ZELT_PROJECT_LICENSE "LicenseRef-proprietary" CACHE STRING
    "SPDX licence expression of the program for the AppStream metainfo")
set(ZELT_RELEASE_DATE "2026-12-13")
set(ZELT_APP_ID org.zelt.Programmer)

set(ZELT_INSTALL_PROGRAM_DIR ${ZELT_INSTALL_ROOT}/V100)
install(FILES ${CMAKE_SOURCE_DIR}/data/Version.ini DESTINATION ${ZELT_INSTALL_ROOT})
install(FILES ${CMAKE_SOURCE_DIR}/data/mysetup.ini DESTINATION ${ZELT_INSTALL_ROOT}/language)
install(DIRECTORY ${ZELT_PROGRAM_DIR}/Init DESTINATION ${ZELT_INSTALL_PROGRAM_DIR})
# The mark of an installed tree: the programs never write into a tree that holds it, so a
# package's files stay as installed (dpkg --verify stays clean) even after a run as root. The
# Windows zip is a portable tree and stays writable; its installer is the system's business.
if(NOT WIN32)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/installed DESTINATION ${ZELT_INSTALL_ROOT})
endif()

# The programs, and a relative link to each in bin/ so that they are on the PATH.
foreach(program zelt-cli zelt)
    if(NOT TARGET ${program})
        continue()
    endif()
    install(TARGETS ${program} RUNTIME DESTINATION ${ZELT_INSTALL_PROGRAM_DIR})
    file(RELATIVE_PATH link_target /p/${CMAKE_INSTALL_BINDIR}
        /p/${ZELT_INSTALL_PROGRAM_DIR}/${program})
    install(CODE "
        set(bin_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(MAKE_DIRECTORY \"\${bin_dir}\")
        file(REMOVE \"\${bin_dir}/${program}\")
        file(CREATE_LINK \"${link_target}\" \"\${bin_dir}/${program}\" SYMBOLIC)
        message(STATUS \"Installing: \${bin_dir}/${program} -> ${link_target}\")
    ")
endforeach()

# The udev rule that gives the logged-in user the programming cable and keeps ModemManager off
# it, in the rules folder of the system's udev (/usr/lib/udev/rules.d in the package).
if(UNIX AND NOT APPLE)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/70-zelt-cable.rules
        DESTINATION lib/udev/rules.d)
endif()

if(TARGET zelt)
    # The sound module goes beside the program, where the program looks for it.
    install(TARGETS zelt_audio LIBRARY DESTINATION ${ZELT_INSTALL_PROGRAM_DIR})
    # So does zelt-cli's print module.
    install(TARGETS zelt_printpdf LIBRARY DESTINATION ${ZELT_INSTALL_PROGRAM_DIR})
    # And its zip module (the support bundle).
    install(TARGETS zelt_zip LIBRARY DESTINATION ${ZELT_INSTALL_PROGRAM_DIR})
    if(EXISTS ${CMAKE_SOURCE_DIR}/data/PIC)
        install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/PIC DESTINATION ${ZELT_INSTALL_PROGRAM_DIR})
    endif()

    set(pkg ${CMAKE_SOURCE_DIR}/packaging)
    install(FILES ${pkg}/${ZELT_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${pkg}/${ZELT_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${ZELT_APP_ID}.xml)
    configure_file(${pkg}/${ZELT_APP_ID}.metainfo.xml.in
        ${CMAKE_BINARY_DIR}/packaging/${ZELT_APP_ID}.metainfo.xml @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZELT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${pkg}/icons/zelt.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ZELT_APP_ID}.svg)
    foreach(size 16 24 32 48 64 128 256)
        install(FILES ${pkg}/icons/zelt-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ZELT_APP_ID}.png)
    endforeach()
endif()

# The package's documentation: the copyright file in the machine-readable format and the
# changelog, compressed as Debian requires (gzip -9n: best compression, no name or time stamp,
# so the same sources give the same bytes).
set(ZELT_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zelt)
set(ZELT_CHANGELOG_DATE "Sun, 13 Dec 2026 00:00:00 +0000")
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog
    @ONLY)
find_program(ZELT_GZIP gzip)
if(ZELT_GZIP)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        COMMAND ${ZELT_GZIP} -9nkf ${CMAKE_BINARY_DIR}/packaging/changelog
        DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
        VERBATIM)
    add_custom_target(zelt_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${ZELT_DOC_DIR})
    # The manual pages of both programs, compressed the same way.
    if(NOT WIN32)
        set(man_pages)
        foreach(page zelt zelt-cli)
            set(man_gz ${CMAKE_BINARY_DIR}/packaging/man/${page}.1.gz)
            add_custom_command(OUTPUT ${man_gz}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/man
                COMMAND ${ZELT_GZIP} -9n -c ${CMAKE_SOURCE_DIR}/packaging/man/${page}.1 > ${man_gz}
                DEPENDS ${CMAKE_SOURCE_DIR}/packaging/man/${page}.1)
            list(APPEND man_pages ${man_gz})
        endforeach()
        add_custom_target(zelt_man_pages ALL DEPENDS ${man_pages})
        install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${ZELT_DOC_DIR})
# lintian's overrides for the package, each with its reason.
if(NOT WIN32)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zelt)
endif()

# cpack -G DEB: a package for /usr whose dependencies come from the libraries the programs use.
set(CPACK_PACKAGE_NAME zelt)
set(CPACK_PACKAGE_VENDOR "ZELT Programmer developers")
set(CPACK_PACKAGE_CONTACT "ZELT Programmer developers <zelt-programmer@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Programming tool for the ZELT CB / 10-metre transceiver")
# Lines of at most 80 characters, as Debian's description format wants them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Reads the radio's memory over a serial cable, edits channels, option\n"
    "features, roger-beep tones and weather channels, writes them back, and keeps\n"
    "codeplugs in data files. Includes zelt-cli, the same operations without\n"
    "windows.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZELT_HOMEPAGE_URL})
set(CPACK_GENERATOR DEB)
include(CPack)

# The installed tree, checked as a test: layout, links, and the validators of the desktop
# entry, MIME type and metainfo (skipped when those tools are not installed).
find_program(ZELT_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(ZELT_APPSTREAMCLI appstreamcli)
find_program(ZELT_GIO gio)
if(TARGET zelt AND ZELT_DESKTOP_FILE_VALIDATE AND ZELT_APPSTREAMCLI AND ZELT_GIO)
    set(check_prefix ${CMAKE_BINARY_DIR}/install-check)
    add_test(NAME install_tree_valid
        COMMAND bash -c "rm -rf '${check_prefix}' && '${CMAKE_COMMAND}' --install '${CMAKE_BINARY_DIR}' --prefix '${check_prefix}' >/dev/null && '${CMAKE_SOURCE_DIR}/packaging/check-install.sh' '${check_prefix}' '${ZELT_INSTALL_ROOT}'")
    # The programs' log goes to a scratch folder, not the home folder.
    set_tests_properties(install_tree_valid PROPERTIES
        ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/install-check-data-home")
else()
    message(STATUS "desktop-file-validate, appstreamcli or gio missing: no install_tree_valid test")
endif()
