# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The drill programs, one row each: the engine's variant record and all that packages say of the
# program. The engine reads its variants from the header written here (DrillVariants.h, for
# engine/DrillVariant.h); programs/, packaging/ (packages, desktop entries, metainfo, manual
# pages), the tests and the benchmarks read this table and nothing else; a new drill is a new row
# here. Each text is stated here once, in English and in Russian where the desktop shows both, for
# every package format that needs it.
#
# The application ids are reverse-DNS names under example.org, a domain kept for examples: the
# project has no home of its own, and its packages name no web address. They name the .desktop,
# metainfo and icon files, so they must never change once a release is out.
set(DRILL_APP_ID_DOMAIN org.example.drill)

# The maker, as a Russian user reads it where Windows names the publisher (the installer's version
# resource, the list of installed programs); the packages' own fields give it in English
# (packaging/CMakeLists.txt).
set(DRILL_PUBLISHER_RU "Разработчики тренажёров")

# What every drill's description goes on to say after its own paragraph, in both languages.
# rpmlint spell-checks the English against an American dictionary: the wording keeps to words both
# spellings share.
set(DRILL_SHARED_DESCRIPTION "Checking shows the correct answer and turns the pupil's answer
light green when it is right and light red when it is not; the task button
draws a new task. Russian interface, one small always-on-top window.")
set(DRILL_SHARED_DESCRIPTION_RU "Кнопка «проверка» показывает правильный ответ и окрашивает
ответ ученика в светло-зелёный цвет, если он верен, и в светло-красный, если нет;
кнопка «задание» даёт новое задание. Небольшое окно всегда остаётся поверх других окон.")

#   drill_program(NAME VARIANT <engine variant> DIRECTION <percent-to-decimal|decimal-to-percent>
#                 UPPER_BOUND <largest task value: tasks run from 1 to it>
#                 CAPTION <window caption, also the Russian application name>
#                 TOPIC <the instruction> VALUE_LABEL <> ANSWER_LABEL <> RESULT_LABEL <the labels
#                 beside the boxes; their spaces put a trailing "%" just right of the box that
#                 covers the label's middle>
#                 MISSING_ANSWER_ICON <none|information: the missing-answer box's icon>
#                 ENGLISH_NAME <the application name in English>
#                 SUMMARY <one line, lower case first: the Debian synopsis>
#                 SUMMARY_RU <the one line in Russian>
#                 DESCRIPTION <what the drill asks; @TASKS@ stands for its task range>
#                 DESCRIPTION_RU <the same in Russian>)
# English lines stay within 79 characters: the package description is the text as written.
# Besides the fields, a row gives DRILL_<name>_APP_ID, DRILL_<name>_TITLE_SUMMARY (the summary
# with a capital, for metainfo, desktop entries and RPM) and DRILL_<name>_LONG_DESCRIPTION (its
# description and the shared one, for the packages and the manual page).
# A task value as the value box shows it under the comma the programs are written for: a whole
# percentage, or that many hundredths as a decimal fraction without trailing zeros.
function(drill_shown_task direction value out)
    if(direction STREQUAL "percent-to-decimal")
        set(${out} ${value} PARENT_SCOPE)
        return()
    endif()
    math(EXPR whole "${value} / 100")
    math(EXPR hundredths "${value} % 100")
    if(hundredths EQUAL 0)
        set(${out} ${whole} PARENT_SCOPE)
    elseif(hundredths LESS 10)
        set(${out} "${whole},0${hundredths}" PARENT_SCOPE)
    else()
        string(REGEX REPLACE "0$" "" hundredths ${hundredths})
        set(${out} "${whole},${hundredths}" PARENT_SCOPE)
    endif()
endfunction()

# The engine's enumerator for a word of the table: drill_enumerator(OUT WHAT WORD [WORD ENUMERATOR]...).
function(drill_enumerator out what word)
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs key value)
        if(word STREQUAL key)
            set(${out} ${value} PARENT_SCOPE)
            return()
        endif()
    endwhile()
    message(FATAL_ERROR "drill_program(${what}): no such word ${word}")
endfunction()

function(drill_program name)
    set(fields VARIANT DIRECTION UPPER_BOUND CAPTION TOPIC VALUE_LABEL ANSWER_LABEL RESULT_LABEL
        MISSING_ANSWER_ICON ENGLISH_NAME SUMMARY SUMMARY_RU DESCRIPTION DESCRIPTION_RU)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "${fields}" "")
    foreach(field IN LISTS fields)
        if(NOT arg_${field})
            message(FATAL_ERROR "drill_program(${name}): ${field} missing")
        endif()
    endforeach()
    drill_shown_task(${arg_DIRECTION} 1 first)
    drill_shown_task(${arg_DIRECTION} ${arg_UPPER_BOUND} last)
    string(REPLACE "@TASKS@" "from ${first} to ${last}" arg_DESCRIPTION "${arg_DESCRIPTION}")
    string(REPLACE "@TASKS@" "от ${first} до ${last}" arg_DESCRIPTION_RU "${arg_DESCRIPTION_RU}")
    foreach(field IN LISTS fields)
        set(DRILL_${name}_${field} "${arg_${field}}" PARENT_SCOPE)
    endforeach()
    set(DRILL_${name}_APP_ID ${DRILL_APP_ID_DOMAIN}.${name} PARENT_SCOPE)
    string(SUBSTRING "${arg_SUMMARY}" 0 1 first)
    string(SUBSTRING "${arg_SUMMARY}" 1 -1 rest)
    string(TOUPPER "${first}" first)
    set(DRILL_${name}_TITLE_SUMMARY "${first}${rest}" PARENT_SCOPE)
    set(DRILL_${name}_LONG_DESCRIPTION "${arg_DESCRIPTION}\n${DRILL_SHARED_DESCRIPTION}"
        PARENT_SCOPE)
    set(DRILL_PROGRAMS ${DRILL_PROGRAMS} ${name} PARENT_SCOPE)

    # The engine's record: the direction and icon as its enumerators, the texts as raw literals.
    drill_enumerator(direction "${name}: direction" ${arg_DIRECTION}
        percent-to-decimal pdPercentToDecimal decimal-to-percent pdDecimalToPercent)
    drill_enumerator(icon "${name}: missing-answer icon" ${arg_MISSING_ANSWER_ICON}
        none miNone information miInformation)
    set(record "// ${name}\ninline constexpr TDrillVariant ${arg_VARIANT}{\n")
    string(APPEND record "    TDirection::${direction},\n    ${arg_UPPER_BOUND},\n")
    foreach(text CAPTION TOPIC VALUE_LABEL ANSWER_LABEL RESULT_LABEL)
        string(APPEND record "    R\"drill(${arg_${text}})drill\",\n")
    endforeach()
    string(APPEND record "    TMessageIcon::${icon},\n};\n")
    set(DRILL_VARIANT_RECORDS "${DRILL_VARIANT_RECORDS}${record}\n" PARENT_SCOPE)
endfunction()

set(DRILL_PROGRAMS)
set(DRILL_VARIANT_RECORDS)

drill_program(ketral
    VARIANT PercentToDecimalVariant
    DIRECTION percent-to-decimal
    UPPER_BOUND 120
    CAPTION "Процент - дробь"
    TOPIC "Запишите в виде десятичной дроби"
    VALUE_LABEL "Значение:                    % "
    ANSWER_LABEL "Результат:"
    RESULT_LABEL "Проверка"
    MISSING_ANSWER_ICON none
    ENGLISH_NAME "Percent to Decimal"
    SUMMARY "percentage to decimal fraction drill for pupils"
    SUMMARY_RU "Тренажёр: запись процентов десятичной дробью"
    DESCRIPTION "The program shows a whole percentage @TASKS@ and asks for it as a
decimal fraction: shown 37, the pupil keys 0,37 on the on-screen keypad."
    DESCRIPTION_RU "Программа показывает целое число процентов @TASKS@, а ученик
записывает его десятичной дробью: для 37 он набирает 0,37 на экранной клавиатуре.")

drill_program(mirvane
    VARIANT DecimalToPercentVariant
    DIRECTION decimal-to-percent
    UPPER_BOUND 150
    CAPTION "Дробь - процент"
    TOPIC "Запишите в процентах"
    VALUE_LABEL "Значение:                "
    ANSWER_LABEL "Результат:                   %"
    RESULT_LABEL "Проверка                     %"
    MISSING_ANSWER_ICON information
    ENGLISH_NAME "Decimal to Percent"
    SUMMARY "decimal fraction to percentage drill for pupils"
    SUMMARY_RU "Тренажёр: запись десятичной дроби в процентах"
    DESCRIPTION "The program shows a decimal fraction @TASKS@ and asks for it as a
percentage: shown 0,37, the pupil keys 37 on the on-screen keypad."
    DESCRIPTION_RU "Программа показывает десятичную дробь @TASKS@, а ученик
записывает её в процентах: для 0,37 он набирает 37 на экранной клавиатуре.")

# The engine's variants, written at configure time into the build tree (engine/CMakeLists.txt
# puts it on the engine's include path).
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/DrillVariants.h CONTENT "// Generated from \
cmake/DrillPrograms.cmake; included by engine/DrillVariant.h.
#pragma once

namespace engine {

${DRILL_VARIANT_RECORDS}}  // namespace engine
")

# The same table for the test drivers and scripts, written at generate time into the build
# tree: one line per program, tab-separated: name, binary, application id, caption, direction.
function(drill_write_program_table)
    set(lines "")
    foreach(name IN LISTS DRILL_PROGRAMS)
        string(APPEND lines "${name}\t$<TARGET_FILE:${name}>\t${DRILL_${name}_APP_ID}\t"
            "${DRILL_${name}_CAPTION}\t${DRILL_${name}_DIRECTION}\n")
    endforeach()
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/drill-programs.tsv CONTENT "${lines}")
endfunction()
