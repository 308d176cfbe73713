# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Each program's desktop entry and AppStream metainfo, written from the programs' table
# (cmake/DrillPrograms.cmake) into <binary dir>/PROGRAM/ and installed in its component. What
# all programs share (the generic name, keywords, categories, licences, releases) stands once in
# the templates desktop-entry.desktop.in and metainfo.xml.in.

# The maker goes in AppStream 1.0's <developer> (Debian 13); AppStream 0.16 (Debian 12) knows only
# <developer_name>, which 1.0 still reads. Each release's packages carry the form its own
# AppStream reads and validates; without appstreamcli, the current one.
find_program(DRILL_APPSTREAMCLI appstreamcli)
set(appstream_version 1.0)
if(DRILL_APPSTREAMCLI)
    execute_process(COMMAND ${DRILL_APPSTREAMCLI} --version OUTPUT_VARIABLE appstream_version
        ERROR_QUIET)
    string(REGEX MATCH "[0-9]+(\\.[0-9]+)+" appstream_version "${appstream_version}")
endif()
if(appstream_version VERSION_LESS 1.0)
    set(DRILL_APPSTREAM_DEVELOPER "<developer_name>@xml_vendor@</developer_name>")
else()
    set(DRILL_APPSTREAM_DEVELOPER "<developer id=\"@DRILL_APP_ID_DOMAIN@\">
    <name>@xml_vendor@</name>
  </developer>")
endif()
# For the validator's settings in the packaging tests.
set(DRILL_APPSTREAM_VERSION ${appstream_version} CACHE INTERNAL "")

# Text from the table as XML character data.
function(drill_xml_text out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Text from the table as the one-line value of a desktop entry key.
function(drill_desktop_text out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\n" " " text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(drill_desktop_files program)
    set(app_id ${DRILL_${program}_APP_ID})
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${program})
    drill_desktop_text(desktop_name "${DRILL_${program}_ENGLISH_NAME}")
    drill_desktop_text(desktop_caption "${DRILL_${program}_CAPTION}")
    drill_desktop_text(desktop_summary "${DRILL_${program}_TITLE_SUMMARY}")
    drill_desktop_text(desktop_summary_ru "${DRILL_${program}_SUMMARY_RU}")
    configure_file(desktop-entry.desktop.in ${out}/${app_id}.desktop @ONLY)

    drill_xml_text(xml_name "${DRILL_${program}_ENGLISH_NAME}")
    drill_xml_text(xml_caption "${DRILL_${program}_CAPTION}")
    drill_xml_text(xml_summary "${DRILL_${program}_TITLE_SUMMARY}")
    drill_xml_text(xml_summary_ru "${DRILL_${program}_SUMMARY_RU}")
    drill_xml_text(xml_description "${DRILL_${program}_DESCRIPTION}")
    drill_xml_text(xml_description_ru "${DRILL_${program}_DESCRIPTION_RU}")
    drill_xml_text(xml_shared_description "${DRILL_SHARED_DESCRIPTION}")
    drill_xml_text(xml_shared_description_ru "${DRILL_SHARED_DESCRIPTION_RU}")
    drill_xml_text(xml_vendor "${CPACK_PACKAGE_VENDOR}")
    string(CONFIGURE "${DRILL_APPSTREAM_DEVELOPER}" xml_developer @ONLY)
    configure_file(metainfo.xml.in ${out}/${app_id}.metainfo.xml @ONLY)

    install(FILES ${out}/${app_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT ${program})
    install(FILES ${out}/${app_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT ${program})
endfunction()
