# Installation of the program with its manual page, desktop entry, AppStream metainfo, icons,
# the settings files' MIME type, copyright file and changelog, and the Debian package built
# from those rules by CPack.

include(GNUInstallDirs)

# One reverse-DNS name ties the desktop entry, the metainfo and the icon together; the
# installed files carry it so they cannot collide with another program's generic "settings".
set(SETTINGS_APP_ID "io.github.settings_vt4400")
# The command the program is installed as (the build tree keeps the target's name) and the
# package that holds it.
set(SETTINGS_COMMAND settings-vt4400)
set(SETTINGS_PACKAGE settings-vt4400)
# Settings files: the MIME type the desktop entry declares and the extension it is known by
# (the program's own suffix for them, in template/SettingsFile.h).
set(SETTINGS_MIME_TYPE "application/x-vt4400-settings")
set(SETTINGS_SUFFIX vt4400)
# No site is published yet: a placeholder under the domain the application id names.
set(SETTINGS_HOMEPAGE "https://settings-vt4400.github.io/")
set(SETTINGS_SUMMARY "jumper setup assistant for the VT-4400 PC/104 data-acquisition card")
set(SETTINGS_PACKAGE_MAINTAINER "Settings developers <settings@example.org>"
    CACHE STRING "Maintainer of the Debian package and its changelog: name <e-mail>")
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH settings_source_dir)
set(settings_packaging_dir ${settings_source_dir}/packaging)
set(settings_generated_dir ${CMAKE_BINARY_DIR}/packaging)

# --version names the program as installed; a Wayland compositor matches the desktop file
# name against the entry to group the windows under its launcher.
target_compile_definitions(Settings PRIVATE
    SETTINGS_COMMAND="${SETTINGS_COMMAND}" SETTINGS_VERSION="${PROJECT_VERSION}"
    SETTINGS_APP_ID="${SETTINGS_APP_ID}")

# The release date in the two forms the metainfo and the changelog write it; the manual page's
# date is the release's too, so a rebuild makes the same page.
function(settings_release_date out format)
    execute_process(COMMAND date -u -d "${SETTINGS_RELEASE_DATE} 12:00" ${format}
                    OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    set(${out} ${date} PARENT_SCOPE)
endfunction()
settings_release_date(SETTINGS_RELEASE_DATE_RFC2822 -R)
settings_release_date(settings_release_epoch +%s)

configure_file(${settings_packaging_dir}/settings.desktop.in
               ${settings_generated_dir}/${SETTINGS_APP_ID}.desktop @ONLY)
configure_file(${settings_packaging_dir}/settings.metainfo.xml.in
               ${settings_generated_dir}/${SETTINGS_APP_ID}.metainfo.xml @ONLY)
configure_file(${settings_packaging_dir}/changelog.in ${settings_generated_dir}/changelog @ONLY)
configure_file(${settings_packaging_dir}/settings.mime.xml.in ${settings_generated_dir}/${SETTINGS_APP_ID}.xml @ONLY)

# The manual page: the program's own --help and --version with the hand-written description.
# help2man runs the program through a link with the installed name, which the usage line shows.
find_program(HELP2MAN_PROGRAM help2man REQUIRED)
set(settings_man_page ${settings_generated_dir}/${SETTINGS_COMMAND}.1)
add_custom_command(
    OUTPUT ${settings_man_page}.gz
    COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:Settings>
            ${settings_generated_dir}/${SETTINGS_COMMAND}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${settings_release_epoch}
            ${HELP2MAN_PROGRAM} --no-info --section=1 --name=${SETTINGS_SUMMARY}
            --include=${settings_packaging_dir}/settings.h2m
            --output=${settings_man_page} ${settings_generated_dir}/${SETTINGS_COMMAND}
    COMMAND gzip -9nf ${settings_man_page}
    DEPENDS Settings ${settings_packaging_dir}/settings.h2m
    COMMENT "Generating the manual page ${SETTINGS_COMMAND}.1"
    VERBATIM)
add_custom_command(
    OUTPUT ${settings_generated_dir}/changelog.gz
    COMMAND gzip -9nkf ${settings_generated_dir}/changelog
    DEPENDS ${settings_generated_dir}/changelog
    VERBATIM)
add_custom_target(package_files ALL
    DEPENDS ${settings_man_page}.gz ${settings_generated_dir}/changelog.gz)

install(PROGRAMS $<TARGET_FILE:Settings> DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME ${SETTINGS_COMMAND})
# Renamed, the program is no installed target, so it is stripped here when the install asks
# for it (cmake --install --strip, and CPack).
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${SETTINGS_COMMAND}\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")
install(FILES ${settings_man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${settings_packaging_dir}/copyright ${settings_generated_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${SETTINGS_PACKAGE})

install(FILES ${settings_generated_dir}/${SETTINGS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${settings_generated_dir}/${SETTINGS_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The settings files' type; the shared MIME database takes it in (Debian's shared-mime-info
# does so by a trigger when the package is installed).
install(FILES ${settings_generated_dir}/${SETTINGS_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The PNGs are rendered once from the SVG and committed, so a build needs no SVG renderer.
set(settings_icon_sizes 16 32 48 64 128 256)
foreach(size IN LISTS settings_icon_sizes)
    install(FILES ${settings_packaging_dir}/icons/settings-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${SETTINGS_APP_ID}.png)
endforeach()
install(FILES ${settings_packaging_dir}/icons/settings.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${SETTINGS_APP_ID}.svg)

# Debian package. Its Depends line comes from dpkg-shlibdeps (package dpkg-dev), which reads
# the shared libraries the installed program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SETTINGS_PACKAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${SETTINGS_SUMMARY})
# Each line of the text becomes one line of the extended description.
set(CPACK_PACKAGE_DESCRIPTION [=[
VT-4400 Settings shows a photograph of the VT-4400 card with coloured rings on
its jumper fields. Hovering over or clicking a ring opens a small window where
the user types a setting (base address, interrupt, analog output range, supply
source, Port C inversion) and reads off the jumper positions, or clicks the
drawn jumpers and reads off the setting.]=])
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SETTINGS_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SETTINGS_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

if(BUILD_TESTING)
    # The package tests package and install the built program, so the program and the files
    # made from it are brought up to date first (a no-op when they are).
    add_test(NAME package_build_program
             COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target Settings package_files)
    set_tests_properties(package_build_program PROPERTIES
        LABELS package TIMEOUT 1800 FIXTURES_SETUP settings_program)

    # Builds the package, checks what it holds and declares, runs lintian on it, and runs the
    # program it installs.
    add_test(NAME package
             COMMAND bash ${settings_source_dir}/tests/package/check-package.sh
                     $<TARGET_FILE:Settings> ${CMAKE_BINARY_DIR}/CPackConfig.cmake
                     ${SETTINGS_APP_ID} ${SETTINGS_COMMAND} ${PROJECT_VERSION} ${SETTINGS_MIME_TYPE})
    set_tests_properties(package PROPERTIES
        LABELS package TIMEOUT 300 FIXTURES_REQUIRED settings_program)

    # Installs the build into a scratch prefix, as a user without the package would, and runs
    # the installed command.
    add_test(NAME package_install_prefix
             COMMAND bash ${settings_source_dir}/tests/package/check-install.sh
                     ${CMAKE_BINARY_DIR} ${SETTINGS_APP_ID} ${SETTINGS_COMMAND} ${SETTINGS_MIME_TYPE})
    set_tests_properties(package_install_prefix PROPERTIES
        LABELS package TIMEOUT 120 FIXTURES_REQUIRED settings_program)
endif()
