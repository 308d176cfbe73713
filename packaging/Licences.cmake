# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The licences of what the packages carry, the one place every package states them from: the
# .deb's copyright file (one paragraph per group below), the .rpm's License, the metainfo's
# project and metadata licences, and the licence files of the Windows packages. The packaging
# tests read each back from the built packages and compare it with this list
# (<build>/licences.json), and check each group against the licences the tree itself records
# for its sources (SPDX headers, .reuse/dep5).
#
#   drill_licence_group(NAME FILES <pattern>... LICENCES <SPDX id>... SOURCES <tree file>...
#                       [COMMENT <text>])
#
# FILES are patterns of the installed files, relative to the package's root, as the copyright
# file's Files fields take them; a later group wins over an earlier one. SOURCES are files of the
# tree the group is made from.
set(DRILL_LICENCE_GROUPS)
function(drill_licence_group name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "COMMENT" "FILES;LICENCES;SOURCES")
    foreach(field FILES LICENCES SOURCES COMMENT)
        set(DRILL_LICENCE_${name}_${field} "${arg_${field}}" PARENT_SCOPE)
    endforeach()
    set(DRILL_LICENCE_GROUPS ${DRILL_LICENCE_GROUPS} ${name} PARENT_SCOPE)
endfunction()

drill_licence_group(documents FILES *
    LICENCES GPL-3.0-or-later
    SOURCES packaging/desktop-entry.desktop.in packaging/manual.1.in packaging/copyright.in
        packaging/changelog.Debian.in)
drill_licence_group(programs FILES usr/bin/*
    LICENCES GPL-3.0-or-later CC-BY-SA-4.0
    SOURCES window/Unit1.cpp engine/Drill.cpp programs/Program.cpp.in assets/owl.xpm
    COMMENT "The window's owl picture is compiled into the program.")
drill_licence_group(artwork FILES usr/share/icons/*
    LICENCES CC-BY-SA-4.0
    SOURCES assets/icons/hicolor/scalable/apps/drill-owl.svg
        assets/icons/hicolor/48x48/apps/drill-owl.png)
drill_licence_group(metadata FILES usr/share/metainfo/*
    LICENCES CC0-1.0
    SOURCES packaging/metainfo.xml.in)

# Each licence: its name, and the text a copyright file grants it with. Its full text is
# LICENSES/<id>.txt; a Debian system keeps it as /usr/share/common-licenses/<COMMON>, which the
# copyright file then refers to (Debian 12 has no CC-BY-SA-4.0 there, Debian 13 has).
set(DRILL_LICENCE_GPL-3.0-or-later_NAME "GNU General Public License version 3")
set(DRILL_LICENCE_GPL-3.0-or-later_COMMON GPL-3)
set(DRILL_LICENCE_GPL-3.0-or-later_GRANT "This program is free software: you can redistribute it and/or modify
it under the terms of the GNU General Public License as published by
the Free Software Foundation, either version 3 of the License, or
(at your option) any later version.

This program is distributed in the hope that it will be useful,
but WITHOUT ANY WARRANTY; without even the implied warranty of
MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the
GNU General Public License for more details.")
set(DRILL_LICENCE_CC-BY-SA-4.0_NAME
    "Creative Commons Attribution-ShareAlike 4.0 International Public License")
set(DRILL_LICENCE_CC-BY-SA-4.0_COMMON CC-BY-SA-4.0)
set(DRILL_LICENCE_CC-BY-SA-4.0_GRANT "The artwork is licensed under the Creative Commons
Attribution-ShareAlike 4.0 International Public License.")
set(DRILL_LICENCE_CC0-1.0_NAME "Creative Commons CC0 1.0 Universal")
set(DRILL_LICENCE_CC0-1.0_COMMON CC0-1.0)
set(DRILL_LICENCE_CC0-1.0_GRANT "To the extent possible under law, the authors have waived all copyright
and related or neighboring rights to the metadata under CC0 1.0
Universal.")

# The licences of the whole package (the .rpm's License), of the project as software centres
# show it (all but the metadata's, which the metainfo states apart) and of the Windows packages,
# which carry the programs alone.
set(licences)
foreach(group IN LISTS DRILL_LICENCE_GROUPS)
    list(APPEND licences ${DRILL_LICENCE_${group}_LICENCES})
endforeach()
list(REMOVE_DUPLICATES licences)
set(DRILL_LICENCES ${licences})
list(JOIN licences " AND " DRILL_PACKAGE_LICENSE)
set(project_licences ${licences})
list(REMOVE_ITEM project_licences ${DRILL_LICENCE_metadata_LICENCES})
list(JOIN project_licences " AND " DRILL_PROJECT_LICENSE)
set(DRILL_METADATA_LICENSE ${DRILL_LICENCE_metadata_LICENCES})
set(DRILL_WINDOWS_LICENCES ${DRILL_LICENCE_programs_LICENCES})

# TEXT as the continuation lines of a copyright file's field: each line indented, empty ones ".".
function(drill_copyright_lines out text)
    string(REGEX REPLACE "\n+$" "" text "${text}")
    string(REPLACE "\n" "\n " text "\n${text}")
    # Twice: of two empty lines running, one pass sees only the first.
    foreach(pass 1 2)
        string(REGEX REPLACE "\n \n" "\n .\n" text "${text}")
    endforeach()
    string(REGEX REPLACE "\n $" "\n ." text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The paragraphs of the machine-readable copyright file after its header: one per group, then
# one per licence, with its grant and where its full text is (or the full text itself).
function(drill_copyright_paragraphs out copyright)
    set(text)
    foreach(group IN LISTS DRILL_LICENCE_GROUPS)
        list(JOIN DRILL_LICENCE_${group}_FILES " " files)
        list(JOIN DRILL_LICENCE_${group}_LICENCES " and " licence)
        string(APPEND text "\nFiles: ${files}\nCopyright: ${copyright}\nLicense: ${licence}\n")
        if(DRILL_LICENCE_${group}_COMMENT)
            drill_copyright_lines(comment "${DRILL_LICENCE_${group}_COMMENT}")
            string(APPEND text "Comment:${comment}\n")
        endif()
    endforeach()
    foreach(id IN LISTS DRILL_LICENCES)
        set(common /usr/share/common-licenses/${DRILL_LICENCE_${id}_COMMON})
        if(EXISTS ${common})
            drill_copyright_lines(body "${DRILL_LICENCE_${id}_GRANT}

On Debian systems, the complete text of the
${DRILL_LICENCE_${id}_NAME} can be found in
\"${common}\".")
        else()
            file(READ ${PROJECT_SOURCE_DIR}/LICENSES/${id}.txt full_text)
            drill_copyright_lines(body "${full_text}")
        endif()
        string(APPEND text "\nLicense: ${id}${body}\n")
    endforeach()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The list as the packaging tests read it.
function(drill_write_licences file)
    set(json "{\n  \"groups\": [")
    set(separator "")
    foreach(group IN LISTS DRILL_LICENCE_GROUPS)
        set(fields)
        foreach(field FILES LICENCES SOURCES)
            list(TRANSFORM DRILL_LICENCE_${group}_${field} REPLACE "(.+)" "\"\\1\"" OUTPUT_VARIABLE items)
            list(JOIN items ", " items)
            string(TOLOWER ${field} key)
            string(APPEND fields ", \"${key}\": [${items}]")
        endforeach()
        string(APPEND json "${separator}\n    {\"name\": \"${group}\"${fields}}")
        set(separator ",")
    endforeach()
    list(TRANSFORM DRILL_WINDOWS_LICENCES REPLACE "(.+)" "\"\\1\"" OUTPUT_VARIABLE windows)
    list(JOIN windows ", " windows)
    string(APPEND json "\n  ],
  \"package\": \"${DRILL_PACKAGE_LICENSE}\",
  \"project\": \"${DRILL_PROJECT_LICENSE}\",
  \"metadata\": \"${DRILL_METADATA_LICENSE}\",
  \"windows\": [${windows}]
}
")
    file(CONFIGURE OUTPUT ${file} CONTENT "${json}")
endfunction()
drill_write_licences(${PROJECT_BINARY_DIR}/licences.json)

# PROGRAM's licence files in the Windows packages, beside the notices of what they carry from
# others (WindowsPackage.cmake): the texts of its licences and a notice that names them. Sets
# OUT_FILES and OUT_NAMES, the files and their names in the package's licences folder.
function(drill_windows_licence_files program out_files out_names)
    set(notice ${CMAKE_CURRENT_BINARY_DIR}/licences/${program}.txt)
    list(JOIN DRILL_WINDOWS_LICENCES " AND " expression)
    set(text "${program} ${PROJECT_VERSION}\nCopyright ${DRILL_COPYRIGHT}\n\n")
    string(APPEND text "${program} is licensed under ${expression}. ${DRILL_LICENCE_programs_COMMENT}\n")
    set(files ${notice})
    set(names ${program}.txt)
    foreach(id IN LISTS DRILL_WINDOWS_LICENCES)
        string(APPEND text "\n${DRILL_LICENCE_${id}_GRANT}\nThe full text of the ${DRILL_LICENCE_${id}_NAME} is in ${id}.txt.\n")
        list(APPEND files ${PROJECT_SOURCE_DIR}/LICENSES/${id}.txt)
        list(APPEND names ${id}.txt)
    endforeach()
    file(CONFIGURE OUTPUT ${notice} CONTENT "${text}")
    set(${out_files} ${files} PARENT_SCOPE)
    set(${out_names} ${names} PARENT_SCOPE)
endfunction()
