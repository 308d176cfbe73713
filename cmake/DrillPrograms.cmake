# The drill programs, one row each: what tells them apart outside the engine's variant record.
# programs/, packaging/, the tests and the benchmarks read this table and nothing else; a new
# drill is a new row here, a variant in engine/DrillVariant.h, and its desktop entry and
# metainfo in packaging/.
#
# The application ids are reverse-DNS names under the project's home, https://drill.example.org/
# (the metainfo's homepage and screenshot URLs point there as well). They name the .desktop,
# metainfo and icon files, so they must never change once a release is out.
set(DRILL_APP_ID_DOMAIN org.example.drill)

#   drill_program(NAME VARIANT <engine variant> DIRECTION <word> CAPTION <window caption>
#                 SUMMARY <package synopsis> DESCRIPTION <package description>)
function(drill_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "VARIANT;DIRECTION;CAPTION;SUMMARY;DESCRIPTION" "")
    foreach(field VARIANT DIRECTION CAPTION SUMMARY DESCRIPTION)
        if(NOT arg_${field})
            message(FATAL_ERROR "drill_program(${name}): ${field} missing")
        endif()
        set(DRILL_${name}_${field} "${arg_${field}}" PARENT_SCOPE)
    endforeach()
    set(DRILL_${name}_APP_ID ${DRILL_APP_ID_DOMAIN}.${name} PARENT_SCOPE)
    set(DRILL_PROGRAMS ${DRILL_PROGRAMS} ${name} PARENT_SCOPE)
endfunction()

set(DRILL_PROGRAMS)

drill_program(ketral
    VARIANT PercentToDecimalVariant
    DIRECTION percent-to-decimal
    CAPTION "Процент - дробь"
    SUMMARY "percentage to decimal fraction drill for pupils"
    DESCRIPTION "The program shows a whole percentage from 1 to 120 and asks for it as a
decimal fraction: shown 37, the pupil keys 0,37 on the on-screen keypad.
Checking shows the correct answer and colours the pupil's answer green or
red. Russian interface, one small always-on-top window.")

drill_program(mirvane
    VARIANT DecimalToPercentVariant
    DIRECTION decimal-to-percent
    CAPTION "Дробь - процент"
    SUMMARY "decimal fraction to percentage drill for pupils"
    DESCRIPTION "The program shows a decimal fraction from 0,01 to 1,5 and asks for it as a
percentage: shown 0,37, the pupil keys 37 on the on-screen keypad.
Checking shows the correct answer and colours the pupil's answer green or
red. Russian interface, one small always-on-top window.")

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
