# The release, named once: the version (project()), the desktop id and the
# release date, configured into the desktop entry, the AppStream data and the
# manual page, and given to the program's entry point. Debian's changelog
# names the same release in its own words, so it is checked rather than
# written twice.
set(VELMORA_APP_ID org.velmora.Velmora)
set(VELMORA_RELEASE_DATE 2026-12-21)

include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)
velmora_check_changelog(${PROJECT_SOURCE_DIR}/debian/changelog ${PROJECT_VERSION}
                        ${VELMORA_RELEASE_DATE})

set(VELMORA_DESKTOP_DIR ${PROJECT_BINARY_DIR}/desktop)
configure_file(${PROJECT_SOURCE_DIR}/res/desktop/velmora.desktop.in
               ${VELMORA_DESKTOP_DIR}/${VELMORA_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/res/desktop/velmora.metainfo.xml.in
               ${VELMORA_DESKTOP_DIR}/${VELMORA_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/res/man/velmora.1.in ${VELMORA_DESKTOP_DIR}/velmora.1 @ONLY)

# The toolkit names the window's desktop entry by this id.
target_compile_definitions(velmora_startup PRIVATE VELMORA_APP_ID="${VELMORA_APP_ID}")
