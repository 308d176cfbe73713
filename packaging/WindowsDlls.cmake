# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run at install time (cmake_install.cmake): puts beside the installed Windows binaries every DLL
# they import, directly or through one another, that Windows itself does not have, and strips
# the binaries and DLLs when the install strips (CPack's does).
#
# CMake's own file(GET_RUNTIME_DEPENDENCIES) cannot serve here: it looks the lower-cased import
# names up in the folders, and on Linux "qt6core.dll" does not find Qt6Core.dll.
#
#   drill_install_dlls(BINARIES <installed path>... DIRECTORIES <dir>... SYSTEM <dir>
#                      OBJDUMP <tool> STRIP <tool>)
#
# BINARIES are relative to the install prefix; the DLLs go to its top, beside the program.
# DIRECTORIES are searched in order; a DLL found in SYSTEM (Wine's copy of Windows' DLLs) is
# Windows' own and stays out, as do the loader's API-set aliases (api-ms-win-*, ext-ms-win-*).
# An import found nowhere stops the install with its name.

# An install script starts with no policies set (IN_LIST, if() quoting); include() scopes this.
cmake_policy(VERSION 3.25)

function(drill_install_dlls)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "SYSTEM;OBJDUMP;STRIP" "BINARIES;DIRECTORIES")
    set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

    # Import names are case-insensitive: index every folder's DLLs by lower-case name.
    set(system)
    foreach(dir IN LISTS arg_DIRECTORIES arg_SYSTEM)
        file(GLOB dlls LIST_DIRECTORIES false "${dir}/*.dll" "${dir}/*.DLL")
        foreach(dll IN LISTS dlls)
            cmake_path(GET dll FILENAME name)
            string(TOLOWER "${name}" key)
            if(NOT DEFINED found_${key})
                set(found_${key} "${dll}")
                if(dir STREQUAL arg_SYSTEM)
                    list(APPEND system ${key})
                endif()
            endif()
        endforeach()
    endforeach()

    set(todo)
    foreach(binary IN LISTS arg_BINARIES)
        list(APPEND todo "${root}/${binary}")
    endforeach()
    set(installed ${todo})
    set(seen)
    while(todo)
        list(POP_FRONT todo file)
        execute_process(COMMAND ${arg_OBJDUMP} -p "${file}"
            OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
        foreach(import IN LISTS imports)
            string(REGEX REPLACE "^DLL Name: " "" name "${import}")
            string(TOLOWER "${name}" key)
            if(key IN_LIST seen OR key MATCHES "^(api|ext)-ms-")
                continue()
            endif()
            list(APPEND seen ${key})
            if(NOT DEFINED found_${key})
                cmake_path(GET file FILENAME importer)
                message(FATAL_ERROR "${importer} imports ${name}, which is in none of "
                    "${arg_DIRECTORIES} and not Windows' own (${arg_SYSTEM})")
            endif()
            if(NOT key IN_LIST system)
                file(INSTALL DESTINATION "${root}" TYPE SHARED_LIBRARY FILES "${found_${key}}")
                cmake_path(GET found_${key} FILENAME dll)
                list(APPEND todo "${root}/${dll}")
                list(APPEND installed "${root}/${dll}")
            endif()
        endforeach()
    endwhile()

    if(CMAKE_INSTALL_DO_STRIP)
        foreach(file IN LISTS installed)
            execute_process(COMMAND ${arg_STRIP} "${file}" COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()
endfunction()
