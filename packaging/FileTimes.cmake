# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack between installing the files to pack and packing them (CPACK_PRE_BUILD_SCRIPTS):
# under SOURCE_DATE_EPOCH (scripts/release) every file gets that time. NSIS stores each file's
# time in the installer, and the files are installed anew by each build, stripped by the install:
# without this two builds of one commit give two installers.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    return()
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
if(files)
    execute_process(COMMAND touch -h -d @$ENV{SOURCE_DATE_EPOCH} ${files} COMMAND_ERROR_IS_FATAL ANY)
endif()
