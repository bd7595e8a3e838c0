# What a desktop finds of the program once installed (the command, its menu
# entry, icons, AppStream data and manual page), and the uninstall target
# that takes it all away again. Every file the install makes is in
# install_manifest.txt; the folders it makes are in install_folders.txt
# beside it.
include(GNUInstallDirs)

set(VELMORA_MIME_TYPES image/bmp image/x-bmp image/x-ms-bmp)
set(VELMORA_ICON_SIZES 16 32 48 256)
set(applications ${CMAKE_INSTALL_DATADIR}/applications)
set(theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
set(folders ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1 ${applications}
            ${CMAKE_INSTALL_DATADIR}/metainfo ${theme}/scalable/apps)
foreach(size ${VELMORA_ICON_SIZES})
  list(APPEND folders ${theme}/${size}x${size}/apps)
endforeach()
list(TRANSFORM folders PREPEND "\${CMAKE_INSTALL_PREFIX}/")

# The desktop's state as the install finds it, before any file lands: into a
# live prefix (not a package's staging folder, whose system runs its own
# triggers), the folders that are missing, the caches that are not there
# yet, and the default viewers, which the entry would otherwise take over:
# in any live prefix, as one the desktop does not read yet may be added to
# its folders later.
install(CODE "
  include(\"${CMAKE_CURRENT_LIST_DIR}/DesktopState.cmake\")
  set(velmora_live FALSE)
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    set(velmora_live TRUE)
    velmora_record_folders(\"${CMAKE_BINARY_DIR}/install_folders.txt\" ${folders})
    # Ours when missing now, or when the last install made them.
    set(velmora_last)
    if(EXISTS \"${CMAKE_BINARY_DIR}/install_manifest.txt\")
      file(STRINGS \"${CMAKE_BINARY_DIR}/install_manifest.txt\" velmora_last)
    endif()
    set(velmora_new_files)
    foreach(file ${applications}/mimeinfo.cache ${applications}/mimeapps.list ${theme}/icon-theme.cache)
      set(file \"\${CMAKE_INSTALL_PREFIX}/\${file}\")
      list(FIND velmora_last \"\${file}\" velmora_at)
      if(NOT EXISTS \"\${file}\" OR velmora_at GREATER -1)
        list(APPEND velmora_new_files \"\${file}\")
      endif()
    endforeach()
    velmora_user_data_dir(\"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\" velmora_user)
    velmora_query_defaults(\${velmora_user} velmora_defaults ${VELMORA_MIME_TYPES})
  endif()")

install(TARGETS Velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VELMORA_DESKTOP_DIR}/${VELMORA_APP_ID}.desktop DESTINATION ${applications})
install(FILES ${VELMORA_DESKTOP_DIR}/${VELMORA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VELMORA_DESKTOP_DIR}/velmora.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
foreach(size ${VELMORA_ICON_SIZES})
  install(FILES ${PROJECT_SOURCE_DIR}/res/icons/${size}.png DESTINATION ${theme}/${size}x${size}/apps
          RENAME ${VELMORA_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/res/icons/scalable.svg DESTINATION ${theme}/scalable/apps
        RENAME ${VELMORA_APP_ID}.svg)
# The name it had, for whoever already types it, with its manual page: links
# made in the build folder and installed as links, so that the manifest
# lists them.
file(CREATE_LINK velmora ${VELMORA_DESKTOP_DIR}/Velmora SYMBOLIC)
file(CREATE_LINK velmora.1 ${VELMORA_DESKTOP_DIR}/Velmora.1 SYMBOLIC)
install(FILES ${VELMORA_DESKTOP_DIR}/Velmora DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VELMORA_DESKTOP_DIR}/Velmora.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The entry is offered under "Open With" at once, each viewer that was the
# default stays so, and what the install made of the desktop's own files is
# in the manifest.
install(CODE "
  if(velmora_live)
    velmora_pin_defaults(\"\${CMAKE_INSTALL_PREFIX}/${applications}\" ${VELMORA_APP_ID} \${velmora_defaults})
    velmora_refresh_applications(\"\${CMAKE_INSTALL_PREFIX}/${applications}\")
    velmora_refresh_icons(\"\${CMAKE_INSTALL_PREFIX}/${theme}\")
    foreach(file IN LISTS velmora_new_files)
      if(EXISTS \"\${file}\")
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${file}\")
      endif()
    endforeach()
  endif()")

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DVELMORA_MANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -DVELMORA_FOLDERS=${CMAKE_BINARY_DIR}/install_folders.txt -DVELMORA_APP_ID=${VELMORA_APP_ID}
          -P ${CMAKE_CURRENT_LIST_DIR}/Uninstall.cmake
  COMMENT "Removing what the last install into a prefix made"
  VERBATIM)
