# The drill programs, one row each: what tells them apart outside the engine's variant record.
# programs/, packaging/ (packages, desktop entries, metainfo, manual pages), the tests and the
# benchmarks read this table and nothing else; a new drill is a new row here and a variant in
# engine/DrillVariant.h. Each text is stated here once, in English and in Russian where the
# desktop shows both, for every package format that needs it.
#
# The application ids are reverse-DNS names under the project's home, https://drill.example.org/
# (the metainfo's homepage and screenshot URLs point there as well). They name the .desktop,
# metainfo and icon files, so they must never change once a release is out.
set(DRILL_APP_ID_DOMAIN org.example.drill)

# The maker, as a Russian user reads it where Windows names the publisher (the installer's version
# resource, the list of installed programs); the packages' own fields give it in English
# (packaging/CMakeLists.txt).
set(DRILL_PUBLISHER_RU "Разработчики тренажёров")

# What every drill's description goes on to say after its own paragraph, in both languages.
set(DRILL_SHARED_DESCRIPTION "Checking shows the correct answer and colours the pupil's answer
light green when it is right and light red when it is not; the task button
draws a new task. Russian interface, one small always-on-top window.")
set(DRILL_SHARED_DESCRIPTION_RU "Кнопка «проверка» показывает правильный ответ и окрашивает
ответ ученика в светло-зелёный цвет, если он верен, и в светло-красный, если нет;
кнопка «задание» даёт новое задание. Небольшое окно всегда остаётся поверх других окон.")

#   drill_program(NAME VARIANT <engine variant> DIRECTION <word>
#                 CAPTION <window caption, also the Russian application name>
#                 ENGLISH_NAME <the application name in English>
#                 SUMMARY <one line, lower case first: the Debian synopsis>
#                 SUMMARY_RU <the one line in Russian>
#                 DESCRIPTION <what the drill asks, with its task range>
#                 DESCRIPTION_RU <the same in Russian>)
# English lines stay within 79 characters: the package description is the text as written.
# Besides the fields, a row gives DRILL_<name>_APP_ID, DRILL_<name>_TITLE_SUMMARY (the summary
# with a capital, for metainfo, desktop entries and RPM) and DRILL_<name>_LONG_DESCRIPTION (its
# description and the shared one, for the packages and the manual page).
function(drill_program name)
    set(fields VARIANT DIRECTION CAPTION ENGLISH_NAME SUMMARY SUMMARY_RU DESCRIPTION
        DESCRIPTION_RU)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "${fields}" "")
    foreach(field IN LISTS fields)
        if(NOT arg_${field})
            message(FATAL_ERROR "drill_program(${name}): ${field} missing")
        endif()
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
endfunction()

set(DRILL_PROGRAMS)

drill_program(ketral
    VARIANT PercentToDecimalVariant
    DIRECTION percent-to-decimal
    CAPTION "Процент - дробь"
    ENGLISH_NAME "Percent to Decimal"
    SUMMARY "percentage to decimal fraction drill for pupils"
    SUMMARY_RU "Тренажёр: запись процентов десятичной дробью"
    DESCRIPTION "The program shows a whole percentage from 1 to 120 and asks for it as a
decimal fraction: shown 37, the pupil keys 0,37 on the on-screen keypad."
    DESCRIPTION_RU "Программа показывает целое число процентов от 1 до 120, а ученик
записывает его десятичной дробью: для 37 он набирает 0,37 на экранной клавиатуре.")

drill_program(mirvane
    VARIANT DecimalToPercentVariant
    DIRECTION decimal-to-percent
    CAPTION "Дробь - процент"
    ENGLISH_NAME "Decimal to Percent"
    SUMMARY "decimal fraction to percentage drill for pupils"
    SUMMARY_RU "Тренажёр: запись десятичной дроби в процентах"
    DESCRIPTION "The program shows a decimal fraction from 0,01 to 1,5 and asks for it as a
percentage: shown 0,37, the pupil keys 37 on the on-screen keypad."
    DESCRIPTION_RU "Программа показывает десятичную дробь от 0,01 до 1,5, а ученик
записывает её в процентах: для 0,37 он набирает 37 на экранной клавиатуре.")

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
