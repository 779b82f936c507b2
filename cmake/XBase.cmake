# Build helpers of the project: runtime library sources by platform, programs made of
# assembled p-code modules, their resources, and test cases that run a program in a
# directory of its own and compare what it leaves behind.
#
# How the symbol area comes out in one piece
# ------------------------------------------
# Every module object that xbasm produces puts its 64-byte symbol records in one section:
# SYMBOLS (PE, flags "dw", 64-byte aligned) or xbsyms (ELF, "aw"). xb_add_program links the
# objects in this order:
#     runtime/symarea_start.S, the program's modules in the order given,
#     runtime/symarea_program.S, the library modules, runtime/symarea_end.S,
#     rdd/dmt_start.S, rdd/dmt_end.S, xbrt
# symarea_program.S is one separator record that ends the program's own records: a public
# function the program defines wins over a library module's or a native's of that name.
#
# PE: GNU ld's default script for i386pe names none of _SYMSTAR, SYMBOLS or _SYMEND, so they
# are orphan sections. ld places an orphan output section after the last output section
# with the same flags (here .data) and creates orphan output sections in the order it
# first meets their input sections; input sections of one name are concatenated in link
# order. Hence _SYMSTAR (first object), SYMBOLS (the modules, in link order, plus any later
# contributions from libraries), _SYMEND (last object), each starting on a 4 KiB page of
# its own, with nothing else between them; the tail of SYMBOLS' last page is zero-filled.
# The start object also carries an empty SYMBOLS section, so that the order holds in a
# program whose records all come from libraries (they are met only after _SYMEND).
# This was verified with objdump -h on linked executables and is checked by the tests
# smoke_layout (tests/smoke/check-layout) and smoke_library_records. A linker script
# (-Wl,-T) is not an option: it would replace the default script instead of adding to it.
#
# The driver module records (section DMT, bounded by DMTB and DMTE in PE; xbdmt in ELF)
# come out the same way: rdd/dmt_start.S and rdd/dmt_end.S are linked right after
# runtime/symarea_end.S, so DMTB, DMT and DMTE follow _SYMEND in that order, and the
# drivers' records in xbrt join DMT; dmt_start.S carries the empty DMT contribution.
#
# ELF: the records of every object are concatenated in link order in xbsyms, and the
# linker provides __start_xbsyms and __stop_xbsyms; the link line defines
# xb_symarea_start and xb_symarea_end as those (--defsym), so the runtime names the area
# the same way on both platforms:
#     extern "C" xb::SymbolRecord xb_symarea_start[], xb_symarea_end[];
#
# Entry points
# ------------
# The runtime provides the process entry (runtime/main*.cpp, archive xbentry, linked after
# xbrt and taken only when the program defines no main of its own).
# Linux: int main(int, char**). Windows, console and GUI alike: int main(int, char**) too:
# the mingw-w64 start-up code calls main in both subsystems (-mconsole / -mwindows only
# choose the subsystem), and a WinMain found only in a library is never linked (libmingw32
# supplies the main that would call it, after xbrt has already been searched).

include_guard(GLOBAL)

set(XB_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. CACHE INTERNAL "")
get_filename_component(XB_ROOT ${XB_ROOT} ABSOLUTE)

if(WIN32)
    set(XB_PLATFORM_SUFFIX _win32)     # files that only the Windows build compiles
    set(XB_OTHER_SUFFIX _posix)        # files that only the Linux builds compile
else()
    set(XB_PLATFORM_SUFFIX _posix)
    set(XB_OTHER_SUFFIX _win32)
endif()

set(XB_CASE_TIMEOUT 60 CACHE STRING "Seconds a test program may run before it is killed")

# xb_library_sources([DIR <dir>] [WIN32_ONLY] [TARGET <library>] [EXCLUDE <regex>])
#   Adds every <dir>/*.cpp (default: the current source directory) to the runtime library
#   xbrt (or TARGET), leaving out *_win32.cpp in the Linux builds and *_posix.cpp in the
#   Windows build, and the files whose path matches EXCLUDE. WIN32_ONLY: the directory is
#   compiled only in the Windows build. The list is re-globbed at every build, so new files
#   are picked up without re-running cmake.
function(xb_library_sources)
    cmake_parse_arguments(PARSE_ARGV 0 XL "WIN32_ONLY" "DIR;TARGET;EXCLUDE" "")
    if(XL_WIN32_ONLY AND NOT WIN32)
        return()
    endif()
    if(NOT XL_DIR)
        set(XL_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    if(NOT XL_TARGET)
        set(XL_TARGET xbrt)
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${XL_DIR}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "${XB_OTHER_SUFFIX}\\.cpp$")
    if(XL_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${XL_EXCLUDE}")
    endif()
    target_sources(${XL_TARGET} PRIVATE ${sources})
endfunction()

# The p-code library modules every program links after its own modules: the default error
# handler, the lock-retry handler, the system INIT procedure, the typed instance-variable
# check, the driver registrations and default driver, and the older order function names.
# INIT procedures run from the last module linked to the first, so RDDSYS (the default
# driver) comes before DBFNTX and DBFONLY (the registrations): it runs after them. Windows
# programs also link the GUI module _VGUI, whose INIT$ makes SCREEN and APPLICATION after
# the DBF driver is registered and before the lock-retry handler is chained; the NTX
# driver's registration follows the chaining:
#   DBFINIT$, INIT$ (_VGUI), INITHANDLER$ (_NTXERR), DBFNTXINIT$, RDDINIT$.
# The data-bound grid class TDBGRID is linked beside the GUI module.
set(xb_gui_module)
if(WIN32)
    set(xb_gui_module ${XB_ROOT}/gui/_vgui.prg ${XB_ROOT}/gui/tdbgrid.prg)
endif()
set(XB_LIBRARY_MODULES ${XB_ROOT}/lang/errorsys.prg
    ${XB_ROOT}/lang/dralinit.prg ${XB_ROOT}/lang/einstvar.prg
    ${XB_ROOT}/rdd/rddsys.prg ${XB_ROOT}/rdd/dbfntx.prg ${XB_ROOT}/lang/ntxerr.prg
    ${xb_gui_module} ${XB_ROOT}/rdd/dbfonly.prg
    ${XB_ROOT}/rdd/_dtxcondset.prg ${XB_ROOT}/rdd/dbcompat.prg ${XB_ROOT}/rdd/dbcmds.prg CACHE INTERNAL "")

# xb_add_program(<target> [GUI] [RC <file.rc>] SOURCES <src>... [LIBS <lib>...])
#   An executable whose p-code modules are the .xa sources, assembled with
#   `xbasm -o <out>.S <src>.xa`, and the .prg sources, compiled with
#   `xbc -o <out>.S <src>.prg`, linked in the given order, followed by the end of the
#   program's own records (runtime/symarea_program.S) and the library modules
#   XB_LIBRARY_MODULES, between the symbol-area start and end objects, then the
#   whole of xbrt, LIBS and the process entry xbentry. Other sources (.cpp, .c, .S) are
#   compiled as they are, in the same position of the link order; one of them may
#   define main (unit tests), which then replaces the entry.
#   xbrt is linked whole (--whole-archive) because p-code reaches the built-in functions
#   only by name, through the record tables of their objects: nothing else would pull those
#   objects out of the archive. The entry lives in its own archive so that it is taken only
#   when the program has no main of its own.
#   A public function defined by two of the program's own modules stops the build before
#   the link with "function F is defined in a.prg and b.prg": at start-up the later
#   definition would silently replace the earlier one. Each tool writes the list of the
#   public functions of its module beside the module (--publics); `xbc --check-publics`
#   compares the lists of the SOURCES. The library modules are not compared with them: like
#   the built-in functions, they are the runtime's part.
#   GUI: Windows GUI subsystem (-mwindows); otherwise a console program (-mconsole), whose
#   standard output a test can read under Wine. No effect in the Linux builds.
#   RC: resource script compiled by windres into the Windows executable; ignored on Linux.
function(xb_add_program target)
    cmake_parse_arguments(PARSE_ARGV 1 XP "GUI" "RC" "SOURCES;LIBS")
    if(NOT XP_SOURCES)
        message(FATAL_ERROR "xb_add_program(${target}): no SOURCES")
    endif()
    # The assembler as tools/CMakeLists.txt decided: the xbasm target of this tree, or in
    # the Windows tree the host executable XBASM (built by build/linux); empty while
    # tools/xbasm has no sources.
    get_property(asm GLOBAL PROPERTY XB_ASSEMBLER)
    # Likewise the dialect compiler for .prg sources (xbc, or XBC in the Windows tree).
    get_property(cc GLOBAL PROPERTY XB_COMPILER)
    set(objects ${XB_ROOT}/runtime/symarea_start.S)
    set(publics)   # the public-function lists of the program's own modules
    set(n 0)
    set(own_end ${XB_ROOT}/runtime/symarea_program.S)
    foreach(src IN LISTS XP_SOURCES own_end XB_LIBRARY_MODULES)
        get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        if(abs MATCHES "\\.(xa|prg)$")
            if(abs MATCHES "\\.xa$")
                set(tool "${asm}")
                set(verb Assembling)
            else()
                set(tool "${cc}")
                set(verb Compiling)
            endif()
            if(NOT tool)
                message(WARNING "xb_add_program(${target}): no tool for ${src} yet "
                                "(tools/xbasm or tools/xbc has no sources); program skipped")
                return()
            endif()
            get_filename_component(stem ${abs} NAME_WE)
            math(EXPR n "${n} + 1")
            set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}.modules)
            set(out ${dir}/${n}_${stem}.S)
            set(pub ${dir}/${n}_${stem}.pub)
            file(RELATIVE_PATH shown ${XB_ROOT} ${abs})
            add_custom_command(OUTPUT ${out} ${pub}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
                COMMAND ${tool} -o ${out} --publics ${pub} ${abs}
                DEPENDS ${abs} ${tool}
                COMMENT "${verb} ${shown}"
                VERBATIM)
            list(APPEND objects ${out})
            if(src IN_LIST XP_SOURCES)
                list(APPEND publics ${pub})
            endif()
        else()
            list(APPEND objects ${abs})
        endif()
    endforeach()
    list(APPEND objects ${XB_ROOT}/runtime/symarea_end.S
                        ${XB_ROOT}/rdd/dmt_start.S ${XB_ROOT}/rdd/dmt_end.S)
    if(WIN32 AND XP_RC)
        get_filename_component(rc ${XP_RC} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
        list(APPEND objects ${rc})
    endif()
    add_executable(${target} ${objects})
    if(WIN32 AND XP_RC AND TARGET xb_resources)
        add_dependencies(${target} xb_resources)
    endif()
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,xbrt>" ${XP_LIBS}
                                            $<TARGET_NAME_IF_EXISTS:xbentry>)
    list(LENGTH publics modules)
    if(modules GREATER 1 AND cc)
        add_custom_command(TARGET ${target} PRE_LINK
            COMMAND ${cc} --check-publics ${publics}
            COMMENT "Checking that no two modules of ${target} define one public function"
            VERBATIM)
    endif()
    if(WIN32)
        if(XP_GUI)
            target_link_options(${target} PRIVATE -mwindows)
        else()
            target_link_options(${target} PRIVATE -mconsole)
        endif()
    else()
        target_link_options(${target} PRIVATE
            -Wl,--defsym,xb_symarea_start=__start_xbsyms
            -Wl,--defsym,xb_symarea_end=__stop_xbsyms)
    endif()
endfunction()

# xb_generate_resources()
#   Called once, by the top-level CMakeLists.txt of the Windows build: runs the
#   application's resource generator (app/res/make_resources.py) into <tree>/res and sets
#   XB_APP_RC to the generated resource script (icon groups BRENTOVAL and A, bitmaps HEAD, INDEX1
#   and INDEX2, cursor crHandPoint, the manifest). Target xb_resources builds them; a
#   program given RC ${XB_APP_RC} depends on it.
function(xb_generate_resources)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(dir ${CMAKE_BINARY_DIR}/res)
    set(gen ${XB_ROOT}/app/res/make_resources.py)
    set(outputs ${dir}/app.rc ${dir}/brentoval.ico ${dir}/a.ico ${dir}/head.bmp ${dir}/index1.bmp
                ${dir}/index2.bmp ${dir}/handpoint.cur ${dir}/app.manifest)
    add_custom_command(OUTPUT ${outputs}
        COMMAND Python3::Interpreter ${gen} ${dir}
        DEPENDS ${gen}
        COMMENT "Generating the application resources"
        VERBATIM)
    add_custom_target(xb_resources DEPENDS ${outputs})
    set(XB_APP_RC ${dir}/app.rc PARENT_SCOPE)
endfunction()

# xb_add_case(<name> PROGRAM <target> [EXPECT_EXIT <n>] [EXPECT_STDOUT <file>]
#             [EXPECT_ERRORTXT <file>|NONE] [NO_ERRORTXT] [STDOUT_ON_WIN32]
#             [FILES <fixture>...] [ARGS <arg>...] [NATIVE_ONLY])
#   A test that copies the program (and FILES) into a fresh directory
#   <binary dir>/cases/<name>, runs it there with ARGS (under Wine in the Windows build),
#   and compares:
#     - the exit code with EXPECT_EXIT (default 0);
#     - standard output, byte for byte, with EXPECT_STDOUT; in the Windows build only when
#       STDOUT_ON_WIN32 is given, and without line breaks: there the console output is a
#       series of message boxes, which the test programs' box routine writes out one after
#       the other;
#     - the Error.txt written beside the program, byte for byte, with EXPECT_ERRORTXT; the
#       word NONE there, or the flag NO_ERRORTXT, requires that no Error.txt exists.
#       Without either, Error.txt is not looked at.
#   Paths are relative to the current source directory. NATIVE_ONLY: Linux builds only.
#   The program is killed after XB_CASE_TIMEOUT seconds (a message box waiting for a
#   click is the usual cause).
function(xb_add_case name)
    cmake_parse_arguments(PARSE_ARGV 1 XC "NO_ERRORTXT;STDOUT_ON_WIN32;NATIVE_ONLY"
        "PROGRAM;EXPECT_EXIT;EXPECT_STDOUT;EXPECT_ERRORTXT" "FILES;ARGS")
    if(NOT XC_PROGRAM)
        message(FATAL_ERROR "xb_add_case(${name}): no PROGRAM")
    endif()
    if(XC_NATIVE_ONLY AND WIN32)
        return()
    endif()
    if(NOT TARGET ${XC_PROGRAM})
        message(STATUS "test ${name} skipped: program ${XC_PROGRAM} is not built in this tree")
        return()
    endif()
    if(NOT DEFINED XC_EXPECT_EXIT)
        set(XC_EXPECT_EXIT 0)
    endif()
    set(cmd sh ${XB_ROOT}/scripts/run-case
        --exe $<TARGET_FILE:${XC_PROGRAM}>
        --dir ${CMAKE_CURRENT_BINARY_DIR}/cases/${name}
        --exit ${XC_EXPECT_EXIT}
        --timeout ${XB_CASE_TIMEOUT})
    if(WIN32)
        list(APPEND cmd --wine ${XB_WINEPREFIX})
    endif()
    if(XC_EXPECT_STDOUT AND (NOT WIN32 OR XC_STDOUT_ON_WIN32))
        get_filename_component(f ${XC_EXPECT_STDOUT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND cmd --stdout ${f})
        if(WIN32)
            list(APPEND cmd --stdout-flat)
        endif()
    endif()
    if(XC_NO_ERRORTXT OR XC_EXPECT_ERRORTXT STREQUAL "NONE")
        list(APPEND cmd --no-errortxt)
    elseif(XC_EXPECT_ERRORTXT)
        get_filename_component(f ${XC_EXPECT_ERRORTXT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND cmd --errortxt ${f})
    endif()
    foreach(f IN LISTS XC_FILES)
        get_filename_component(f ${f} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND cmd --file ${f})
    endforeach()
    list(APPEND cmd --)
    list(APPEND cmd ${XC_ARGS})
    add_test(NAME ${name} COMMAND ${cmd})
    math(EXPR limit "${XB_CASE_TIMEOUT} + 30")
    set_tests_properties(${name} PROPERTIES TIMEOUT ${limit})
endfunction()

# xb_add_gui_case(<name> SOURCE <file.prg> [EXPECT_EXIT <n>] [EXPECT_STDOUT <file>]
#                 [EXPECT_ERRORTXT <file>|NONE] [NO_ERRORTXT] [UNTHEMED] [FILES <fixture>...]
#                 [ARGS <arg>...])
#   A dialect program of the GUI tests run by the runner in a fresh directory
#   <binary dir>/cases/<name>, as xb_add_case runs a program: in the Windows tree by
#   bin/xbrun.exe under Wine (real windows and boxes; console output on standard output),
#   in the Linux trees by bin/xbrun_gui (the portable part of the library). Standard output
#   is compared byte for byte in both (the runners write the same lines; --bytes keeps the
#   Linux runner's text in Windows-1252 under a UTF-8 locale). UNTHEMED runs it in the
#   tree's unthemed prefix (visual styles off), in the Windows tree only.
function(xb_add_gui_case name)
    cmake_parse_arguments(PARSE_ARGV 1 XG "NO_ERRORTXT;UNTHEMED" "SOURCE;EXPECT_EXIT;EXPECT_STDOUT;EXPECT_ERRORTXT"
        "FILES;ARGS")
    if(WIN32)
        set(runner xbrun)
    else()
        set(runner xbrun_gui)
    endif()
    if(NOT TARGET ${runner})
        return()
    endif()
    get_filename_component(src ${XG_SOURCE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(srcname ${src} NAME)
    set(cmd sh ${XB_ROOT}/scripts/run-case --exe $<TARGET_FILE:${runner}>
        --dir ${CMAKE_CURRENT_BINARY_DIR}/cases/${name} --timeout ${XB_CASE_TIMEOUT} --file ${src})
    if(DEFINED XG_EXPECT_EXIT)
        list(APPEND cmd --exit ${XG_EXPECT_EXIT})
    endif()
    if(WIN32)
        list(APPEND cmd --wine ${XB_WINEPREFIX})
        if(XG_UNTHEMED)
            list(APPEND cmd --unthemed)
        endif()
    elseif(XG_UNTHEMED)
        return()
    endif()
    if(XG_EXPECT_STDOUT)
        get_filename_component(f ${XG_EXPECT_STDOUT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND cmd --stdout ${f})
    endif()
    if(XG_NO_ERRORTXT OR XG_EXPECT_ERRORTXT STREQUAL "NONE")
        list(APPEND cmd --no-errortxt)
    elseif(XG_EXPECT_ERRORTXT)
        get_filename_component(f ${XG_EXPECT_ERRORTXT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND cmd --errortxt ${f})
    endif()
    foreach(f IN LISTS XG_FILES)
        get_filename_component(f ${f} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND cmd --file ${f})
    endforeach()
    list(APPEND cmd -- --bytes ${srcname} ${XG_ARGS})
    add_test(NAME ${name} COMMAND ${cmd})
    math(EXPR limit "${XB_CASE_TIMEOUT} + 30")
    set_tests_properties(${name} PROPERTIES TIMEOUT ${limit})
endfunction()

# xb_add_gui_script(<name> SCRIPT <file.sh> TIMEOUT <seconds> [X_INPUT] [SERIAL])
#   A GUI test driven from outside by a shell script, in the Windows tree only: the script is
#   run as `sh <file.sh> <prefix> <xbrun.exe> <winprobe.exe> <source dir> <case dir>`, the case
#   directory being <binary dir>/cases/<name>. X_INPUT runs it on the prefix's display under
#   its input lock (scripts/wine-run --x-input --host), for real keys and mouse; SERIAL keeps
#   every other test out while it runs (a window taking the activation of the shared desktop).
function(xb_add_gui_script name)
    cmake_parse_arguments(PARSE_ARGV 1 XS "X_INPUT;SERIAL" "SCRIPT;TIMEOUT" "")
    if(NOT WIN32 OR NOT TARGET xbrun OR NOT TARGET winprobe)
        return()
    endif()
    get_filename_component(script ${XS_SCRIPT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set(cmd sh ${script} ${XB_WINEPREFIX} $<TARGET_FILE:xbrun> $<TARGET_FILE:winprobe>
        ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/cases/${name})
    if(XS_X_INPUT)
        set(cmd ${XB_ROOT}/scripts/wine-run --prefix ${XB_WINEPREFIX} --x-input --host ${cmd})
    endif()
    add_test(NAME ${name} COMMAND ${cmd})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${XS_TIMEOUT})
    if(XS_SERIAL)
        set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
    endif()
endfunction()

# xb_add_program_case(<case> PROGRAM <target> STEM <stem> [EXIT <n>] SOURCES <src>...)
#   A test program built from SOURCES with the test support (tests/support) linked in, and
#   its case: the exit code <n> (default 0), standard output compared with <stem>.out and
#   Error.txt with <stem>.err when those files exist in the current source directory; with
#   no <stem>.err no Error.txt may appear.
function(xb_add_program_case name)
    cmake_parse_arguments(PARSE_ARGV 1 XT "" "PROGRAM;STEM;EXIT" "SOURCES")
    if(NOT DEFINED XT_EXIT)
        set(XT_EXIT 0)
    endif()
    xb_add_program(${XT_PROGRAM} SOURCES ${XT_SOURCES} ${XB_ROOT}/tests/support/testsupport.cpp)
    set(expect EXPECT_EXIT ${XT_EXIT})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${XT_STEM}.out)
        list(APPEND expect EXPECT_STDOUT ${XT_STEM}.out STDOUT_ON_WIN32)
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${XT_STEM}.err)
        list(APPEND expect EXPECT_ERRORTXT ${XT_STEM}.err)
    else()
        list(APPEND expect NO_ERRORTXT)
    endif()
    xb_add_case(${name} PROGRAM ${XT_PROGRAM} ${expect})
endfunction()

# xb_add_program_cases(<prefix> PROGRAM_PREFIX <p> ROWS "<name>|<m1,m2...>|<exit>"...)
#   One xb_add_program_case per row: case <prefix>_<name>, program <p>_<name> made of the
#   source files <m1>, <m2>, ... (in that order), expected files <name>.out / <name>.err.
function(xb_add_program_cases prefix)
    cmake_parse_arguments(PARSE_ARGV 1 XR "" "PROGRAM_PREFIX" "ROWS")
    foreach(row IN LISTS XR_ROWS)
        string(REPLACE "|" ";" row "${row}")
        list(GET row 0 name)
        list(GET row 1 modules)
        list(GET row 2 code)
        string(REPLACE "," ";" modules "${modules}")
        xb_add_program_case(${prefix}_${name} PROGRAM ${XR_PROGRAM_PREFIX}_${name} STEM ${name}
                            EXIT ${code} SOURCES ${modules})
    endforeach()
endfunction()

# xb_add_error_cases(<prefix> PROGRAM <target> ROWS "<name>|<subcode>|<function>|<line>"...)
#   One test per row running <target> with the argument <name>: its error report must name
#   BASE/<subcode>, the function and MAIN(<line>), with no sanitizer report.
function(xb_add_error_cases prefix)
    cmake_parse_arguments(PARSE_ARGV 1 XE "" "PROGRAM" "ROWS")
    foreach(row IN LISTS XE_ROWS)
        string(REPLACE "|" ";" row "${row}")
        list(GET row 0 name)
        list(GET row 1 subcode)
        list(GET row 2 fn)
        list(GET row 3 line)
        add_test(NAME ${prefix}_error_${name} COMMAND ${XE_PROGRAM} ${name})
        set_tests_properties(${prefix}_error_${name} PROPERTIES
            PASS_REGULAR_EXPRESSION "BASE/${subcode} [^\n]*${fn}.*MAIN\\(${line}\\)"
            FAIL_REGULAR_EXPRESSION "AddressSanitizer|runtime error"
            TIMEOUT 60)
    endforeach()
endfunction()
