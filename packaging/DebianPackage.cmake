# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
# CPack settings for one .deb per program (packages ketral and mirvane).
#
#   cmake --build <build> --target package    ->  <build>/ketral_1.0.0-1+deb12_amd64.deb, mirvane_...
#
# Depends: the shared libraries dpkg-shlibdeps finds in the binary (the Qt 6 runtime, libstdc++,
# libc), plus the fonts the window substitutes for the ones it names. The Qt plugins the programs
# load at run time (the xcb platform) come with libqt6gui6, which shlibdeps already names.

# Each description below starts with its package's own synopsis line. CPackDeb would put the
# project's one-line description in front of it, unless that is still CPack's default text.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${DRILL_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own translations: the role names the programs report to screen readers, in Russian.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra, qt6-translations-l10n")

foreach(program IN LISTS DRILL_PROGRAMS)
    string(TOUPPER ${program} component)
    set(CPACK_DEBIAN_${component}_PACKAGE_NAME ${program})
    set(CPACK_COMPONENT_${component}_DESCRIPTION
        "${DRILL_${program}_SUMMARY}
${DRILL_${program}_LONG_DESCRIPTION}")
endforeach()
