# Fails when a file of a core layer includes a header of a layer above it or beside it, or a file
# outside the source tree. The layers' include folders already refuse most such includes at
# compile time; this also catches paths written relative to the file ("../app/x.h") and builds
# where the include folders could not be made.
#   cmake -DSRC=<source tree>/src -P CheckLayerIncludes.cmake
cmake_minimum_required(VERSION 3.22)
if(NOT SRC)
    message(FATAL_ERROR "SRC not set")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

# What each core layer may include; app, editors, cli and the windows may include any of these.
set(allowed_base base)
set(allowed_model base model)
set(allowed_files base model files)
set(allowed_link base model link)
set(allowed_radiosim base model link radiosim)
set(our_folders base model files link radiosim app editors cli print zip)

# The headers a file includes, as written, in out_headers; the matching lines in out_lines.
function(zelt_included source out_lines out_headers)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    set(headers "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header
               "${line}")
        list(APPEND headers "${header}")
    endforeach()
    set(${out_lines} "${lines}" PARENT_SCOPE)
    set(${out_headers} "${headers}" PARENT_SCOPE)
endfunction()

set(wrong "")
# Notes an include of source that points above its layer.
macro(zelt_wrong_include source header)
    file(RELATIVE_PATH where "${SRC}" "${source}")
    list(APPEND wrong "${where}: ${header}")
endmacro()

foreach(layer base model files link radiosim)
    file(GLOB_RECURSE sources "${SRC}/${layer}/*.h" "${SRC}/${layer}/*.cpp")
    foreach(source IN LISTS sources)
        get_filename_component(dir "${source}" DIRECTORY)
        zelt_included("${source}" lines headers)
        foreach(line header IN ZIP_LISTS lines headers)
            # A quoted header beside the file is taken from there, any other from under src/.
            if(line MATCHES "\"" AND EXISTS "${dir}/${header}")
                get_filename_component(full "${dir}/${header}" ABSOLUTE)
            else()
                get_filename_component(full "${SRC}/${header}" ABSOLUTE)
            endif()
            file(RELATIVE_PATH rel "${SRC}" "${full}")
            string(REGEX MATCH "^[^/]+" folder "${rel}")
            if(folder STREQUAL ".." OR
               (folder IN_LIST our_folders AND NOT folder IN_LIST allowed_${layer}))
                zelt_wrong_include("${source}" "${header}")
            endif()
        endforeach()
    endforeach()
endforeach()

# Inside src/app: the application core (files directly in app/) reaches neither the edit commands
# (app/commands, built with Qt's GUI module for the windows only) nor the windows (app/ui); the
# commands do not reach the windows.
foreach(part core commands)
    if(part STREQUAL "core")
        file(GLOB sources "${SRC}/app/*.h" "${SRC}/app/*.cpp")
        set(forbidden "^app/(commands|ui)/")
    else()
        file(GLOB_RECURSE sources "${SRC}/app/commands/*.h" "${SRC}/app/commands/*.cpp")
        set(forbidden "^app/ui/")
    endif()
    foreach(source IN LISTS sources)
        zelt_included("${source}" lines headers)
        foreach(header IN LISTS headers)
            if(header MATCHES "${forbidden}")
                zelt_wrong_include("${source}" "${header}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(wrong)
    list(JOIN wrong "\n  " text)
    message(FATAL_ERROR "Includes of a layer above:\n  ${text}")
endif()
message(STATUS "Every core layer includes only itself and the layers below it.")
