# cmake -DWINE_RUN=scripts/wine-run -DPROGRAM=tests.exe -DDOTS_PER_INCH=144 -DFILTER=... -P at_dpi.cmake
# Runs the window tests FILTER names with the Wine prefix's system DPI set to DOTS_PER_INCH,
# and sets it back to Wine's own (96) whatever they give.
cmake_minimum_required(VERSION 3.25)
set(key "HKCU\\Control Panel\\Desktop")
execute_process(COMMAND "${WINE_RUN}" reg add "${key}" /v LogPixels /t REG_DWORD
                        /d ${DOTS_PER_INCH} /f
                OUTPUT_QUIET RESULT_VARIABLE set)
if(NOT set EQUAL 0)
  message(FATAL_ERROR "could not set the prefix's DPI to ${DOTS_PER_INCH}")
endif()
set(ENV{QUILLMOOR_EXPECTED_DPI} ${DOTS_PER_INCH})
execute_process(COMMAND "${WINE_RUN}" "${PROGRAM}" "--gtest_filter=${FILTER}"
                RESULT_VARIABLE status)
execute_process(COMMAND "${WINE_RUN}" reg delete "${key}" /v LogPixels /f OUTPUT_QUIET
                ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the window tests failed at ${DOTS_PER_INCH} DPI")
endif()
