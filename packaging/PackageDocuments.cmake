# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The documents each package carries beside its program: the copyright file, the changelog entry
# of this release (in Debian's format, and in RPM's for the .rpm header) and the manual page.
#
# The release is read from the metainfo template (metainfo.xml.in), which every program's
# metainfo is written from and software centres show, so that the packages cannot state another
# date: the release entry whose version is the project's gives the date. The licences come from
# Licences.cmake.

# Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
function(drill_days_since_epoch out year month day)
    math(EXPR y "${year} - (14 - ${month}) / 12")  # January and February count with the year before
    math(EXPR era "${y} / 400")
    math(EXPR yoe "${y} - ${era} * 400")
    math(EXPR mp "(${month} + 9) % 12")
    math(EXPR doy "(153 * ${mp} + 2) / 5 + ${day} - 1")
    math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
    math(EXPR days "${era} * 146097 + ${doe} - 719468")
    set(${out} ${days} PARENT_SCOPE)
endfunction()

# Sets DRILL_RELEASE_DATE (2026-12-21), DRILL_RELEASE_YEAR, DRILL_RELEASE_DEBIAN_DATE
# (Mon, 21 Dec 2026 00:00:00 +0000), DRILL_RELEASE_RPM_DATE (Mon Dec 21 2026), DRILL_RELEASE_NOTE
# (the English text of the release's first paragraph) from METAINFO.
function(drill_release_facts metainfo)
    file(READ ${metainfo} xml)
    string(FIND "${xml}" "<release version=\"${PROJECT_VERSION}\"" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "${metainfo}: no release entry for version ${PROJECT_VERSION}")
    endif()
    string(SUBSTRING "${xml}" ${start} -1 release)
    string(REGEX MATCH "^<release [^>]*date=\"(([0-9]+)-([0-9]+)-([0-9]+))\"" _ "${release}")
    if(NOT CMAKE_MATCH_1)
        message(FATAL_ERROR "${metainfo}: the release ${PROJECT_VERSION} has no date")
    endif()
    set(date ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_2})
    set(month_text ${CMAKE_MATCH_3})
    set(day_text ${CMAKE_MATCH_4})
    # Leading zeros would make math() read the numbers as octal.
    string(REGEX REPLACE "^0" "" month ${month_text})
    string(REGEX REPLACE "^0" "" day ${day_text})
    string(REGEX MATCH "<p>([^<]+)</p>" _ "${release}")
    if(NOT CMAKE_MATCH_1)
        message(FATAL_ERROR "${metainfo}: the release ${PROJECT_VERSION} has no description")
    endif()
    set(DRILL_RELEASE_NOTE "${CMAKE_MATCH_1}" PARENT_SCOPE)

    drill_days_since_epoch(days ${year} ${month} ${day})
    math(EXPR weekday "(${days} + 4) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    list(GET weekdays ${weekday} wday)
    math(EXPR month_index "${month} - 1")
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET months ${month_index} mon)
    set(DRILL_RELEASE_DATE ${date} PARENT_SCOPE)
    set(DRILL_RELEASE_YEAR ${year} PARENT_SCOPE)
    set(DRILL_RELEASE_DEBIAN_DATE "${wday}, ${day_text} ${mon} ${year} 00:00:00 +0000"
        PARENT_SCOPE)
    set(DRILL_RELEASE_RPM_DATE "${wday} ${mon} ${day_text} ${year}" PARENT_SCOPE)
endfunction()

# Text from the programs' table made safe for roff: no escapes, no line taken for a request.
function(drill_roff_text out text)
    string(REPLACE "\\" "\\e" text "${text}")
    # The captions' spaced dash is the window's hyphen-minus, which roff writes \-; a plain - may
    # come out as a typographic hyphen.
    string(REPLACE " - " " \\- " text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Writes PROGRAM's documents into <binary dir>/PROGRAM/ and installs them in its component,
# and <binary dir>/changelog.rpm for the RPM packages. The release's facts (drill_release_facts)
# are set.
function(drill_package_documents program)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${program})

    drill_copyright_paragraphs(copyright_paragraphs "${DRILL_COPYRIGHT}")
    configure_file(copyright.in ${out}/copyright @ONLY)
    set(package_release ${DRILL_DEBIAN_REVISION})
    configure_file(changelog.Debian.in ${out}/changelog.Debian @ONLY)

    # An RPM's changelog is a CPack setting for all packages at once; every program's comes
    # from the one template.
    set(package_release ${DRILL_PACKAGE_RELEASE})
    file(READ changelog.rpm.in rpm_changelog)
    string(CONFIGURE "${rpm_changelog}" rpm_changelog @ONLY)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/changelog.rpm "${rpm_changelog}")

    drill_roff_text(man_summary "${DRILL_${program}_SUMMARY}")
    drill_roff_text(man_description "${DRILL_${program}_LONG_DESCRIPTION}")
    drill_roff_text(man_caption "${DRILL_${program}_CAPTION}")
    set(see_also ${DRILL_PROGRAMS})
    list(REMOVE_ITEM see_also ${program})
    list(TRANSFORM see_also APPEND " (1)")
    list(TRANSFORM see_also PREPEND ".BR ")
    list(JOIN see_also ",\n" man_see_also)
    configure_file(manual.1.in ${out}/${program}.1 @ONLY)

    # gzip -n leaves the name and time out of the header: the same sources give the same bytes.
    set(compressed ${out}/changelog.Debian.gz ${out}/${program}.1.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND gzip -9nkf ${out}/changelog.Debian ${out}/${program}.1
        DEPENDS ${out}/changelog.Debian ${out}/${program}.1
        VERBATIM)
    add_custom_target(${program}_package_documents ALL DEPENDS ${compressed})

    install(FILES ${out}/copyright ${out}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${program}
        COMPONENT ${program})
    install(FILES ${out}/${program}.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT ${program})
endfunction()
