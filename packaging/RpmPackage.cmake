# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
# CPack settings for one .rpm per program, the same files as its .deb.
#
#   cmake --build <build> --target package    ->  <build>/ketral-1.0.0-1.x86_64.rpm, mirvane-...
#
# Requires: rpmbuild's own generator reads the binary's shared libraries (the Qt 6 runtime,
# libstdc++, libc) as sonames, which every RPM distribution resolves to its own package names.
# The fonts have no common package name (Fedora: dejavu-sans-fonts, openSUSE: dejavu-fonts,
# Mageia: fonts-ttf-dejavu), but each of these provides the fontconfig family as a capability,
# font(<family in lower case, no spaces>), which rpm's font generator derives from the files.
# The window's substitute is DejaVu Sans Condensed; DejaVu Sans is fontconfig's own choice for
# the names it does not have.
set(CPACK_RPM_COMPONENT_INSTALL ON)
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE ${DRILL_PACKAGE_RELEASE})
set(CPACK_RPM_PACKAGE_LICENSE ${DRILL_PACKAGE_LICENSE})
set(CPACK_RPM_PACKAGE_AUTOREQ ON)
set(CPACK_RPM_PACKAGE_REQUIRES "font(dejavusanscondensed), font(dejavusans), hicolor-icon-theme")
# The files must be where the desktop looks for them, under /usr.
set(CPACK_PACKAGE_RELOCATABLE OFF)
# Packager is the tag RPM tools show for who built the package; rpm fills it from %packager.
# The .rpm holds the .deb's files byte for byte: no build-id links under /usr/lib/.build-id, and
# none of rpmbuild's after-install passes (CPack has stripped the binary already, the documents
# are compressed; rpm's own strip would still drop the binary's .comment section).
# Under SOURCE_DATE_EPOCH (scripts/release sets it to the commit's time) the build time and the
# files' times are that time and the build host a fixed name: the same commit gives the same
# bytes. CPack's DEB generator does the same by itself.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${CPACK_PACKAGE_CONTACT}
%define _build_id_links none
%define __os_install_post %{nil}
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _buildhost reproducible")

# Each package owns its files and its documentation folder only. The folders it installs into
# belong to the system (filesystem, and hicolor-icon-theme for the icon sizes, hence Requires).
set(system_dirs applications metainfo icons icons/hicolor man man/man1)
foreach(size IN LISTS icon_sizes ITEMS scalable)
    list(APPEND system_dirs icons/hicolor/${size} icons/hicolor/${size}/apps)
endforeach()
list(TRANSFORM system_dirs PREPEND ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/)
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION ${system_dirs})
set(CPACK_RPM_CHANGELOG_FILE ${CMAKE_CURRENT_BINARY_DIR}/changelog.rpm)

foreach(program IN LISTS DRILL_PROGRAMS)
    string(TOUPPER ${program} component)
    set(CPACK_RPM_${component}_PACKAGE_NAME ${program})
    # RPM summaries start with a capital, Debian synopses do not.
    set(CPACK_RPM_${component}_PACKAGE_SUMMARY "${DRILL_${program}_TITLE_SUMMARY}")
    set(CPACK_RPM_${component}_PACKAGE_DESCRIPTION "${DRILL_${program}_LONG_DESCRIPTION}")
endforeach()
