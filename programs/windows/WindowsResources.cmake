# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The resources of the Windows programs: the owl as the program icon, made at build time from the
# same PNGs as the frame's icon (icotool, Debian's icoutils; the 256 px one kept as PNG, as
# Windows reads it), and the application manifest.
find_program(DRILL_ICOTOOL icotool REQUIRED)
set(owl_ico ${CMAKE_CURRENT_BINARY_DIR}/owl.ico)
set(icon_pngs)
foreach(size 16 24 32 48 64)
    list(APPEND icon_pngs ${PROJECT_SOURCE_DIR}/assets/icons/hicolor/${size}x${size}/apps/drill-owl.png)
endforeach()
set(icon_png_256 ${PROJECT_SOURCE_DIR}/assets/icons/hicolor/256x256/apps/drill-owl.png)
add_custom_command(OUTPUT ${owl_ico}
    COMMAND ${DRILL_ICOTOOL} --create --output=${owl_ico} ${icon_pngs} --raw=${icon_png_256}
    DEPENDS ${icon_pngs} ${icon_png_256}
    COMMENT "Making the owl's Windows icon"
    VERBATIM)
add_custom_target(owl_ico DEPENDS ${owl_ico})
# The installers carry the same icon (packaging/WindowsPackage.cmake).
set_target_properties(owl_ico PROPERTIES DRILL_ICON_FILE ${owl_ico})

set(manifest ${CMAKE_CURRENT_SOURCE_DIR}/windows/drill.manifest)

#   drill_windows_resources(PROGRAM): the program's resource script, with its name.
function(drill_windows_resources program)
    set(DRILL_PROGRAM ${program})
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${program}.rc)
    configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/drill.rc.in ${rc} @ONLY)
    # windres reads both files; CMake does not scan a resource script for what it names.
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${owl_ico};${manifest}")
    target_sources(${program} PRIVATE ${rc})
    add_dependencies(${program} owl_ico)
endfunction()
